/*
 * Checks the three forms LogMarkup makes of a log line with colour tags: plain text, terminal text
 * with escape codes, and a browser console format with its list of styles. The first test runs
 * each case through Plain and Ansi side by side, the second covers Console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/LogMarkup.h"

namespace platform {
namespace {

TEST(LogMarkup, ReadsTheColourTagsTheGameWritesAndLeavesEverythingElseAsItIs) {
    struct Case {
        std::string text, plain, ansi;
    };
    // White is expected as bold, not as a colour code of its own.
    const std::string red = "\x1b[31m", green = "\x1b[32m", bold = "\x1b[1m", reset = "\x1b[0m";
    // Every colour change resets first: the nested case is green a, reset, red b, reset, green c,
    // reset. An alpha part is dropped, so #ff000080 gives the same red as #f00.
    const Case cases[] = {
        {"Page [Loading] finished transitioning to <color=#0f0>on</color>.",
         "Page [Loading] finished transitioning to on.", "Page [Loading] finished transitioning to " + green + "on" + reset + "."},
        {"registered: <color=#f00>Second</color>.", "registered: Second.", "registered: " + red + "Second" + reset + "."},
        {"trying to <color=#fff>Stop</color> for [x]", "trying to Stop for [x]", "trying to " + bold + "Stop" + reset + " for [x]"},
        {"<color=#ff000080>half</color> <color=red>named</color>", "half named",
         red + "half" + reset + " " + red + "named" + reset},
        // Nested: the outer colour comes back after the inner one closes.
        {"<color=#0f0>a<color=#f00>b</color>c</color>", "abc", green + "a" + reset + red + "b" + reset + green + "c" + reset},
        // Unclosed: to the end of the line.
        {"x <color=#f00>y", "x y", "x " + red + "y" + reset},
        // Not a tag it reads: kept, text and all.
        {"a < b, <b>bold</b>, <color=#12>, <color=nope>z</color>, </color> alone",
         "a < b, <b>bold</b>, <color=#12>, <color=nope>z</color>, </color> alone",
         "a < b, <b>bold</b>, <color=#12>, <color=nope>z</color>, </color> alone"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogMarkup::Plain(c.text), c.plain) << c.text;
        EXPECT_EQ(LogMarkup::Ansi(c.text), c.ansi) << c.text;
    }
}

TEST(LogMarkup, TheConsoleGetsOneStylePerSpanAndLiteralPercentSigns) {
    const LogMarkup::ConsoleLine line = LogMarkup::Console("100% <color=#0f0>on</color>.");
    // Three spans, "100% ", "on" and ".", give three %c marks and three styles, where an empty
    // style returns to the default look. The percent sign is doubled because a single one could
    // start a directive.
    EXPECT_EQ(line.format, "%c100%% %con%c.");
    EXPECT_EQ(line.styles, (std::vector<std::string>{"", "color:#00ff00", ""}));
    EXPECT_EQ(LogMarkup::Console("plain").format, "%cplain");
    // Empty text has no span and so no style, while untagged text still gets its one %c.
    EXPECT_TRUE(LogMarkup::Console("").styles.empty());
}

}  // namespace
}  // namespace platform
