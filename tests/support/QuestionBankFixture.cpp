/*
 * Builds enciphered question banks for tests by two routes: TSV text that is parsed, checked and
 * packed, or rows written straight into a database and zipped. Both take the cipher from the
 * settings current at the call, so a test changes settings before it builds. Failures are fatal
 * gtest assertions, which leave only the helper itself: the calling test runs on.
 */
#include "support/QuestionBankFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "platform/Settings.h"
#include "platform/ZipArchive.h"
#include "support/TempDir.h"

namespace testing_support {

std::string quizFixture(const std::string& name) { return std::string(TRIVIA_TEST_FIXTURES) + "/quiz/" + name; }

void buildArchive(const std::string& tsvPath, const std::string& language, const std::string& dir) {
    std::ifstream in(tsvPath, std::ios::binary);
    ASSERT_TRUE(in) << tsvPath;
    std::stringstream text;
    text << in.rdbuf();
    bank::Bank b = bank::parseText(text.str(), tsvPath, language);
    bank::checkBands(b);
    ASSERT_TRUE(b.ok()) << b.problems.front().text();
    platform::ZipResult r = bank::writeArchive(b, platform::Settings::current().cipher, dir);
    ASSERT_TRUE(r) << r.error;
}

void buildRawArchive(const std::vector<bank::Question>& rows, const std::string& entryName,
                     const std::string& zipPath) {
    // Declared before zip and so destroyed after it: addFile gets only a path, and the database
    // stays in place through commit.
    TempDir scratch;
    const std::string db = scratch.file(entryName);
    std::string why = bank::writeDatabase(rows, platform::Settings::current().cipher, db);
    ASSERT_TRUE(why.empty()) << why;
    platform::ZipWriter zip(zipPath);
    zip.addFile(entryName, db);
    platform::ZipResult r = zip.commit();
    ASSERT_TRUE(r) << r.error;
}

bank::Question row(int dificultat, const std::string& tema, const std::string& pregunta, const std::string& solucio,
                   const std::string& r1, const std::string& r2, const std::string& r3) {
    bank::Question q;
    q.dificultat = dificultat;
    q.tema = tema;
    q.pregunta = pregunta;
    q.solucio = solucio;
    q.resposta1 = r1;
    q.resposta2 = r2;
    q.resposta3 = r3;
    return q;
}

void execSql(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    // Copied before sqlite3_free releases the message. The assertion comes last because a failing
    // one returns at once and would skip the close.
    std::string why = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

}  // namespace testing_support
