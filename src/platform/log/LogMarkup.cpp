/*
 * Splits a tagged log line into spans of one colour each and renders them as plain text, terminal
 * escapes or a console format with styles. Parse is the single scanner behind all three renderers,
 * so they agree on what counts as a tag. At each '<' it asks OpeningTag, which passes the value to
 * ColourValue and, after a '#', on to HexColour; when no colour comes back, the characters stay in
 * the text.
 */
#include "platform/log/LogMarkup.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct NamedColour {
    std::string_view name;
    LogMarkup::Colour colour;
};

// The names rich-text colour tags commonly use.
constexpr std::array kNames{
    NamedColour{"black", {0, 0, 0}},        NamedColour{"white", {255, 255, 255}},
    NamedColour{"red", {255, 0, 0}},        NamedColour{"green", {0, 128, 0}},
    NamedColour{"lime", {0, 255, 0}},       NamedColour{"blue", {0, 0, 255}},
    NamedColour{"yellow", {255, 255, 0}},   NamedColour{"cyan", {0, 255, 255}},
    NamedColour{"magenta", {255, 0, 255}},  NamedColour{"orange", {255, 165, 0}},
    NamedColour{"grey", {128, 128, 128}},   NamedColour{"gray", {128, 128, 128}},
};

// The value 0 to 15 in either case, or -1 for any other character, which HexColour takes as no
// colour.
int HexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<LogMarkup::Colour> HexColour(const std::string_view digits) {
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < digits.size(); ++i)
        if ((d[i] = HexDigit(digits[i])) < 0) return std::nullopt;
    // Times 17 repeats the digit: f is 15 * 17 = 255 (ff) and 8 is 136 (88).
    if (digits.size() == 3) return LogMarkup::Colour{d[0] * 17, d[1] * 17, d[2] * 17};
    // Two digits make a channel: ff8000 gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0.
    if (digits.size() == 6 || digits.size() == 8)
        return LogMarkup::Colour{d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]};  // alpha ignored
    return std::nullopt;
}

std::optional<LogMarkup::Colour> ColourValue(std::string_view value) {
    // The size check keeps a lone quote from matching as both the first and the last character.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return HexColour(value.substr(1));
    // The match is exact, case included: "red" is found, "Red" is not.
    for (const NamedColour& named : kNames)
        if (named.name == value) return named.colour;
    return std::nullopt;
}

// The colour an opening tag at the start of text sets, and the tag's length; none for any other text.
std::optional<std::pair<LogMarkup::Colour, std::size_t>> OpeningTag(const std::string_view text) {
    if (!text.starts_with(kOpen)) return std::nullopt;
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    const auto colour = ColourValue(text.substr(kOpen.size(), end - kOpen.size()));
    if (!colour) return std::nullopt;
    // The length takes in the '>': for <color=red> it is at index 10, so Parse skips 11
    // characters.
    return std::pair{*colour, end + 1};
}

// Adds text to the last span when the colour is the same, so neighbouring spans always differ in
// colour. Empty text, as between two adjacent tags, adds nothing.
void Append(std::vector<LogMarkup::Span>& spans, const std::string_view text,
            const std::optional<LogMarkup::Colour>& colour) {
    if (text.empty()) return;
    if (!spans.empty() && spans.back().colour == colour) {
        spans.back().text += text;
    } else {
        spans.push_back({std::string(text), colour});
    }
}

std::string Hex(const LogMarkup::Colour& c) {
    // Room for '#', six digits and the closing null, which holds as long as each channel is within
    // 0..255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The terminal's own palette, so a colour reads on a dark and a light background alike: the nearest of
// its six hues, and bold for white, grey and black (one of which its background would swallow).
int AnsiCode(const LogMarkup::Colour& c) {
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    constexpr int kBold = 1;
    // Channels this close together have no clear hue, so the colour counts as a grey.
    if (high - low < 64) return kBold;
    // SGR 31..36: red, green, yellow, blue, magenta, cyan; each as its red, green and blue on or off.
    constexpr std::array<std::array<int, 3>, 6> kHues{{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}}};
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < static_cast<int>(kHues.size()); ++i) {
        const auto& hue = kHues[static_cast<std::size_t>(i)];
        // Each hue is scaled to the colour's brightest channel, so brightness doesn't sway the
        // choice: (0, 128, 0) matches green exactly. Orange (255, 165, 0) is 165 off red but 90
        // off yellow, so it gets 33.
        const long dr = c.r - hue[0] * high, dg = c.g - hue[1] * high, db = c.b - hue[2] * high;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return 31 + best;
}

}  // namespace

std::vector<LogMarkup::Span> LogMarkup::Parse(const std::string_view text) {
    std::vector<Span> spans;
    std::vector<Colour> open;  // tags nest: a closing tag brings back the colour around it
    std::size_t plainFrom = 0;
    const auto current = [&]() -> std::optional<Colour> {
        if (open.empty()) return std::nullopt;
        return open.back();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        const auto opening = OpeningTag(rest);
        // With no colour open, a closing tag is ordinary text and stays in the line.
        const bool closing = !open.empty() && rest.starts_with(kClose);
        if (!opening && !closing) {
            // plainFrom doesn't move, so this '<' goes out with the text around it.
            ++i;
            continue;
        }
        // The text before the tag must be added before the stack changes, as it belongs to the
        // colour in force until here.
        Append(spans, text.substr(plainFrom, i - plainFrom), current());
        if (opening) {
            open.push_back(opening->first);
            i += opening->second;
        } else {
            open.pop_back();
            i += kClose.size();
        }
        plainFrom = i;
    }
    // Adds what follows the last tag, or the whole line if it had none.
    Append(spans, text.substr(plainFrom), current());
    return spans;
}

std::string LogMarkup::Plain(const std::string_view text) {
    std::string out;
    for (const Span& span : Parse(text)) out += span.text;
    return out;
}

std::string LogMarkup::Ansi(const std::string_view text) {
    std::string out;
    for (const Span& span : Parse(text)) {
        if (!span.colour) {
            out += span.text;
            continue;
        }
        // Each coloured span ends with its own reset, so no colour runs into the next span or the
        // next line.
        out += "\x1b[";
        out += std::to_string(AnsiCode(*span.colour));
        out += 'm';
        out += span.text;
        out += "\x1b[0m";
    }
    return out;
}

LogMarkup::ConsoleLine LogMarkup::Console(const std::string_view text) {
    ConsoleLine line;
    for (const Span& span : Parse(text)) {
        // Uncoloured spans get a %c too: their empty style ends the colour of the span before.
        line.format += "%c";
        line.styles.push_back(span.colour ? "color:" + Hex(*span.colour) : "");
        for (const char c : span.text) {
            line.format += c;
            // A single '%' in the text could be read as a format directive and use up a style.
            if (c == '%') line.format += '%';
        }
    }
    return line;
}

}  // namespace platform
