#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <limits>
#include <system_error>

#include "platform/prefs/DataFile.h"
#include "platform/prefs/StorageSync.h"

namespace platform {

namespace {

constexpr int kBusyTimeoutMs = 2000;  // another copy of the game holding the write lock for a moment
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// What went wrong, and whether the file itself is to blame.
struct Failure {
    int code = SQLITE_OK;
    std::string message;
};

bool IsCorruption(const int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Failure FailureOf(sqlite3* db, const int code) {
    return Failure{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// The first line of a long report, for a one-line warning.
std::string OneLine(const std::string& text) {
    constexpr std::size_t kMax = 160;
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line.size() > kMax ? line.substr(0, kMax) + "..." : line;
}

// Runs one statement that answers at most one text (a pragma); `answer` gets its first column.
bool QueryText(sqlite3* db, const char* sql, std::string& answer, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const StmtHandle stmt(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(raw, 0);
        answer = text ? reinterpret_cast<const char*>(text) : "";
        return true;
    }
    if (rc == SQLITE_DONE) return true;
    failure = FailureOf(db, rc);
    return false;
}

bool Exec(sqlite3* db, const char* sql, Failure& failure) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    failure = FailureOf(db, rc);
    return false;
}

// Reads every row. Rows whose type and value disagree are left out and counted.
bool LoadRows(sqlite3* db, PrefsValues& values, int& skipped, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    const StmtHandle stmt(raw);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) break;
        const auto* key = sqlite3_column_text(raw, 0);
        const int type = sqlite3_column_int(raw, 1);
        const int valueType = sqlite3_column_type(raw, 2);
        const sqlite3_int64 whole = sqlite3_column_int64(raw, 2);
        if (key && type == kTypeInt && valueType == SQLITE_INTEGER &&
            whole >= std::numeric_limits<std::int32_t>::min() &&
            whole <= std::numeric_limits<std::int32_t>::max()) {
            values[reinterpret_cast<const char*>(key)] = static_cast<std::int32_t>(whole);
        } else if (key && type == kTypeFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            values[reinterpret_cast<const char*>(key)] = static_cast<float>(sqlite3_column_double(raw, 2));
        } else {
            ++skipped;
        }
    }
    if (rc == SQLITE_DONE) return true;
    failure = FailureOf(db, rc);
    return false;
}

// "file:" URI of a path, for the read-only look at a file we cannot open for writing.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// One way to read a store that cannot be opened for writing.
struct ReadOnlyWay {
    const char* vfs;
    const char* uriQuery;
    bool logInMemory;  // the write-ahead log's index built in memory: no -shm file, no locks
};

// A folder we may not write (or a lock we cannot take) still lets us read what was saved, so the
// player keeps the progress for this run. The changes of the last run may sit in the write-ahead log
// alone (a kill leaves them there), so the log is read too: first with the usual shared index and
// locks; then, when the index cannot be opened or made (deleted, no space, a read-only folder), with
// the index built in memory and no locks (a rare case, and a concurrent writer rarer still); last,
// when the log itself cannot be read, the store file alone.
void ReadOnlyLook(const std::filesystem::path& file, PrefsDatabase::Opened& out, int& skipped) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    constexpr ReadOnlyWay kWays[] = {
        {nullptr, "mode=ro", false}, {"unix-none", "mode=ro", true}, {nullptr, "immutable=1", false}};
    for (const ReadOnlyWay& way : kWays) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(FileUri(file, way.uriQuery).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, way.vfs);
        const DbHandle db(raw);
        if (rc != SQLITE_OK) continue;
        Failure ignored;
        if (way.logInMemory) {
            // Exclusive locking mode keeps the log's index in memory; no checkpoint on close, so the
            // look writes nothing.
            sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            if (!Exec(raw, "PRAGMA locking_mode=EXCLUSIVE", ignored)) continue;
        }
        PrefsValues values;
        int unreadable = 0;
        if (!LoadRows(raw, values, unreadable, ignored)) continue;
        out.values = std::move(values);
        skipped += unreadable;
        return;
    }
}

