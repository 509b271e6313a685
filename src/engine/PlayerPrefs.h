#pragma once
// The preference store: 32-bit integers, floats and strings by key, kept in an
// SQLite file in the app's private data folder. Every write is committed
// before it returns (inside a Batch: when the batch ends), so a killed
// process loses no write that returned and never leaves a broken store.
// Reads are served from memory: the whole store is read when it opens, and a
// write reaches memory only once SQLite has taken it. The file belongs to
// the one running game; a write by another process is seen after reopening.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace engine {

struct PrefEntry {
    std::string key;
    std::string type;  // "int", "float" or "string"
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class PlayerPrefs {
public:
    // Opens (creating if needed) the store file; false with a reason in
    // `error` when it cannot be opened. Until opened, the store lives in memory.
    // A file that is not a sound preference store is never overwritten: it is
    // moved aside to "<path>.broken" (with its journal files), a fresh store
    // is opened, the result is true and `error` says what happened.
    // A sound store that holds a value the game cannot have written (an int
    // outside 32 bits, text where a number belongs) opens, and that key
    // reads as absent, so as the caller's default; the store as it was is
    // copied to "<path>.broken" first, and `error` says which keys.
    static bool open(const std::string& path, std::string* error = nullptr);
    // Back to an empty in-memory store (tests).
    static void openInMemory();
    static void close();
    static const std::string& path();  // "" while in memory
    // Where open() moved a broken store aside ("" if it did not).
    static const std::string& movedAsidePath();

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every key with its type and value, sorted by key.
    static std::vector<PrefEntry> all();

    // Tables of the game's own beside the preferences (the questions shown,
    // the statistics) live in the same file, so that a Batch commits them
    // together with the preferences. `sql` is a fixed statement (prepared
    // once and kept); values go in through `bind`, and each row it returns is
    // handed to `row`. False, logged, when SQLite refused it; a refused write
    // inside a batch is handled as a refused preference write is.
    using StatementBinder = std::function<void(sqlite3_stmt*)>;
    static bool execute(const char* sql, const StatementBinder& bind = {}, const StatementBinder& row = {});
    // Changes whenever the store's contents may differ from what a table's
    // owner keeps in memory: the store opened (another file, or memory), or
    // read back after a failed batch. Owners create their tables again and
    // reread them when it changes.
    static uint64_t generation();

    // How far a commit goes before it returns. Flushed: onto the disk, so
    // not even a power cut takes it back. Deferred: handed to the system
    // (it survives the process being killed) and flushed with the next
    // flushed commit; a power cut before that may take it back, never half of
    // it. Deferred suits state that is made again anyway (the question on
    // screen), never coins or progress.
    enum class Durability { Flushed, Deferred };

    // Writes made while a Batch lives are committed together, once, when the
    // outermost Batch ends: all of them or none survive a kill, and one
    // commit costs one flush to disk instead of one per write. The outermost
    // batch decides how durable the commit is.
    class Batch {
    public:
        explicit Batch(Durability durability = Durability::Flushed);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace engine
