/*
 * Checks how the run's data folder is chosen and created, and how a file in it is set aside under
 * a new name. The choice is tested as a table: each row passes its flag and folders to Resolve as
 * arguments, so the test sets no environment variables. The other tests work on real files in a
 * TempDataFolder, which is also the folder that Path and File answer from while it lives.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/DataFolder.h"
#include "platform/prefs/TempDataFolder.h"

namespace platform {
namespace {

struct ResolveCase {
    const char* name;
    std::optional<std::string> flag;
    // Null means not set, unlike the empty string in empty_xdg_ignored, yet with a home of /home/p
    // both give /home/p/.local/share/boardcut.
    const char* xdg;
    const char* home;
    const char* expected;
};

void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class DataFolderResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolveTest, PicksTheFlagThenXdgThenHome) {
    const ResolveCase& c = GetParam();
    EXPECT_EQ(DataFolder::Resolve(c.flag, c.xdg, c.home), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolveTest,
    ::testing::Values(
        ResolveCase{"flag_wins", "/d/x", "/xdg", "/home/p", "/d/x"},
        ResolveCase{"relative_flag_kept", "saves", "/xdg", "/home/p", "saves"},
        ResolveCase{"xdg", std::nullopt, "/xdg", "/home/p", "/xdg/boardcut"},
        ResolveCase{"relative_xdg_ignored", std::nullopt, "xdg", "/home/p", "/home/p/.local/share/boardcut"},
        ResolveCase{"empty_xdg_ignored", std::nullopt, "", "/home/p", "/home/p/.local/share/boardcut"},
        ResolveCase{"home", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/boardcut"},
        ResolveCase{"nothing_set", std::nullopt, nullptr, nullptr, "boardcut-data"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DataFolderTest, EnsureMakesNestedFoldersAndRefusesAPathThroughAFile) {
    const testing::TempDataFolder folder;
    std::string error;
    EXPECT_TRUE(DataFolder::Ensure(folder / "a/b/c", error));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
    // A plain file blocks the path both as its last part and as a parent of "below".
    testing::WriteBytes(folder / "file", "x");
    EXPECT_FALSE(DataFolder::Ensure(folder / "file", error));
    EXPECT_FALSE(DataFolder::Ensure(folder / "file/below", error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos);
}

TEST(DataFolderTest, MoveAsideNeverOverwritesAnEarlierCopy) {
    const testing::TempDataFolder folder;
    std::string error;
    for (const char* content : {"one", "two", "three"}) {
        testing::WriteBytes(folder / "f", content);
        EXPECT_FALSE(DataFolder::MoveAside(folder / "f", "bad", error).empty()) << error;
    }
    const auto aside = folder.Starting("f.bad-");
    // The count and the contents are both needed: three names with a lost "one" would pass the
    // count, and a fourth, repeated copy would pass the set.
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> contents;
    for (const auto& name : aside) contents.insert(testing::ReadBytes(folder / name));
    EXPECT_EQ(contents, (std::set<std::string>{"one", "two", "three"}));
    // With no file to move, the answer is the same empty path that the loop above treats as
    // failure.
    EXPECT_TRUE(DataFolder::MoveAside(folder / "missing", "bad", error).empty());
}

TEST(DataFolderTest, UseSetsTheRunsFolderAndFileNamesIn) {
    const testing::TempDataFolder folder;  // sets it, restores the old one after
    EXPECT_EQ(DataFolder::Path(), folder.Path());
    EXPECT_EQ(DataFolder::File("x.txt"), folder / "x.txt");
}

}  // namespace
}  // namespace platform
