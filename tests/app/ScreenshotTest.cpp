#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/render/Screenshot.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

struct Pixel {
    int r, g, b;
};

Pixel At(const std::vector<std::uint8_t>& rgba, const int width, const int x, const int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

bool IsYellow(const Pixel p) { return p.r > 200 && p.g > 200 && p.b < 90; }

// The window under Xvfb on Mesa's software rasteriser: a red block in front of the camera, sky around,
// and a canvas over it: a green panel in the top-right corner and a yellow label along the bottom.
TEST(Screenshot, TheWindowDrawsTheSceneThroughItsCameraAndTheUiOverIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("boardcut-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy_file(fs::path(BOARDCUT_SOURCE_DIR) / "assets/project.json", (fs::create_directories(dir), dir / "project.json"));
    Write(dir / "build.json", R"({"scenes":["Shot"]})");
    Write(dir / "materials/red.json", R"({"color":[1,0,0]})");
    Write(dir / "scenes/Shot.json", R"({"objects":[
      {"name":"Cam","transform":{"position":[0,6,-6],"rotation":[45,0,0]},
       "components":[{"component":"Camera","backgroundColour":[0,0,1]}]},
      {"name":"Block","transform":{"scale":[2,1,2]},
       "components":[{"component":"MeshRenderer","sharedMaterial":"red"}]},
      {"name":"Canvas","components":[{"component":"Canvas"}],"children":[
        {"name":"Panel","components":[
          {"component":"RectTransform","anchorMin":[0.75,0.8],"anchorMax":[1,1],"sizeDelta":[0,0]},
          {"component":"Image","color":[0,1,0]}]},
        {"name":"Label","components":[
          {"component":"RectTransform","anchorMin":[0,0],"anchorMax":[1,0.25],"sizeDelta":[0,0]},
          {"component":"Text","text":"Hi UI","fontSize":250,"color":[1,1,0],"bold":true}]}]}]})");
    const fs::path png = dir / "shot.png";
    // The leak check stays off for this one process only: see scripts/lsan.supp.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24' ") +
                                BOARDCUT_BINARY + " --assets " + dir.string() + " --window 200x300 --frames 3 --screenshot " +
                                png.string() + " > " + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (dir / "log.txt");

    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(png.string(), width, height, rgba, &error)) << error;
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 300);
    const Pixel centre = At(rgba, width, width / 2, height / 2);
    EXPECT_GT(centre.r, 150);  // the lit red block
    EXPECT_LT(centre.b, 50);
    const Pixel corner = At(rgba, width, 2, height / 2);  // the sky lightens towards the top: read half-way
    EXPECT_LT(corner.r, 30);   // the camera's background
    EXPECT_GT(corner.b, 220);

    const Pixel panel = At(rgba, width, 190, 10);  // the canvas is 200x300 pixels: the panel's inside
    EXPECT_LT(panel.r, 30);
    EXPECT_GT(panel.g, 220);
    // The label's rectangle is the bottom quarter, rows 225..299 from the top: yellow glyphs on the sky,
    // neither missing nor a filled box; no yellow anywhere else.
    int inside = 0, outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsYellow(At(rgba, width, x, y))) ++(y >= 225 ? inside : outside);
    const int labelPixels = width * 75;
    EXPECT_GT(inside, labelPixels / 30) << "the label's text is not drawn";
    EXPECT_LT(inside, labelPixels / 2) << "the label is a filled box, not glyphs";
    EXPECT_EQ(outside, 0);
    fs::remove_all(dir);
}

// A font that cannot be used stops a windowed start with one line and exit 1, before any frame.
TEST(Screenshot, AMissingOrBadFontIsOneErrorLineAtStartUp) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("boardcut-font-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(dir / "not-a-font.ttf", "plain text");
    const std::pair<std::string, std::string> cases[] = {
        {(dir / "missing.ttf").string(), "is not a file"}, {(dir / "not-a-font.ttf").string(), "is not a TrueType font"}};
    for (const auto& [font, reason] : cases) {
        const fs::path log = dir / "log.txt";
        const std::string command = "BOARDCUT_FONT=" + font + " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24' " +
                                    BOARDCUT_BINARY + " --assets " + BOARDCUT_SOURCE_DIR + "/assets --frames 2 2> " +
                                    log.string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << font;
        std::ifstream in(log);
        std::string first, second;
        std::getline(in, first);
        EXPECT_NE(first.find("boardcut: "), std::string::npos) << first;
        EXPECT_NE(first.find(reason), std::string::npos) << first;
        EXPECT_FALSE(std::getline(in, second)) << second;
    }
    fs::remove_all(dir);
}

// Every write and the close of the file are checked: a full device is no silent success.
TEST(Screenshot, AFileThatCannotBeWrittenIsAnError) {
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
    std::string error;
    EXPECT_FALSE(platform::WritePng("/dev/full", 4, 4, rgba, &error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_FALSE(platform::WritePng("/nonexistent-boardcut-folder/x.png", 4, 4, rgba, &error));
    EXPECT_NE(error.find("/nonexistent-boardcut-folder/x.png"), std::string::npos) << error;
}

int RunOffscreen(const std::string& arguments, const fs::path& log) {
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                                BOARDCUT_BINARY + " --assets " + BOARDCUT_SOURCE_DIR + "/assets --data-dir " +
                                (log.string() + "-data") + " --window 64x64 --frames 2 " +
                                arguments + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game answers a failed screenshot with one line on stderr and exit 1 (a window without a display).
TEST(Screenshot, AFailedScreenshotEndsTheRunWithOneMessageAndExitOne) {
    const fs::path log = fs::temp_directory_path() / ("boardcut-shot-log-" + std::to_string(::getpid()));
    if (RunOffscreen("", log) != 0) GTEST_SKIP() << "no offscreen window here; see " << log;
    EXPECT_EQ(RunOffscreen("--screenshot /dev/full", log), 1);
    std::ifstream in(log);
    std::vector<std::string> lines;
    // The game's own log lines ("Loaded", ...) share stderr; the program's messages start with its name.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("boardcut: ", 0) == 0) lines.push_back(line);
    fs::remove(log);
    fs::remove_all(log.string() + "-data");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/dev/full"), std::string::npos) << lines[0];
}

}  // namespace
