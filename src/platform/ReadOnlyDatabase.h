#pragma once
// Opening an SQLite file that nothing writes while it is open (an installed
// question bank), set up for the fastest reads: immutable (no locks, no
// change checks), no mutexes (one thread uses a connection), the file mapped
// into memory, and its path taken as given.

#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/Crypto.h"

namespace platform {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

class ReadOnlyDatabase {
public:
    // A read-only connection to the file at `path`; the failure holds
    // SQLite's own words.
    static Result<SqliteHandle> open(const std::string& path);
    // SQLite's "file:" URI of a path: every byte but letters, digits and
    // "/-._~" percent-encoded, so that "?", "#" and "%" in a folder's name
    // stay part of the path.
    static std::string fileUri(const std::string& path);
    // The name of the file layer the connections use ("trivia-bank"), or
    // nothing when it could not be registered (SQLite's default serves then).
    static const char* vfsName();
};

}  // namespace platform
