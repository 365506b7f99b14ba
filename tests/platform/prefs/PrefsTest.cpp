#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"

namespace platform {
namespace {

using testing::TempDataFolder;

class PrefsTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder / Prefs::kFileName; }
    bool AnyWarningHas(const std::string& text) const {
        for (const std::string& w : log.Warnings())
            if (w.find(text) != std::string::npos) return true;
        return false;
    }

    TempDataFolder folder;
    LogCapture log;
};

TEST_F(PrefsTest, EngineServiceOpensItsFileInTheDataFolderAtFirstUse) {
    Engine engine;
    Prefs& prefs = engine.Get<Prefs>();
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(prefs.GetInt("absent", 7), 7);
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(prefs.File(), File());
    EXPECT_TRUE(prefs.Saving());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PrefsTest, ValuesSurviveAReopenWithTheirTypes) {
    const std::vector<std::pair<std::string, PrefsValue>> cases = {
        {"zero", std::int32_t{0}},
        {"negative", std::int32_t{-42}},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"tenth", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", -std::numeric_limits<float>::max()},
        {"key with spaces and 'quotes'", 3.5f},
        {"", std::int32_t{5}},
    };
    {
        Prefs prefs(File());
        for (const auto& [key, value] : cases) {
            if (const auto* i = std::get_if<std::int32_t>(&value))
                prefs.SetInt(key, *i);
            else
                prefs.SetFloat(key, std::get<float>(value));
        }
        EXPECT_TRUE(prefs.AllSaved());
    }
    Prefs reopened(File());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(reopened.HasKey(key));
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            EXPECT_EQ(reopened.GetInt(key, 99), *i);
            EXPECT_EQ(reopened.GetFloat(key, 9.5f), 9.5f);  // the other type reads as absent
        } else {
            EXPECT_EQ(reopened.GetFloat(key, 9.5f), std::get<float>(value));
            EXPECT_EQ(reopened.GetInt(key, 99), 99);
        }
    }
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PrefsTest, AWriteOfTheOtherTypeReplacesTheValue) {
    {
        Prefs prefs(File());
        prefs.SetInt("k", 3);
        prefs.SetFloat("k", 2.5f);
        EXPECT_EQ(prefs.GetInt("k", -1), -1);
    }
    Prefs reopened(File());
    EXPECT_EQ(reopened.GetFloat("k", 0.0f), 2.5f);
    EXPECT_EQ(reopened.GetInt("k", -1), -1);
}

TEST_F(PrefsTest, DeleteThenReadGivesTheDefaultNowAndAfterAReopen) {
    {
        Prefs prefs(File());
        prefs.SetInt("gone", 5);
        prefs.SetFloat("gonef", 1.5f);
        prefs.SetInt("kept", 6);
        prefs.DeleteKey("gone");
        prefs.DeleteKey("gonef");
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.HasKey("gone"));
        EXPECT_EQ(prefs.GetInt("gone", 1), 1);
        EXPECT_EQ(prefs.GetFloat("gonef"), 0.0f);
    }
    Prefs reopened(File());
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("gonef"));
    EXPECT_EQ(reopened.GetInt("gone", 1), 1);
    EXPECT_EQ(reopened.GetInt("kept", 0), 6);
    EXPECT_TRUE(log.Warnings().empty());
}

// A child writes every key in turn, round after round, each write its own transaction, and is killed
// at a random moment. On reopen the keys must read as a finished round with a prefix of the next one:
// every key at its old value or its new one, never a torn or lost commit, never a corrupt file.
TEST_F(PrefsTest, AStoreKilledMidWriteReopensWithEveryKeyAtItsOldOrNewValue) {
    const std::vector<std::string> keys = {"k0", "k1", "k2", "k3", "k4", "k5"};
    std::mt19937 chance(7);
    std::int32_t seen = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(30);  // never outlive a test that failed to kill us
            ::close(ready[0]);
            Prefs prefs(File());
            std::int32_t n = prefs.GetInt(keys[0], 0);
            for (bool told = false;; told = true) {
                ++n;
                for (const std::string& key : keys) prefs.SetInt(key, n);
                prefs.SetFloat("last", static_cast<float>(n) + 0.5f);
                if (!told) (void)!::write(ready[1], "x", 1);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(chance)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Prefs prefs(File());
        std::vector<std::int32_t> values;
        for (const std::string& key : keys) values.push_back(prefs.GetInt(key, -1));
        const float last = prefs.GetFloat("last", -1.0f);
        values.push_back(static_cast<std::int32_t>(last - 0.5f));
        ASSERT_EQ(last, static_cast<float>(values.back()) + 0.5f);
        const std::int32_t newest = values.front();
        for (std::size_t i = 1; i < values.size(); ++i) {
            EXPECT_LE(values[i], values[i - 1]) << "key " << i;  // a prefix of the round landed, in order
            EXPECT_GE(values[i], newest - 1) << "key " << i;     // the rest holds the round before
        }
        EXPECT_GE(newest, seen + 1);  // the round the child finished before telling us is kept
        seen = newest;
        EXPECT_TRUE(prefs.Saving());
        EXPECT_TRUE(log.Warnings().empty());
    }
    EXPECT_TRUE(folder.Starting("prefs.sqlite.corrupt").empty());
}

