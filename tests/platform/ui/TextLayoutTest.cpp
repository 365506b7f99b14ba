/*
 * Follows text from font file to placed glyphs: finding and loading the font, decoding UTF-8,
 * baking glyphs into an atlas, laying out quads in a box and caching the result. The layout tests
 * share a fixture that loads one font and builds a 32 pixel atlas, and are skipped where that font
 * is not installed. Code points have to be added to the atlas before Find gives them a glyph of
 * their own. Atlas and cache are watched through their counters, which tell new pixels from moved
 * glyphs and a fresh layout from a reused one.
 */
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
#include "platform/ui/TextLayoutCache.h"

namespace platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // Keeps the name pointer without copying it, so the name must outlive this object. The old
    // value is copied, because setenv may invalidate what getenv returned. A null value unsets the
    // variable for the scope.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable did not exist, which is different from existing
        // with an empty value, so it is removed again.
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
        // One setting supplies both faces. The inner block ends this override before the next one
        // starts.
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
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(junk) << "not a font at all";
    EXPECT_EQ(Font::Load(junk, &error), nullptr);
    EXPECT_NE(error.find("is not a TrueType font"), std::string::npos) << error;
    // Truncates the file to zero bytes, to cover a file with no header at all.
    std::ofstream(junk, std::ios::trunc).close();
    EXPECT_EQ(Font::Load(junk, &error), nullptr);
    std::filesystem::remove(junk);
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBadBytes) {
    // The lead byte C3 carries 3 and A9 carries 0x29, so the pair gives 3 * 64 + 0x29 = 0xE9; the
    // three bytes after it give 0x2014 in the same way.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\xA9\xE2\x80\x94"), (std::vector<int>{'a', 0xE9, 0x2014}));
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3"), (std::vector<int>{0xFFFD}));          // cut short
    // Only the broken lead byte is replaced; the byte that failed as a continuation is decoded
    // afresh as 'x'.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3x"), (std::vector<int>{0xFFFD, 'x'}));    // bad continuation
    EXPECT_EQ(TextLayout::DecodeUtf8("\xFFz"), (std::vector<int>{0xFFFD, 'z'}));
}

// With the Debian font: baked glyphs, wrapping and alignment in a box.
class TextLayoutFontTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here also keeps the test body from running, so the bodies can use
    // font and atlas without checking for null.
    void SetUp() override {
        if (!std::filesystem::exists(FontFiles::kDebianRegular)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        font = Font::Load(FontFiles::kDebianRegular, nullptr);
        ASSERT_TRUE(font);
        atlas = GlyphAtlas::Create(*font, 32);
        ASSERT_TRUE(atlas);
    }
    // Adds the text's code points first, since the atlas answers with the '?' glyph for one it has
    // not baked. The layout size of 32 matches the size the atlas was created with.
    std::vector<TextLayout::Quad> Lay(const std::string& text, const Rect& box, const TextAnchor a, const bool wrap = true) {
        atlas->Add(TextLayout::DecodeUtf8(text));
        return TextLayout::Layout(*font, *atlas, text, 32, box, a, wrap);
    }
    // Needs at least one quad, because it starts from the first. Starting from zero instead would
    // stretch the bounds to the origin for a box that lies away from it.
    static Rect Bounds(const std::vector<TextLayout::Quad>& quads) {
        Vec2 lo = quads.front().screen.min, hi = quads.front().screen.Max();
        for (const auto& q : quads) {
            lo = {std::min(lo.x, q.screen.min.x), std::min(lo.y, q.screen.min.y)};
            hi = {std::max(hi.x, q.screen.Max().x), std::max(hi.y, q.screen.Max().y)};
        }
        return Rect::FromCorners(lo, hi);
    }
    // Declared before the atlas made from it, so the atlas is destroyed first.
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
        // The free space is what the text leaves of the box. A text 80 wide in the box of 400
        // leaves 320, so a share of 0.5 puts its left edge 160 in. Blank parts of a line above or
        // below the glyph quads count as free too.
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
    // Both letters would fit in one line of 120, so the extra height can come only from the
    // newline.
    EXPECT_GT(Bounds(Lay("a\nb", narrow, TextAnchor::UpperLeft)).size.y, one.size.y);
}

TEST_F(TextLayoutFontTest, GlyphsLandOnWholePixelsAndSpacesDrawNothing) {
    // The box starts at a fraction of a pixel, so whole-pixel positions show that the layout
    // rounds.
    const auto quads = Lay("a b", {{0.3f, 0.6f}, {300, 100}}, TextAnchor::MiddleCenter);
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& q : quads) {
        EXPECT_FLOAT_EQ(q.screen.min.x, std::round(q.screen.min.x));
        EXPECT_FLOAT_EQ(q.screen.min.y, std::round(q.screen.min.y));
        EXPECT_FLOAT_EQ(q.screen.size.x, (q.u1 - q.u0) * static_cast<float>(atlas->Width()));  // one texel a pixel
    }
    atlas->Add(std::vector<int>{0x4E2D});
    EXPECT_EQ(&atlas->Find(0x4E2D), &atlas->Find('?'));  // not in the font: drawn as '?'
}

