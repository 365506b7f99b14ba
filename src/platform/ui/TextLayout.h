#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/Text.h"

namespace platform {

class Font;
class GlyphAtlas;

// Places the glyphs of a label in its rectangle: UTF-8 decoded, lines broken at "\n" and, when wrapping,
// between words that would pass the rectangle's width (a longer word keeps a line of its own), each line
// aligned as the anchor says, the block of lines likewise. Pen positions snap to whole pixels so glyphs
// land one texel per pixel.
class TextLayout {
public:
    struct Quad {
        Rect screen;            // window pixels, origin bottom-left
        float u0, v0, u1, v1;   // v0 at the quad's top
    };

    static std::vector<Quad> Layout(const Font& font, const GlyphAtlas& atlas, std::string_view utf8, float pixelSize,
                                    const Rect& box, TextAnchor alignment, bool wrap);
    static std::vector<int> DecodeUtf8(std::string_view utf8);  // bad bytes read as U+FFFD
};

}  // namespace platform
