#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <limits>
#include <memory>
#include <unordered_map>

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

// One key's value as the file holds it, converted the way a read converts it.
struct Value {
    std::string type;  // as stored: "int", "float" or "string"
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

constexpr const char* INT = "int";
constexpr const char* FLOAT = "float";
constexpr const char* STRING = "string";

class Store {
public:
    ~Store() { closeDb(); }

    bool openFile(const std::string& path, std::string* error) {
        closeDb();
        path_.clear();
        movedAside_.clear();
        std::string why;
        ++generation_;
        if (tryOpen(path, &why)) {
            path_ = path;
            keepDamagedValues(path, error);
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
        keepDamagedValues(path, error);
        std::string message = "preference store " + path + " was damaged (" + why + "); it was moved aside to " +
                              aside + " and a fresh store was started";
        PlatformLog::error(message);
        if (error) *error = message;
        return true;
    }

    void openMemory() {
        closeDb();
        ++generation_;
        path_.clear();
        sqlite3_open(":memory:", &db_);
        exec(SCHEMA, nullptr);
        skipTypeCheck();
        prepareAll(nullptr);
    }

    const std::string& path() const { return path_; }
    const std::string& movedAside() const { return movedAside_; }

    void ensureOpen() {
        if (!db_) openMemory();
    }

    // Reads come from memory: the cache holds exactly what the file holds,
    // loaded once when the store opens and changed only after SQLite took a
    // write. The game reads preferences every frame and on every question
    // draw; each read from SQLite took a shared lock on the log and let it
    // go again (several system calls), a cache look-up takes none.
    const Value* find(const std::string& key) {
        ensureOpen();
        auto it = cache_.find(key);
        return it == cache_.end() ? nullptr : &it->second;
    }

    template <class Bind>
    void put(const std::string& key, Value value, Bind bindValue) {
        ensureOpen();
        sqlite3_stmt* s = set_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, value.type.data(), static_cast<int>(value.type.size()), SQLITE_TRANSIENT);
        bindValue(s, 3);
        // Outside a batch each write is its own transaction, on disk
        // (synchronous=FULL) when step returns.
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) {
            // Only a write SQLite took reaches the cache.
            cache_.insert_or_assign(key, std::move(value));
        } else {
            PlatformLog::error("preference " + key + " was not saved: " + sqlite3_errmsg(db_));
            afterFailedWrite();
        }
    }

    bool has(const std::string& key) { return find(key) != nullptr; }

