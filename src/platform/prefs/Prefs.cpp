/*
 * Serves preferences from a map in memory that is filled from a SQLite store at first use. Getters
 * answer from that map alone. Setters and deletion go through Change, which updates the map,
 * queues the change and tries to write the whole queue, so a change that failed to save goes along
 * with the next one. Even const readers may open the store and fill the shared state, so calls
 * from several threads must be serialised by the caller.
 */
#include "platform/prefs/Prefs.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PrefsDatabase.h"

namespace platform {

namespace {

constexpr const char* kPrefix = "[Prefs]: ";

// A damaged store goes aside with its journal files, so that the set can still be opened later. Links
// are moved as links (rename never follows them), dangling ones too.
std::filesystem::path MoveStoreAside(const std::filesystem::path& file, std::string& error) {
    // The name is picked once for all three files, because SQLite finds a store's journals by
    // adding these suffixes to its name.
    const std::filesystem::path moved = DataFolder::AsideName(file, "corrupt");
    for (const char* side : {"", "-wal", "-shm"}) {
        std::error_code ec;
        const std::filesystem::path from = file.string() + side;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::rename(from, moved.string() + side, ec);
        if (ec) {
            error = "cannot move " + from.string() + " aside: " + ec.message();
            return {};
        }
    }
    return moved;
}

}  // namespace

Prefs::Prefs() = default;

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {}

// Defined here because unique_ptr needs the complete PrefsDatabase to destroy it, and the header
// only declares that class.
Prefs::~Prefs() = default;

const std::filesystem::path& Prefs::File() const {
    if (!file_) file_ = DataFolder::File(kFileName);
    return *file_;
}

// The flag is set before any work, so a failed opening is not tried again. Each early return
// leaves database_ null and the map empty.
void Prefs::OpenOnce() const {
    if (opened_) return;
    opened_ = true;
    const std::filesystem::path& file = File();
    std::string error;
    // A bare file name such as "a.sqlite" has an empty parent, which stands for the current
    // folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!DataFolder::Ensure(folder, error)) {
        if (!DataFolder::KnownUnusable(folder)) Log::Warning(kPrefix + error + "; preferences live in memory for this run");
        return;
    }
    PrefsDatabase::Opened opened = PrefsDatabase::Open(file);
    if (opened.status == PrefsDatabase::Status::Corrupt) {
        const std::filesystem::path moved = MoveStoreAside(file, error);
        if (moved.empty()) {
            Log::Warning(kPrefix + file.string() + " is unreadable (" + opened.reason + ") and " + error +
                         "; starting from defaults, in memory for this run");
            return;
        }
        Log::Warning(kPrefix + file.string() + " is unreadable (" + opened.reason + "); moved aside as " +
                     moved.filename().string() + "; starting from defaults");
        // With the damaged file out of the way, this second opening can create an empty store
        // under the same name.
        opened = PrefsDatabase::Open(file);
    }
    if (opened.status != PrefsDatabase::Status::Ready) {
        Log::Warning(std::string(kPrefix) + "cannot open " + file.string() + " (" + opened.reason + "); " +
                     (opened.values.empty() ? "starting from defaults" : "using the saved values") +
                     ", changes stay in memory for this run");
    } else if (!opened.reason.empty()) {
        // A store can be ready and still carry a reason, such as rows left out while loading.
        Log::Warning(kPrefix + file.string() + ": " + opened.reason);
    }
    database_ = std::move(opened.database);
    values_ = std::move(opened.values);
}

std::int32_t Prefs::GetInt(const std::string_view key, const std::int32_t defaultValue) const {
    OpenOnce();
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for the other type and converts nothing: with 2.0f stored, a default of 7
    // comes back as 7.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(const std::string_view key, const float defaultValue) const {
    OpenOnce();
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

bool Prefs::HasKey(const std::string_view key) const {
    OpenOnce();
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(const std::string_view key, const std::int32_t value) {
    Change(key, PrefsValue(value));
}

void Prefs::SetFloat(const std::string_view key, const float value) {
    Change(key, PrefsValue(value));
}

void Prefs::DeleteKey(const std::string_view key) {
    Change(key, std::nullopt);
}

bool Prefs::Saving() const {
    OpenOnce();
    return database_ != nullptr;
}

// Does not open the store: before the first change the queue is empty and the answer is true.
bool Prefs::AllSaved() const {
    return unsaved_.empty();
}

void Prefs::Change(const std::string_view key, std::optional<PrefsValue> value) {
    OpenOnce();
    if (value) {
        values_.insert_or_assign(std::string(key), *value);
    } else if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
    // One entry is kept per key, the latest: setting 1, setting 2, then deleting leaves a single
    // deletion. A deletion is queued even for a key missing from the map, since the file may hold
    // a row for it that was skipped on loading.
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    SaveChanges();
}

void Prefs::SaveChanges() {
    std::string error = "the store is not open";
    if (database_ && database_->Write(unsaved_, error)) {
        // Write is all or nothing, so success means that the whole queue is on disk.
        unsaved_.clear();
        warnedUnsaved_ = false;
        return;
    }
    if (warnedUnsaved_ || DataFolder::KnownUnusable(File().parent_path())) return;
    warnedUnsaved_ = true;
    Log::Warning(kPrefix + std::string("cannot save to ") + File().string() + " (" + error +
                 "); the values stay in memory for this run");
}

}  // namespace platform
