/*
 * Takes the question bank from its packaged archive to a drawn question line, with a data folder
 * of its own for each test. A test places an archive in the assets folder or a ready bank in the
 * data folder, calls GetQuestion with a question number, and checks the result, the stored current
 * line, the files left behind and the log. A stored refresh key decides whether an installed bank
 * is used as it is or replaced from the package, so tests that draw from their own bank set it
 * before drawing. A failed draw carries a kind and a message and must leave the current line
 * untouched.
 */
#include "quiz/DataBaseAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"
#include "platform/ZipArchive.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"
#include "quiz/StringUtil.h"
#include "support/DataWorld.h"
#include "support/Fields.h"
#include "support/LogCapture.h"
#include "support/QuestionBankFixture.h"

using engine::PlayerPrefs;
using testing_support::fileExists;
using testing_support::LogCapture;
using testing_support::splitFields;
namespace fs = std::filesystem;

namespace {

// The installed bank, EN.rar, is an SQLite database in spite of its extension. EN.zip in the data
// folder is only the working copy of the package, which must be gone once the install is over.
struct DataBaseAccessTest : ::testing::Test {
    testing_support::DataWorld data;
    std::string installed() const { return data.dataPath() + "/EN.rar"; }
    std::string archiveCopy() const { return data.dataPath() + "/EN.zip"; }

    // The packaged EN.zip of the fixture bank, in the assets folder.
    void packageFixture() {
        testing_support::buildArchive(testing_support::quizFixture("en.tsv"), "EN", data.assetsPath());
    }
    // A packaged EN.zip of hand-made rows (checks skipped).
    void packageRows(const std::vector<bank::Question>& rows) {
        testing_support::buildRawArchive(rows, "EN.rar", data.assetsPath() + "/EN.zip");
    }
    // The refresh already done, so an installed file is used as it is.
    void markRefreshed() { DataBaseAccess::saveDeleteDBB(true); }
};

}  // namespace

TEST_F(DataBaseAccessTest, FreshInstallCopiesExtractsAndDraws) {
    packageFixture();
    Logs::isDebug = false;  // the install messages are written in every build
    LogCapture log;
    QuestionResult r = DataBaseAccess::GetQuestion(1);
    ASSERT_TRUE(r) << r.message;
    EXPECT_TRUE(fileExists(installed()));
    EXPECT_FALSE(fileExists(archiveCopy()));
    EXPECT_TRUE(log.contains(engine::LogChannel::Info, "Database not in Persistent path"));
    EXPECT_TRUE(log.contains(engine::LogChannel::Info, "Database written"));
    // Installing also records the refresh as done; otherwise the next draw would replace the bank
    // again.
    EXPECT_EQ(PlayerPrefs::GetInt("DELETE_DBB_24"), 1);

    // Question 1 draws from difficulty 1 only: one of the two fixture rows.
    auto f = splitFields(DataBaseAccess::getPreguntaActual());
    ASSERT_EQ(f.size(), 7u) << DataBaseAccess::getPreguntaActual();
    EXPECT_EQ(f[0], "1");
    EXPECT_TRUE(f[1] == "What is the capital of France?" || f[1] == "Which river flows through Budapest?") << f[1];
    // The draw is random, so the expected solution depends on which of the two questions came.
    const std::string solution = f[1] == "What is the capital of France?" ? "Paris" : "Danube";
    // Field 6 is the solution's position among the answers, which start at field 2. With a 3
    // there, the solution must stand in field 5 after the shuffle.
    EXPECT_EQ(f[2 + std::stoi(f[6])], solution);
    EXPECT_EQ(r.line, DataBaseAccess::getPreguntaActual());
}

