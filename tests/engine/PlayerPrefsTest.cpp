#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <set>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::PlayerPrefs;
using testing_support::readFile;
using testing_support::TempDir;

namespace {

struct PrefsTest : ::testing::Test {
    TempDir dir;
    std::string path = dir.file("prefs.db");
    void SetUp() override { PlayerPrefs::openInMemory(); }
    void TearDown() override { PlayerPrefs::openInMemory(); }
};

std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    std::string result = "cannot run";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return result;
}

// Runs SQL on the store file through a connection of its own, as another
// tool would; "" when it worked, SQLite's message otherwise.
std::string sqlOnFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    std::string why = rc == SQLITE_OK ? "" : (msg ? msg : sqlite3_errstr(rc));
    sqlite3_free(msg);
    sqlite3_close(db);
    return why;
}

// What the store says, key by key, in one comparable text.
std::string listing() {
    std::string out;
    for (const auto& e : PlayerPrefs::all())
        out += e.key + "|" + e.type + "|" + std::to_string(e.intValue) + "|" + std::to_string(e.floatValue) + "|" +
               e.stringValue + "\n";
    return out;
}

// Runs `writeOne(i)` for i = 0, 1, ... in a child process that has the store
// at `file` open, reporting each i once its writes returned; kills the child
// with SIGKILL once `atLeast` reports arrived, and returns every complete
// report line it sent (those after the last read too).
std::vector<std::string> killWriterMidStream(const std::string& file, const std::function<std::string(int)>& writeOne,
                                             size_t atLeast = 150) {
    std::vector<std::string> reported;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return reported;
    }
    pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return reported;
    }
    if (child == 0) {
        close(pipeFds[0]);
        if (!PlayerPrefs::open(file)) _exit(3);
        for (int i = 0;; ++i) {
            // Only once the writes returned does the report go out.
            std::string line = writeOne(i) + "\n";
            if (write(pipeFds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
        }
    }
    close(pipeFds[1]);
    FILE* in = fdopen(pipeFds[0], "r");
    char buf[64];
    // Kill it in the middle of the stream, with writes under way.
    while (reported.size() < atLeast && std::fgets(buf, sizeof buf, in)) {
        std::string line(buf);
        line.pop_back();
        reported.push_back(line);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
    // Reports sent after our last read were written too; read them as well.
    while (std::fgets(buf, sizeof buf, in)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            reported.push_back(line);
        }
    }
    std::fclose(in);
    return reported;
}

}  // namespace

TEST_F(PrefsTest, TypedValuesWithDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");

    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetInt("max", INT32_MAX);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("s", "Пари\xc5\xbe; with \"quotes\"\tand tab");
    PlayerPrefs::SetString("empty", "");
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "Пари\xc5\xbe; with \"quotes\"\tand tab");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "dflt"), "");

    // Writing another type replaces the value and its type.
    PlayerPrefs::SetString("max", "text now");
    EXPECT_EQ(PlayerPrefs::GetString("max"), "text now");
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "12");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1), -1);
}

TEST_F(PrefsTest, HasKeyDeleteKeyDeleteAllAndListing) {
    PlayerPrefs::SetInt("b", 1);
    PlayerPrefs::SetFloat("a", 0.5f);
    PlayerPrefs::SetString("c", "x");
    auto all = PlayerPrefs::all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[0].type, "float");
    EXPECT_EQ(all[0].floatValue, 0.5f);
    EXPECT_EQ(all[1].type, "int");
    EXPECT_EQ(all[1].intValue, 1);
    EXPECT_EQ(all[2].type, "string");
    EXPECT_EQ(all[2].stringValue, "x");

    PlayerPrefs::DeleteKey("b");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("b", 9), 9);
    PlayerPrefs::DeleteKey("never there");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::all().empty());
}

