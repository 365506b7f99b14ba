#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "core/menu/PageType.h"
#include "platform/math/Mat4.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"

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

bool HasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// A command prefix that runs what follows under its own Xvfb screen. xvfb-run's free-display search races
// with other test processes doing the same, so they take turns.
std::string UnderXvfb(const std::string& screen) {
    return "flock /tmp/boardcut-xvfb.lock xvfb-run -a -s '-screen 0 " + screen + "' ";
}

// A one-scene build in `dir` drawn in a 200x300 window for `frames` frames, as a PNG read back; false
// (with the reason in `why`) when the run or the file fails.
bool ShotOf(const fs::path& dir, const std::string& sceneJson, int& width, int& height, std::vector<std::uint8_t>& rgba,
            std::string& why, const int frames = 3) {
    fs::remove_all(dir);
    fs::copy_file(fs::path(BOARDCUT_SOURCE_DIR) / "assets/project.json", (fs::create_directories(dir), dir / "project.json"));
    Write(dir / "build.json", R"({"scenes":["Shot"]})");
    Write(dir / "materials/red.json", R"({"color":[1,0,0]})");
    Write(dir / "scenes/Shot.json", sceneJson);
    const fs::path png = dir / "shot.png";
    // The leak check stays off for this one process only: see scripts/lsan.supp.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + UnderXvfb("640x480x24") +
                                BOARDCUT_BINARY + " --assets " + dir.string() + " --data-dir " + (dir / "data").string() +
                                " --window 200x300 --frames " + std::to_string(frames) + " --screenshot " +
                                png.string() + " > " + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "the run failed: see " + (dir / "log.txt").string();
        return false;
    }
    return platform::ReadPng(png.string(), width, height, rgba, &why);
}

fs::path ShotFolder() { return fs::temp_directory_path() / ("boardcut-shot-" + std::to_string(::getpid())); }

// The window under Xvfb on Mesa's software rasteriser: a red block in front of the camera, sky around,
// and a canvas over it: a green panel in the top-right corner and a yellow label along the bottom.
TEST(Screenshot, TheWindowDrawsTheSceneThroughItsCameraAndTheUiOverIt) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = ShotFolder();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(ShotOf(dir, R"({"objects":[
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
          {"component":"Text","text":"Hi UI","fontSize":250,"color":[1,1,0],"bold":true}]}]}]})",
                       width, height, rgba, error))
        << error;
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

// Large rounded panels and discs are drawn in parts (a flat inside, the edge's distance field around it):
// over a plain background a see-through rounded panel is one even colour inside, with no seam where the
// parts meet, an opaque disc is exactly its colour inside, and both leave their corners to the background.
TEST(Screenshot, PanelsAndDiscsAreEvenInsideAndRoundAtTheCorners) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = ShotFolder();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    // In window pixels from the top: the panel spans x 20..180, y 15..135, rounded by 30 (a quarter of its
    // height); the disc x 50..150, y 170..270.
    ASSERT_TRUE(ShotOf(dir, R"({"objects":[
      {"name":"Canvas","components":[{"component":"Canvas"}],"children":[
        {"name":"Back","components":[
          {"component":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
          {"component":"Image","color":[0,0,0.5]}]},
        {"name":"Panel","components":[
          {"component":"RectTransform","anchorMin":[0.1,0.55],"anchorMax":[0.9,0.95],"sizeDelta":[0,0]},
          {"component":"Image","sprite":"rounded","color":[1,1,1,0.5]}]},
        {"name":"Disc","components":[
          {"component":"RectTransform","anchorMin":[0.25,0.1],"anchorMax":[0.75,0.43333334],"sizeDelta":[0,0]},
          {"component":"Image","sprite":"circle","color":[0,1,0]}]}]}]})",
                       width, height, rgba, error))
        << error;
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 300);
    const auto same = [](const Pixel a, const Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    const Pixel back = At(rgba, width, 5, 150);
    EXPECT_TRUE(back.r == 0 && back.g == 0 && back.b > 120 && back.b < 135) << back.b;

    const Pixel panel = At(rgba, width, 100, 75);
    EXPECT_NEAR(panel.r, 128, 2);  // half white over the background
    EXPECT_NEAR(panel.b, 191, 2);
    int uneven = 0;
    for (int y = 17; y < 133; ++y)
        for (int x = 22; x < 178; ++x) {
            const bool clearOfCorners = (x >= 52 && x < 148) || (y >= 47 && y < 103);
            if (clearOfCorners && !same(At(rgba, width, x, y), panel)) ++uneven;
        }
    EXPECT_EQ(uneven, 0) << "pixels inside the see-through panel differ from its middle";
    EXPECT_TRUE(same(At(rgba, width, 21, 16), back)) << "the panel's corner is not rounded off";
    EXPECT_TRUE(same(At(rgba, width, 178, 133), back));
    for (const auto& [x, y] : {std::pair{19, 75}, std::pair{180, 75}, std::pair{100, 14}, std::pair{100, 135}})
        EXPECT_TRUE(same(At(rgba, width, x, y), back)) << "the panel reaches past its edge at " << x << "," << y;

    const Pixel green{0, 255, 0};
    int offColour = 0;
    for (int y = 170; y < 270; ++y)
        for (int x = 50; x < 150; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 100.0f, dy = static_cast<float>(y) + 0.5f - 220.0f;
            if (dx * dx + dy * dy <= 48.0f * 48.0f && !same(At(rgba, width, x, y), green)) ++offColour;
        }
    EXPECT_EQ(offColour, 0) << "pixels inside the disc are not its colour";
    EXPECT_TRUE(same(At(rgba, width, 51, 171), back)) << "the disc's bounding corner is not the background";
    fs::remove_all(dir);
}