// SQLite follows a link in place of the store (it resolves the path first) and would create or change
// the file it points at, outside the data folder; it would wait for ever on a FIFO. The store and its
// journal files must be plain files or absent; anything else is unsound and goes aside.
std::string UnsoundEntry(const std::filesystem::path& file) {
    for (const char* side : {"", "-wal", "-shm"}) {
        const std::filesystem::path entry = file.string() + side;
        struct stat info {};
        if (::lstat(entry.c_str(), &info) != 0) continue;  // absent (or unreachable: the open says why)
        if (!S_ISREG(info.st_mode)) return entry.filename().string() + " is " + DataFile::KindOf(info.st_mode);
    }
    return "";
}

}  // namespace

PrefsDatabase::Opened PrefsDatabase::Open(const std::filesystem::path& file) {
    Opened out;
    if (std::string unsound = UnsoundEntry(file); !unsound.empty()) {
        out.status = Status::Corrupt;
        out.reason = std::move(unsound);
        return out;
    }
    int skipped = 0;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    Failure failure;
    std::string journal;
    std::string check;
    bool schemaStep = false;
    bool ok = rc == SQLITE_OK;
    if (!ok) failure = FailureOf(raw, rc);
    if (ok) {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        ok = QueryText(raw, "PRAGMA journal_mode=WAL", journal, failure) &&
             Exec(raw, "PRAGMA synchronous=FULL", failure) &&
             QueryText(raw, "PRAGMA quick_check", check, failure);
    }
    if (ok && journal != "wal") {
        ok = false;
        failure = Failure{SQLITE_READONLY, "the journal cannot switch to WAL (" + journal + ")"};
    }
    if (ok && check != "ok") {
        ok = false;
        failure = Failure{SQLITE_CORRUPT, "integrity check: " + OneLine(check)};
    }
    if (ok) {
        schemaStep = true;
        ok = Exec(raw,
                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                  "value NOT NULL) WITHOUT ROWID",
                  failure) &&
             LoadRows(raw, out.values, skipped, failure);
    }
    if (ok) {
        auto database = std::unique_ptr<PrefsDatabase>(new PrefsDatabase(db.release()));
        ok = database->Prepare(failure.message);
        if (ok) {
            out.database = std::move(database);
            out.status = Status::Ready;
        }
    }
    if (!ok) {
        // Someone else's tables in our file are as unusable as damage.
        const bool foreign = schemaStep && (failure.code & 0xff) == SQLITE_ERROR;
        out.status = IsCorruption(failure.code) || foreign ? Status::Corrupt : Status::Unavailable;
        out.reason = failure.message;
        out.values.clear();
        db.reset();
        if (out.status == Status::Unavailable) ReadOnlyLook(file, out, skipped);
    }
    if (skipped > 0)
        out.reason +=
            (out.reason.empty() ? "" : "; ") + std::to_string(skipped) + " unreadable rows left out";
    return out;
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::Prepare(std::string& error) {
    const bool ok =
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                           &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) == SQLITE_OK;
    if (!ok) error = sqlite3_errmsg(db_);
    return ok;
}

bool PrefsDatabase::Apply(const std::string& key, const std::optional<PrefsValue>& value) {
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    sqlite3_reset(stmt);
    // The key outlives the step, so SQLite need not copy it (a null destructor means "static").
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), nullptr);
    if (value) {
        if (const auto* whole = std::get_if<std::int32_t>(&*value)) {
            sqlite3_bind_int(stmt, 2, kTypeInt);
            sqlite3_bind_int(stmt, 3, *whole);
        } else {
            sqlite3_bind_int(stmt, 2, kTypeFloat);
            sqlite3_bind_double(stmt, 3, static_cast<double>(std::get<float>(*value)));
        }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::Write(const PrefsChanges& changes, std::string& error) {
    Failure failure;
    bool ok = Exec(db_, "BEGIN IMMEDIATE", failure);
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        ok = Apply(it->first, it->second);
        if (!ok) failure = FailureOf(db_, sqlite3_extended_errcode(db_));
    }
    if (ok) ok = Exec(db_, "COMMIT", failure);
    if (ok) {
        StorageSync::Written();
        return true;
    }
    error = failure.message;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace platform
