#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "app/ProcessSignals.h"
#include "platform/log/LogCapture.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/serial/BinaryObjectFile.h"

namespace {

struct Record {
    std::int32_t coins = 0;
    void Serialize(platform::Archive& archive) { archive(coins); }
};

// Under a file-size limit the stores' writes fail with warnings; the process lives on (a killed one
// would answer -SIGXFSZ here).
TEST(ProcessSignals, AWriteBeyondTheFileSizeLimitFailsWithoutKillingTheGame) {
    const platform::testing::TempDataFolder folder;
    { platform::Prefs(folder / platform::Prefs::kFileName).SetInt("coins", 1); }
    const int code = platform::testing::RunInChild([&folder] {
        platform::LogCapture quiet;
        app::SetProcessSignals();
        platform::Prefs prefs(folder / platform::Prefs::kFileName);
        if (prefs.GetInt("coins", 0) != 1) return 10;
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{0, limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
        prefs.SetInt("coins", 2);
        if (platform::BinaryObjectFile::Save("record.bin", Record{3})) return 11;
        return quiet.Warnings().size() == 2 && !prefs.AllSaved() ? 0 : 12;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(platform::Prefs(folder / platform::Prefs::kFileName).GetInt("coins", 0), 1);
}

// The first SIGINT or SIGTERM is noted for the run to end on (as a quit); the second ends the process
// at once, as a signal.
TEST(ProcessSignals, ASecondQuitSignalEndsTheProcessAtOnce) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const int code = platform::testing::RunInChild([signal] {
            ::signal(signal, SIG_DFL);  // as a program started from a terminal has it
            app::SetProcessSignals();
            if (app::QuitSignal() != 0) return 10;
            ::raise(signal);
            if (app::QuitSignal() != signal) return 11;
            ::raise(signal);
            return 12;
        });
        EXPECT_EQ(code, -signal);
    }
}

// A background job's SIGINT is ignored when it starts, and stays so.
TEST(ProcessSignals, AnIgnoredInterruptStaysIgnored) {
    const int code = platform::testing::RunInChild([] {
        ::signal(SIGINT, SIG_IGN);
        app::SetProcessSignals();
        ::raise(SIGINT);
        return app::QuitSignal();
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