// Each icon is drawn by a program of its own, over the box its shape reaches; the program for any sprite
// (which a pie fill needs), over the whole quad, draws the same icon the same. The icons twice in a 4x3 grid of 40 px cells: in the top half whole, in the
// bottom half with a pie fill of all but a sliver too thin to touch a pixel (it starts below the
// centre, between two pixel columns). Each cell of the top half shows its icon (white on the dark, the
// coin's inside shaded), as the same cell of the bottom half does.
TEST(Screenshot, EachIconDrawnByItsOwnProgramMatchesTheProgramForAnySprite) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::vector<std::string> icons{"play", "replay", "skip", "coin", "lock", "unlock", "settings", "sound",
                                         "soundOff", "music", "musicOff", "pointer"};
    constexpr int kCell = 40, kHalfDown = 150;  // pixels; the bottom half's cells this far below the top's
    const auto cellTop = [](const std::size_t i) { return 5 + static_cast<int>(i / 4) * 48; };  // from the top
    const auto cellLeft = [](const std::size_t i) { return 5 + static_cast<int>(i % 4) * 50; };
    std::string children = R"({"name":"Back","components":[
        {"component":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
        {"component":"Image","color":[0.1,0.1,0.2]}]})";
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (const bool pie : {false, true}) {
            const int top = cellTop(i) + (pie ? kHalfDown : 0), left = cellLeft(i);
            const auto anchors = [&](const int x, const int y) {
                return "[" + std::to_string(x / 200.0) + "," + std::to_string(1.0 - y / 300.0) + "]";
            };
            children += R"(,{"name":")" + icons[i] + (pie ? " pie" : "") + R"(","components":[
                {"component":"RectTransform","anchorMin":)" + anchors(left, top + kCell) + R"(,"anchorMax":)" +
                        anchors(left + kCell, top) + R"(,"sizeDelta":[0,0]},
                {"component":"Image","sprite":")" + icons[i] + R"(","color":[1,1,1])" +
                        (pie ? R"(,"fillMethod":"Radial360","fillOrigin":0,"fillAmount":0.99999)" : "") + "}]}";
        }
    const fs::path dir = ShotFolder();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(ShotOf(dir, R"({"objects":[{"name":"Canvas","components":[{"component":"Canvas"}],"children":[)" +
                                children + "]}]}",
                       width, height, rgba, error))
        << error;
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 300);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        int white = 0, shaded = 0, differ = 0;
        for (int y = cellTop(i); y < cellTop(i) + kCell; ++y)
            for (int x = cellLeft(i); x < cellLeft(i) + kCell; ++x) {
                const Pixel own = At(rgba, width, x, y), any = At(rgba, width, x, y + kHalfDown);
                white += own.r > 240 ? 1 : 0;
                shaded += own.r > 215 && own.r < 235 ? 1 : 0;
                const int gap = std::max({std::abs(own.r - any.r), std::abs(own.g - any.g), std::abs(own.b - any.b)});
                differ += gap > 2 ? 1 : 0;
            }
        EXPECT_GT(white + shaded, kCell * kCell / 20) << icons[i] << " is not drawn";
        EXPECT_LT(white + shaded, kCell * kCell * 9 / 10) << icons[i] << " fills its cell";
        EXPECT_EQ(shaded > kCell * kCell / 10, icons[i] == "coin") << icons[i] << ": " << shaded << " shaded pixels";
        EXPECT_EQ(differ, 0) << icons[i] << " differs from its drawing by the program for any sprite";
    }
    fs::remove_all(dir);
}