struct CorruptCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class PrefsCorruptTest : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruptTest, IsMovedAsideAndTheGameRunsOnDefaults) {
    {
        Prefs prefs(File());
        for (int i = 0; i < 200; ++i) prefs.SetInt("key" + std::to_string(i), i + 1);
    }
    GetParam().spoil(File());
    const std::string before = testing::ReadBytes(File());
    {
        Prefs prefs(File());
        EXPECT_EQ(prefs.GetInt("key5", -1), -1);
        EXPECT_TRUE(AnyWarningHas("moved aside as prefs.sqlite.corrupt-"));
        const auto aside = folder.Starting("prefs.sqlite.corrupt-");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(testing::ReadBytes(folder / aside.front()), before);  // kept as it was
        EXPECT_TRUE(prefs.Saving());
        prefs.SetInt("fresh", 3);
    }
    log.Clear();
    Prefs reopened(File());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 3);
    EXPECT_TRUE(log.Warnings().empty());
}

void Overwrite(const std::filesystem::path& file, const std::size_t offset, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCorruptTest,
    ::testing::Values(
        CorruptCase{"not_a_database", [](const auto& f) { testing::WriteBytes(f, std::string(5000, 'x')); }},
        CorruptCase{"damaged_pages", [](const auto& f) { Overwrite(f, 4096, std::string(4096, '\x5a')); }},
        CorruptCase{"cut_short", [](const auto& f) { std::filesystem::resize_file(f, 4096 + 100); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsTest, AFolderThatCannotBeMadeLeavesTheGameRunningOnDefaultsInMemory) {
    testing::WriteBytes(folder / "plain-file", "x");
    const std::filesystem::path file = folder / "plain-file" / "data" / Prefs::kFileName;
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("coins", 0), 0);
    EXPECT_FALSE(prefs.Saving());
    EXPECT_TRUE(AnyWarningHas("cannot create the data folder"));
    prefs.SetInt("coins", 12);
    prefs.SetFloat("progress", 0.25f);
    EXPECT_EQ(prefs.GetInt("coins", 0), 12);  // kept for the rest of the run
    EXPECT_EQ(prefs.GetFloat("progress"), 0.25f);
    EXPECT_FALSE(prefs.AllSaved());
}

TEST_F(PrefsTest, AReadOnlyFolderKeepsTheSavedValuesAndChangesInMemory) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes through folder permissions; the failing-write cases cover it";
    { Prefs(File()).SetInt("coins", 40); }
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        Prefs prefs(File());
        EXPECT_EQ(prefs.GetInt("coins", 0), 40);
        prefs.SetInt("coins", 41);
        EXPECT_EQ(prefs.GetInt("coins", 0), 41);
        EXPECT_FALSE(log.Warnings().empty());
    }
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(Prefs(File()).GetInt("coins", 0), 40);
}

