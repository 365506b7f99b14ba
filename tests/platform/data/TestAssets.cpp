/*
 * Gives each object its own assets folder on disk, filled with two starter JSON files and removed
 * along with the object.
 */
#include "platform/data/TestAssets.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

namespace platform::testing {

TestAssets::TestAssets() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running at once apart, the counter keeps objects within
    // one process apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("boardcut-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Made before the first Write, since an ofstream creates no folders.
    std::filesystem::create_directories(folder_ / "scenes");
    std::filesystem::create_directories(folder_ / "templates");
    Write("project.json", R"({"tags": ["edge"], "layers": {"Default": 0, "Ignore Raycast": 2, "Edge": 8, "Block": 9}})");
    Write("build.json", R"({"scenes": ["A", "B"]})");
}

TestAssets::~TestAssets() {
    // With ec a failed removal is not thrown out of the destructor, which would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void TestAssets::Write(const std::string& relative, const std::string& text) const {
    std::ofstream(folder_ / relative, std::ios::binary) << text;
}

}  // namespace platform::testing
