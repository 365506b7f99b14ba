#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/FontFiles.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FontFilesTest, TheSettingComesFirstAndAMissingFileIsOneLine) {
    const std::string here = std::string(BOARDCUT_SOURCE_DIR) + "/README.md";  // any file: it is only located
    {
        ScopedEnvironment chosen(FontFiles::kEnvironmentVariable, here.c_str());
        const auto files = FontFiles::Locate(nullptr);
        ASSERT_TRUE(files);
        EXPECT_EQ(files->regular, here);
        EXPECT_EQ(files->bold, here);
    }
    ScopedEnvironment missing(FontFiles::kEnvironmentVariable, "/nonexistent/font.ttf");
    std::string error;
    EXPECT_FALSE(FontFiles::Locate(&error));
    EXPECT_EQ(error, "no font: BOARDCUT_FONT=/nonexistent/font.ttf is not a file");
}

TEST(FontFilesTest, FilesThatAreNotFontsAreRefused) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "boardcut-junk-font.ttf";
    std::ofstream(junk) << "not a font at all";
    EXPECT_EQ(Font::Load(junk, &error), nullptr);
    EXPECT_NE(error.find("is not a TrueType font"), std::string::npos) << error;
    std::ofstream(junk, std::ios::trunc).close();
    EXPECT_EQ(Font::Load(junk, &error), nullptr);
    std::filesystem::remove(junk);
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBadBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\xA9\xE2\x80\x94"), (std::vector<int>{'a', 0xE9, 0x2014}));
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3"), (std::vector<int>{0xFFFD}));          // cut short
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3x"), (std::vector<int>{0xFFFD, 'x'}));    // bad continuation
    EXPECT_EQ(TextLayout::DecodeUtf8("\xFFz"), (std::vector<int>{0xFFFD, 'z'}));
}

// With the Debian font: baked glyphs, wrapping and alignment in a box.
class TextLayoutFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(FontFiles::kDebianRegular)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        font = Font::Load(FontFiles::kDebianRegular, nullptr);
        ASSERT_TRUE(font);
        atlas = GlyphAtlas::Bake(*font, 32);
        ASSERT_TRUE(atlas);
    }
    std::vector<TextLayout::Quad> Lay(const std::string& text, const Rect& box, const TextAnchor a, const bool wrap = true) {
        return TextLayout::Layout(*font, *atlas, text, 32, box, a, wrap);
    }
    static Rect Bounds(const std::vector<TextLayout::Quad>& quads) {
        Vec2 lo = quads.front().screen.min, hi = quads.front().screen.Max();
        for (const auto& q : quads) {
            lo = {std::min(lo.x, q.screen.min.x), std::min(lo.y, q.screen.min.y)};
            hi = {std::max(hi.x, q.screen.Max().x), std::max(hi.y, q.screen.Max().y)};
        }
        return Rect::FromCorners(lo, hi);
    }
    std::unique_ptr<Font> font;
    std::unique_ptr<GlyphAtlas> atlas;
};

TEST_F(TextLayoutFontTest, AlignsTheBlockInsideTheBox) {
    const Rect box({100, 100}, {400, 200});
    struct Case {
        TextAnchor anchor;
        float hShare, vShare;  // where the text's bounds sit in the box
    };
    for (const Case c : {Case{TextAnchor::UpperLeft, 0, 1}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                         Case{TextAnchor::LowerRight, 1, 0}}) {
        const Rect b = Bounds(Lay("Hello", box, c.anchor));
        const float freeX = box.size.x - b.size.x, freeY = box.size.y - b.size.y;
        EXPECT_NEAR(b.min.x - box.min.x, freeX * c.hShare, 4.0f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.min.y - box.min.y, freeY * c.vShare, 10.0f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutFontTest, WrapsBetweenWordsAndKeepsALongWordWhole) {
    const Rect narrow({0, 0}, {120, 400});
    const Rect one = Bounds(Lay("cut the board", {{0, 0}, {1000, 400}}, TextAnchor::UpperLeft));
    const Rect wrapped = Bounds(Lay("cut the board", narrow, TextAnchor::UpperLeft));
    EXPECT_LE(wrapped.size.x, 120.0f);
    EXPECT_GT(wrapped.size.y, one.size.y * 1.8f);  // at least two lines
    const Rect unwrapped = Bounds(Lay("cut the board", narrow, TextAnchor::UpperLeft, false));
    EXPECT_FLOAT_EQ(unwrapped.size.y, one.size.y);
    const Rect word = Bounds(Lay("Supercalifragilistic", narrow, TextAnchor::UpperLeft));
    EXPECT_GT(word.size.x, 120.0f);
    EXPECT_LT(word.size.y, one.size.y * 1.5f);  // one line
    EXPECT_GT(Bounds(Lay("a\nb", narrow, TextAnchor::UpperLeft)).size.y, one.size.y);
}

TEST_F(TextLayoutFontTest, GlyphsLandOnWholePixelsAndSpacesDrawNothing) {
    const auto quads = Lay("a b", {{0.3f, 0.6f}, {300, 100}}, TextAnchor::MiddleCenter);
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& q : quads) {
        EXPECT_FLOAT_EQ(q.screen.min.x, std::round(q.screen.min.x));
        EXPECT_FLOAT_EQ(q.screen.min.y, std::round(q.screen.min.y));
        EXPECT_FLOAT_EQ(q.screen.size.x, (q.u1 - q.u0) * static_cast<float>(atlas->Width()));  // one texel a pixel
    }
    EXPECT_EQ(&atlas->Find(0x4E2D), &atlas->Find('?'));  // not baked: drawn as '?'
}

}  // namespace
}  // namespace platform