// The rival's pointer turns to where the rival is: its tip, the drawn pixel farthest from its middle, must
// lie the way it is turned (a play triangle turned by 60 degrees shows its tip the other way).
TEST(Screenshot, ATurnedPointerShowsItsTipTheWayItIsTurned) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::vector<float> turns{0.0f, 60.0f, 150.0f, 250.0f};
    constexpr int kCell = 100;  // pixels: two rows of two cells at the top of the 200 x 300 window
    const auto cellLeft = [](const std::size_t i) { return static_cast<int>(i % 2) * kCell; };
    const auto cellTop = [](const std::size_t i) { return static_cast<int>(i / 2) * kCell; };
    std::string children = R"({"name":"Back","components":[
        {"component":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
        {"component":"Image","color":[0.1,0.1,0.2]}]})";
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const auto anchor = [](const int x, const int y) {
            return "[" + std::to_string(x / 200.0) + "," + std::to_string(1.0 - y / 300.0) + "]";
        };
        children += R"(,{"name":"Pointer","transform":{"rotation":[0,0,)" + std::to_string(turns[i]) + R"(]},
            "components":[{"component":"RectTransform","anchorMin":)" + anchor(cellLeft(i) + 10, cellTop(i) + kCell - 10) +
                    R"(,"anchorMax":)" + anchor(cellLeft(i) + kCell - 10, cellTop(i) + 10) + R"(,"sizeDelta":[0,0]},
                {"component":"Image","sprite":"pointer","color":[1,1,1]}]})";
    }
    const fs::path dir = ShotFolder();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(ShotOf(dir, R"({"objects":[{"name":"Canvas","components":[{"component":"Canvas"}],"children":[)" +
                                children + "]}]}",
                       width, height, rgba, error))
        << error;
    ASSERT_EQ(width, 200);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const float middleX = static_cast<float>(cellLeft(i)) + kCell * 0.5f - 0.5f;
        const float middleY = static_cast<float>(cellTop(i)) + kCell * 0.5f - 0.5f;
        float farthest = 0.0f, tipAngle = 0.0f;
        for (int y = cellTop(i); y < cellTop(i) + kCell; ++y)
            for (int x = cellLeft(i); x < cellLeft(i) + kCell; ++x) {
                if (At(rgba, width, x, y).r < 200) continue;
                const float dx = static_cast<float>(x) - middleX, dy = middleY - static_cast<float>(y);  // y up
                if (const float d = std::hypot(dx, dy); d > farthest) {
                    farthest = d;
                    tipAngle = std::atan2(dy, dx) * 57.29578f;
                }
            }
        EXPECT_GT(farthest, kCell * 0.3f) << "turned " << turns[i] << ": not drawn";
        EXPECT_LT(std::abs(std::remainder(tipAngle - turns[i], 360.0f)), 12.0f)
            << "turned " << turns[i] << ": the tip shows at " << tipAngle;
    }
    fs::remove_all(dir);
}

