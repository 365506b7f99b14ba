#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Service.h"
#include "platform/prefs/PrefsValue.h"

namespace platform {

class PrefsDatabase;

// The preferences store: the engine's persistent string-keyed store of integers and floats. An engine
// service (`engine().Get<Prefs>()`, added with the standard services), so every engine has its own and
// no global holds it. The file is "prefs.sqlite" in the data folder (DataFolder), opened and created at
// the first read or write, not before.
//
// Values live in memory for the run and every write goes to disk at once, in its own transaction.
// Nothing here stops the game:
//   - a file that does not open as our store (damaged, not a database, a symbolic link, which is never
//     followed) is moved aside, with its journal files, as
//     "prefs.sqlite.corrupt-<UTC time>" with a warning, and the run starts from the defaults;
//   - a file or folder we cannot use (permissions, locks, I/O) is left alone: a warning, then what can
//     still be read is used and every change stays in memory;
//   - a write that fails (disk full, read-only folder) is a warning; the value stays in memory, and the
//     next write tries again to save it with its own change.
// Reading a key of the other type answers the default, as an absent key does.
class Prefs final : public Service {
  public:
    Prefs();                                     // "prefs.sqlite" in the data folder at first use
    explicit Prefs(std::filesystem::path file);  // a given file
    ~Prefs() override;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;  // default unless an int
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;           // default unless a float
    bool HasKey(std::string_view key) const;                                         // of either type
    void SetInt(std::string_view key, std::int32_t value);  // replaces a float too; saved at once
    void SetFloat(std::string_view key, float value);       // replaces an int too; saved at once
    void DeleteKey(std::string_view key);                   // absent keys are fine; saved at once

    const std::filesystem::path& File() const;  // the store's file (resolved at first use)
    bool Saving() const;    // whether writes reach the file (opens the store when not yet open)
    bool AllSaved() const;  // no change is waiting in memory only

    static constexpr const char* kFileName = "prefs.sqlite";

  private:
    void OpenOnce() const;
    void Change(std::string_view key, std::optional<PrefsValue> value);
    void SaveChanges();

    mutable std::optional<std::filesystem::path> file_;
    mutable bool opened_ = false;
    mutable std::unique_ptr<PrefsDatabase> database_;
    mutable PrefsValues values_;
    PrefsChanges unsaved_;
    bool warnedUnsaved_ = false;  // one warning per stretch of failing writes
};

}  // namespace platform