TEST_F(DataBaseAccessTest, EveryQuestionNumberDrawsFromItsBand) {
    packageFixture();
    // Each entry is a question number with its lowest and highest difficulty. Zero and negative
    // numbers share the band 3 to 4, and everything above 10 draws from the whole range of 1 to 5.
    const std::pair<int, std::pair<int, int>> bands[] = {
        {1, {1, 1}}, {2, {1, 2}}, {3, {1, 2}}, {4, {2, 2}}, {5, {2, 3}},   {6, {2, 3}},   {7, {3, 3}},
        {8, {3, 4}}, {9, {3, 4}}, {0, {3, 4}}, {-3, {3, 4}}, {10, {3, 5}}, {11, {1, 5}}, {100, {1, 5}},
    };
    for (const auto& [number, range] : bands) {
        // Rows are drawn at random, so a single draw could land inside the band by luck; eight
        // draws make a wrong band likely to show.
        for (int round = 0; round < 8; ++round) {
            ASSERT_TRUE(DataBaseAccess::GetQuestion(number)) << number;
            int d = std::stoi(splitFields(DataBaseAccess::getPreguntaActual())[0]);
            EXPECT_GE(d, range.first) << number;
            EXPECT_LE(d, range.second) << number;
        }
    }
}

TEST_F(DataBaseAccessTest, BandConditionsAndTheStatement) {
    // BETWEEN includes both ends, so "1 AND 1" means difficulty 1 alone.
    const std::pair<int, const char*> cases[] = {
        {1, "dificultat BETWEEN 1 AND 1"},  {2, "dificultat BETWEEN 1 AND 2"},  {3, "dificultat BETWEEN 1 AND 2"},
        {4, "dificultat BETWEEN 2 AND 2"},  {5, "dificultat BETWEEN 2 AND 3"},  {6, "dificultat BETWEEN 2 AND 3"},
        {7, "dificultat BETWEEN 3 AND 3"},  {8, "dificultat BETWEEN 3 AND 4"},  {9, "dificultat BETWEEN 3 AND 4"},
        {0, "dificultat BETWEEN 3 AND 4"},  {-1, "dificultat BETWEEN 3 AND 4"}, {10, "dificultat BETWEEN 3 AND 5"},
        {11, "dificultat BETWEEN 1 AND 5"}, {20, "dificultat BETWEEN 1 AND 5"}, {100, "dificultat BETWEEN 1 AND 5"},
    };
    for (const auto& [number, condition] : cases) EXPECT_STREQ(DataBaseAccess::getDificultatWhere(number), condition);
    // The topic condition keeps rows with an empty topic out, and rows with a NULL topic too,
    // since a comparison with NULL is not true in SQL. The random order with LIMIT 1 then picks
    // one row of those left.
    EXPECT_EQ(DataBaseAccess::selectStatement(1),
              "select * from preguntes where dificultat BETWEEN 1 AND 1 AND tema != '' ORDER BY RANDOM() LIMIT 1;");

    packageFixture();
    LogCapture log;
    ASSERT_TRUE(DataBaseAccess::GetQuestion(1));
    // Ties the text checked above to the real draw, which logs the statement it runs.
    EXPECT_TRUE(log.contains(engine::LogChannel::Info, DataBaseAccess::selectStatement(1)));
}

TEST_F(DataBaseAccessTest, TwoDrawsKeepThePreviousLine) {
    packageFixture();
    EXPECT_EQ(DataBaseAccess::getPreguntaActual(), "");
    EXPECT_EQ(DataBaseAccess::getPreguntaActual2(), "");
    // Number 3 draws difficulty 1 or 2 and number 7 only difficulty 3, so the two lines always
    // differ and the leading "3" below shows which one is current.
    ASSERT_TRUE(DataBaseAccess::GetQuestion(3));
    std::string first = DataBaseAccess::getPreguntaActual();
    ASSERT_TRUE(DataBaseAccess::GetQuestion(7));
    EXPECT_EQ(DataBaseAccess::getPreguntaActual2(), first);
    EXPECT_NE(DataBaseAccess::getPreguntaActual(), "");
    EXPECT_EQ(splitFields(DataBaseAccess::getPreguntaActual())[0], "3");
}

