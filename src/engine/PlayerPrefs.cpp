#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The store's schema: one row a key, its type named beside the value so that
// an int is never read back as a float and `all()` can say what each key is.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int','float','string')),"
    " value)";

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

class Store {
public:
    ~Store() { closeDb(); }

    bool openFile(const std::string& path, std::string* error) {
        closeDb();
        path_.clear();
        movedAside_.clear();
        std::string why;
        if (tryOpen(path, &why)) {
            path_ = path;
            return true;
        }
        closeDb();
        // Only a file that is there and is not a sound store is moved aside;
        // a folder we cannot write to is reported as it is.
        std::error_code ec;
        bool exists = fs::exists(path, ec);
        if (!exists || !brokenFile_) {
            report(error, "preference store " + path + " cannot be opened: " + why);
            openMemory();
            return false;
        }
        std::string aside = freeAsideName(path);
        fs::rename(path, aside, ec);
        if (ec) {
            report(error, "preference store " + path + " is damaged (" + why + ") and cannot be moved aside to " +
                              aside + ": " + ec.message());
            openMemory();
            return false;
        }
        // The journal files belong to the broken file: a fresh store must not
        // replay them.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
        }
        std::string again;
        if (!tryOpen(path, &again)) {
            closeDb();
            report(error, "preference store " + path + " was damaged (" + why + "), moved aside to " + aside +
                              ", and a fresh one cannot be created: " + again);
            openMemory();
            return false;
        }
        path_ = path;
        movedAside_ = aside;
        std::string message = "preference store " + path + " was damaged (" + why + "); it was moved aside to " +
                              aside + " and a fresh store was started";
        PlatformLog::error(message);
        if (error) *error = message;
        return true;
    }

    void openMemory() {
        closeDb();
        path_.clear();
        sqlite3_open(":memory:", &db_);
        exec(SCHEMA, nullptr);
        prepareAll(nullptr);
    }

    const std::string& path() const { return path_; }
    const std::string& movedAside() const { return movedAside_; }

    void ensureOpen() {
        if (!db_) openMemory();
    }

    // Reads the value of a key if it is there with that type.
    sqlite3_stmt* find(const std::string& key) {
        ensureOpen();
        sqlite3_stmt* s = get_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return s;
        if (rc != SQLITE_DONE) PlatformLog::error("preference " + key + " cannot be read: " + sqlite3_errmsg(db_));
        sqlite3_reset(s);
        return nullptr;
    }

    void done() { sqlite3_reset(get_.stmt); }

    template <class Bind>
    void put(const std::string& key, const char* type, Bind bindValue) {
        ensureOpen();
        sqlite3_stmt* s = set_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
        bindValue(s, 3);
        // Outside a batch each write is its own transaction, on disk
        // (synchronous=FULL) when step returns.
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE)
            PlatformLog::error("preference " + key + " was not saved: " + sqlite3_errmsg(db_));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    bool has(const std::string& key) {
        ensureOpen();
        sqlite3_stmt* s = has_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bool found = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_reset(s);
        return found;
    }

    void remove(const std::string& key) {
        ensureOpen();
        sqlite3_stmt* s = del_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_DONE)
            PlatformLog::error("preference " + key + " was not deleted: " + sqlite3_errmsg(db_));
        sqlite3_reset(s);
    }

    void removeAll() {
        ensureOpen();
        std::string why;
        if (!exec("DELETE FROM prefs", &why)) PlatformLog::error("preferences were not cleared: " + why);
    }

    // Nested batches make one transaction; it commits when the outermost
    // ends, as durably as the outermost asked (SQLite fixes the safety level
    // before a transaction starts).
    void beginBatch(PlayerPrefs::Durability durability) {
        ensureOpen();
        if (batchDepth_++ > 0) return;
        batchDeferred_ = durability == PlayerPrefs::Durability::Deferred;
        if (batchDeferred_) run(syncNormal_);
        batchOpen_ = run(begin_);
        if (!batchOpen_) {
            PlatformLog::error(std::string("preference batch cannot start, writes commit one by one: ") +
                               sqlite3_errmsg(db_));
            restoreSafety();
        }
    }

    void endBatch() {
        if (batchDepth_ == 0 || --batchDepth_ > 0) return;
        if (!batchOpen_) return;
        batchOpen_ = false;
        if (!run(commit_)) {
            PlatformLog::error(std::string("preference batch was not saved: ") + sqlite3_errmsg(db_));
            exec("ROLLBACK", nullptr);
        }
        restoreSafety();
    }

    void restoreSafety() {
        if (batchDeferred_) run(syncFull_);
        batchDeferred_ = false;
    }

    // Steps a statement that returns no rows.
    bool run(Statement& s) {
        sqlite3_reset(s.stmt);
        int rc = sqlite3_step(s.stmt);
        sqlite3_reset(s.stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    std::vector<PrefEntry> all() {
        ensureOpen();
        std::vector<PrefEntry> out;
        Statement q;
        if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &q.stmt, nullptr) !=
            SQLITE_OK)
            return out;
        while (sqlite3_step(q.stmt) == SQLITE_ROW) {
            PrefEntry e;
            e.key = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
            e.type = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 1));
            if (e.type == "int") e.intValue = static_cast<int32_t>(sqlite3_column_int64(q.stmt, 2));
            else if (e.type == "float") e.floatValue = static_cast<float>(sqlite3_column_double(q.stmt, 2));
            else e.stringValue = columnText(q.stmt, 2);
            out.push_back(std::move(e));
        }
        return out;
    }

    static std::string columnText(sqlite3_stmt* s, int col) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        int n = sqlite3_column_bytes(s, col);
        return p ? std::string(p, static_cast<size_t>(n)) : std::string();
    }

    void closeDb() {
        // A batch still open when the store closes is committed, not lost.
        if (db_ && batchOpen_) exec("COMMIT", nullptr);
        batchOpen_ = false;
        batchDeferred_ = false;
        batchDepth_ = 0;
        for (Statement* s : {&get_, &set_, &has_, &del_, &begin_, &commit_, &syncNormal_, &syncFull_}) {
            sqlite3_finalize(s->stmt);
            s->stmt = nullptr;
        }
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    bool tryOpen(const std::string& path, std::string* why) {
        brokenFile_ = false;
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            return false;
        }
        // Another instance of the game may hold the file for a moment.
        sqlite3_busy_timeout(db_, 2000);
        // WAL with synchronous=FULL: each commit is flushed to the log before
        // it returns, and a killed process leaves a log SQLite replays.
        if (!exec("PRAGMA journal_mode=WAL", why) || !exec("PRAGMA synchronous=FULL", why)) {
            brokenFile_ = isBrokenCode(sqlite3_extended_errcode(db_));
            return false;
        }
        std::string check;
        if (!quickCheck(&check)) {
            *why = check;
            brokenFile_ = true;
            return false;
        }
        if (!exec(SCHEMA, why) || !prepareAll(why)) {
            brokenFile_ = isBrokenCode(sqlite3_extended_errcode(db_)) || !hasOurShape();
            return false;
        }
        return true;
    }

    static bool isBrokenCode(int rc) {
        int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }

    bool quickCheck(std::string* why) {
        Statement q;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q.stmt, nullptr) != SQLITE_OK) {
            *why = sqlite3_errmsg(db_);
            return false;
        }
        int rc = sqlite3_step(q.stmt);
        if (rc != SQLITE_ROW) {
            *why = sqlite3_errmsg(db_);
            return false;
        }
        std::string first = columnText(q.stmt, 0);
        if (first != "ok") {
            *why = "integrity check: " + first;
            return false;
        }
        return true;
    }

    // A file that is a database but holds a "prefs" table of another shape is
    // not ours to write into.
    bool hasOurShape() {
        Statement q;
        return sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs LIMIT 0", -1, &q.stmt, nullptr) ==
               SQLITE_OK;
    }

    bool prepareAll(std::string* why) {
        struct {
            Statement* s;
            const char* sql;
        } list[] = {
            {&get_, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&set_, "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&del_, "DELETE FROM prefs WHERE key = ?1"},
            {&begin_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&syncNormal_, "PRAGMA synchronous=NORMAL"},
            {&syncFull_, "PRAGMA synchronous=FULL"},
        };
        for (auto& item : list) {
            if (sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, &item.s->stmt, nullptr) !=
                SQLITE_OK) {
                if (why) *why = sqlite3_errmsg(db_);
                return false;
            }
        }
        return true;
    }

    bool exec(const char* sql, std::string* why) {
        char* msg = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
        if (rc != SQLITE_OK) {
            if (why) *why = msg ? msg : sqlite3_errstr(rc);
            sqlite3_free(msg);
            return false;
        }
        return true;
    }

    static std::string freeAsideName(const std::string& path) {
        std::error_code ec;
        std::string aside = path + ".broken";
        // An older broken file is kept too: nothing is overwritten.
        for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".broken" + std::to_string(n);
        return aside;
    }

    static void report(std::string* error, const std::string& message) {
        PlatformLog::error(message);
        if (error) *error = message;
    }

    sqlite3* db_ = nullptr;
    Statement get_, set_, has_, del_;
    Statement begin_, commit_, syncNormal_, syncFull_;
    std::string path_;
    std::string movedAside_;
    bool brokenFile_ = false;
    int batchDepth_ = 0;
    bool batchOpen_ = false;
    bool batchDeferred_ = false;  // the open transaction commits without a flush
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

