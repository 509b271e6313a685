// Read-only connections to an installed database: any path a data folder may
// have opens the file it names, nothing can be written through one, and the
// file layer they use leaves every other connection to SQLite's default.

#include "platform/ReadOnlyDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

using platform::ReadOnlyDatabase;
using platform::SqliteHandle;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// A database holding one row, written the ordinary way.
void makeDatabase(const std::string& path, const std::string& word) {
    sqlite3* raw = nullptr;
    // A failing ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    SqliteHandle db(raw);
    // The word is put between the quotes as it is, so it must not contain an apostrophe.
    std::string sql = "CREATE TABLE t(word TEXT); INSERT INTO t VALUES('" + word + "');";
    ASSERT_EQ(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
}

// Failures come back as bracketed texts, which no test stores as a word, so a comparison fails
// with the reason in view.
std::string firstWord(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT word FROM t", -1, &st, nullptr) != SQLITE_OK) return "(no statement)";
    // The text SQLite returns is valid only until the statement is finalized, so it is copied into
    // the string first.
    std::string word = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                                      : "(no row)";
    sqlite3_finalize(st);
    return word;
}

TEST(ReadOnlyDatabase, FileUrisKeepEveryByteOfThePath) {
    // "?" and "#" would end the path in a URI and "%" would start an escape, so all three are
    // encoded: a literal "%20" becomes "%2520" and decodes to the same name. Slashes stay as
    // separators, and other bytes are escaped one at a time in upper-case hex.
    const std::pair<std::string, std::string> cases[] = {
        {"/data/EN.rar", "file:/data/EN.rar"},
        {"rel/a-b_c.d~e", "file:rel/a-b_c.d~e"},
        {"/a b", "file:/a%20b"},
        {"/a%20b", "file:/a%2520b"},
        {"/x?mode=rw", "file:/x%3Fmode%3Drw"},
        {"/x#y", "file:/x%23y"},
        {"/\xc3\xbc", "file:/%C3%BC"},
    };
    for (const auto& [path, uri] : cases) EXPECT_EQ(ReadOnlyDatabase::fileUri(path), uri) << path;
}

TEST(ReadOnlyDatabase, OpensTheFileNamedWhateverFormItsPathTakes) {
    TempDir dir;
    // This folder must exist before the others are used, as both the dot-segment path and the link
    // lead through it.
    fs::create_directories(dir.file("real"));
    fs::create_symlink(dir.file("real"), dir.file("link"));
    const std::pair<const char*, std::string> folders[] = {
        {"absolute", dir.file("plain")},
        {"relative", fs::relative(dir.file("rel"), fs::current_path()).string()},
        {"with dot segments", dir.file("real/../dots")},
        {"through a symbolic link", dir.file("link")},
        {"characters a URI would read otherwise", dir.file("a b%20?x=1#y \xc3\xbc")},
    };
    for (const auto& [what, folder] : folders) {
        SCOPED_TRACE(what);
        fs::create_directories(folder);
        const std::string path = folder + "/bank.db";
        // Each database stores its own label, so opening the file of another folder, or of a path
        // cut short at "?", would show up as the wrong word.
        makeDatabase(path, what);
        auto db = ReadOnlyDatabase::open(path);
        ASSERT_TRUE(db) << db.error();
        EXPECT_EQ(firstWord(db.value().get()), what);
    }
}

TEST(ReadOnlyDatabase, NothingIsWrittenThroughAConnection) {
    TempDir dir;
    makeDatabase(dir.file("bank.db"), "kept");
    auto db = ReadOnlyDatabase::open(dir.file("bank.db"));
    ASSERT_TRUE(db) << db.error();
    // The statement is valid and the file was just written by this process, so the refusal comes
    // from the way the connection was opened.
    EXPECT_EQ(sqlite3_exec(db.value().get(), "INSERT INTO t VALUES('added')", nullptr, nullptr, nullptr),
              SQLITE_READONLY);
    EXPECT_EQ(firstWord(db.value().get()), "kept");
}

TEST(ReadOnlyDatabase, AMissingFileOrAFileThatIsNoDatabaseIsAFailureInSqlitesWords) {
    TempDir dir;
    auto missing = ReadOnlyDatabase::open(dir.file("none.db"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("unable to open"), std::string::npos) << missing.error();
    EXPECT_FALSE(fs::exists(dir.file("none.db"))) << "a read-only open creates nothing";

    // The size is well above SQLite's 100-byte header, so it is the content that is rejected; an
    // empty file would pass as an empty database.
    testing_support::writeFile(dir.file("text.db"), std::string(4096, 'x'));
    auto text = ReadOnlyDatabase::open(dir.file("text.db"));
    // SQLite reads the header at the open or at the first statement.
    bool refused = !text;
    if (text) {
        sqlite3_stmt* st = nullptr;
        // A real database without the table would give SQLITE_ERROR; only SQLITE_NOTADB shows that
        // the file itself was refused.
        refused = sqlite3_prepare_v2(text.value().get(), "SELECT 1 FROM t", -1, &st, nullptr) == SQLITE_NOTADB;
        // When the prepare failed the statement is still null, which sqlite3_finalize accepts.
        sqlite3_finalize(st);
    }
    EXPECT_TRUE(refused);
}

TEST(ReadOnlyDatabase, ItsFileLayerIsRegisteredOnceAndNeverTheDefault) {
    const char* name = ReadOnlyDatabase::vfsName();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "trivia-bank");
    // This compares pointers, not texts: a second call must hand back the very same name.
    EXPECT_EQ(ReadOnlyDatabase::vfsName(), name);
    ASSERT_NE(sqlite3_vfs_find(name), nullptr);
    // Looking up a null name returns the default layer, the one a plain sqlite3_open uses.
    EXPECT_STRNE(sqlite3_vfs_find(nullptr)->zName, name) << "other connections keep the system's layer";

    // An absolute path is taken as given; a relative one is made absolute.
    sqlite3_vfs* vfs = sqlite3_vfs_find(name);
    char out[4096];
    // Dot segments are left for the system to resolve: behind a symbolic link, removing "b/.."
    // from the text could name a different file.
    ASSERT_EQ(vfs->xFullPathname(vfs, "/a/./b/../c.db", sizeof out, out), SQLITE_OK);
    EXPECT_STREQ(out, "/a/./b/../c.db");
    ASSERT_EQ(vfs->xFullPathname(vfs, "c.db", sizeof out, out), SQLITE_OK);
    EXPECT_EQ(out[0], '/');
    // The path needs 15 bytes with its terminator and the buffer has 8; it must be refused, since
    // a shortened path would name another file.
    EXPECT_EQ(vfs->xFullPathname(vfs, "/much/too/long", 8, out), SQLITE_CANTOPEN);
}

}  // namespace
