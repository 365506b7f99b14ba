#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The preferences file on SQLite: one table (key, type, value), WAL journal, synchronous FULL so that a
// committed write survives a kill and a power cut, and a torn one is rolled back on the next open.
// Only the store (Prefs) uses this class.
class PrefsDatabase {
  public:
    enum class Status {
        Ready,        // open for reading and writing
        Corrupt,      // not a database, damaged, someone else's tables, or a link: move it aside
        Unavailable,  // cannot be opened or written now (folder, permissions, locks, I/O): leave it be
    };

    struct Opened {
        std::unique_ptr<PrefsDatabase> database;  // null unless Ready
        Status status = Status::Unavailable;
        PrefsValues values;  // what the file holds (also when only a read-only look was possible)
        std::string reason;  // why it is not Ready
    };

    static Opened Open(const std::filesystem::path& file);  // creates the file and table when missing
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    bool Write(const PrefsChanges& changes, std::string& error);  // one transaction: all or nothing

  private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    bool Prepare(std::string& error);
    bool Apply(const std::string& key, const std::optional<PrefsValue>& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace platform
