/*
 * Runs the material library against real JSON files in a temporary folder. The fixture makes the
 * folder, tests write files into it, and Get is checked for the material it returns, for its exact
 * error text and for what it keeps between calls. Bad files run as a parameterised suite on the
 * same fixture, and one test puts a material in through Add, with no file at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/render/MaterialLibrary.h"

namespace platform {
namespace {

class MaterialLibraryTest : public ::testing::Test {
protected:
    // The process id and the test's name make the folder unique, so tests running in parallel
    // processes don't write over each other's files.
    MaterialLibraryTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("boardcut-materials-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          library_(folder_) {
        std::filesystem::create_directories(folder_);
    }
    ~MaterialLibraryTest() override { std::filesystem::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / (name + ".json")) << text;
    }

    // Must stay declared before library_: members are initialised in declaration order, and
    // library_ is built from this path.
    std::filesystem::path folder_;
    MaterialLibrary library_;
};

TEST_F(MaterialLibraryTest, LoadsColourAndTextureOnceAndSharesIt) {
    Write("blue", R"({"color": [0.1, 0.2, 0.9], "texture": "tile"})");
    const MaterialRef blue = library_.Get("blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->name, "blue");
    // The file gives three channels, so alpha comes out as 1.
    EXPECT_EQ(blue->color, (Rgba{0.1f, 0.2f, 0.9f, 1.0f}));
    EXPECT_EQ(blue->texture, "tile");
    // With the file gone, a second Get that returns the same pointer can't have read the disk
    // again.
    std::filesystem::remove(folder_ / "blue.json");
    EXPECT_EQ(library_.Get("blue"), blue);  // cached
}

struct BadMaterial {
    const char* name;
    const char* text;  // null: no file
    const char* error;  // the end of the message, after the file name
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const BadMaterial& c, std::ostream* os) { *os << c.name; }

class BadMaterialTest : public MaterialLibraryTest, public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(BadMaterialTest, GivesAClearErrorAndNoMaterial) {
    const BadMaterial& c = GetParam();
    // A null text writes nothing, which leaves m.json absent for the "missing" case.
    if (c.text) Write("m", c.text);
    std::string error;
    EXPECT_EQ(library_.Get("m", &error), nullptr);
    const std::string expected = (folder_ / "m.json").generic_string() + ": " + c.error;
    EXPECT_EQ(error, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterialTest,
    ::testing::Values(BadMaterial{"missing", nullptr, "cannot open the material file"},
                      BadMaterial{"not_json", "{color: red", "not valid JSON"},
                      BadMaterial{"not_object", "[1, 2]", "expected an object"},
                      BadMaterial{"short_colour", R"({"color": [1, 0]})", "/color: expected an array of 3 or 4 numbers"},
                      BadMaterial{"channel_range", R"({"color": [1, 1.5, 0]})", "/color/1: expected a number in 0..1"},
                      BadMaterial{"channel_type", R"({"color": [1, 0, "x"]})", "/color/2: expected a number in 0..1"},
                      BadMaterial{"texture_type", R"({"texture": 3})", "/texture: expected a string"},
                      BadMaterial{"unknown", R"({"colour": [1, 1, 1]})",
                                  "/colour: unknown field (expected \"color\" or \"texture\")"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MaterialLibraryTest, AFixedFileLoadsOnTheNextRequest) {
    // Red is 2, outside 0..1, so this load fails. The failure must not be cached, or the corrected
    // file below would never be read.
    Write("m", R"({"color": [2, 0, 0]})");
    EXPECT_EQ(library_.Get("m"), nullptr);
    Write("m", R"({"color": [1, 0, 0, 0.5]})");
    ASSERT_TRUE(library_.Get("m"));
    EXPECT_EQ(library_.Get("m")->color.a, 0.5f);
}

TEST_F(MaterialLibraryTest, NamesThatLeaveTheFolderAreRefused) {
    std::string error;
    EXPECT_EQ(library_.Get("../m", &error), nullptr);
    EXPECT_EQ(error, "bad material name \"../m\"");
    EXPECT_EQ(library_.Get("", &error), nullptr);
}

TEST_F(MaterialLibraryTest, MaterialsMadeInCodeAreFoundByName) {
    library_.Add(std::make_shared<Material>(Material{"red", {1, 0, 0, 1}, ""}));
    ASSERT_TRUE(library_.Get("red"));
    EXPECT_EQ(library_.Get("red")->color.r, 1.0f);
}

}  // namespace
}  // namespace platform
