/*
 * Turns the command line into a run: a parse error goes to stderr with the usage and exit code 2,
 * help and version print and exit 0, and otherwise RunGame's answer is the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ProcessSignals.h"

int main(int argc, char** argv) {
    app::SetProcessSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "boardcut: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    // Help wins when both flags are given.
    if (parsed.options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    if (parsed.options.version) {
        std::printf("boardcut %s\n", BOARDCUT_VERSION);
        return 0;
    }
    return app::RunGame(parsed.options);
}
