/*
 * Bakes glyphs on demand into a growing coverage bitmap with stb_truetype's packer. Add picks out
 * the characters not seen before and has PackInto place them in the free space of the open packer;
 * when that fails, Repack starts larger bitmaps and bakes the whole set afresh. The packer writes
 * through a pointer into pixels_, so that vector is reassigned only in Repack, which reopens the
 * packer straight after.
 */
#include "platform/ui/GlyphAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/ui/Font.h"

namespace platform {

namespace {

constexpr int kPadding = 1;
constexpr std::size_t kFirstRoom = 32;  // glyphs a new atlas has room for: a few labels' worth

std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> next{0};
    // Counting starts at 1, so the 0 an atlas begins with never equals an issued number.
    return ++next;
}

// A power-of-two side with room for about this many glyphs of this size in a square.
int SideFor(const int pixelSize, const std::size_t glyphs) {
    // At 32 pixels a cell is 26 x 42 = 1092 texels; 32 glyphs with a fifth to spare want a side of
    // about 205, which rounds up to 256.
    const double cell = (pixelSize * 0.75 + 2 * kPadding) * (pixelSize * 1.25 + 2 * kPadding);
    const double wanted = std::sqrt(cell * static_cast<double>(glyphs) * 1.2);
    int side = 64;
    while (side < wanted && side < GlyphAtlas::kLargestSide) side *= 2;
    return side;
}

}  // namespace

struct GlyphAtlas::Packer {
    stbtt_pack_context context{};
    bool open = false;

    bool Begin(std::vector<std::uint8_t>& pixels, const int width, const int height) {
        // Closes the previous packing first, or the memory stb allocated for it would leak.
        End();
        open = stbtt_PackBegin(&context, pixels.data(), width, height, 0, kPadding, nullptr) != 0;
        return open;
    }
    void End() {
        if (open) stbtt_PackEnd(&context);
        open = false;
    }
    ~Packer() { End(); }
};

GlyphAtlas::GlyphAtlas(const Font& font, const int pixelSize)
    : font_(font), pixelSize_(std::clamp(pixelSize, 1, kLargestPixelSize)), packer_(std::make_unique<Packer>()) {}

GlyphAtlas::~GlyphAtlas() = default;

std::unique_ptr<GlyphAtlas> GlyphAtlas::Create(const Font& font, const int pixelSize) {
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas(font, pixelSize));
    const int side = SideFor(atlas->pixelSize_, kFirstRoom);
    if (!atlas->Repack(side, side / 2, {'?', ' '})) return nullptr;
    return atlas;
}

bool GlyphAtlas::Wanted(const int codepoint) const {
    // Both spaces pass even when the font has no glyph for them, since a refused one would draw as
    // '?'.
    return codepoint == ' ' || codepoint == 0xA0 || font_.HasGlyph(codepoint);
}

void GlyphAtlas::Add(const std::span<const int> codepoints) {
    std::vector<int> fresh;
    for (const int c : codepoints)
        if (!glyphs_.contains(c) && !refused_.contains(c)) {
            if (Wanted(c)) fresh.push_back(c);
            else refused_.insert(c);
        }
    if (fresh.empty()) return;
    std::sort(fresh.begin(), fresh.end());
    // A character repeated in the text must get one rectangle, not several.
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
    if (PackInto(fresh)) {
        pixelsVersion_ = NextVersion();
        return;
    }
    // Full: everything again in a bitmap twice the size, taller first, until it fits or cannot grow.
    std::vector<int> held;
    for (const auto& [c, glyph] : glyphs_) held.push_back(c);
    std::vector<int> all = held;
    all.insert(all.end(), fresh.begin(), fresh.end());
    const int oldWidth = width_, oldHeight = height_;
    // From 256 x 128 the tries are 256 x 256, 512 x 256, 512 x 512 and so on.
    for (int w = width_, h = height_; w < kLargestSide || h < kLargestSide;) {
        if (h < w) h *= 2;
        else w *= 2;
        if (Repack(w, h, all)) return;
    }
    // No room even at the largest size: what was held stays, the newcomers draw as '?'.
    refused_.insert(fresh.begin(), fresh.end());
    // Any tries above have cleared glyphs_, so the held set is baked again; packing_ changes here
    // too, although the size is the old one.
    Repack(oldWidth, oldHeight, held);
}

bool GlyphAtlas::Repack(const int width, const int height, const std::vector<int>& codepoints) {
    width_ = width;
    height_ = height;
    // Must come before Begin, which hands the buffer's address to stb.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    glyphs_.clear();
    packing_ = NextVersion();
    pixelsVersion_ = NextVersion();
    return packer_->Begin(pixels_, width, height) && PackInto(codepoints);
}

bool GlyphAtlas::PackInto(const std::vector<int>& codepoints) {
    if (!packer_->open) return false;
    std::vector<int> wanted = codepoints;  // stb wants them writable
    std::vector<stbtt_packedchar> packed(wanted.size());
    std::vector<stbrp_rect> rects(wanted.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize_));  // an em of pixelSize pixels
    range.array_of_unicode_codepoints = wanted.data();
    range.num_chars = static_cast<int>(wanted.size());
    range.chardata_for_range = packed.data();
    // stb only reads the font record; its functions just do not say so.
    auto* info = const_cast<stbtt_fontinfo*>(static_cast<const stbtt_fontinfo*>(font_.Info()));
    stbtt_pack_context& context = packer_->context;
    const int count = stbtt_PackFontRangesGatherRects(&context, info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&context, rects.data(), count);
    // Checked before rendering, so a set that does not fit leaves glyphs_ and pixels_ as they
    // were.
    if (!std::all_of(rects.begin(), rects.begin() + count, [](const stbrp_rect& r) { return r.was_packed != 0; }))
        return false;
    if (!stbtt_PackFontRangesRenderIntoRects(&context, info, &range, 1, rects.data())) return false;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        // A glyph starting at texel 64 of a 256-wide bitmap gets u0 = 0.25; another bitmap size
        // would give another value, hence the new packing_ number in Repack.
        glyphs_[wanted[i]] = {p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / w, p.y0 / h, p.x1 / w, p.y1 / h, p.xadvance};
    }
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const int codepoint) const {
    if (const auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    // at() would throw without '?'; Create bakes it first, and Add passes it on to each Repack
    // among the held glyphs.
    return glyphs_.at('?');
}

}  // namespace platform
