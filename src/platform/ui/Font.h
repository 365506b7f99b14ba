#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One TrueType face in memory (stb_truetype underneath), with the metrics text layout needs.
class Font {
public:
    struct VerticalMetrics {
        float ascent;   // pixels above the baseline
        float descent;  // pixels below it (positive)
        float lineGap;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* error);  // null: why

    float ScaleForEm(float pixels) const;                          // font units to pixels for that em size
    VerticalMetrics Metrics(float scale) const;
    float Kerning(int previous, int next, float scale) const;      // pixels added between the two
    bool HasGlyph(int codepoint) const;
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    const void* Info() const;                                      // the stb font record, for GlyphAtlas

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