// A page's dim over the whole window is laid over the scene as it is presented, and what the UI draws
// under it is drawn in the colours it shows under the dim: the frame is what drawing the dim over
// everything gives. Under a half-black dim: the green panel below it at half its green, the lit block at
// half its red, the white panel above it white.
TEST(Screenshot, UnderAPagesDimTheSceneAndTheUiBelowItAreDimmedOnce) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = ShotFolder();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(ShotOf(dir, R"({"objects":[
      {"name":"Cam","transform":{"position":[0,6,-6],"rotation":[45,0,0]},
       "components":[{"component":"Camera","backgroundColour":[0,0,1]}]},
      {"name":"Block","transform":{"scale":[2,1,2]},
       "components":[{"component":"MeshRenderer","sharedMaterial":"red"}]},
      {"name":"Canvas","components":[{"component":"Canvas"}],"children":[
        {"name":"Below","components":[
          {"component":"RectTransform","anchorMin":[0.75,0.8],"anchorMax":[1,1],"sizeDelta":[0,0]},
          {"component":"Image","color":[0,1,0]}]},
        {"name":"Dim","components":[
          {"component":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
          {"component":"Image","color":[0,0,0,0.5]}],"children":[
          {"name":"Above","components":[
            {"component":"RectTransform","anchorMin":[0,0],"anchorMax":[0.25,0.2],"sizeDelta":[0,0]},
            {"component":"Image","color":[1,1,1]}]}]}]}]})",
                       width, height, rgba, error))
        << error;
    const Pixel below = At(rgba, width, 190, 10);
    EXPECT_NEAR(below.g, 128, 3) << "the panel under the dim";
    EXPECT_LT(below.r + below.b, 6);
    const Pixel block = At(rgba, width, width / 2, height / 2);
    EXPECT_GT(block.r, 60) << "the lit block under the dim";
    EXPECT_LT(block.r, 135);
    const Pixel sky = At(rgba, width, 2, height / 2);
    EXPECT_GT(sky.b, 100) << "the camera's background under the dim";
    EXPECT_LT(sky.b, 135);
    const Pixel above = At(rgba, width, 10, 290);
    EXPECT_TRUE(above.r == 255 && above.g == 255 && above.b == 255) << above.r << " " << above.g << " " << above.b;
    fs::remove_all(dir);
}

// Where a page's opaque panel covers the window, the scene is not presented under it: in the first frame
// (nothing drawn before it), under a half-black dim, the rounded panel is white through and through, and
// every pixel around it, out to a few pixels past its rectangle and in its rounded corners, shows the
// dimmed sky.
TEST(Screenshot, AnOpaquePanelCoversTheSceneUnderItAndOnlyThere) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = ShotFolder();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    // The panel spans x 40..160, y 90..210 from the top, rounded by 30 (a quarter of its side).
    ASSERT_TRUE(ShotOf(dir, R"({"objects":[
      {"name":"Cam","transform":{"position":[0,6,-6],"rotation":[45,0,0]},
       "components":[{"component":"Camera","backgroundColour":[0,0,1]}]},
      {"name":"Canvas","components":[{"component":"Canvas"}],"children":[
        {"name":"Dim","components":[
          {"component":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
          {"component":"Image","color":[0,0,0,0.5]}],"children":[
          {"name":"Panel","components":[
            {"component":"RectTransform","anchorMin":[0.2,0.3],"anchorMax":[0.8,0.7],"sizeDelta":[0,0]},
            {"component":"Image","sprite":"rounded","color":[1,1,1]}]}]}]}]})",
                       width, height, rgba, error, 1))
        << error;
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 300);
    const auto outside = [](const int x, const int y) {  // the pixel centre's distance outside the panel
        const float qx = std::abs(static_cast<float>(x) + 0.5f - 100.0f) - 30.0f;
        const float qy = std::abs(static_cast<float>(y) + 0.5f - 150.0f) - 30.0f;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 30.0f;
    };
    int notWhite = 0, notSky = 0;
    for (int y = 84; y < 216; ++y)
        for (int x = 34; x < 166; ++x) {
            const Pixel p = At(rgba, width, x, y);
            if (outside(x, y) < -1.0f && !(p.r == 255 && p.g == 255 && p.b == 255)) ++notWhite;
            if (outside(x, y) > 1.0f && (p.r > 40 || p.g > 40 || p.b < 90 || p.b > 150)) ++notSky;
        }
    EXPECT_EQ(notWhite, 0) << "pixels inside the panel are not its white";
    EXPECT_EQ(notSky, 0) << "pixels around the panel do not show the dimmed sky";
    fs::remove_all(dir);
}

