/*
 * Lists the folders that may hold the assets, in order of preference, and picks the first that
 * contains build.json.
 */
#include "app/AssetsFolder.h"

namespace app {

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the empty path makes the caller leave out the three
    // candidates beside the executable.
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> AssetsCandidates(const std::optional<std::string>& given) {
    // A given folder is the only candidate, so a mistyped --assets finds nothing instead of
    // falling back to other assets.
    if (given) return {std::filesystem::path(*given)};
    std::vector<std::filesystem::path> out;
    if (const std::filesystem::path exe = ExecutableFolder(); !exe.empty()) {
        out.push_back(exe / BOARDCUT_INSTALLED_ASSETS);
        out.push_back(exe / ".." / "assets");
        out.push_back(exe / ".." / ".." / "assets");
    }
    out.emplace_back("assets");
    out.emplace_back(BOARDCUT_SOURCE_ASSETS);
    return out;
}

std::optional<std::filesystem::path> FindAssetsFolder(const std::optional<std::string>& given) {
    for (const auto& candidate : AssetsCandidates(given)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate / "build.json", ec))
            return std::filesystem::weakly_canonical(candidate, ec);
    }
    return std::nullopt;
}

}  // namespace app
