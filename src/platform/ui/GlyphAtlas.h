#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class Font;

// The glyphs of one face at one pixel size in a single-channel coverage bitmap, so text is drawn one
// texel per pixel: crisp at the size in use. Glyphs are baked as the text asks for them (Add), so only
// the characters in use are rasterised and held: the bitmap starts small and doubles when full, packed
// afresh, up to kLargestSide a side. '?' is always there; a character the font lacks, or one that no
// longer fits, draws as '?'.
class GlyphAtlas {
public:
    struct Glyph {
        float x0, y0, x1, y1;  // the quad relative to the pen on the baseline, pixels, +y down
        float u0, v0, u1, v1;  // texture coordinates
        float advance;         // pixels
    };
    static constexpr int kLargestPixelSize = 160;  // larger text scales these up
    static constexpr int kLargestSide = 4096;

    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // An atlas holding '?' (and the space); null if not even that fits. The font outlives the atlas.
    static std::unique_ptr<GlyphAtlas> Create(const Font& font, int pixelSize);

    void Add(std::span<const int> codepoints);  // bakes those not yet held; the rest of the work is a lookup
    const Glyph& Find(int codepoint) const;     // the glyph, or '?' (not baked, not in the font, no room)
    int PixelSize() const { return pixelSize_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // width x height, top row first
    // Each change of Pixels() takes a new number, never reused by any atlas: what was uploaded is current
    // while the number is the same. Packing() changes only when the glyphs move (the atlas grew), so text
    // laid out under one packing stays valid while glyphs are added.
    std::uint64_t PixelsVersion() const { return pixelsVersion_; }
    std::uint64_t Packing() const { return packing_; }

private:
    struct Packer;
    GlyphAtlas(const Font& font, int pixelSize);
    bool Wanted(int codepoint) const;
    bool PackInto(const std::vector<int>& codepoints);  // into the open packer; false if they do not all fit
    bool Repack(int width, int height, const std::vector<int>& codepoints);  // a fresh bitmap of that size

    const Font& font_;
    int pixelSize_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<Packer> packer_;
    std::unordered_map<int, Glyph> glyphs_;
    std::unordered_set<int> refused_;  // not in the font, or no room at the largest size: drawn as '?'
    std::uint64_t pixelsVersion_ = 0;
    std::uint64_t packing_ = 0;
};

}  // namespace platform