bool PlayerPrefs::open(const std::string& path, std::string* error) { return store().openFile(path, error); }
void PlayerPrefs::openInMemory() { store().openMemory(); }
void PlayerPrefs::close() { store().openMemory(); }
const std::string& PlayerPrefs::path() { return store().path(); }
const std::string& PlayerPrefs::movedAsidePath() { return store().movedAside(); }

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    sqlite3_stmt* s = store().find(key);
    if (!s) return defaultValue;
    bool isInt = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "int") == 0;
    int32_t v = isInt ? static_cast<int32_t>(sqlite3_column_int64(s, 1)) : defaultValue;
    store().done();
    return v;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    sqlite3_stmt* s = store().find(key);
    if (!s) return defaultValue;
    bool isFloat = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "float") == 0;
    float v = isFloat ? static_cast<float>(sqlite3_column_double(s, 1)) : defaultValue;
    store().done();
    return v;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    sqlite3_stmt* s = store().find(key);
    if (!s) return defaultValue;
    bool isString = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "string") == 0;
    std::string v = isString ? Store::columnText(s, 1) : defaultValue;
    store().done();
    return v;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    store().put(key, "int", [value](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, value); });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    store().put(key, "float", [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    store().put(key, "string", [&value](sqlite3_stmt* s, int i) {
        sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PlayerPrefs::HasKey(const std::string& key) { return store().has(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { store().remove(key); }
void PlayerPrefs::DeleteAll() { store().removeAll(); }
std::vector<PrefEntry> PlayerPrefs::all() { return store().all(); }

PlayerPrefs::Batch::Batch(Durability durability) { store().beginBatch(durability); }
PlayerPrefs::Batch::~Batch() { store().endBatch(); }

}  // namespace engine
