#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder that holds everything a player keeps (the preferences store, the player record, the
// analytics log). A service locator, like Log: the app names the run's folder once at start-up
// (`--data-dir`), and the preferences store and the object files find it here; tests point it at a
// temporary folder. Until Use is called it is the default folder of the environment. Main thread only.
class DataFolder {
  public:
    // `--data-dir`, else $XDG_DATA_HOME/boardcut (only when absolute), else $HOME/.local/share/boardcut,
    // else ./boardcut-data. Pure: the environment comes in as arguments (null when unset).
    static std::filesystem::path Resolve(const std::optional<std::string>& flag, const char* xdgDataHome,
                                         const char* home);
    static std::filesystem::path ResolveFromEnvironment(const std::optional<std::string>& flag);
    static std::filesystem::path DefaultFolder(const char* xdgDataHome, const char* home);  // without a flag

    static std::filesystem::path Use(std::filesystem::path folder);  // sets the run's folder, returns the old
    static const std::filesystem::path& Path();                      // the run's folder; not created here
    static std::filesystem::path File(std::string_view name);        // a file in the run's folder

    // Creates the folder (and its parents) when missing. False with a reason when it cannot be made or
    // is not a folder.
    static bool Ensure(const std::filesystem::path& folder, std::string& error);
    // Ensure for the run's folder, at start-up. When it cannot be used (a file of that name, a path too
    // long, no permission) the run saves nothing: false with the reason, for the one warning the caller
    // gives, and the stores keep what they save in memory without warnings of their own about it.
    static bool Prepare(std::string& error);
    static bool KnownUnusable(const std::filesystem::path& folder);  // the run's, and Prepare refused it

    // Renames `file` to "<file>.<label>-<UTC time>" (with "-2", "-3"... when that name is taken), so a
    // bad file is kept for a look later and never overwritten. Returns the new path, or empty with a
    // reason when the rename failed.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view label,
                                           std::string& error);
    // The name MoveAside would give `file` now: "<file>.<label>-<UTC time>", numbered when taken (by
    // anything, a dangling link too). For files moved as a set under one name.
    static std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view label);
};

}  // namespace platform
