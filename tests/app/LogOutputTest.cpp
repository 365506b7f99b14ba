/*
 * Runs the real binary through the shell twice, with stderr going to a file and then to a
 * pseudo-terminal, to check that colour tags vanish in one and become escape codes in the other.
 * RunAndRead returns the captured log. A failed command comes back as text too, so the searches
 * for the expected line fail and print it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs/TempDataFolder.h"

namespace {

// The game's own log of a short headless run, as a shell command sees it: the Loading page's "on" line
// carries a colour tag.
std::string RunAndRead(const std::string& wrap) {
    const platform::testing::TempDataFolder data;
    const std::string out = (data.Path() / "stderr.txt").string();
    const std::string game = std::string(BOARDCUT_BINARY) + " --headless --frames 120 --data-dir " + data.Path().string();
    // On the pseudo-terminal both streams would mix, so stdout is dropped inside the quotes; the
    // bare /dev/null is script's own typescript file.
    const std::string command = wrap.empty() ? game + " 2>" + out + " >/dev/null"
                                             : wrap + " '" + game + " >/dev/null' /dev/null >" + out + " 2>&1";
    if (std::system(command.c_str()) != 0) return "(the command failed: " + command + ")";
    std::ifstream in(out, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogOutputTest, APipeGetsPlainTextAndATerminalItsColours) {
    const std::string piped = RunAndRead("");
    EXPECT_NE(piped.find("[Page]: Page [Loading] finished transitioning to on.\n"), std::string::npos) << piped;
    EXPECT_EQ(piped.find("<color"), std::string::npos) << piped;
    EXPECT_EQ(piped.find('\x1b'), std::string::npos) << piped;

    // The plain-text half has already been checked here.
    if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script(1) to give the game a terminal";
    const std::string terminal = RunAndRead("script -qec");  // util-linux's script: stderr on a pseudo-terminal
    EXPECT_NE(terminal.find("finished transitioning to \x1b[32mon\x1b[0m."), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("<color"), std::string::npos) << terminal;
}

}  // namespace