TEST_F(DataBaseAccessTest, RefreshKeyDecidesWhetherTheInstalledFileIsReplaced) {
    packageFixture();
    // An installed bank that differs from the package: only its question.
    testing_support::buildRawArchive({testing_support::row(1, "t", "Installed question", "S")}, "EN.rar",
                                     data.scratch().file("installed.zip"));
    // Unpacked straight into the data folder, without the install code, so the refresh key is
    // still unset at this point.
    ASSERT_TRUE(platform::ZipArchive::extract(data.scratch().file("installed.zip"), data.dataPath()));

    // The key at 1: the installed file is used as it is.
    markRefreshed();
    ASSERT_TRUE(DataBaseAccess::GetQuestion(1));
    EXPECT_EQ(splitFields(DataBaseAccess::getPreguntaActual())[1], "Installed question");

    // The key at 0: removed, installed again from the package, key set to 1.
    DataBaseAccess::saveDeleteDBB(false);
    EXPECT_TRUE(DataBaseAccess::isDeleteBDD());
    ASSERT_TRUE(DataBaseAccess::GetQuestion(1));
    // The package does not hold this question, so any other text proves that the bank was
    // replaced.
    EXPECT_NE(splitFields(DataBaseAccess::getPreguntaActual())[1], "Installed question");
    EXPECT_FALSE(DataBaseAccess::isDeleteBDD());
    EXPECT_EQ(PlayerPrefs::GetInt("DELETE_DBB_24"), 1);

    // A new key name refreshes once more; databases of other languages stay.
    testing_support::writeFile(data.dataPath() + "/FR.rar", "another language");
    // Nothing is stored under the new name yet, and GetInt gives 0 for an unknown key, so the
    // refresh counts as not done although the old key is at 1.
    AppParams::deleteDBB = "DELETE_DBB_25";
    // Called alone, this removes the bank of the current language and marks the refresh as done; a
    // new install only comes with the next draw.
    DataBaseAccess::deleteDB();
    EXPECT_FALSE(fileExists(installed()));
    EXPECT_TRUE(fileExists(data.dataPath() + "/FR.rar"));
    EXPECT_EQ(PlayerPrefs::GetInt("DELETE_DBB_25"), 1);
}

TEST_F(DataBaseAccessTest, AndroidReadsThePackagedArchiveFromTheAppPackage) {
    packageFixture();
    const std::string apk = data.scratch().file("trivia.apk.zip");
    platform::ZipWriter pkg(apk);
    pkg.addFile("assets/EN.zip", data.assetsPath() + "/EN.zip");
    ASSERT_TRUE(pkg.commit());
    // With the loose file gone, the app package is the only place the archive can come from.
    fs::remove(data.assetsPath() + "/EN.zip");

    data.app().platform = engine::RuntimePlatform::Android;
    data.app().packagePath = apk;
    // Inside the package the assets are addressed by a jar URL: the package path, then "!/", then
    // the entry's name.
    EXPECT_EQ(DataBaseAccess::getPackagedArchiveUrl(), "jar:file://" + apk + "!/assets/EN.zip");
    QuestionResult r = DataBaseAccess::GetQuestion(2);
    ASSERT_TRUE(r) << r.message;
    EXPECT_TRUE(fileExists(installed()));
    EXPECT_FALSE(fileExists(archiveCopy()));
}

TEST_F(DataBaseAccessTest, TheLanguageNamesTheDatabase) {
    testing_support::buildArchive(testing_support::quizFixture("en.tsv"), "RU", data.assetsPath());
    Idioma::saveIdioma("ru");
    // The language code is stored in lower case and the file names use it in upper case.
    EXPECT_EQ(DataBaseAccess::getDBName(), "RU.rar");
    EXPECT_EQ(DataBaseAccess::getDBNameZip(), "RU.zip");
    EXPECT_EQ(DataBaseAccess::getDBInstallPath(), data.dataPath() + "/RU.rar");
    ASSERT_TRUE(DataBaseAccess::GetQuestion(1));
    EXPECT_TRUE(fileExists(data.dataPath() + "/RU.rar"));
    EXPECT_FALSE(fileExists(installed()));
}