TEST_F(PrefsTest, ValuesSurviveReopening) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(PlayerPrefs::path(), path);
    PlayerPrefs::SetInt("game_coins", 250);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("IDIOMA", "ru");
    PlayerPrefs::DeleteKey("volume");
    PlayerPrefs::close();
    EXPECT_EQ(PlayerPrefs::path(), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("game_coins"));

    std::string error;
    ASSERT_TRUE(PlayerPrefs::open(path, &error)) << error;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(PlayerPrefs::GetInt("game_coins"), 250);
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_EQ(PlayerPrefs::GetString("IDIOMA"), "ru");
}

// The store's promise: a write that returned is on disk, whatever happens to
// the process next.
TEST_F(PrefsTest, KilledWriterLosesNoWriteThatReturned) {
    std::vector<std::string> reported = killWriterMidStream(path, [](int i) {
        std::string key = "key" + std::to_string(i);
        PlayerPrefs::SetInt(key, i);
        PlayerPrefs::SetString(key + "_s", std::string(static_cast<size_t>(i % 300), 'v'));
        return key;
    });
    ASSERT_GE(reported.size(), 150u);

    EXPECT_EQ(integrityCheck(path), "ok");
    std::string error;
    ASSERT_TRUE(PlayerPrefs::open(path, &error)) << error;
    EXPECT_TRUE(error.empty()) << error;
    for (size_t i = 0; i < reported.size(); ++i) {
        ASSERT_EQ(reported[i], "key" + std::to_string(i));
        EXPECT_EQ(PlayerPrefs::GetInt(reported[i], -1), static_cast<int>(i)) << reported[i];
        EXPECT_EQ(PlayerPrefs::GetString(reported[i] + "_s", "lost").size(), i % 300) << reported[i];
    }
}

// A batch commits as one: after a kill, each pair is there whole or not at
// all, and every pair reported done is there, flushed or deferred.
TEST_F(PrefsTest, KilledWriterLeavesBatchesWholeAndKeepsEveryReturnedOne) {
    for (auto durability : {PlayerPrefs::Durability::Flushed, PlayerPrefs::Durability::Deferred}) {
        SCOPED_TRACE(durability == PlayerPrefs::Durability::Flushed ? "flushed" : "deferred");
        TempDir folder;
        const std::string file = folder.file("prefs.db");
        std::vector<std::string> reported = killWriterMidStream(file, [durability](int i) {
            {
                PlayerPrefs::Batch batch(durability);
                PlayerPrefs::SetInt("a" + std::to_string(i), i);
                PlayerPrefs::SetString("b" + std::to_string(i), std::string(static_cast<size_t>(i % 200), 'b'));
            }
            return std::to_string(i);
        });
        int done = reported.empty() ? -1 : std::atoi(reported.back().c_str());

        EXPECT_EQ(integrityCheck(file), "ok");
        ASSERT_TRUE(PlayerPrefs::open(file));
        for (int i = 0; i <= done + 1; ++i) {
            bool a = PlayerPrefs::HasKey("a" + std::to_string(i));
            bool b = PlayerPrefs::HasKey("b" + std::to_string(i));
            EXPECT_EQ(a, b) << "half of batch " << i;
            if (i <= done) {
                EXPECT_TRUE(a && b) << "batch " << i << " returned but is lost";
            }
        }
        PlayerPrefs::openInMemory();
    }
}

TEST_F(PrefsTest, NestedBatchesCommitOnceWhenTheOutermostEnds) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    {
        PlayerPrefs::Batch outer;
        PlayerPrefs::SetInt("x", 1);
        {
            PlayerPrefs::Batch inner(PlayerPrefs::Durability::Deferred);
            PlayerPrefs::SetInt("y", 2);
        }
        // Another connection sees nothing until the outer batch ends.
        sqlite3* other = nullptr;
        sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs", -1, &s, nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), 0);
        sqlite3_finalize(s);
        sqlite3_close(other);
        EXPECT_EQ(PlayerPrefs::GetInt("y"), 2);  // but this connection reads its own writes
    }
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("y"), 2);
}

