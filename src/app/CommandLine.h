#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The parsed command line of boardcut.
struct Options {
    bool headless = false;
    bool autoplay = false;
    bool idle = false;  // with --autoplay: the bot only taps the buttons, it never steers or skips
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool debugOverlay = false;  // the developer's overlay (frame rate) from the start; F3 toggles it
    bool stats = false;  // print frame-time and start-up statistics on exit
    std::optional<int> levels;
    std::optional<int> level;  // build index to start at instead of the saved level
    std::optional<std::uint64_t> frames;
    std::uint64_t seed = 0;
    std::optional<float> fixedDt;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> screenshot;
    std::optional<std::string> record;  // a replay file to write
    std::optional<std::string> replay;  // a replay file to play back
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;  // --window: the size as asked; the default shrinks to fit the display
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);  // args without the program name
std::string Usage();

}  // namespace app