    void remove(const std::string& key) {
        ensureOpen();
        sqlite3_stmt* s = del_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_DONE) {
            cache_.erase(key);
        } else {
            PlatformLog::error("preference " + key + " was not deleted: " + sqlite3_errmsg(db_));
            afterFailedWrite();
        }
    }

    void removeAll() {
        ensureOpen();
        std::string why;
        if (exec("DELETE FROM prefs", &why)) {
            cache_.clear();
        } else {
            PlatformLog::error("preferences were not cleared: " + why);
            afterFailedWrite();
        }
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
            // The batch's writes are in the cache but not in the file.
            reload();
        }
        restoreSafety();
    }

    // Some failures (disk full, I/O error) make SQLite roll back the whole
    // open transaction, taking with it the batch's earlier writes that the
    // cache already holds: read the file again so that the cache matches it.
    // The rest of the batch then commits write by write, flushed.
    void afterFailedWrite() {
        if (batchOpen_ && sqlite3_get_autocommit(db_)) {
            batchOpen_ = false;
            PlatformLog::error("preference batch was rolled back by the failed write; its earlier writes are lost");
            reload();
            restoreSafety();
        }
    }

    void reload() {
        ++generation_;
        std::string why;
        if (!load(&why)) PlatformLog::error("preferences cannot be read back: " + why);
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

    // A statement on a table beside the preferences, kept prepared.
    bool execute(const char* sql, const PlayerPrefs::StatementBinder& bind, const PlayerPrefs::StatementBinder& row) {
        ensureOpen();
        Statement& s = extra_[sql];
        if (!s.stmt && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) != SQLITE_OK) {
            PlatformLog::error(std::string("store statement refused: ") + sqlite3_errmsg(db_) + " (" + sql + ")");
            extra_.erase(sql);
            return false;
        }
        sqlite3_reset(s.stmt);
        sqlite3_clear_bindings(s.stmt);
        if (bind) bind(s.stmt);
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
            if (row) row(s.stmt);
        sqlite3_reset(s.stmt);
        if (rc == SQLITE_DONE) return true;
        PlatformLog::error(std::string("store statement failed: ") + sqlite3_errmsg(db_) + " (" + sql + ")");
        afterFailedWrite();
        return false;
    }

    uint64_t generation() const { return generation_; }

    std::vector<PrefEntry> all() {
        ensureOpen();
        std::vector<PrefEntry> out;
        out.reserve(cache_.size());
        for (const auto& [key, v] : cache_) out.push_back({key, v.type, v.intValue, v.floatValue, v.stringValue});
        // In the byte order SQLite sorts keys in.
        std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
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
        for (Statement* s : {&set_, &del_, &begin_, &commit_, &syncNormal_, &syncFull_}) {
            sqlite3_finalize(s->stmt);
            s->stmt = nullptr;
        }
        extra_.clear();
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        cache_.clear();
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
        sqlite3_wal_hook(db_, &Store::afterCommit, this);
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
        if (!exec(SCHEMA, why)) {
            brokenFile_ = isBrokenCode(sqlite3_extended_errcode(db_)) || !hasOurShape();
            return false;
        }
        skipTypeCheck();
        if (!prepareAll(why)) {
            brokenFile_ = isBrokenCode(sqlite3_extended_errcode(db_)) || !hasOurShape();
            return false;
        }
        if (!load(why)) {
            brokenFile_ = isBrokenCode(sqlite3_extended_errcode(db_));
            return false;
        }
        return true;
    }

    // The file's CHECK on the type column names the three types, and every
    // write of this store binds one of those three texts, so for this
    // connection the check cannot fail. Left on, SQLite builds a temporary
    // table for its IN list on every write, twice for a replaced key: tens of
    // microseconds a write, most of the cost of a write that need not wait
    // for the disk. The check stays in the file for anyone else who writes it.
    // Set before the statements are prepared: it changes what they compile to.
    void skipTypeCheck() { exec("PRAGMA ignore_check_constraints=ON", nullptr); }

    // Fills the cache from the file, converting each value as a read of
    // its type always did.
    bool load(std::string* why) {
        cache_.clear();
        Statement q;
        if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &q.stmt, nullptr) != SQLITE_OK) {
            *why = sqlite3_errmsg(db_);
            return false;
        }
        damaged_.clear();
        int rc;
        while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
            Value v;
            v.type = columnText(q.stmt, 1);
            // A value this store could not have written reads as absent:
            // every read of it gets the caller's default.
            if (std::string why = damageOf(v.type, q.stmt, 2); !why.empty()) {
                damaged_.push_back({columnText(q.stmt, 0), std::move(why)});
                continue;
            }
            if (v.type == INT) v.intValue = static_cast<int32_t>(sqlite3_column_int64(q.stmt, 2));
            else if (v.type == FLOAT) v.floatValue = static_cast<float>(sqlite3_column_double(q.stmt, 2));
            else v.stringValue = columnText(q.stmt, 2);
            cache_.insert_or_assign(columnText(q.stmt, 0), std::move(v));
        }
        if (rc != SQLITE_DONE) {
            *why = sqlite3_errmsg(db_);
            cache_.clear();
            return false;
        }
        return true;
    }

    // Why a stored value is damage ("" when it is not): a number that does
    // not fit its key's type (a cast would wrap an int of 3000000000 to a
    // negative balance, and 2^40 to 0), or text where a number belongs that
    // is not a number (SQLite would read it as 0). What converts exactly, as
    // another tool may have stored it (the text "42" for an int), is no damage.
    static std::string damageOf(const std::string& type, sqlite3_stmt* s, int col) {
        if (type != INT && type != FLOAT) return "";
        int storage = sqlite3_column_type(s, col);
        if (storage == SQLITE_NULL) return "";  // how SQLite keeps a NaN; reads as 0
        double number = 0;
        bool integral = storage == SQLITE_INTEGER;
        int64_t whole = integral ? sqlite3_column_int64(s, col) : 0;
        if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
            std::string text = columnText(s, col);
            if (!parseNumber(text, &number, type == INT ? &whole : nullptr, &integral))
                return "the " + type + " holds the text \"" + text.substr(0, 40) + "\", not a number";
        } else if (storage == SQLITE_FLOAT) {
            number = sqlite3_column_double(s, col);
        } else {
            number = static_cast<double>(whole);
        }
        if (type == INT) {
            bool fits = integral ? whole >= INT32_MIN && whole <= INT32_MAX
                                 : number >= double(INT32_MIN) && number < double(INT32_MAX) + 1.0;
            if (!fits) return "the int " + (integral ? std::to_string(whole) : std::to_string(number)) +
                              " does not fit in 32 bits";
            return "";
        }
        if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max())
            return "the float " + std::to_string(number) + " is outside the range of a float";
        return "";
    }

    // A whole text as a number, white space around it allowed: a decimal
    // integer (into `whole` when given) or, for floats, any decimal number.
    static bool parseNumber(const std::string& text, double* number, int64_t* whole, bool* integral) {
        size_t begin = text.find_first_not_of(" \t\n\r");
        size_t end = text.find_last_not_of(" \t\n\r");
        if (begin == std::string::npos) return false;
        std::string t = text.substr(begin, end - begin + 1);
        errno = 0;
        char* stop = nullptr;
        long long i = std::strtoll(t.c_str(), &stop, 10);
        if (stop == t.c_str() + t.size() && errno == 0) {
            *integral = true;
            if (whole) *whole = i;
            *number = static_cast<double>(i);
            return true;
        }
        if (whole && errno == ERANGE) {
            *integral = true;
            *whole = i;  // clamped to 64 bits: out of range all the same
            return true;
        }
        if (whole) return false;
        *integral = false;
        *number = std::strtod(t.c_str(), &stop);
        return stop == t.c_str() + t.size();
    }

    // Damaged values were found at open: the store as the file holds it is
    // copied, whole and untouched, beside it (".broken"), then those rows
    // leave the store, so that the next start does not warn again and the
    // keys read as their defaults until the game writes them anew. Said
    // once, as a warning. If the copy cannot be made, the rows stay in the
    // file and still read as defaults.
    void keepDamagedValues(const std::string& path, std::string* error) {
        if (damaged_.empty()) return;
        std::string list;
        for (const auto& [key, why] : damaged_) list += (list.empty() ? "" : ", ") + key + " (" + why + ")";
        std::string aside = freeAsideName(path);
        std::string message = "preference store " + path + " holds values the game cannot have written: " + list +
                              "; they read as their defaults";
        std::string why;
        if (copyInto(aside, &why)) {
            message += ", and the store as it was is kept in " + aside;
            Statement del;
            exec("BEGIN IMMEDIATE", nullptr);
            if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del.stmt, nullptr) == SQLITE_OK)
                for (const auto& [key, ignored] : damaged_) {
                    sqlite3_reset(del.stmt);
                    sqlite3_bind_text(del.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                    sqlite3_step(del.stmt);
                }
            if (!exec("COMMIT", nullptr)) exec("ROLLBACK", nullptr);
        } else {
            message += " (a copy of the store cannot be kept in " + aside + ": " + why + ")";
        }
        damaged_.clear();
        PlatformLog::warning(message);
        if (error) *error = message;
    }

    // A consistent copy of the whole store (the log included) in a new file.
    bool copyInto(const std::string& target, std::string* why) {
        Statement q;
        if (sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &q.stmt, nullptr) != SQLITE_OK) {
            *why = sqlite3_errmsg(db_);
            return false;
        }
        sqlite3_bind_text(q.stmt, 1, target.data(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(q.stmt) != SQLITE_DONE) {
            *why = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    }

    // SQLite's own rule copies the log back into the file (a checkpoint,
    // which waits for two flushes to disk) inside whichever commit brings the
    // log past 1000 pages. A deferred commit promises not to wait for the
    // disk: it leaves the checkpoint to the next flushed commit, which waits
    // for the disk anyway, unless the log has grown to twice that. Each
    // question draw commits deferred; coins and progress commit flushed.
    static constexpr int CHECKPOINT_PAGES = 1000;
    static constexpr int DEFERRED_CHECKPOINT_PAGES = 2 * CHECKPOINT_PAGES;

    static int afterCommit(void* self, sqlite3* db, const char* schema, int logPages) {
        const Store* store = static_cast<const Store*>(self);
        int limit = store->batchDeferred_ ? DEFERRED_CHECKPOINT_PAGES : CHECKPOINT_PAGES;
        if (logPages >= limit) sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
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
            {&set_, "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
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
    std::unordered_map<std::string, Value> cache_;
    // Keyed by the statement's text, not its address: two equal texts share one.
    std::map<std::string, Statement> extra_;
    uint64_t generation_ = 0;
    Statement set_, del_;
    Statement begin_, commit_, syncNormal_, syncFull_;
    std::string path_;
    std::string movedAside_;
    bool brokenFile_ = false;
    std::vector<std::pair<std::string, std::string>> damaged_;  // key, why: found by the last load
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
    const Value* v = store().find(key);
    return v && v->type == INT ? v->intValue : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const Value* v = store().find(key);
    return v && v->type == FLOAT ? v->floatValue : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = store().find(key);
    return v && v->type == STRING ? v->stringValue : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Value v{INT, value, 0, {}};
    store().put(key, std::move(v), [value](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, value); });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // SQLite keeps no NaN: it stores NULL, which reads back as 0.
    Value v{FLOAT, 0, std::isnan(value) ? 0.0f : value, {}};
    store().put(key, std::move(v), [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Value v{STRING, 0, 0, value};
    store().put(key, std::move(v), [&value](sqlite3_stmt* s, int i) {
        sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PlayerPrefs::HasKey(const std::string& key) { return store().has(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { store().remove(key); }
void PlayerPrefs::DeleteAll() { store().removeAll(); }
std::vector<PrefEntry> PlayerPrefs::all() { return store().all(); }

bool PlayerPrefs::execute(const char* sql, const StatementBinder& bind, const StatementBinder& row) {
    return store().execute(sql, bind, row);
}
uint64_t PlayerPrefs::generation() { return store().generation(); }

PlayerPrefs::Batch::Batch(Durability durability) { store().beginBatch(durability); }
PlayerPrefs::Batch::~Batch() { store().endBatch(); }

}  // namespace engine