// Glyphs are baked as text asks for them; a full atlas grows, packed afresh, and keeps every glyph it
// held at the same size in its new place.
TEST_F(TextLayoutFontTest, TheAtlasBakesGlyphsAsAskedAndGrowsWhenFull) {
    EXPECT_EQ(&atlas->Find('A'), &atlas->Find('?'));  // not asked for yet
    const std::uint64_t packing = atlas->Packing();
    std::uint64_t version = atlas->PixelsVersion();
    atlas->Add(std::vector<int>{'A', 'B'});
    EXPECT_NE(&atlas->Find('A'), &atlas->Find('?'));
    EXPECT_NE(atlas->PixelsVersion(), version) << "new glyphs are new pixels";
    EXPECT_EQ(atlas->Packing(), packing) << "room enough: the glyphs already there stay where they were";
    version = atlas->PixelsVersion();
    atlas->Add(std::vector<int>{'A'});
    EXPECT_EQ(atlas->PixelsVersion(), version) << "nothing new to bake";

    // A copy, so the old measures are still there to compare after the atlas is repacked.
    const GlyphAtlas::Glyph a = atlas->Find('A');
    const int width = atlas->Width(), height = atlas->Height();
    std::vector<int> many;
    // The two ranges ask for 95 + 96 = 191 code points and leave out the control codes 127 to 159.
    for (int c = 32; c <= 126; ++c) many.push_back(c);
    for (int c = 160; c <= 255; ++c) many.push_back(c);
    atlas->Add(many);
    EXPECT_GT(atlas->Width() * atlas->Height(), width * height);
    EXPECT_NE(atlas->Packing(), packing);
    for (const int c : many) {
        // '?' is itself the fallback glyph, so the comparison below would fail for it.
        if (c == '?') continue;
        EXPECT_NE(&atlas->Find(c), &atlas->Find('?')) << c;
    }
    const GlyphAtlas::Glyph moved = atlas->Find('A');
    EXPECT_FLOAT_EQ(moved.x1 - moved.x0, a.x1 - a.x0);
    EXPECT_FLOAT_EQ(moved.advance, a.advance);
    // Its coverage is in the bitmap where its texture coordinates say.
    const int x = static_cast<int>((moved.u0 + moved.u1) * 0.5f * static_cast<float>(atlas->Width()));
    // Walks down the texel column through the middle of the 'A', from v0 to v1, and counts
    // strongly covered texels. Stale coordinates would be likely to read blank space or another
    // glyph.
    int inked = 0;
    for (int y = static_cast<int>(moved.v0 * static_cast<float>(atlas->Height()));
         y < static_cast<int>(moved.v1 * static_cast<float>(atlas->Height())); ++y)
        inked += atlas->Pixels()[static_cast<std::size_t>(y * atlas->Width() + x)] > 128 ? 1 : 0;
    EXPECT_GT(inked, 3);
}

// A label is laid out once while nothing of it changes; any change of its text, size, box, alignment,
// wrapping or of the atlas's packing lays it out again, as TextLayout would; a label not drawn in a frame
// is forgotten at its end.
TEST_F(TextLayoutFontTest, TheLayoutCacheLaysALabelOutAgainOnlyWhenItChanges) {
    TextLayoutCache cache;
    const TextLayoutCache::Request first{"LEVEL 1", 32, Rect({0, 0}, {300, 60}), TextAnchor::MiddleCenter, true};
    // Only the address matters: it is the key under which the cache remembers the label.
    const int label = 0;
    const auto& quads = cache.Layout(&label, *font, *atlas, first);
    EXPECT_EQ(quads.size(), 6u);
    cache.Layout(&label, *font, *atlas, first);
    cache.EndFrame();
    cache.Layout(&label, *font, *atlas, first);
    // Three requests over two frames made one layout; EndFrame kept the entry because the label
    // was drawn in that frame.
    EXPECT_EQ(cache.LayoutsMade(), 1u);

    struct Case {
        const char* what;
        TextLayoutCache::Request request;
    };
    // Each entry differs from the one before it in one field, so the order matters: a reordered or
    // removed entry would change several fields at once and no longer test each alone.
    const Case changes[] = {
        {"text", {"LEVEL 2", 32, first.box, first.alignment, true}},
        {"size", {"LEVEL 2", 31.5f, first.box, first.alignment, true}},
        {"box", {"LEVEL 2", 31.5f, Rect({1, 0}, {300, 60}), first.alignment, true}},
        {"alignment", {"LEVEL 2", 31.5f, Rect({1, 0}, {300, 60}), TextAnchor::UpperLeft, true}},
        {"wrap", {"LEVEL 2", 31.5f, Rect({1, 0}, {300, 60}), TextAnchor::UpperLeft, false}},
    };
    std::uint64_t made = cache.LayoutsMade();
    for (const Case& c : changes) {
        const std::vector<TextLayout::Quad> cached = cache.Layout(&label, *font, *atlas, c.request);
        EXPECT_EQ(cache.LayoutsMade(), ++made) << c.what;
        const auto fresh = TextLayout::Layout(*font, *atlas, c.request.text, c.request.pixelSize, c.request.box,
                                              c.request.alignment, c.request.wrap);
        ASSERT_EQ(cached.size(), fresh.size()) << c.what;
        for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(cached[i].screen, fresh[i].screen) << c.what;
    }
    std::vector<int> many;  // enough glyphs to make the atlas grow: the old layout points into old places
    for (int c = 32; c <= 255; ++c) many.push_back(c);
    atlas->Add(many);
    // Repeats the last request unchanged, so the new packing is the only reason left to lay it out
    // again.
    const auto& repacked = cache.Layout(&label, *font, *atlas, changes[4].request);
    EXPECT_EQ(cache.LayoutsMade(), ++made) << "atlas packing";
    EXPECT_FLOAT_EQ(repacked.front().u0, atlas->Find('L').u0);

    // This ends the frame in which the first label was still drawn. The next frame draws only the
    // other one, so its end drops the first.
    cache.EndFrame();
    const int other = 0;
    cache.Layout(&other, *font, *atlas, first);
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 1u) << "the label not drawn in the last frame is forgotten";
}

}  // namespace
}  // namespace platform