// A font that cannot be used stops a windowed start with one line and exit 1, before any frame.
TEST(Screenshot, AMissingOrBadFontIsOneErrorLineAtStartUp) {
    const fs::path dir = fs::temp_directory_path() / ("boardcut-font-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(dir / "not-a-font.ttf", "plain text");
    const std::pair<std::string, std::string> cases[] = {
        {(dir / "missing.ttf").string(), "is not a file"}, {(dir / "not-a-font.ttf").string(), "is not a TrueType font"}};
    for (const auto& [font, reason] : cases) {
        const fs::path log = dir / "log.txt";
        const std::string command = "BOARDCUT_FONT=" + font +
                                    " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                    BOARDCUT_BINARY + " --assets " + BOARDCUT_SOURCE_DIR + "/assets --data-dir " +
                                    (dir / "data").string() + " --frames 2 2> " + log.string();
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

// The game itself in a window: this test's body runs in a child process of the test binary under Xvfb
// (or on SDL's offscreen driver where xvfb-run is missing), so that the suite needs no display of its own.
constexpr const char* kWindowChild = "BOARDCUT_WINDOW_CHILD";

// In the parent: runs `test` again in the child and returns its exit status; the log keeps its output.
int RunInWindowChild(const std::string& test, const fs::path& log) {
    const bool xvfb = HasXvfb();
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The leak check stays off for the child only: see scripts/lsan.supp.
    const std::string command = std::string(kWindowChild) + "=1 ASAN_OPTIONS='" + (asan ? asan : "") +
                                ":detect_leaks=0' " + (xvfb ? UnderXvfb("640x1000x24") : "SDL_VIDEODRIVER=offscreen ") +
                                fs::read_symlink("/proc/self/exe").string() + " --gtest_filter=" + test + " > " +
                                log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LogText(const fs::path& log) {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Pixel At(const int x, const int y) const { return ::At(rgba, width, x, y); }  // y from the top
    Pixel AtFromBottom(const int x, const int y) const { return At(x, height - 1 - y); }
};

// A pixel lit from a material: the same hue and balance, whatever the light does to its brightness.
bool Lit(const Pixel p, const platform::Rgba& material) {
    const double sum = p.r + p.g + p.b, msum = material.r + material.g + material.b;
    if (sum < 60.0 || msum <= 0.0) return false;
    const double d = std::abs(p.r / sum - material.r / msum) + std::abs(p.g / sum - material.g / msum) +
                     std::abs(p.b / sum - material.b / msum);
    return d < 0.08;
}

int Distance(const Pixel a, const Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
int Distance(const Pixel p, const platform::Rgba& c) {
    return Distance(p, Pixel{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
}

platform::Rgba MaterialColour(const std::string& name) {
    std::string error;
    const platform::MaterialRef m = platform::MaterialLibrary::LoadFile(
        fs::path(BOARDCUT_SOURCE_DIR) / "assets/materials" / (name + ".json"), name, error);
    EXPECT_TRUE(m) << error;
    return m ? m->color : platform::Rgba{};
}

// The game from its start scene in a window, as the program runs it, with scripted input and a fixed step.
class WindowedGame {
  public:
    bool Open(const int width, const int height, std::string& error) {
        if (!window.Open("boardcut test", width, height, false, false, &error)) return false;
        platform::EngineConfig config = scenario::GameRun::Config();
        config.headless = false;
        run = std::make_unique<scenario::GameRun>(config, [this](platform::Engine& engine) {
            renderer = &engine.AddService(std::make_unique<platform::Renderer>(engine, window));
        });
        if (!renderer->Ui().Ready()) error = renderer->Ui().Error();
        renderer->KeepLastFrame();
        return renderer->Ui().Ready();
    }

    Frame Shot(const fs::path& png) {
        run->engine.Step();
        return Last(png);
    }

    Frame Last(const fs::path& png) const {  // the frame drawn last, as a PNG read back
        Frame f;
        std::string error;
        EXPECT_TRUE(renderer->WriteLastFrame(png.string(), error)) << error;
        EXPECT_TRUE(platform::ReadPng(png.string(), f.width, f.height, f.rgba, &error)) << error;
        return f;
    }

    // Where a point of the world lands in the window: pixels, origin bottom-left.
    platform::Vec2 OnScreen(const platform::Vec3& world) const {
        const auto* camera = run->engine.FindObjectOfType<platform::Camera>();
        const float aspect = static_cast<float>(window.Width()) / static_cast<float>(window.Height());
        const platform::Transform& eye = camera->transform();
        const platform::Vec3 ndc =
            (platform::Mat4::Perspective(camera->FieldOfViewAt(aspect), aspect, camera->nearClip, camera->farClip) *
             platform::Mat4::View(eye.Position(), eye.Rotation()))
                .TransformPoint(world);
        return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(window.Width()), (ndc.y + 1.0f) * 0.5f * static_cast<float>(window.Height())};
    }

    platform::testing::TempDataFolder data;
    platform::Window window;  // outlives the engine, whose renderer draws into it
    std::unique_ptr<scenario::GameRun> run;
    platform::Renderer* renderer = nullptr;
};

int Count(const Frame& f, const std::function<bool(Pixel)>& match, const platform::Rect& area) {
    int n = 0;
    const int x0 = std::max(0, static_cast<int>(area.min.x)), x1 = std::min(f.width, static_cast<int>(area.Max().x));
    const int y0 = std::max(0, static_cast<int>(area.min.y)), y1 = std::min(f.height, static_cast<int>(area.Max().y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += match(f.AtFromBottom(x, y)) ? 1 : 0;
    return n;
}

platform::Rect Whole(const Frame& f) { return {{0, 0}, {static_cast<float>(f.width), static_cast<float>(f.height)}}; }
platform::Rect Around(const platform::Vec2 p, const float half) { return {{p.x - half, p.y - half}, {2 * half, 2 * half}}; }

// What every frame of the game shows: the board over much of the window, the player's blue where the
// player stands and the rival's red where the rival stands, and no black screen.
void ExpectTheBoardAndBothCharacters(const WindowedGame& game, const Frame& f, const std::string& when) {
    const int pixels = f.width * f.height;
    const platform::Rgba board = MaterialColour("Board"), blue = MaterialColour("BlueBody"), red = MaterialColour("RedBody");
    const platform::Rgba sky = game.run->engine.FindObjectOfType<platform::Camera>()->backgroundColour;
    const auto onBoard = [&](const Pixel p) { return Lit(p, board) && Distance(p, sky) > 30; };
    EXPECT_GT(Count(f, onBoard, Whole(f)), pixels / 5) << when << ": no board";
    const auto* player = game.run->engine.FindObjectOfType<PlayerControlle>();
    const auto* rival = game.run->engine.FindObjectOfType<EnemyControll>();
    ASSERT_TRUE(player && rival) << when;
    const float half = static_cast<float>(f.width) / 12.0f;  // a character spans a board cell or so
    EXPECT_GT(Count(f, [&](const Pixel p) { return Lit(p, blue); }, Around(game.OnScreen(player->transform().Position()), half)), 30)
        << when << ": the player is not drawn where it stands";
    EXPECT_GT(Count(f, [&](const Pixel p) { return Lit(p, red); }, Around(game.OnScreen(rival->transform().Position()), half)), 30)
        << when << ": the rival is not drawn where it stands";
    EXPECT_LT(Count(f, [](const Pixel p) { return p.r < 16 && p.g < 16 && p.b < 16; }, Whole(f)), pixels / 10) << when << ": black";
}

// The menu of level 1 and a frame of play, drawn by the real renderer from the real scenes, checked
// where it matters: the board, both characters, the level label, no black frame.
TEST(ScreenshotGame, TheMenuOfLevelOneAndAFrameOfPlay) {
    const fs::path dir = fs::temp_directory_path() / ("boardcut-game-shot-" + std::to_string(::getpid()));
    if (!std::getenv(kWindowChild)) {
        fs::create_directories(dir);
        const int status = RunInWindowChild("ScreenshotGame.TheMenuOfLevelOneAndAFrameOfPlay", dir / "log.txt");
        const std::string log = LogText(dir / "log.txt");
        fs::remove_all(dir);
        if (status == 0 && log.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << log;
        EXPECT_EQ(status, 0) << log;
        return;
    }
    fs::create_directories(dir);
    WindowedGame game;
    std::string error;
    if (!game.Open(360, 640, error)) GTEST_SKIP() << "no window here: " << error;
    ASSERT_TRUE(game.run->WaitForLevel());
    ASSERT_EQ(game.run->scenes().ActiveSceneIndex(), 1);
    ASSERT_TRUE(game.run->PageOn(KilnCore::Menu::PageType::MainMenuPage));

    const Frame menu = game.Shot(dir / "menu.png");
    EXPECT_EQ(menu.width, 360);
    EXPECT_EQ(menu.height, 640);
    ExpectTheBoardAndBothCharacters(game, menu, "the menu");

    // The level label: the pixels of its rectangle that change when its text goes are its text's colour.
    platform::Text* label = game.run->engine.FindObjectOfType<MenuPage>()->LevelText.Get();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "LEVEL 1");
    const platform::Rect rect = label->GetComponent<platform::RectTransform>()->ScreenRect();
    const std::string text = label->text;
    label->text.clear();
    const Frame blank = game.Shot(dir / "blank.png");
    label->text = text;
    const platform::Rgba ink = label->color;
    int glyphs = 0, area = 0;
    for (int y = std::max(0, static_cast<int>(rect.min.y)); y < std::min(menu.height, static_cast<int>(rect.Max().y)); ++y)
        for (int x = std::max(0, static_cast<int>(rect.min.x)); x < std::min(menu.width, static_cast<int>(rect.Max().x)); ++x) {
            ++area;
            const Pixel a = menu.AtFromBottom(x, y), b = blank.AtFromBottom(x, y);
            const bool changed = Distance(a, b) > 60;
            const bool inked = Distance(a, ink) < 60;
            glyphs += changed && inked ? 1 : 0;
        }
    EXPECT_GT(glyphs, area / 50) << "the level label is not drawn";
    EXPECT_LT(glyphs, area / 2) << "the level label is a filled box, not glyphs";

    // The play button: its white icon over the middle of its yellow disc (the icon and the disc are
    // drawn by different programs).
    platform::SceneObject* playButton = game.run->engine.Get<platform::UiSystem>().FindObject("Framework/Canvas/Menu/Play");
    ASSERT_TRUE(playButton);
    const platform::Rect button = playButton->GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::Vec2 middle = button.Center();
    const int x = static_cast<int>(middle.x), y = static_cast<int>(middle.y);
    const int inDisc = static_cast<int>(middle.x - 0.35f * button.size.x);  // left of the icon's triangle
    const platform::Rgba disc = playButton->GetComponent<platform::Image>()->color;
    EXPECT_LT(Distance(menu.AtFromBottom(x, y), Pixel{255, 255, 255}), 60) << "the play icon is not drawn";
    EXPECT_LT(Distance(menu.AtFromBottom(inDisc, y), disc), 60) << "the play button's disc is not drawn";

    ASSERT_TRUE(game.run->Tap("Framework/Canvas/Menu/Play"));
    ASSERT_TRUE(game.run->PageOn(KilnCore::Menu::PageType::PlayPage));
    game.run->input->Drag(0.0f, 20.0f, 10);  // steer up off the edge: a trail starts
    game.run->engine.RunFrames(40);
    const Frame play = game.Shot(dir / "play.png");
    ExpectTheBoardAndBothCharacters(game, play, "play");

    // The scene at half the resolution, upscaled: still the board and both characters where they stand,
    // and the UI over it drawn at every pixel, the same as over the whole resolution (an opaque button).
    game.renderer->PinSceneScale(0.5f);
    const Frame half = game.Shot(dir / "half.png");
    game.renderer->PinSceneScale(std::nullopt);
    EXPECT_FLOAT_EQ(game.renderer->SceneScale(), 0.5f);
    ExpectTheBoardAndBothCharacters(game, half, "play at half the resolution");
    const Frame whole = game.Shot(dir / "whole.png");
    platform::SceneObject* replay = game.run->engine.Get<platform::UiSystem>().FindObject("Framework/Canvas/Play/Replay");
    ASSERT_TRUE(replay);
    const platform::Rect inner = Around(replay->GetComponent<platform::RectTransform>()->ScreenRect().Center(),
                                        replay->GetComponent<platform::RectTransform>()->ScreenRect().size.x * 0.3f);
    int differ = 0, inside = 0;
    for (int py = static_cast<int>(inner.min.y); py < static_cast<int>(inner.Max().y); ++py)
        for (int px = static_cast<int>(inner.min.x); px < static_cast<int>(inner.Max().x); ++px, ++inside)
            differ += Distance(half.AtFromBottom(px, py), whole.AtFromBottom(px, py)) > 6 ? 1 : 0;
    EXPECT_GT(inside, 100);
    EXPECT_EQ(differ, 0) << "the UI is not drawn at the window's resolution";
    fs::remove_all(dir);
}

// Behind the menu the characters idle and nothing else moves: each frame draws again only the boxes they
// covered and cover (the scene's framebuffer keeps the rest) and presents only round them (from the
// window-sized copy of what it presented). After many such frames, one of them with the rival put a cell
// aside, the picture is the same, pixel for pixel, as the same moment drawn and presented whole.
TEST(ScreenshotGame, AnIdleSceneDrawnOnlyWhereItChangedIsTheSceneDrawnWhole) {
    const fs::path dir = fs::temp_directory_path() / ("boardcut-idle-shot-" + std::to_string(::getpid()));
    if (!std::getenv(kWindowChild)) {
        fs::create_directories(dir);
        const int status = RunInWindowChild("ScreenshotGame.AnIdleSceneDrawnOnlyWhereItChangedIsTheSceneDrawnWhole", dir / "log.txt");
        const std::string log = LogText(dir / "log.txt");
        fs::remove_all(dir);
        if (status == 0 && log.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << log;
        EXPECT_EQ(status, 0) << log;
        return;
    }
    fs::create_directories(dir);
    WindowedGame game;
    std::string error;
    if (!game.Open(360, 640, error)) GTEST_SKIP() << "no window here: " << error;
    ASSERT_TRUE(game.run->WaitForLevel());
    ASSERT_TRUE(game.run->PageOn(KilnCore::Menu::PageType::MainMenuPage));
    platform::Transform& rival = game.run->engine.FindObjectOfType<EnemyControll>()->transform();
    // At shares of the resolution (the whole of it goes straight into the window, keeping nothing).
    for (const float scale : {0.5f, 0.65f}) {
        const std::string at = "at scale " + std::to_string(scale);
        game.renderer->PinSceneScale(scale);
        game.renderer->KeepUnchangedScene(true);
        const Frame first = game.Shot(dir / "first.png");
        game.run->engine.RunFrames(30);
        // The rival stepped aside a cell: the box where it stood is drawn again too, or it would stay there.
        rival.SetPosition(rival.Position() + platform::Vec3{-1.5f, 0.0f, 0.0f});
        game.run->engine.RunFrames(10);
        const Frame kept = game.Shot(dir / "kept.png");
        int moved = 0;
        for (std::size_t i = 0; i < kept.rgba.size(); ++i) moved += kept.rgba[i] != first.rgba[i] ? 1 : 0;
        EXPECT_GT(moved, 0) << at << ": nothing moved behind the menu: the test shows nothing";

        game.renderer->KeepUnchangedScene(false);
        game.renderer->Render();  // the same moment, drawn whole
        const Frame whole = game.Last(dir / "whole.png");
        ASSERT_EQ(whole.rgba.size(), kept.rgba.size());
        int differ = 0, most = 0;
        for (std::size_t i = 0; i < kept.rgba.size(); ++i) {
            differ += kept.rgba[i] != whole.rgba[i] ? 1 : 0;
            most = std::max(most, std::abs(kept.rgba[i] - whole.rgba[i]));
        }
        EXPECT_EQ(differ, 0) << at << ": the kept picture differs from the scene drawn whole, by up to " << most;
    }
    fs::remove_all(dir);
}

}  // namespace