// A full disk, made real with a file size limit in a child process (root or not): the write fails
// with a warning, the value stays in memory, the file keeps its old value and stays sound, and the
// change is saved with the next write that succeeds.
TEST_F(PrefsTest, AFailedWriteIsAWarningAndTheValueStaysInMemory) {
    { Prefs(File()).SetInt("coins", 10); }
    const int code = testing::RunInChild([this] {
        LogCapture quiet;
        ::signal(SIGXFSZ, SIG_IGN);
        Prefs prefs(File());
        if (prefs.GetInt("coins", 0) != 10) return 10;
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{0, limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
        prefs.SetInt("coins", 11);
        prefs.SetInt("levelUi", 2);
        if (quiet.Warnings().size() != 1) return 11;  // one warning for the stretch of failures
        if (prefs.GetInt("coins", 0) != 11 || prefs.AllSaved()) return 12;
        if (testing::RunInChild([this] { return Prefs(File()).GetInt("coins", 0) == 10 ? 0 : 1; }) != 0)
            return 13;
        ::setrlimit(RLIMIT_FSIZE, &limit);  // space again
        prefs.SetInt("nextLevel", 3);
        return prefs.AllSaved() ? 0 : 14;
    });
    EXPECT_EQ(code, 0);
    Prefs reopened(File());
    EXPECT_EQ(reopened.GetInt("coins", 0), 11);
    EXPECT_EQ(reopened.GetInt("levelUi", 0), 2);
    EXPECT_EQ(reopened.GetInt("nextLevel", 0), 3);
    EXPECT_TRUE(log.Warnings().empty());
}

// A full disk, for this process: no file may grow, and a write that would grow one fails instead of
// ending the process.
void NoFileMayGrow() {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{0, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
}

// A full disk at start-up: the journal's shared-memory file cannot be made, so the store cannot open
// for writing. It is not corrupt: left where it is, its values still read, changes kept in memory.
TEST_F(PrefsTest, AStoreThatCannotOpenForWritingIsLeftAloneAndReadAsSaved) {
    { Prefs(File()).SetInt("coins", 5); }
    const int code = testing::RunInChild([this] {
        LogCapture quiet;
        NoFileMayGrow();
        Prefs prefs(File());
        if (prefs.GetInt("coins", 0) != 5) return 10;
        if (prefs.Saving() || quiet.Warnings().empty()) return 11;
        prefs.SetInt("coins", 6);
        return prefs.GetInt("coins", 0) == 6 ? 0 : 12;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(folder.Starting("prefs.sqlite.corrupt").empty());
    EXPECT_EQ(Prefs(File()).GetInt("coins", 0), 5);
}

// A kill leaves the last changes in the write-ahead log only; without its shared-memory index, in a
// folder where no index can be made (here: no file may grow), the read-only look must still read them.
TEST_F(PrefsTest, TheReadOnlyLookReadsWhatTheJournalCommitted) {
    { Prefs(File()).SetInt("coins", 1); }  // a clean close moves the journal into the store
    ASSERT_EQ(testing::RunInChild([this] {
                  Prefs prefs(File());
                  prefs.SetInt("coins", 2);
                  prefs.SetFloat("progress", 0.5f);
                  ::_exit(prefs.AllSaved() ? 0 : 1);  // killed in effect: no close, no checkpoint
                  return 1;
              }),
              0);
    ASSERT_GT(std::filesystem::file_size(folder / "prefs.sqlite-wal"), 0u);
    std::filesystem::remove(folder / "prefs.sqlite-shm");
    const int code = testing::RunInChild([this] {
        LogCapture quiet;
        NoFileMayGrow();
        Prefs prefs(File());
        if (prefs.Saving()) return 10;  // the read-only look is what this test is about
        if (prefs.GetInt("coins", 0) != 2) return 11;
        return prefs.GetFloat("progress", 0.0f) == 0.5f ? 0 : 12;
    });
    EXPECT_EQ(code, 0);
    Prefs reopened(File());  // and the store is as the journal left it, sound
    EXPECT_EQ(reopened.GetInt("coins", 0), 2);
    EXPECT_TRUE(folder.Starting("prefs.sqlite.corrupt").empty());
    EXPECT_TRUE(log.Warnings().empty());
}

struct LinkCase {
    const char* name;
    const char* linked;  // the store file that is a link
    bool dangling;       // the link points at nothing
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class PrefsLinkTest : public PrefsTest, public ::testing::WithParamInterface<LinkCase> {};

// A symbolic link planted in place of the store or its journal files is never written through: it is
// moved aside like an unsound file, the link's target stays as it was (or absent), and the run saves
// to a fresh store of its own.
TEST_P(PrefsLinkTest, IsMovedAsideAndNeverWrittenThrough) {
    const LinkCase& c = GetParam();
    TempDataFolder outside;
    const std::filesystem::path target = outside / "target";
    if (!c.dangling) Prefs(target).SetInt("coins", 1);  // a sound store elsewhere, written through before
    const std::string before = c.dangling ? "" : testing::ReadBytes(target);
    std::filesystem::create_symlink(target, folder / c.linked);
    {
        Prefs prefs(File());
        EXPECT_EQ(prefs.GetInt("coins", -1), -1);
        prefs.SetInt("coins", 7);
        EXPECT_TRUE(prefs.Saving());
        EXPECT_TRUE(prefs.AllSaved());
        EXPECT_TRUE(AnyWarningHas("moved aside as prefs.sqlite.corrupt-"));
    }
    EXPECT_EQ(std::filesystem::exists(target), !c.dangling);
    EXPECT_EQ(c.dangling ? "" : testing::ReadBytes(target), before);
    EXPECT_TRUE(outside.Starting("target-").empty());  // no journal made beside it either
    EXPECT_FALSE(std::filesystem::is_symlink(File()));
    EXPECT_FALSE(folder.Starting("prefs.sqlite.corrupt-").empty());
    log.Clear();
    EXPECT_EQ(Prefs(File()).GetInt("coins", 0), 7);
    EXPECT_TRUE(log.Warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsLinkTest,
                         ::testing::Values(LinkCase{"store", "prefs.sqlite", false},
                                           LinkCase{"dangling_store", "prefs.sqlite", true},
                                           LinkCase{"journal", "prefs.sqlite-wal", false},
                                           LinkCase{"dangling_journal", "prefs.sqlite-wal", true},
                                           LinkCase{"shared_memory", "prefs.sqlite-shm", false},
                                           LinkCase{"dangling_shared_memory", "prefs.sqlite-shm", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform
