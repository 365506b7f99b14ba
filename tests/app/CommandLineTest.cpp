/*
 * Checks the command line at two levels. ParseCommandLine is called in process for its exact error
 * texts and the options it fills in, and the built binary is run through a shell for its exit
 * codes. In the binary, help, version and good runs end with 0, while refused lines and a level
 * the build lacks end with 2.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "app/CommandLine.h"
#include "platform/prefs/TempDataFolder.h"

namespace app {
namespace {

TEST(CommandLine, ParsesGoodLinesAndNamesTheFaultInBadOnes) {
    // `error` is the whole expected message, compared exactly, and is empty for a line that must
    // be accepted.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A number must fill its argument: a unit, a leading space or a plus sign is refused, and the
    // message quotes the argument as given. The step is bounded on both sides, so 0.001 and 0.1
    // pass while 1e-7 and 0.5 fail. Some rows test flags against each other: --levels and --idle
    // need --autoplay, and --screenshot cannot go with --headless.
    const Case cases[] = {
        {{"--headless", "--frames", "600", "--fixed-dt", "0.0166"}, ""},
        {{"--window", "800x600", "--seed", "9"}, ""},
        {{"--no-such-flag"}, "unknown argument: --no-such-flag"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "bad value for --frames: -1"},
        {{"--fixed-dt", "0"}, "bad value for --fixed-dt: 0"},
        {{"--fixed-dt", "nan"}, "bad value for --fixed-dt: nan"},
        {{"--fixed-dt", "0.02s"}, "bad value for --fixed-dt: 0.02s"},
        {{"--fixed-dt", " 0.02"}, "bad value for --fixed-dt:  0.02"},
        {{"--fixed-dt", "+0.02"}, "bad value for --fixed-dt: +0.02"},
        {{"--fixed-dt", "1e-99"}, "bad value for --fixed-dt: 1e-99"},
        {{"--fixed-dt", ""}, "bad value for --fixed-dt: "},
        {{"--window", "800"}, "bad value for --window: 800"},
        {{"--window", "0x600"}, "bad value for --window: 0x600"},
        {{"--stats", "--window", "540x960"}, ""},
        {{"--levels", "0"}, "bad value for --levels: 0"},
        {{"--level", "0"}, "bad value for --level: 0"},
        {{"--level", "x"}, "bad value for --level: x"},
        // A frame shorter than the physics step allows stood game time still: the bot's net never came.
        {{"--fixed-dt", "1e-7"}, "bad value for --fixed-dt: 1e-7"},
        {{"--fixed-dt", "0.001"}, ""},
        {{"--fixed-dt", "0.1"}, ""},
        {{"--fixed-dt", "0.5"}, "bad value for --fixed-dt: 0.5"},
        {{"--levels", "2"}, "--levels needs --autoplay (a player's run ends when the player says)"},
        {{"--autoplay", "--levels", "2"}, ""},
        {{"--headless", "--screenshot", "x.png"},
         "--screenshot needs a window (drop --headless; under Xvfb, or with SDL_VIDEODRIVER=offscreen where "
         "there is no display)"},
        {{"--autoplay", "--idle"}, ""},
        {{"--idle"}, "--idle needs --autoplay"},
    };
    // args[0] labels a failure, so every row needs at least one argument.
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
    const Options o = ParseCommandLine({"--headless", "--frames", "600", "--fixed-dt", "0.0166"}).options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.0166f);
    EXPECT_FALSE(o.stats);
    EXPECT_FALSE(o.windowGiven);  // the default size, shrunk to fit a small display
    const Options w = ParseCommandLine({"--window", "300x500", "--stats", "--fullscreen"}).options;
    EXPECT_TRUE(w.windowGiven);
    EXPECT_EQ(w.windowWidth, 300);
    EXPECT_EQ(w.windowHeight, 500);
    EXPECT_TRUE(w.stats);
    EXPECT_TRUE(w.fullscreen);
    // Here --idle comes before the --autoplay it needs, the reverse of the table's row: the order
    // of the two must not matter.
    EXPECT_TRUE(ParseCommandLine({"--idle", "--autoplay"}).options.idle);
}

// Gives the run a throwaway data folder and drops both output streams, so the exit code is all a
// test sees; -1 stands for a run that did not exit normally.
int RunBinary(const std::string& args) {
    const platform::testing::TempDataFolder data;
    const std::string command =
        std::string(BOARDCUT_BINARY) + " --data-dir " + data.Path().string() + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitCodesOfTheBinary) {
    EXPECT_EQ(RunBinary("--help"), 0);
    EXPECT_EQ(RunBinary("--version"), 0);
    EXPECT_EQ(RunBinary("--no-such-flag"), 2);
    // 600 frames of 0.0166 s make just under 10 s of game time.
    EXPECT_EQ(RunBinary("--headless --frames 600 --fixed-dt 0.0166"), 0);
    EXPECT_EQ(RunBinary("--headless --frames 10 --level 2"), 0);
    EXPECT_EQ(RunBinary("--headless --frames 10 --level 99"), 2);  // the build has no such level
    EXPECT_EQ(RunBinary("--headless --fixed-dt 1e-7 --frames 10"), 2);
    EXPECT_EQ(RunBinary("--headless --levels 2 --frames 10"), 2);
    EXPECT_EQ(RunBinary("--headless --screenshot x.png --frames 10"), 2);
}

}  // namespace
}  // namespace app
