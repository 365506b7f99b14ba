/*
 * Chooses the data folder, remembers it for the run and builds paths inside it. The choice and a
 * flag saying it proved unusable are process-wide state. Use sets the folder and Prepare then
 * creates it and records the outcome, which KnownUnusable reports. MoveAside and AsideName work on
 * whatever path they are given and don't touch that state.
 */
#include "platform/prefs/DataFolder.h"

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

namespace platform {

namespace {

constexpr const char* kAppFolder = "boardcut";

// Empty until Use or the first Path call fills it.
std::optional<std::filesystem::path>& Current() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

bool& CurrentUnusable() {
    static bool unusable = false;
    return unusable;
}

bool Set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

// An empty flag counts as no flag, so it falls through to the environment.
std::filesystem::path DataFolder::Resolve(const std::optional<std::string>& flag, const char* xdgDataHome,
                                          const char* home) {
    if (flag && !flag->empty()) return std::filesystem::path(*flag);
    return DefaultFolder(xdgDataHome, home);
}

// An empty variable is treated like an unset one. With XDG_DATA_HOME "data" and HOME "/home/p",
// the relative value is skipped and the result is /home/p/.local/share/boardcut.
std::filesystem::path DataFolder::DefaultFolder(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative value is invalid and must be ignored.
    if (Set(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / kAppFolder;
    if (Set(home)) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    return std::filesystem::path("boardcut-data");
}

std::filesystem::path DataFolder::ResolveFromEnvironment(const std::optional<std::string>& flag) {
    return Resolve(flag, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// Path() runs first, so the returned value is the environment's default if no folder was chosen
// yet. The unusable flag described the old folder and is cleared, so Prepare has to run again to
// judge the new one.
std::filesystem::path DataFolder::Use(std::filesystem::path folder) {
    std::filesystem::path previous = Path();
    Current() = std::move(folder);
    CurrentUnusable() = false;
    return previous;
}

// The default is worked out once and kept, so later changes to the environment have no effect.
const std::filesystem::path& DataFolder::Path() {
    if (!Current()) Current() = DefaultFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return *Current();
}

// An absolute name would replace the folder instead of being joined to it, as the path operator /
// does.
std::filesystem::path DataFolder::File(const std::string_view name) {
    return Path() / name;
}

// The second is_directory call confirms the result even when create_directories reports no error.
// The system's message is added only when there is an error code.
bool DataFolder::Ensure(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    error = "cannot create the data folder " + folder.string() + (ec ? ": " + ec.message() : "");
    return false;
}

bool DataFolder::Prepare(std::string& error) {
    CurrentUnusable() = !Ensure(Path(), error);
    return !CurrentUnusable();
}

// Paths are compared as written, so "data" and "./data" count as different folders.
bool DataFolder::KnownUnusable(const std::filesystem::path& folder) {
    return CurrentUnusable() && folder == Path();
}

std::filesystem::path DataFolder::MoveAside(const std::filesystem::path& file, const std::string_view label,
                                            std::string& error) {
    const std::filesystem::path target = AsideName(file, label);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return {};
    }
    return target;
}

std::filesystem::path DataFolder::AsideName(const std::filesystem::path& file, const std::string_view label) {
    const std::string base = file.string() + "." + std::string(label) + "-" + UtcStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    // symlink_status doesn't follow links, so a dangling link still counts as a taken name. If the
    // base name and its "-2" form both exist, the result ends in "-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

}  // namespace platform