TEST_F(PrefsTest, BrokenFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string junk = "this is no database, but someone's bytes we must not lose";
    testing_support::writeFile(path, junk);
    testing_support::LogCapture log;
    std::string error;
    ASSERT_TRUE(PlayerPrefs::open(path, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_NE(error.find(path + ".broken"), std::string::npos) << error;
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, path + ".broken"));
    EXPECT_EQ(PlayerPrefs::movedAsidePath(), path + ".broken");
    EXPECT_EQ(readFile(path + ".broken"), junk);

    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_EQ(PlayerPrefs::movedAsidePath(), "");
    PlayerPrefs::close();

    // A second broken file keeps the first one too.
    testing_support::writeFile(path, "broken again");
    ASSERT_TRUE(PlayerPrefs::open(path, &error));
    EXPECT_EQ(PlayerPrefs::movedAsidePath(), path + ".broken2");
    EXPECT_EQ(readFile(path + ".broken"), junk);
    EXPECT_EQ(readFile(path + ".broken2"), "broken again");
}

TEST_F(PrefsTest, ForeignDatabaseIsNotWrittenInto) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('theirs');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    std::string error;
    ASSERT_TRUE(PlayerPrefs::open(path, &error));
    EXPECT_FALSE(error.empty());
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_EQ(integrityCheck(path + ".broken"), "ok");
}

TEST_F(PrefsTest, UnopenablePathIsAnErrorAndTheStoreStillWorks) {
    testing_support::LogCapture log;
    std::string error;
    EXPECT_FALSE(PlayerPrefs::open(dir.file("no/such/folder/prefs.db"), &error));
    EXPECT_NE(error.find("no/such/folder/prefs.db"), std::string::npos) << error;
    EXPECT_EQ(PlayerPrefs::path(), "");
    PlayerPrefs::SetInt("still", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("still"), 2);
}

// Reads come from memory; they must say exactly what the file says, before and
// after it is opened again, whatever was written, replaced or deleted.
TEST_F(PrefsTest, ReadsAgreeWithTheFileAcrossReopening) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    // SQLite keeps no NaN (it stores NULL): the value reads back as 0 at once,
    // not only once the store has been reopened.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetString("nul", std::string("a\0b", 3));
    PlayerPrefs::SetString("bytes", "\xff\xfe not UTF-8");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("retyped", 5);
    PlayerPrefs::SetString("retyped", "five");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    {
        PlayerPrefs::Batch batch(PlayerPrefs::Durability::Deferred);
        PlayerPrefs::SetString("QUESTION_ACTUAL2", "1;Q;A;B;C;D;0");
        PlayerPrefs::SetString("QUESTION_ACTUAL", "2;R;A;B;C;D;3");
    }
    EXPECT_EQ(PlayerPrefs::GetFloat("nan", -1), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    const std::string before = listing();

    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetString("QUESTION_ACTUAL"), "2;R;A;B;C;D;3");

    PlayerPrefs::DeleteAll();
    EXPECT_EQ(listing(), "");
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(listing(), "");
}

