/*
 * Loads a TrueType file into memory and answers metric queries on it through stb_truetype. Load
 * fills bytes_, then points the stb record in Impl at that buffer, and every query reads the
 * record. stb does not copy the data, so bytes_ must neither change nor move while the font lives.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>

namespace platform {

struct Font::Impl {
    stbtt_fontinfo info{};
};

namespace {
constexpr std::uintmax_t kLargestFontFile = 64u << 20;  // DejaVu is under a megabyte
}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
        if (error) *error = "font " + file.string() + ": " + why;
        return nullptr;
    };
    std::error_code ec;
    // The size is checked before anything is allocated, so an oversized file costs no memory.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot be read");
    if (size > kLargestFontFile) return fail("larger than 64 MB");
    std::ifstream in(file, std::ios::binary);
    std::unique_ptr<Font> font(new Font());
    font->bytes_.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(font->bytes_.data()), static_cast<std::streamsize>(size))) return fail("cannot be read");
    const unsigned char* data = font->bytes_.data();
    // An empty file has no bytes for stb to look at, so it takes the -1 path and fails as not a
    // TrueType font.
    const int offset = font->bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data, offset)) return fail("is not a TrueType font");
    // GlyphAtlas draws '?' in place of missing characters, so a face without it is refused here.
    if (!font->HasGlyph('A') || !font->HasGlyph('?')) return fail("has no Latin letters");
    return font;
}

float Font::ScaleForEm(const float pixels) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixels); }

Font::VerticalMetrics Font::Metrics(const float scale) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    // stb gives the descent as negative below the baseline: -400 units at scale 0.01 become 4
    // pixels.
    return {static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale, static_cast<float>(gap) * scale};
}

float Font::Kerning(const int previous, const int next, const float scale) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, previous, next)) * scale;
}

bool Font::HasGlyph(const int codepoint) const { return stbtt_FindGlyphIndex(&impl_->info, codepoint) != 0; }

const void* Font::Info() const { return &impl_->info; }

}  // namespace platform
