#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/Prefs.h"

namespace {

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "boardcut-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                     : std::filesystem::temp_directory_path();
}

// What a win costs on disk: one transaction synced to the journal per changed value. Beside it, the
// plain reference: the same bytes appended to a file and synced.
void BM_PrefsSetInt(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder();
    {
        platform::Prefs prefs(folder / "prefs.sqlite");
        std::int32_t n = 0;
        for (auto _ : state) prefs.SetInt("coins", ++n);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSetInt);

void BM_ReferenceAppendAndSync(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder();
    {
        std::FILE* file = std::fopen((folder / "log").c_str(), "ab");
        std::int32_t n = 0;
        for (auto _ : state) {
            ++n;
            std::fwrite(&n, sizeof n, 1, file);
            std::fflush(file);
            ::fsync(::fileno(file));
        }
        std::fclose(file);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReferenceAppendAndSync);

// Reads come from memory.
void BM_PrefsGetInt(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder();
    {
        platform::Prefs prefs(folder / "prefs.sqlite");
        prefs.SetInt("coins", 5);
        for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("coins", 0));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
