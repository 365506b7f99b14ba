#pragma once

namespace platform {

// GLSL sources of the UI: shapes and icons as distance fields (crisp edges at any size, one pixel of
// antialiasing), and text sampled from a glyph atlas. Colours are straight (not premultiplied) alpha.
// Shapes come in three programs over one vertex layout, each image drawn by the cheapest that can (a
// software rasteriser runs every branch of a shader for every pixel): the flat one (an unturned plain
// rectangle, filled whole: a dim over the window), the plain one (rectangles, rounded rectangles,
// ellipses, linear fills: panels) and the icon one for the rest.
struct UiShaders {
    static const char* const kShapeVertex;
    static const char* const kShapeFunctions;  // shared by both shape programs' stages
    static const char* const kFlatFragment;
    static const char* const kPlainFragment;
    static const char* const kIconFragment;
    static const char* const kTextVertex;
    static const char* const kTextFragment;
};

}  // namespace platform
