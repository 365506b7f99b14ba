#pragma once

#include <filesystem>
#include <string>

namespace platform::testing {

// A throwaway assets folder: project.json and build.json written, scenes and templates added per test.
class TestAssets {
public:
    TestAssets();
    ~TestAssets();
    TestAssets(const TestAssets&) = delete;
    TestAssets& operator=(const TestAssets&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    void Write(const std::string& relative, const std::string& text) const;  // e.g. "scenes/A.json"

private:
    std::filesystem::path folder_;
};

}  // namespace platform::testing
