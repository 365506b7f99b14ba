#pragma once

#include "platform/math/Rect.h"
#include "platform/ui/ProceduralSprite.h"

namespace platform {

// GLSL sources of the UI: shapes and icons as distance fields (crisp edges at any size, one pixel of
// antialiasing), and text sampled from a glyph atlas. Colours are straight (not premultiplied) alpha.
// Shapes come in three kinds of program over one vertex layout, each image drawn by the cheapest that can (a
// software rasteriser runs every branch of a shader for every pixel): the flat one (an unturned plain
// rectangle, filled whole: a dim over the window), the plain one (rectangles, rounded rectangles,
// ellipses, linear fills: panels) and the icon ones for the rest: one per icon, and one for any sprite
// with any fill (the pie fill).
struct UiShaders {
    static const char* const kShapeVertex;
    static const char* const kShapeFunctions;  // shared by the shape programs' stages
    static const char* const kFlatFragment;
    static const char* const kPlainFragment;
    static const char* const kIconFragment;  // with ICON defined as an IconFunction: that icon alone
    static const char* const kTextVertex;
    static const char* const kTextFragment;

    static const char* IconFunction(ProceduralSprite sprite);  // in kIconFragment; nullptr: not an icon
    // The box of the icon's [-1, 1] square (y up) outside which its distance is positive: its pixels lie
    // within it (and the pixel of antialiasing around it). The whole square for what is not an icon.
    static Rect IconExtent(ProceduralSprite sprite);
};

}  // namespace platform
