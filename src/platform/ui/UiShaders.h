#pragma once

namespace platform {

// GLSL sources of the UI: shapes and icons as distance fields (crisp edges at any size, one pixel of
// antialiasing), and text sampled from a glyph atlas. Colours are straight (not premultiplied) alpha.
struct UiShaders {
    static const char* const kShapeVertex;
    static const char* const kShapeFragment;
    static const char* const kTextVertex;
    static const char* const kTextFragment;
};

}  // namespace platform
