/*
 * Turns a UTF-8 string into textured quads for drawing. The text is decoded to code points and
 * split at newlines, and each paragraph is either kept as one line or wrapped at spaces. The
 * finished lines then give the block's height, from which the baselines follow, and each line's
 * width sets where its pen starts. Wrapping, alignment and placement share the same advances and
 * kerning, so they must change together.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"

namespace platform {

namespace {

constexpr int kReplacement = 0xFFFD;

using Line = std::vector<int>;

struct Measure {
    const Font& font;
    const GlyphAtlas& atlas;
    float glyphScale;  // drawn pixels per atlas pixel
    float fontScale;   // pixels per font unit

    float Advance(const int c) const { return atlas.Find(c).advance * glyphScale; }
    // Adds kerning between neighbours but none after the last glyph, just as Layout moves its pen,
    // so a line measured to fit is drawn at that width. An empty line is 0 wide.
    float Width(const Line& line) const {
        float w = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            w += Advance(line[i]);
            if (i + 1 < line.size()) w += font.Kerning(line[i], line[i + 1], fontScale);
        }
        return w;
    }
};

std::vector<Line> SplitParagraphs(const std::vector<int>& text) {
    // Starting with one empty line means empty text still yields a line, and a trailing newline
    // yields an empty last one.
    std::vector<Line> lines(1);
    for (const int c : text) {
        if (c == '\n') lines.emplace_back();
        else if (c != '\r') lines.back().push_back(c);
    }
    return lines;
}

// Two spaces in a row give an empty word between them, which lets Wrap put both spaces back when
// the line has room.
std::vector<Line> SplitWords(const Line& paragraph) {
    std::vector<Line> words(1);
    for (const int c : paragraph) {
        if (c == ' ') words.emplace_back();
        else words.back().push_back(c);
    }
    return words;
}

void Wrap(const Line& paragraph, const Measure& m, const float width, std::vector<Line>& out) {
    Line line;
    for (const Line& word : SplitWords(paragraph)) {
        Line candidate = line;
        if (!candidate.empty()) candidate.push_back(' ');
        candidate.insert(candidate.end(), word.begin(), word.end());
        // The test for an empty line keeps a word wider than the box from pushing out a blank line
        // before it. With a width of 100, if "aa bb" measures 90 and "aa bb cc" 140, "aa bb" goes
        // out and "cc" starts the next line.
        if (!line.empty() && m.Width(candidate) > width) {
            out.push_back(std::move(line));
            line = word;
        } else {
            line = std::move(candidate);
        }
    }
    // Runs even when the line is empty, so a blank paragraph keeps its height in the block.
    out.push_back(std::move(line));
}

// 0 for left/bottom, 0.5 for centre, 1 for right/top.
float HorizontalShare(const TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return 0.0f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

float VerticalShare(const TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 1.0f;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 0.0f;
        default: return 0.5f;
    }
}

// How many bytes follow a lead byte of a multi-byte sequence, or -1 for a byte that cannot start
// one, such as a stray continuation byte.
int ContinuationBits(const unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return -1;
}

}  // namespace

std::vector<int> TextLayout::DecodeUtf8(const std::string_view utf8) {
    std::vector<int> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        const int extra = ContinuationBits(lead);
        // Checking the length here keeps the loop below inside the text. A sequence cut off by the
        // end gives a replacement for its lead, then one for each byte left.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: 5, 4 or 3 for 1, 2 or 3 following bytes. E2 82 AC starts
        // as 2, becomes 130, then 8364, which is U+20AC.
        int c = lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : kReplacement);
        // After a bad sequence only the lead is skipped, so a valid character right behind it is
        // still read.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

std::vector<TextLayout::Quad> TextLayout::Layout(const Font& font, const GlyphAtlas& atlas, const std::string_view utf8,
                                                 const float pixelSize, const Rect& box, const TextAnchor alignment,
                                                 const bool wrap) {
    const float fontScale = font.ScaleForEm(pixelSize);
    // The atlas may be baked at another size than the one asked for: text of 30 pixels from an
    // atlas of 20 is drawn at a scale of 1.5.
    const Measure m{font, atlas, pixelSize / static_cast<float>(atlas.PixelSize()), fontScale};
    std::vector<Line> lines;
    for (const Line& paragraph : SplitParagraphs(DecodeUtf8(utf8))) {
        if (wrap) Wrap(paragraph, m, box.size.x, lines);
        else lines.push_back(paragraph);
    }
    const Font::VerticalMetrics v = font.Metrics(fontScale);
    const float lineHeight = v.ascent + v.descent + v.lineGap;
    // There is at least one line here, so the unsigned subtraction cannot wrap round. The gap
    // counts only between lines: with ascent 15, descent 5, gap 4 and 3 lines, the height is 20 +
    // 24 * 2 = 68.
    const float blockHeight = v.ascent + v.descent + lineHeight * static_cast<float>(lines.size() - 1);
    // The block's top edge: on the box's top, centred, or with the block's bottom on the box's bottom.
    const float vShare = VerticalShare(alignment);
    const float blockTopY = box.min.y + box.size.y * vShare + blockHeight * (1.0f - vShare);
    const float hShare = HorizontalShare(alignment);
    std::vector<Quad> quads;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const float baseline = std::round(blockTopY - v.ascent - lineHeight * static_cast<float>(i));
        float pen = std::round(box.min.x + (box.size.x - m.Width(line)) * hShare);
        for (std::size_t k = 0; k < line.size(); ++k) {
            const GlyphAtlas::Glyph& g = atlas.Find(line[k]);
            // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors
            // do not add up along the line.
            const float x = std::round(pen);
            // A glyph without width, as a space may be, gets no quad but still moves the pen.
            if (g.x1 > g.x0)
                quads.push_back({Rect::FromCorners({x + g.x0 * m.glyphScale, baseline - g.y1 * m.glyphScale},
                                                   {x + g.x1 * m.glyphScale, baseline - g.y0 * m.glyphScale}),
                                 g.u0, g.v0, g.u1, g.v1});
            pen += g.advance * m.glyphScale;
            if (k + 1 < line.size()) pen += font.Kerning(line[k], line[k + 1], fontScale);
        }
    }
    return quads;
}

}  // namespace platform
