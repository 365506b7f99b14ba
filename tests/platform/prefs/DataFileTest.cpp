#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/log/LogCapture.h"
#include "platform/prefs/DataFile.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/serial/BinaryObjectFile.h"

namespace platform {
namespace {

struct Record {
    std::int32_t coins = 0;
    void Serialize(Archive& archive) { archive(coins); }
};

enum class Odd { Fifo, Folder, LinkToADevice };
enum class Then { Skipped, MovedAside };

struct OddCase {
    const char* name;
    const char* file;  // in the data folder
    Odd odd;
    std::function<void()> use;  // what the game does with the file
    Then then;
    const char* aside;  // the prefix of the name it is kept under, when moved aside
};

void PrintTo(const OddCase& c, std::ostream* os) {
    *os << c.name;
}

void Make(const std::filesystem::path& path, const Odd odd) {
    if (odd == Odd::Fifo) ::mkfifo(path.c_str(), 0600);
    if (odd == Odd::Folder) std::filesystem::create_directory(path);
    if (odd == Odd::LinkToADevice) std::filesystem::create_symlink("/dev/zero", path);
}

class OddFileTest : public ::testing::TestWithParam<OddCase> {};

// A FIFO (which blocked the game in its open for as long as nobody wrote to it), a folder or a device in
// place of a file the game keeps: the game does not wait on it, says so in one warning, and skips it or
// moves it aside like a damaged file. Run in a child with an alarm, so that a block fails the test.
TEST_P(OddFileTest, NeverBlocksAndIsSkippedOrMovedAsideWithOneWarning) {
    const OddCase& c = GetParam();
    const testing::TempDataFolder folder;
    Make(folder / c.file, c.odd);
    const int code = testing::RunInChild([&c] {
        ::alarm(20);
        const LogCapture log;
        c.use();
        return log.Warnings().size() == 1 ? 0 : 10 + static_cast<int>(log.Warnings().size());
    });
    EXPECT_EQ(code, 0) << (code == -SIGALRM ? "blocked" : "warnings - 10");
    std::error_code ec;
    const std::filesystem::file_type now = std::filesystem::symlink_status(folder / c.file, ec).type();
    if (c.then == Then::Skipped) {
        EXPECT_NE(now, std::filesystem::file_type::not_found);
        return;
    }
    // Gone from its name (where a fresh plain file may stand now), kept under the other.
    EXPECT_TRUE(now == std::filesystem::file_type::not_found || now == std::filesystem::file_type::regular);
    EXPECT_EQ(folder.Starting(c.aside).size(), 1u);
}

void Report() {
    Analytics().GameStarted("1");
}
void LoadRecord() {
    BinaryObjectFile::Load<Record>("playerdata.txt");
}
void OpenStore() {
    Prefs().GetInt("coins", 0);
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, OddFileTest,
    ::testing::Values(OddCase{"analytics_fifo", Analytics::kFileName, Odd::Fifo, Report, Then::Skipped, ""},
                      OddCase{"analytics_folder", Analytics::kFileName, Odd::Folder, Report, Then::Skipped,
                              ""},
                      OddCase{"record_fifo", "playerdata.txt", Odd::Fifo, LoadRecord, Then::MovedAside,
                              "playerdata.txt.bad-"},
                      OddCase{"record_device", "playerdata.txt", Odd::LinkToADevice, LoadRecord,
                              Then::MovedAside, "playerdata.txt.bad-"},
                      OddCase{"store_fifo", Prefs::kFileName, Odd::Fifo, OpenStore, Then::MovedAside,
                              "prefs.sqlite.corrupt-"},
                      OddCase{"journal_fifo", "prefs.sqlite-wal", Odd::Fifo, OpenStore, Then::MovedAside,
                              "prefs.sqlite.corrupt-"},
                      OddCase{"journal_index_folder", "prefs.sqlite-shm", Odd::Folder, OpenStore,
                              Then::MovedAside, "prefs.sqlite.corrupt-"}),
    [](const ::testing::TestParamInfo<OddCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform
