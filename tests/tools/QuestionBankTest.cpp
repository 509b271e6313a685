#include "bank/QuestionBank.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "app/ProcessStatics.h"
#include "platform/Settings.h"
#include "platform/ZipArchive.h"
#include "quiz/StringUtil.h"
#include "support/DataWorld.h"
#include "support/QuestionBankFixture.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

const std::string HEADER = "dificultat\ttema\tpregunta\tsolucio\tresposta1\tresposta2\tresposta3\n";

// One row of each difficulty, so that every band has a question.
std::string fullBank() {
    std::string t = HEADER;
    for (int d = 1; d <= 5; ++d)
        t += std::to_string(d) + "\ttopic\tQuestion " + std::to_string(d) + "?\tRight\tWrong A\tWrong B\tWrong C\n";
    return t;
}

bank::Bank parse(const std::string& text) { return bank::parseText(text, "xx.tsv", "XX"); }

struct CommandResult {
    int status;
    std::string output;
};

// Runs a command line through the shell, with standard error joined to standard output so that a
// message is found whichever stream it went to. The shell splits the string at spaces, so the
// paths put into it must hold none. A status of -1 means the command could not be started or did
// not end by exiting.
CommandResult run(const std::string& command) {
    CommandResult r{-1, ""};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // The output has been read to its end, so the child is not held up by a full pipe while pclose
    // waits. What pclose returns is a wait status, not an exit code, and has to be unpacked.
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(QuestionBank, ReadsAGoodBank) {
    // CRLF line ends and a byte-order mark are fine; spaces around a text go.
    std::string text = "\xEF\xBB\xBF" + fullBank() + "2\t topic \t Padded? \t Yes \tNo\tMaybe\tNever\r\n\n";
    bank::Bank b = parse(text);
    // The streamed message is evaluated only when the assertion fails, so front() is not reached
    // on an empty list.
    ASSERT_TRUE(b.ok()) << b.problems.front().text();
    bank::checkBands(b);
    EXPECT_TRUE(b.ok());
    ASSERT_EQ(b.questions.size(), 6u);
    EXPECT_EQ(b.questions[5].tema, "topic");
    EXPECT_EQ(b.questions[5].pregunta, "Padded?");
    EXPECT_EQ(b.questions[5].solucio, "Yes");
    EXPECT_EQ(b.questions[5].line, 7);
    EXPECT_EQ(bank::languageOf("content/questions/en.tsv"), "EN");
}

// Each case adds one bad row to a good bank and expects one problem for it, while the five good
// rows are still kept: a bad row is dropped and does not end the parsing.
TEST(QuestionBank, RefusesBadRowsWithFileLineAndReason) {
    struct Case {
        const char* what;
        std::string row;
        const char* reason;
    };
    // The fields after the third are solucio, resposta1, resposta2 and resposta3, which settles
    // the name a reason must give. Answers are compared trimmed and without regard to case, so
    // "Paris" equals " paris " and "Париж" equals "ПАРИЖ". In the last row \xe9 opens a three-byte
    // sequence but a tab follows it, which makes the text invalid UTF-8.
    const Case cases[] = {
        {"semicolon", "1\tt\tWhat; now?\tA\tB\tC\tD", "pregunta holds a \";\""},
        {"semicolon in an answer", "1\tt\tQ\tA\tB;b\tC\tD", "resposta1 holds a \";\""},
        {"extra tab", "1\tt\tQ\tA\tB\tC\tD\tE", "found 8"},
        {"missing field", "1\tt\tQ\tA\tB\tC", "found 6"},
        {"difficulty too low", "0\tt\tQ\tA\tB\tC\tD", "from 1 to 5, not \"0\""},
        {"difficulty too high", "6\tt\tQ\tA\tB\tC\tD", "from 1 to 5, not \"6\""},
        {"difficulty not a number", "two\tt\tQ\tA\tB\tC\tD", "not \"two\""},
        {"empty topic", "1\t \tQ\tA\tB\tC\tD", "topic (tema) is empty"},
        {"empty question", "1\tt\t\tA\tB\tC\tD", "question (pregunta) is empty"},
        {"missing answer", "1\tt\tQ\tA\tB\t\tD", "answer resposta2 is missing"},
        {"missing solution", "1\tt\tQ\t \tB\tC\tD", "answer solucio is missing"},
        {"equal answers", "1\tt\tQ\tParis\tLyon\t paris \tNice", "solucio and resposta2 are the same"},
        {"equal Cyrillic answers", "1\tt\tQ\tА\tПариж\tПАРИЖ\tБ", "resposta1 and resposta2 are the same"},
        {"carriage return inside", "1\tt\tQ\rR\tA\tB\tC\tD", "line break"},
        {"not UTF-8", "1\tt\tQ\xe9\tA\tB\tC\tD", "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bank::Bank b = parse(fullBank() + c.row + "\n");
        ASSERT_FALSE(b.ok());
        EXPECT_EQ(b.problems.size(), 1u);
        EXPECT_EQ(b.problems[0].line, 7);
        EXPECT_EQ(b.problems[0].text().rfind("xx.tsv:7: ", 0), 0u) << b.problems[0].text();
        EXPECT_NE(b.problems[0].reason.find(c.reason), std::string::npos) << b.problems[0].reason;
        EXPECT_EQ(b.questions.size(), 5u);
    }
}

TEST(QuestionBank, RefusesABankWithAnEmptyBandOrAWrongHeader) {
    // Only difficulties 1, 2 and 5: the bands 3-3, 3-4 (and with them
    // question numbers 7, 8 and 9) have nothing to draw.
    std::string text = HEADER + "1\tt\tQ1\tA\tB\tC\tD\n2\tt\tQ2\tA\tB\tC\tD\n5\tt\tQ5\tA\tB\tC\tD\n";
    bank::Bank b = parse(text);
    // Missing difficulties are no fault of any one row, so the text parses well and only
    // checkBands objects.
    ASSERT_TRUE(b.ok());
    bank::checkBands(b);
    // Difficulties 1, 2 and 5 fill the other bands, so exactly two problems come, first for 3 to 3
    // and then for 3 to 4.
    ASSERT_EQ(b.problems.size(), 2u);
    EXPECT_NE(b.problems[0].reason.find("difficulty 3, which question numbers 7 draw from"), std::string::npos)
        << b.problems[0].reason;
    EXPECT_NE(b.problems[1].reason.find("difficulty 3 to 4"), std::string::npos) << b.problems[1].reason;

    // substr drops the good header line and keeps the five rows, so the three-column header is the
    // only thing wrong.
    bank::Bank wrongHeader = parse("dificultat\ttema\tpregunta\n" + fullBank().substr(HEADER.size()));
    ASSERT_FALSE(wrongHeader.ok());
    EXPECT_EQ(wrongHeader.problems[0].line, 1);
    EXPECT_FALSE(parse("").ok());
    EXPECT_FALSE(bank::parseText(fullBank(), "e-n.tsv", "E-N").ok());  // file name is no language code
}

TEST(QuestionBank, BuiltArchiveHoldsTheEncipheredDatabase) {
    app::resetProcessStatics();
    TempDir dir;
    bank::Bank b = bank::readFile(testing_support::quizFixture("en.tsv"));
    ASSERT_TRUE(b.ok()) << b.problems.front().text();
    // The archive is named after the bank's language code, giving EN.zip in the folder, with
    // EN.rar as its one entry. That entry is an SQLite database, whatever its extension says.
    ASSERT_TRUE(bank::writeArchive(b, platform::Settings::current().cipher, dir.path()));
    auto names = platform::ZipArchive::entryNames(dir.file("EN.zip"));
    ASSERT_TRUE(names);
    EXPECT_EQ(names.value(), std::vector<std::string>{"EN.rar"});
    ASSERT_TRUE(platform::ZipArchive::extract(dir.file("EN.zip"), dir.file("out")));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.file("out/EN.rar").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT dificultat, tema, pregunta, solucio, resposta1, linia FROM preguntes "
                                 "WHERE linia = 5",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The lambda holds s by reference, so it reads whichever statement s points to at the time and
    // serves again for the query plan below. It must not meet a NULL column, for which
    // sqlite3_column_text returns a null pointer.
    auto col = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i))); };
    EXPECT_EQ(sqlite3_column_int(s, 0), 2);
    EXPECT_EQ(col(1), "arts");
    EXPECT_NE(col(2), "Who wrote \"Les Misérables\"?");  // stored enciphered
    EXPECT_EQ(StringUtil::DecryptUsernamePassword(col(2)), "Who wrote \"Les Misérables\"?");
    EXPECT_EQ(StringUtil::DecryptUsernamePassword(col(3)), "Victor Hugo");
    EXPECT_EQ(col(4), "Émile Zola");  // wrong answers in plain text
    sqlite3_finalize(s);
    // The draw reads one band straight from the table, clustered on dificultat.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "EXPLAIN QUERY PLAN select * from preguntes where dificultat BETWEEN 1 AND 1 AND "
                                 "tema != '' ORDER BY RANDOM() LIMIT 1",
                                 -1, &s, nullptr),
              SQLITE_OK);
    // Column 3 of a query plan row is its description. Finding the primary key with both limits on
    // dificultat shows a search of one range and not a scan of the whole table.
    std::string plan;
    while (sqlite3_step(s) == SQLITE_ROW) plan += col(3) + "\n";
    EXPECT_NE(plan.find("USING PRIMARY KEY (dificultat>? AND dificultat<?)"), std::string::npos) << plan;
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Drives the built tool through refusal, build, report and package in turn; the steps share one
// folder, and package needs the FR.zip that the second build leaves in out.
TEST(QuestionBank, CommandRefusesABadBankAndReports) {
    TempDir dir;
    testing_support::writeFile(dir.file("en.tsv"), fullBank() + "3\tt\tQ\tSame\tsame\tX\tY\n");
    const std::string tool = TRIVIA_BANK_BINARY;
    CommandResult bad = run(tool + " build --settings " + TRIVIA_SETTINGS_FILE + " --output-dir " + dir.file("out") +
                            " " + dir.file("en.tsv"));
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find(dir.file("en.tsv") + ":7: the answers solucio and resposta1 are the same"),
              std::string::npos)
        << bad.output;
    EXPECT_FALSE(testing_support::fileExists(dir.file("out/EN.zip")));

    testing_support::writeFile(dir.file("fr.tsv"), fullBank());
    CommandResult good = run(tool + " build --settings " + TRIVIA_SETTINGS_FILE + " --output-dir " +
                             dir.file("out") + " " + dir.file("fr.tsv"));
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_TRUE(testing_support::fileExists(dir.file("out/FR.zip")));

    CommandResult report = run(tool + " --report " + dir.file("fr.tsv"));
    EXPECT_EQ(report.status, 0) << report.output;
    EXPECT_NE(report.output.find("FR (" + dir.file("fr.tsv") + "): 5 questions"), std::string::npos) << report.output;
    // One question in each difficulty. The topic line below gives the total first and then the
    // count for each difficulty, here 5 and 1 1 1 1 1.
    EXPECT_NE(report.output.find("1: 1  2: 1  3: 1  4: 1  5: 1"), std::string::npos) << report.output;
    EXPECT_NE(report.output.find("topic: 5; 1 1 1 1 1"), std::string::npos) << report.output;

    CommandResult pkg =
        run(tool + " package --output " + dir.file("trivia.apk.zip") + " " + dir.file("out/FR.zip"));
    EXPECT_EQ(pkg.status, 0) << pkg.output;
    auto names = platform::ZipArchive::entryNames(dir.file("trivia.apk.zip"));
    ASSERT_TRUE(names);
    EXPECT_EQ(names.value(), std::vector<std::string>{"assets/FR.zip"});

    CommandResult badSettings = run(tool + " build --settings " + dir.file("none.toml") + " --output-dir " +
                                    dir.file("out") + " " + dir.file("fr.tsv"));
    EXPECT_EQ(badSettings.status, 1);
    EXPECT_NE(badSettings.output.find("none.toml"), std::string::npos) << badSettings.output;
}

// Each row parses as a good question, then checkGiveaways compares the question's words with those
// of the answers. A word found only in the solution is a problem and refuses the question; one
// found only in a wrong answer is a warning and leaves ok() true; one found in two answers is
// neither.
TEST(QuestionBank, AWordOfOneAnswerInTheQuestionIsAGiveaway) {
    struct Case {
        const char* what;
        std::string row;
        const char* refused;  // the reason when the question is refused, or nullptr
        const char* warned;   // the warning when it is only a lure, or nullptr
    };
    // Words need not be equal: after folding, "spiders" and "Spider-hunting" share six letters, as
    // do "Országgyűlés" and "Országház" with "orszag", and they match. "Guernica" and "Guernsey"
    // share only the five of "guern" and do not.
    const Case cases[] = {
        {"the same word", "1\tt\tWhat is the capital of Mexico?\tMexico City\tGuadalajara\tMonterrey\tPuebla",
         "gives its answer away: it says \"Mexico\", a word of the solucio \"Mexico City\"", nullptr},
        {"a stem, with accents and case", "1\tt\t¿Qué roca es de origen VOLCÁNICO?\tBasalto volcánico\tMármol\tCaliza\tPizarra",
         "it says \"VOLCÁNICO\" (\"volcánico\")", nullptr},
        {"a name with a hyphen is one word", "1\tt\tWhich insect hunts spiders?\tSpider-hunting wasp\tMoth\tAnt\tMidge",
         "it says \"spiders\" (\"Spider-hunting\")", nullptr},
        {"Cyrillic, ё as е", "1\tt\tЧто продаёт Ёлочный базар?\tЕлочные игрушки\tКниги\tЦветы\tХлеб",
         "it says \"Ёлочный\" (\"Елочные\")", nullptr},
        {"Hungarian double acute", "1\tt\tMi az Országgyűlés épülete?\tOrszágház\tKarmelita\tSándor-palota\tVigadó",
         "it says \"Országgyűlés\" (\"Országház\")", nullptr},
        {"a word of a wrong answer only", "1\tt\tWhich planet bears the name of the messenger of the gods?\tMercury\tVenus\tMars\tMessenger probe",
         nullptr, "says \"messenger\" (\"Messenger\"), a word of the resposta3"},
        {"short words do not count", "1\tt\tWhat is the Sun?\tA star\tA moon\tA comet\tA gas planet", nullptr, nullptr},
        {"a word of two answers gives nothing away",
         "1\tt\tWhich French river flows through Paris?\tSeine (French)\tLoire (French)\tRhine\tDanube", nullptr,
         nullptr},
        {"different words with a short common start", "1\tt\tWho painted Guernica?\tPicasso\tDalí\tMiró\tGuernsey",
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bank::Bank b = parse(fullBank() + c.row + "\n");
        ASSERT_TRUE(b.ok()) << b.problems.front().text();
        bank::checkGiveaways(b);
        if (c.refused) {
            ASSERT_EQ(b.problems.size(), 1u);
            EXPECT_EQ(b.problems[0].line, 7);
            EXPECT_NE(b.problems[0].reason.find(c.refused), std::string::npos) << b.problems[0].reason;
        } else {
            EXPECT_TRUE(b.ok()) << b.problems.front().text();
        }
        if (c.warned) {
            ASSERT_EQ(b.warnings.size(), 1u);
            EXPECT_EQ(b.warnings[0].line, 7);
            EXPECT_NE(b.warnings[0].reason.find(c.warned), std::string::npos) << b.warnings[0].reason;
        } else {
            EXPECT_TRUE(b.warnings.empty()) << b.warnings.front().reason;
        }
    }
    // ß folds to two letters, so these twelve letters give thirteen; accents, the Hungarian double
    // acute and the stroke of Ł go too.
    EXPECT_EQ(bank::foldWord("ÀÉÎÕÜÇÑßŐŰŁŀ"), "aeioucnssoull");
}

TEST(QuestionBank, ReportNamesTheSubjectsOfThreeOrMoreQuestions) {
    std::string rows = HEADER +
                       "1\tt\tWho wrote Don Quijote?\tMiguel de Cervantes\tLope de Vega\tQuevedo\tGóngora\n"  // 2
                       "2\tt\tIn which city did Cervantes die?\tMadrid\tSevilla\tToledo\tAlcalá\n"              // 3
                       "3\tt\tWhat was the name of the horse of Don Quijote?\tRocinante\tBabieca\tBucéfalo\tMarengo\n"
                       "4\tt\tWhere was Miguel de Cervantes wounded?\tLepanto\tPavía\tRocroi\tSan Quintín\n"  // 5
                       "5\tt\tWhich river flows through Madrid?\tManzanares\tTajo\tEbro\tDuero\n"                // 6
                       "1\tt\tWhich Madrid museum shows Las Meninas?\tPrado\tThyssen\tReina Sofía\tSorolla\n"   // 7
                       "2\tt\tWhat is the capital of Spain?\tMADRID\tBarcelona\tValencia\tBilbao\n"              // 8
                       "3\tt\tWho painted The Burial of the Count of Orgaz?\tEl Greco\tGoya\tVelázquez\tZurbarán\n"
                       "4\tt\tWho painted View of Toledo?\tEl Greco\tGoya\tVelázquez\tZurbarán\n"
                       "5\tt\tWhich painter was called The Greek?\tEl Greco\tGoya\tVelázquez\tZurbarán\n"
                       "1\tt\t¿Quién escribió «El principito»?\tSaint-Exupéry\tHugo\tDumas\tCamus\n"
                       "2\tt\t¿En qué año se publicó «El principito»?\t1943\t1923\t1953\t1963\n"
                       "3\tt\tWho is the rose of \"El principito\"?\tHis love\tHis mother\tA queen\tA fox\n";
    bank::Bank b = parse(rows);
    ASSERT_TRUE(b.ok()) << b.problems.front().text();
    auto subjects = bank::repeatedSubjects(b);
    std::map<std::string, std::vector<int>> got;
    // Looking up a missing name with [] adds an empty list, so a lost subject fails its
    // comparison; names that must be absent are asked for with count, which adds nothing.
    for (const auto& s : subjects) got[s.name] = s.lines;
    // Madrid: in three questions and the solution of a fourth, whatever its case.
    EXPECT_EQ(got["Madrid"], (std::vector<int>{3, 6, 7, 8}));
    // "Miguel de Cervantes" (twice) is "Cervantes" (three times).
    EXPECT_EQ(got["Cervantes"], (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(got.count("Miguel de Cervantes"), 0u);
    // Two questions only; and the word that opens a question is no name.
    EXPECT_EQ(got.count("Don Quijote"), 0u);
    EXPECT_EQ(got.count("Who"), 0u);
    EXPECT_EQ(got.count("Which"), 0u);
    // The article that opens a solution is no subject of its own.
    EXPECT_EQ(got["Greco"], (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(got.count("El"), 0u);
    // A quoted title counts whole, whatever its case.
    EXPECT_EQ(got["El principito"], (std::vector<int>{12, 13, 14}));
    ASSERT_FALSE(subjects.empty());
    EXPECT_EQ(subjects.front().name, "Madrid");  // the most named first

    TempDir dir;
    testing_support::writeFile(dir.file("es.tsv"), rows);
    CommandResult report = run(std::string(TRIVIA_BANK_BINARY) + " report " + dir.file("es.tsv"));
    EXPECT_EQ(report.status, 0) << report.output;
    EXPECT_NE(report.output.find("subjects named in 3 or more questions"), std::string::npos) << report.output;
    EXPECT_NE(report.output.find("    Madrid: 4; 3 6 7 8\n"), std::string::npos) << report.output;
}
