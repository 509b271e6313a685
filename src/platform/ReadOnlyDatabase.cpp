#include "platform/ReadOnlyDatabase.h"

#include <cctype>
#include <cstring>

namespace platform {

namespace {
// The system's own file access with one step left out. To find a file's
// journal and lock, SQLite resolves a path one component at a time, a system
// call each (a getcwd, then an lstat per folder), on every open; an immutable
// file has no journal and takes no lock, and an absolute path is complete
// already, so it is taken as given. A relative path goes the usual way.
// NOTE: worth about 28 µs of a 70 µs open, on every question drawn.
sqlite3_vfs* systemVfs() {
    static sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    return base;
}

int pathAsGiven(sqlite3_vfs*, const char* name, int size, char* out) {
    if (!name || name[0] != '/') return systemVfs()->xFullPathname(systemVfs(), name, size, out);
    size_t length = std::strlen(name);
    if (length >= static_cast<size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}
}  // namespace

const char* ReadOnlyDatabase::vfsName() {
    static const char* name = []() -> const char* {
        static sqlite3_vfs vfs;
        if (!systemVfs()) return nullptr;
        vfs = *systemVfs();
        vfs.pNext = nullptr;
        vfs.zName = "trivia-bank";
        vfs.xFullPathname = pathAsGiven;
        // Registered as an extra layer, never the default: other connections
        // (the preference store) keep the system's.
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
    }();
    return name;
}

std::string ReadOnlyDatabase::fileUri(const std::string& path) {
    static constexpr const char* HEX = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
}

Result<SqliteHandle> ReadOnlyDatabase::open(const std::string& path) {
    std::string uri = fileUri(path) + "?immutable=1";
    sqlite3* raw = nullptr;
    // A connection serves the one thread that opened it, so SQLite's own
    // mutexes on it are dead weight.
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             vfsName());
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) return Result<SqliteHandle>::failure(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // Each open starts with an empty page cache: mapping the file lets a
    // statement read the pages the system already holds instead of copying
    // each one in again.
    sqlite3_exec(db.get(), "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    return SqliteHandle(std::move(db));
}

}  // namespace platform
