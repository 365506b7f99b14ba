#include "platform/ui/GlyphAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"

namespace platform {

namespace {

constexpr int kLargestSide = 4096;
constexpr int kPadding = 1;

std::vector<int> WantedCodepoints(const Font& font) {
    std::vector<int> wanted;
    for (int c = 32; c <= 126; ++c) wanted.push_back(c);
    for (int c = 160; c <= 255; ++c) wanted.push_back(c);
    for (const int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
                        0x2192, 0x2193, 0x2605, 0x2713})
        wanted.push_back(c);
    std::erase_if(wanted, [&](const int c) { return c != ' ' && c != 0xA0 && !font.HasGlyph(c); });
    return wanted;
}

int NextPowerOfTwo(const double v) {
    int side = 64;
    while (side < v && side < kLargestSide) side *= 2;
    return side;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Bake(const Font& font, const int pixelSize) {
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    atlas->pixelSize_ = std::clamp(pixelSize, 1, kLargestPixelSize);
    std::vector<int> codepoints = WantedCodepoints(font);
    const double cell = (atlas->pixelSize_ * 0.75 + 2 * kPadding) * (atlas->pixelSize_ * 1.25 + 2 * kPadding);
    atlas->width_ = NextPowerOfTwo(std::sqrt(cell * static_cast<double>(codepoints.size()) * 1.2));
    for (atlas->height_ = atlas->width_ / 2; atlas->height_ <= kLargestSide; atlas->height_ *= 2)
        if (atlas->Pack(font, codepoints)) return atlas;
    return nullptr;
}

bool GlyphAtlas::Pack(const Font& font, std::vector<int>& codepoints) {  // stb wants them writable
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize_));  // an em of pixelSize pixels
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    stbtt_pack_context context{};
    if (!stbtt_PackBegin(&context, pixels_.data(), width_, height_, 0, kPadding, nullptr)) return false;
    const auto* info = static_cast<const stbtt_fontinfo*>(font.Info());
    const bool ok = stbtt_PackFontRanges(&context, info->data, info->fontstart, &range, 1) != 0;
    stbtt_PackEnd(&context);
    if (!ok) return false;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        glyphs_[codepoints[i]] = {p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / w, p.y0 / h, p.x1 / w, p.y1 / h, p.xadvance};
    }
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const int codepoint) const {
    if (const auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    return glyphs_.at('?');
}

}  // namespace platform