// A store written by another tool, with values stored in another form than
// ours: the store reads each one as SQLite converts it for the key's type.
TEST_F(PrefsTest, AFileWrittenElsewhereReadsAsSQLiteConvertsIt) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    PlayerPrefs::close();
    ASSERT_EQ(sqlOnFile(path,
                        "INSERT INTO prefs VALUES ('real as int', 'int', 3.7), ('text as int', 'int', '42'),"
                        " ('int as float', 'float', 2), ('int as string', 'string', 12),"
                        " ('null string', 'string', NULL), ('null int', 'int', NULL)"),
              "");
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("real as int"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("text as int"), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("int as float"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int as string"), "12");
    EXPECT_EQ(PlayerPrefs::GetString("null string", "dflt"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("null int", 7), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("null int"));

    // The file still refuses a type the store does not know, for anyone.
    EXPECT_NE(sqlOnFile(path, "INSERT INTO prefs VALUES ('odd', 'bool', 1)"), "");
}

// Values the game cannot have written: each reads as the caller's default,
// one warning names them all, the store as it was is kept whole in a
// ".broken" copy, and the next start is quiet. Sound values beside them stay.
TEST_F(PrefsTest, DamagedNumbersReadAsDefaultsAndAreKeptInACopy) {
    struct Case {
        const char* key;
        const char* sql;  // the stored type and value
        const char* why;  // part of the warning
    };
    const Case cases[] = {
        {"game_coins", "'int', 3000000000", "the int 3000000000 does not fit in 32 bits"},
        {"two_to_forty", "'int', 1099511627776", "the int 1099511627776 does not fit"},
        {"below_int", "'int', -2147483649", "does not fit in 32 bits"},
        {"huge_real", "'int', 1e12", "does not fit in 32 bits"},
        {"text_int", "'int', 'lots'", "holds the text \"lots\", not a number"},
        {"long_text_int", "'int', '99999999999999999999999'", "does not fit in 32 bits"},
        {"blob_int", "'int', x'00ff'", "not a number"},
        {"huge_float", "'float', 1e300", "outside the range of a float"},
        {"text_float", "'float', 'fast'", "not a number"},
    };
    ASSERT_TRUE(PlayerPrefs::open(path));
    PlayerPrefs::SetInt("sound", 250);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::close();
    std::string insert = "INSERT INTO prefs VALUES ('edge', 'int', 2147483647)";
    for (const Case& c : cases) insert += std::string(", ('") + c.key + "', " + c.sql + ")";
    ASSERT_EQ(sqlOnFile(path, insert), "");

    testing_support::LogCapture log;
    std::string message;
    ASSERT_TRUE(PlayerPrefs::open(path, &message));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_NE(message.find(std::string(c.key) + " ("), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 17), 17);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 1.5f), 1.5f);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("edge"), INT32_MAX);
    EXPECT_NE(message.find("kept in " + path + ".broken"), std::string::npos) << message;
    size_t warnings = 0;
    for (const auto& [channel, line] : log.lines())
        if (channel == engine::LogChannel::Warning && line.find("game_coins") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);

    // The copy holds every value as the file held it.
    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open_v2((path + ".broken").c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT value FROM prefs WHERE key = 'game_coins'", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(q, 0), 3000000000LL);
    sqlite3_finalize(q);
    sqlite3_close(copy);

    // A new balance is saved as usual; the next start has nothing to say.
    PlayerPrefs::SetInt("game_coins", 10);
    PlayerPrefs::close();
    log.clear();
    message.clear();
    ASSERT_TRUE(PlayerPrefs::open(path, &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(PlayerPrefs::GetInt("game_coins"), 10);
    EXPECT_FALSE(testing_support::fileExists(path + ".broken2"));
    EXPECT_FALSE(log.contains(engine::LogChannel::Warning, "cannot have written"));
}

// A write SQLite refuses never reaches memory, and a failure that takes a
// whole batch back takes its earlier writes out of memory too. Triggers put
// in by hand make the writes fail.
TEST_F(PrefsTest, RefusedWritesLeaveReadsAsTheFileIs) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetInt("locked", 1);
    PlayerPrefs::SetInt("batched", 1);
    ASSERT_EQ(sqlOnFile(path,
                        "CREATE TRIGGER no_update BEFORE UPDATE ON prefs WHEN OLD.key = 'locked'"
                        " BEGIN SELECT RAISE(ABORT, 'locked'); END;"
                        "CREATE TRIGGER no_delete BEFORE DELETE ON prefs WHEN OLD.key = 'locked'"
                        " BEGIN SELECT RAISE(ABORT, 'locked'); END;"
                        "CREATE TRIGGER undo_all BEFORE INSERT ON prefs WHEN NEW.key = 'poison'"
                        " BEGIN SELECT RAISE(ROLLBACK, 'poison'); END;"),
              "");
    testing_support::LogCapture log;

    PlayerPrefs::SetInt("locked", 2);
    PlayerPrefs::DeleteKey("locked");
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("locked"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1) << "the refused DeleteAll took nothing away";
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "preference locked was not saved"));

    {
        // One refused statement leaves the rest of the batch to commit.
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("batched", 2);
        PlayerPrefs::SetInt("locked", 3);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("batched"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("locked"), 1);
    {
        // A failure that rolls the transaction back loses the whole batch so
        // far; what follows in it is saved write by write.
        PlayerPrefs::Batch batch(PlayerPrefs::Durability::Deferred);
        PlayerPrefs::SetInt("batched", 3);
        PlayerPrefs::SetInt("poison", 1);
        PlayerPrefs::SetInt("after", 1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("batched"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("poison"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "batch was rolled back"));
    const std::string before = listing();

    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(listing(), before);
}

namespace {
// A disk that fills up on demand: the system's own file access, except that
// while `full` is set every write SQLite makes fails as a full disk does.
// Installed as the default for the stores opened while it lives.
class FullDisk {
public:
    FullDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "trivia-test-full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FullDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    bool full = false;
    int refused = 0;

private:
    struct File {
        sqlite3_file base;  // our methods
        FullDisk* disk;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* disk = static_cast<FullDisk*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->disk = disk;
        file->base.pMethods = nullptr;
        int rc = disk->base_->xOpen(disk->base_, name, file->real(), flags, outFlags);
        if (rc != SQLITE_OK || !file->real()->pMethods) return rc;
        disk->methods_ = *file->real()->pMethods;
        disk->methods_.xClose = [](sqlite3_file* f) {
            sqlite3_file* r = reinterpret_cast<File*>(f)->real();
            return r->pMethods->xClose(r);
        };
        disk->methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            sqlite3_file* r = reinterpret_cast<File*>(f)->real();
            return r->pMethods->xRead(r, p, n, at);
        };
        disk->methods_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            File* file = reinterpret_cast<File*>(f);
            if (file->disk->full) {
                ++file->disk->refused;
                return SQLITE_FULL;
            }
            return file->real()->pMethods->xWrite(file->real(), p, n, at);
        };
        forward(disk->methods_);
        file->base.pMethods = &disk->methods_;
        return rc;
    }
    // Every other method goes straight to the real file.
    static void forward(sqlite3_io_methods& m) {
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { auto* r = real(f); return r->pMethods->xTruncate(r, n); };
        m.xSync = [](sqlite3_file* f, int flags) { auto* r = real(f); return r->pMethods->xSync(r, flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { auto* r = real(f); return r->pMethods->xFileSize(r, n); };
        m.xLock = [](sqlite3_file* f, int l) { auto* r = real(f); return r->pMethods->xLock(r, l); };
        m.xUnlock = [](sqlite3_file* f, int l) { auto* r = real(f); return r->pMethods->xUnlock(r, l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* o) {
            auto* r = real(f);
            return r->pMethods->xCheckReservedLock(r, o);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) {
            auto* r = real(f);
            return r->pMethods->xFileControl(r, op, a);
        };
        m.xSectorSize = [](sqlite3_file* f) { auto* r = real(f); return r->pMethods->xSectorSize(r); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            auto* r = real(f);
            return r->pMethods->xDeviceCharacteristics(r);
        };
        m.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
            auto* r = real(f);
            return r->pMethods->xShmMap(r, pg, sz, ext, p);
        };
        m.xShmLock = [](sqlite3_file* f, int off, int n, int flags) {
            auto* r = real(f);
            return r->pMethods->xShmLock(r, off, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { auto* r = real(f); r->pMethods->xShmBarrier(r); };
        m.xShmUnmap = [](sqlite3_file* f, int d) { auto* r = real(f); return r->pMethods->xShmUnmap(r, d); };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
            auto* r = real(f);
            return r->pMethods->xFetch(r, at, n, p);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            auto* r = real(f);
            return r->pMethods->xUnfetch(r, at, p);
        };
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};
}  // namespace

// The disk fills up: a commit that cannot be written leaves every read as
// the file is, a single write and a whole batch alike, and what the game
// writes once there is room again is kept.
TEST_F(PrefsTest, AFailedCommitOnAFullDiskLeavesReadsAsTheFileIs) {
    FullDisk disk;
    // The store lets go of its files before the disk goes away.
    struct CloseFirst {
        ~CloseFirst() { PlayerPrefs::openInMemory(); }
    } closeFirst;
    ASSERT_TRUE(PlayerPrefs::open(path));
    PlayerPrefs::SetInt("game_coins", 250);
    PlayerPrefs::SetString("IDIOMA", "en");
    testing_support::LogCapture log;

    disk.full = true;
    PlayerPrefs::SetInt("game_coins", 230);
    PlayerPrefs::DeleteKey("IDIOMA");
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("game_coins", 210);
        PlayerPrefs::SetInt("NIVELL_GAMEen", 4);
    }
    {
        PlayerPrefs::Batch batch(PlayerPrefs::Durability::Deferred);
        PlayerPrefs::SetString("QUESTION_ACTUAL", "1;Q;A;B;C;D;0");
    }
    disk.full = false;
    EXPECT_GT(disk.refused, 0) << "the full disk was never reached";
    EXPECT_EQ(PlayerPrefs::GetInt("game_coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("IDIOMA"), "en");
    EXPECT_FALSE(PlayerPrefs::HasKey("NIVELL_GAMEen"));
    EXPECT_FALSE(PlayerPrefs::HasKey("QUESTION_ACTUAL"));
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "was not saved"));
    const std::string before = listing();

    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(listing(), before);
    PlayerPrefs::SetInt("game_coins", 260);
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("game_coins"), 260);
    EXPECT_EQ(integrityCheck(path), "ok");
}

// Another program holds the save with an exclusive lock: the store does not
// open, but it is not taken for a broken one either. Nothing is moved aside,
// and the values are all there once the lock is gone.
TEST_F(PrefsTest, ASaveLockedByAnotherProgramIsNotMovedAside) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    PlayerPrefs::SetInt("game_coins", 250);
    PlayerPrefs::close();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                  " UPDATE prefs SET value = value WHERE key = 'game_coins';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    testing_support::LogCapture log;
    std::string error;
    EXPECT_FALSE(PlayerPrefs::open(path, &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    EXPECT_EQ(PlayerPrefs::movedAsidePath(), "");
    EXPECT_FALSE(testing_support::fileExists(path + ".broken"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(PlayerPrefs::open(path, &error)) << error;
    EXPECT_EQ(PlayerPrefs::GetInt("game_coins"), 250);
}

namespace {
// The write-ahead log of a store: how many frames it has room for (it grows,
// and starts again from its first frame after a checkpoint) and how many
// times it has started again (its header counts that).
struct LogShape {
    uint64_t frames = 0;
    uint32_t restarts = 0;
};

LogShape logShape(const std::string& storePath) {
    const std::string wal = readFile(storePath + "-wal");
    LogShape shape;
    if (wal.size() < 32) return shape;
    auto bigEndian = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(wal[at + i]);
        return v;
    };
    const uint32_t pageSize = bigEndian(8);
    shape.frames = (wal.size() - 32) / (24 + pageSize);
    shape.restarts = bigEndian(12);
    return shape;
}
}  // namespace

// A deferred commit does not wait for the disk, not even for a checkpoint:
// past SQLite's usual 1000 pages it leaves the checkpoint to the next flushed
// commit, and only a log twice that long is checkpointed by a deferred one.
TEST_F(PrefsTest, DeferredCommitsLeaveTheCheckpointToAFlushedOne) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    auto drawLines = [](int from, int count) {
        for (int i = from; i < from + count; ++i) {
            PlayerPrefs::Batch batch(PlayerPrefs::Durability::Deferred);
            PlayerPrefs::SetString("QUESTION_ACTUAL", "line " + std::to_string(i));
        }
    };
    drawLines(0, 1500);
    const LogShape grown = logShape(path);
    EXPECT_GE(grown.frames, 1500u) << "a deferred commit checkpointed the log";

    // The next flushed commit checkpoints, so the commit after it writes the
    // log from its start again.
    PlayerPrefs::SetInt("game_coins", 260);
    const LogShape flushed = logShape(path);
    EXPECT_EQ(flushed.restarts, grown.restarts);
    drawLines(1500, 1);
    EXPECT_EQ(logShape(path).restarts, grown.restarts + 1);
    EXPECT_EQ(logShape(path).frames, flushed.frames) << "the log grew instead of starting again";

    // With deferred commits alone the log stops at twice the usual length.
    drawLines(1501, 2500);
    EXPECT_LE(logShape(path).frames, 2001u);
    EXPECT_GE(logShape(path).restarts, grown.restarts + 2);

    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(PlayerPrefs::GetString("QUESTION_ACTUAL"), "line 4000");
    EXPECT_EQ(PlayerPrefs::GetInt("game_coins"), 260);
}

TEST_F(PrefsTest, TablesBesideThePreferencesCommitWithTheirBatch) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    ASSERT_TRUE(PlayerPrefs::execute("CREATE TABLE IF NOT EXISTS beside (name TEXT PRIMARY KEY, n INTEGER)"));
    {
        PlayerPrefs::Batch together;
        PlayerPrefs::SetInt("coins", 5);
        EXPECT_TRUE(PlayerPrefs::execute("INSERT INTO beside VALUES (?1, ?2)", [](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 1, "games", -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 2, 3);
        }));
    }
    // A statement's rows come back one by one; its values were bound.
    std::vector<std::pair<std::string, int>> rows;
    EXPECT_TRUE(PlayerPrefs::execute("SELECT name, n FROM beside", {}, [&](sqlite3_stmt* s) {
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int(s, 1));
    }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::pair<std::string, int>{"games", 3}));
    // The same statement again runs prepared, with fresh bindings.
    EXPECT_TRUE(PlayerPrefs::execute("INSERT INTO beside VALUES (?1, ?2)", [](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 1, "runs", -1, SQLITE_STATIC);
    }));
    int nulls = -1;
    PlayerPrefs::execute("SELECT count(*) FROM beside WHERE n IS NULL", {},
                         [&](sqlite3_stmt* s) { nulls = sqlite3_column_int(s, 0); });
    EXPECT_EQ(nulls, 1) << "no value left over from the last binding";

    // After a reopen both are in the file; the generation told owners to reread.
    uint64_t before = PlayerPrefs::generation();
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_NE(PlayerPrefs::generation(), before);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    int count = 0;
    PlayerPrefs::execute("SELECT count(*) FROM beside", {}, [&](sqlite3_stmt* s) { count = sqlite3_column_int(s, 0); });
    EXPECT_EQ(count, 2);
}

TEST_F(PrefsTest, ARefusedStatementIsReportedAndTheStoreGoesOn) {
    ASSERT_TRUE(PlayerPrefs::open(path));
    testing_support::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::execute("SELECT * FROM no_such_table"));
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "no_such_table"));
    ASSERT_TRUE(PlayerPrefs::execute("CREATE TABLE t (k TEXT PRIMARY KEY)"));
    ASSERT_TRUE(PlayerPrefs::execute("INSERT INTO t VALUES ('a')"));
    {
        PlayerPrefs::Batch together;
        PlayerPrefs::SetInt("kept", 1);
        // A constraint refused: the batch's other writes still commit.
        EXPECT_FALSE(PlayerPrefs::execute("INSERT INTO t VALUES ('a')"));
    }
    ASSERT_TRUE(PlayerPrefs::open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
}