// Every failure: reported to the caller, logged in every build, the current
// question left as it was.
TEST_F(DataBaseAccessTest, InstallFailuresAreReportedAndLeaveNothingBehind) {
    // A known line to compare with: each failed draw below has to leave exactly this text as the
    // current question.
    DataBaseAccess::savePreguntaActual("1;Q;A;B;C;D;0");
    Logs::isDebug = false;

    // Runs one draw that must fail, and checks the kind, the reason in both the message and the
    // error log, the untouched line, and that neither the bank nor the archive copy remains. The
    // log capture lives for one call, so a message from an earlier failure cannot satisfy a later
    // one.
    auto expectFailure = [&](QuestionFailure kind, const std::string& reason) {
        LogCapture log;
        QuestionResult r = DataBaseAccess::GetQuestion(1);
        EXPECT_EQ(r.failure, kind) << r.message;
        EXPECT_NE(r.message.find(reason), std::string::npos) << r.message;
        EXPECT_TRUE(log.contains(engine::LogChannel::Error, reason));
        EXPECT_EQ(DataBaseAccess::getPreguntaActual(), "1;Q;A;B;C;D;0");
        EXPECT_FALSE(fileExists(installed()));
        EXPECT_FALSE(fileExists(archiveCopy()));
    };

    // No packaged archive.
    expectFailure(QuestionFailure::Install, "EN.zip");

    // A damaged archive.
    testing_support::writeFile(data.assetsPath() + "/EN.zip", "PK\x03\x04 but nothing after it");
    // The file starts with the signature of a zip entry but has no valid archive behind it, so it
    // is found and copied and then fails when read.
    expectFailure(QuestionFailure::Install, "damaged");

    // An archive whose entry would land outside the data folder.
    {
        platform::ZipWriter bad(data.assetsPath() + "/EN.zip");
        bad.addBytes("../EN.rar", {'x'});
        ASSERT_TRUE(bad.commit());
    }
    expectFailure(QuestionFailure::Install, "\"..\"");
    // "../EN.rar" taken from the data folder would land in its parent, so that is where a stray
    // file would appear.
    EXPECT_FALSE(fileExists(fs::path(data.dataPath()).parent_path() / "EN.rar"));

    // An archive without the database.
    {
        platform::ZipWriter other(data.assetsPath() + "/EN.zip");
        other.addBytes("FR.rar", {'x'});
        ASSERT_TRUE(other.commit());
    }
    expectFailure(QuestionFailure::Install, "holds no EN.rar");
    // Clears what the other archive may have unpacked; remove() does not mind if the file is
    // absent.
    fs::remove(data.dataPath() + "/FR.rar");

    // A language code that is not a plain code touches no file.
    Idioma::saveIdioma("../en");
    {
        LogCapture log;
        QuestionResult r = DataBaseAccess::GetQuestion(1);
        EXPECT_EQ(r.failure, QuestionFailure::Install);
        // The code becomes part of file names, so "../en" has to be refused before any path is
        // built from it.
        EXPECT_NE(r.message.find("not a plain code"), std::string::npos) << r.message;
    }
}

// Links planted in the data folder under the names the install writes,
// pointing at a file outside it: the file outside is never written, the
// bank is installed as a file of its own and each link is reported.
TEST_F(DataBaseAccessTest, LinksUnderTheInstallNamesAreRemovedNotFollowed) {
    packageFixture();
    // The archive copy, the installed bank and the temporary name used while the bank is written.
    for (const char* name : {"EN.zip", "EN.rar", "EN.rar.part"}) {
        SCOPED_TRACE(name);
        const std::string outside = data.scratch().file(std::string("outside-") + name);
        testing_support::writeFile(outside, "not the game's");
        // Takes away the bank of the round before. Without this the draw would have nothing to
        // install, and create_symlink throws when the name is already in use.
        fs::remove(installed());
        fs::create_symlink(outside, data.dataPath() + "/" + name);
        LogCapture log;
        QuestionResult r = DataBaseAccess::GetQuestion(1);
        ASSERT_TRUE(r) << r.message;
        // Writing through the link would have changed this text.
        EXPECT_EQ(testing_support::readFile(outside), "not the game's");
        EXPECT_FALSE(fs::is_symlink(installed()));
        EXPECT_FALSE(fileExists(archiveCopy()));
        if (std::string(name) != "EN.rar.part") {
            EXPECT_TRUE(log.contains(engine::LogChannel::Warning, data.dataPath() + "/" + name));
        }
        // Removes the entry itself and not what a link points to, so the next round starts without
        // it.
        fs::remove(data.dataPath() + "/" + name);
    }
}

TEST_F(DataBaseAccessTest, NonDatabaseAtTheInstallPathIsRemovedAndInstalledAgain) {
    packageFixture();
    // Without this the refresh would replace the file before it was ever opened, and the failure
    // under test would not occur.
    markRefreshed();
    testing_support::writeFile(installed(), "left here by a broken copy, not SQLite at all");
    QuestionResult r = DataBaseAccess::GetQuestion(1);
    EXPECT_EQ(r.failure, QuestionFailure::Open);
    EXPECT_NE(r.message.find("removed"), std::string::npos) << r.message;
    EXPECT_FALSE(fileExists(installed()));
    EXPECT_EQ(DataBaseAccess::getPreguntaActual(), "");

    // The first draw removed the unusable file and failed; this one finds nothing installed and
    // takes the bank from the package.
    QuestionResult again = DataBaseAccess::GetQuestion(1);
    ASSERT_TRUE(again) << again.message;
    EXPECT_TRUE(fileExists(installed()));
}

