#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The colour tags some log lines carry (`<color=#f00>off</color>`: #rgb, #rrggbb, #rrggbbaa or a colour
// name), read for where a line is shown: a terminal gets ANSI colours, a file or pipe plain text, a
// browser's console its own styles (see Ansi for the terminal's colours). The lines themselves keep their tags (captures, the page's record).
// A tag it does not read stays as it is, and an unclosed colour runs to the end of the line.
class LogMarkup {
public:
    struct Colour {
        int r = 0, g = 0, b = 0;  // 0..255
        bool operator==(const Colour&) const = default;
    };
    struct Span {
        std::string text;
        std::optional<Colour> colour;  // none: the output's own colour
        bool operator==(const Span&) const = default;
    };
    struct ConsoleLine {
        std::string format;               // the text with a %c before each span ("%" doubled)
        std::vector<std::string> styles;  // one CSS style per %c ("" for the console's own colour)
    };

    static std::vector<Span> Parse(std::string_view text);  // spans in order; empty text, no spans
    static std::string Plain(std::string_view text);        // the tags dropped
    static std::string Ansi(std::string_view text);         // the tags as SGR colours of the terminal's palette
    static ConsoleLine Console(std::string_view text);      // for console.log's %c styling
};

}  // namespace platform
