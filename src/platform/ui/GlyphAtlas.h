#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Font;

// The glyphs of one face baked at one pixel size into a single-channel coverage bitmap, so text is drawn
// one texel per pixel: crisp at the size in use. Holds printable ASCII, Latin-1 and a few signs (dashes,
// quotes, bullet, ellipsis, euro, arrows, check, star); other characters draw as '?'.
class GlyphAtlas {
public:
    struct Glyph {
        float x0, y0, x1, y1;  // the quad relative to the pen on the baseline, pixels, +y down
        float u0, v0, u1, v1;  // texture coordinates
        float advance;         // pixels
    };
    static constexpr int kLargestPixelSize = 160;  // larger text scales these up

    static std::unique_ptr<GlyphAtlas> Bake(const Font& font, int pixelSize);  // null if it cannot fit

    const Glyph& Find(int codepoint) const;  // the glyph, or '?'
    int PixelSize() const { return pixelSize_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // width x height, top row first

private:
    GlyphAtlas() = default;
    bool Pack(const Font& font, std::vector<int>& codepoints);

    int pixelSize_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<int, Glyph> glyphs_;
};

}  // namespace platform