TEST_F(DataBaseAccessTest, BadRowsAreReportedNotShown) {
    DataBaseAccess::savePreguntaActual("1;Q;A;B;C;D;0");
    struct Case {
        const char* what;
        const char* damage;  // SQL run on the installed bank
        QuestionFailure kind;
        const char* reason;
    };
    // The two decode cases stop at different stages. The space and the exclamation mark are not
    // Base64 characters, so the first fails at once. The second is valid Base64, but its four
    // characters give only three bytes, which is no whole 8-byte block. The NULL cases copy the
    // table first because CREATE TABLE AS SELECT does not carry NOT NULL constraints over.
    const Case cases[] = {
        {"band without rows", "DELETE FROM preguntes WHERE dificultat = 1", QuestionFailure::NoRow,
         "dificultat BETWEEN 1 AND 1"},
        {"rows without topic are never drawn", "UPDATE preguntes SET tema = '' WHERE dificultat = 1",
         QuestionFailure::NoRow, "question number 1"},
        {"not Base64", "UPDATE preguntes SET pregunta = 'plain text!' WHERE dificultat = 1",
         QuestionFailure::Decode, "Base64"},
        {"bad length", "UPDATE preguntes SET solucio = 'QUJD' WHERE dificultat = 1", QuestionFailure::Decode,
         "8-byte blocks"},
        // Our banks refuse NULL texts; a bank made by another tool may not.
        {"missing answer",
         "CREATE TABLE loose AS SELECT * FROM preguntes; DROP TABLE preguntes; ALTER TABLE loose RENAME TO preguntes;"
         "UPDATE preguntes SET resposta3 = NULL WHERE dificultat = 1",
         QuestionFailure::BadRow, "resposta3"},
        {"missing question",
         "CREATE TABLE loose AS SELECT * FROM preguntes; DROP TABLE preguntes; ALTER TABLE loose RENAME TO preguntes;"
         "UPDATE preguntes SET pregunta = NULL WHERE dificultat = 1",
         QuestionFailure::BadRow, "pregunta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a new bank, because the damage done by the one before stays in the file.
        fs::remove(installed());
        // One row each of difficulty 1 and 2. The damage touches only the first, which question 1
        // draws; the second is left for question 4, whose band is difficulty 2 alone.
        testing_support::buildRawArchive(
            {testing_support::row(1, "t", "Q1", "S1"), testing_support::row(2, "t", "Q2", "S2")}, "EN.rar",
            data.scratch().file("bank.zip"));
        ASSERT_TRUE(platform::ZipArchive::extract(data.scratch().file("bank.zip"), data.dataPath()));
        // Keeps the draw from replacing the damaged bank with a packaged one.
        markRefreshed();
        testing_support::execSql(installed(), c.damage);
        LogCapture log;
        QuestionResult r = DataBaseAccess::GetQuestion(1);
        EXPECT_EQ(r.failure, c.kind) << r.message;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
        EXPECT_TRUE(log.contains(engine::LogChannel::Error, "question draw failed"));
        EXPECT_EQ(DataBaseAccess::getPreguntaActual(), "1;Q;A;B;C;D;0");
        // A sound database with a bad row stays installed.
        EXPECT_TRUE(fileExists(installed()));
        // Other bands still draw.
        EXPECT_TRUE(DataBaseAccess::GetQuestion(4)) << c.what;
        // The successful draw just above stored its own line, so the known one is put back for the
        // next case.
        DataBaseAccess::savePreguntaActual("1;Q;A;B;C;D;0");
    }
}

TEST_F(DataBaseAccessTest, NoPrivateDataFolderIsAFailureNotAWriteToTheRoot) {
    // With an empty folder, the path "/EN.rar" would point to the root of the file system, so the
    // draw has to stop before it builds one.
    data.app().persistentDataPath = "";
    QuestionResult r = DataBaseAccess::GetQuestion(1);
    EXPECT_EQ(r.failure, QuestionFailure::Install);
    EXPECT_NE(r.message.find("private data folder"), std::string::npos);
}

// The bank is opened by its path as given; whatever form the data folder's
// path takes, the draw finds and reads the installed file.
TEST_F(DataBaseAccessTest, TheBankOpensWhateverFormTheDataFolderPathTakes) {
    packageFixture();
    // The key is not tied to a folder, so one call covers the whole loop; each folder starts
    // without a bank and gets its own from the package.
    markRefreshed();
    fs::create_directories(data.dataPath() + "/real");
    fs::create_symlink(data.dataPath() + "/real", data.scratch().file("link"));
    // In a URI, "%20" would turn into a space, "?" would begin a query and "#" a fragment, each
    // leading to a different file. The last folder name holds all three, and a letter outside
    // ASCII as well.
    const std::pair<const char*, std::string> folders[] = {
        {"absolute", data.dataPath() + "/plain"},
        {"relative", fs::relative(data.dataPath() + "/rel", fs::current_path()).string()},
        {"through a symbolic link", data.scratch().file("link")},
        {"characters a URI would read otherwise", data.dataPath() + "/a b%20?x=1#y \xc3\xbc"},
    };
    for (const auto& [what, folder] : folders) {
        SCOPED_TRACE(what);
        fs::create_directories(folder);
        data.app().persistentDataPath = folder;
        QuestionResult r = DataBaseAccess::GetQuestion(1);
        ASSERT_TRUE(r) << r.message;
        EXPECT_TRUE(fileExists(folder + "/EN.rar"));
        EXPECT_EQ(splitFields(r.line)[0], "1");
    }
    // Installing through the linked folder has to put the bank in the real folder behind it.
    EXPECT_TRUE(fileExists(data.dataPath() + "/real/EN.rar"));
}
