#include <gtest/gtest.h>

#include <limits>

#include "platform/log/LogCapture.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/serial/BinaryObjectFile.h"

namespace platform {
namespace {

struct Sample {
    std::int32_t whole = 0;
    float fraction = 0.0f;
    bool flag = false;
    std::string text;
    std::vector<std::int32_t> list;

    void Serialize(Archive& archive) { archive(whole, fraction, flag, text, list); }
    bool operator==(const Sample&) const = default;
};

class BinaryObjectFileTest : public ::testing::Test {
  protected:
    testing::TempDataFolder folder;
    LogCapture log;
};

TEST_F(BinaryObjectFileTest, SavesAndLoadsARecordThroughItsName) {
    const std::vector<Sample> cases = {
        {},
        {-7, 0.1f, true, "hello", {1, 2, 3}},
        {std::numeric_limits<std::int32_t>::min(), -std::numeric_limits<float>::max(), false,
         std::string("nul\0inside", 10), std::vector<std::int32_t>(1000, 42)},
    };
    for (const Sample& sample : cases) {
        ASSERT_TRUE(BinaryObjectFile::Save("sample.bin", sample));
        EXPECT_EQ(BinaryObjectFile::Load<Sample>("sample.bin"), sample);
    }
    EXPECT_EQ(folder.Starting("sample.bin"), std::vector<std::string>{"sample.bin"});  // no temp file left
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(BinaryObjectFileTest, AMissingFileGivesNoRecordAndNoWarning) {
    EXPECT_EQ(BinaryObjectFile::Load<Sample>("never-saved"), std::nullopt);
    EXPECT_TRUE(log.Warnings().empty());
}

std::string SavedBytes(const Sample& sample) {
    const testing::TempDataFolder scratch;
    BinaryObjectFile::Save("x", sample);
    return testing::ReadBytes(scratch / "x");
}

struct BadCase {
    const char* name;
    std::function<std::string()> bytes;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BinaryObjectFileBadTest : public BinaryObjectFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BinaryObjectFileBadTest, IsAWarningNoRecordAndIsKeptAside) {
    const std::string bytes = GetParam().bytes();
    testing::WriteBytes(folder / "sample.bin", bytes);
    EXPECT_EQ(BinaryObjectFile::Load<Sample>("sample.bin"), std::nullopt);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("using a fresh record"), std::string::npos) << log.Warnings()[0];
    const auto aside = folder.Starting("sample.bin.bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::ReadBytes(folder / aside[0]), bytes);
    // The next save makes a new file and leaves the bad one be.
    ASSERT_TRUE(BinaryObjectFile::Save("sample.bin", Sample{1, 2.0f, true, "x", {}}));
    EXPECT_EQ(BinaryObjectFile::Load<Sample>("sample.bin")->whole, 1);
    EXPECT_EQ(testing::ReadBytes(folder / aside[0]), bytes);
}

const Sample kFull{5, 1.5f, true, "abc", {9, 8, 7}};

INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryObjectFileBadTest,
    ::testing::Values(BadCase{"empty", [] { return std::string(); }},
                      BadCase{"text", [] { return std::string("selectedItemIndex=3\n"); }},
                      BadCase{"cut_short",
                              [] {
                                  const std::string b = SavedBytes(kFull);
                                  return b.substr(0, b.size() - 3);
                              }},
                      BadCase{"trailing_bytes", [] { return SavedBytes(kFull) + "zz"; }},
                      BadCase{"wrong_magic",
                              [] {
                                  std::string b = SavedBytes(kFull);
                                  b[1] ^= 0x55;
                                  return b;
                              }},
                      BadCase{"huge_length",  // the text's length field says 2^62 bytes
                              [] {
                                  std::string b = SavedBytes(Sample{5, 1.5f, true, "", {}});
                                  const std::size_t at =
                                      1 + 8 + 4 + 4 + 1;  // endianness, header, whole, fraction, flag
                                  b[at + 7] = 0x40;
                                  return b;
                              }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BinaryObjectFileTest, ASaveThatCannotWriteIsAWarningAndKeepsTheOldFile) {
    ASSERT_TRUE(BinaryObjectFile::Save("sample.bin", kFull));
    testing::WriteBytes(folder / "blocker", "x");
    EXPECT_FALSE(BinaryObjectFile::SaveFile(folder / "blocker" / "sample.bin", [](Archive&) {}));
    // A target that cannot be replaced (a folder in its place) leaves no temp file behind.
    std::filesystem::create_directories(folder / "dir.bin" / "inside");
    EXPECT_FALSE(BinaryObjectFile::Save("dir.bin", kFull));
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(folder.Starting("dir.bin"), std::vector<std::string>{"dir.bin"});
    EXPECT_EQ(BinaryObjectFile::Load<Sample>("sample.bin"), kFull);
}

// The temporary file of a save is made afresh, never opened through a name planted beforehand: a link
// at the old predictable name (or anywhere) is neither written through nor renamed over the record.
TEST_F(BinaryObjectFileTest, ASaveNeverWritesThroughAPlantedLink) {
    const testing::TempDataFolder outside;
    DataFolder::Use(folder.Path());  // still the data folder; `outside` only holds the links' targets
    testing::WriteBytes(outside / "target", "not yours");
    const std::string planted = "sample.bin.tmp-" + std::to_string(::getpid());
    std::filesystem::create_symlink(outside / "target", folder / planted);
    std::filesystem::create_symlink(outside / "absent", folder / (planted + "0"));
    ASSERT_TRUE(BinaryObjectFile::Save("sample.bin", kFull));
    EXPECT_EQ(testing::ReadBytes(outside / "target"), "not yours");
    EXPECT_FALSE(std::filesystem::exists(outside / "absent"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "sample.bin"));
    EXPECT_EQ(BinaryObjectFile::Load<Sample>("sample.bin"), kFull);
    EXPECT_TRUE(log.Warnings().empty());
}

// Temporary files a killed save left behind are removed when the record is next loaded (at start-up);
// those of other records stay, and a link among them is removed, not followed.
TEST_F(BinaryObjectFileTest, LoadingRemovesTheTemporaryFilesOfKilledSaves) {
    ASSERT_TRUE(BinaryObjectFile::Save("sample.bin", kFull));
    const testing::TempDataFolder outside;
    DataFolder::Use(folder.Path());  // still the data folder; `outside` only holds the links' targets
    testing::WriteBytes(outside / "target", "not yours");
    for (const char* stale : {"sample.bin.tmp-123", "sample.bin.tmp-Ab3xYz"})
        testing::WriteBytes(folder / stale, "half a record");
    std::filesystem::create_symlink(outside / "target", folder / "sample.bin.tmp-link");
    testing::WriteBytes(folder / "other.bin.tmp-123", "someone else's");
    EXPECT_EQ(BinaryObjectFile::Load<Sample>("sample.bin"), kFull);
    EXPECT_EQ(folder.Starting("sample.bin"), std::vector<std::string>{"sample.bin"});
    EXPECT_EQ(folder.Starting("other.bin"), std::vector<std::string>{"other.bin.tmp-123"});
    EXPECT_EQ(testing::ReadBytes(outside / "target"), "not yours");
    EXPECT_TRUE(log.Warnings().empty());
}

}  // namespace
}  // namespace platform
