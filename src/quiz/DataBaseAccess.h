#pragma once
// The question store. It installs the question database of the current
// language from the app package into the private data folder, refreshes it
// once for each new name of its refresh key, and draws one random question of
// the difficulty band of the current question number. The drawn question is
// shuffled and saved under "QUESTION_ACTUAL", where the game screen reads it.

#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/Crypto.h"
#include "platform/ReadOnlyDatabase.h"

// Why a draw gave no question.
enum class QuestionFailure {
    None,
    Install,  // the packaged archive could not be read, written or extracted
    Open,     // the installed database cannot be opened or queried
    NoRow,    // the difficulty band holds no drawable question
    BadRow,   // the drawn row lacks a text every question needs
    Decode,   // a question text does not decode
};
const char* questionFailureName(QuestionFailure f);

struct QuestionResult {
    QuestionFailure failure = QuestionFailure::None;
    std::string message;  // what went wrong, for the log
    std::string line;     // the saved question line when it worked
    bool ok() const { return failure == QuestionFailure::None; }
    explicit operator bool() const { return ok(); }
};

using SqliteHandle = platform::SqliteHandle;

class DataBaseAccess {
public:
    static inline const std::string TAULA = "preguntes";
    static inline const std::string QUESTION = "QUESTION_ACTUAL";
    static inline const std::string QUESTION2 = "QUESTION_ACTUAL2";

    // Draws a question for question number `nivell` and saves its line as the
    // current question. On failure nothing is saved, the failure is logged
    // and returned; an installed file that is not a database is removed so
    // that the next draw installs it again.
    static QuestionResult GetQuestion(int nivell);

    static std::string getPreguntaActual();
    static std::string getPreguntaActual2();
    // The current question moves to "QUESTION_ACTUAL2", `pregunta` becomes current.
    static void savePreguntaActual(const std::string& pregunta);
    static void savePreguntaActual2(const std::string& pregunta);

    // The refresh rule, then the install if no file is there, then a
    // read-only handle on the installed database.
    static platform::Result<SqliteHandle> getConnection();
    // A read-only handle on a question database, set up as the draw reads it.
    static platform::Result<SqliteHandle> openReadOnly(const std::string& path);

    // Removes the installed database of the current language once per
    // refresh-key name.
    static void deleteDB();
    static bool isDeleteBDD();  // the refresh key holds 0 or is absent
    static void saveDeleteDBB(bool deleted);

    // The difficulty band of a question number: which of the eight (0 to 7)
    // and the difficulties it draws from.
    struct Band {
        int index, low, high;
    };
    static constexpr int BAND_COUNT = 8;
    static Band bandOf(int nivell);
    static Band bandAt(int index);
    // Where the topic of the question on screen is kept beside its line
    // (the line itself has no field for it).
    static inline const std::string QUESTION_TEMA = "QUESTION_ACTUAL_TEMA";
    static std::string getTemaActual();

    // The condition of the difficulty band of a question number; always one
    // of eight fixed texts.
    static const char* getDificultatWhere(int id);
    // The fixed statement of a band (one of eight).
    static const std::string& selectStatement(int id);

    // Names and paths (public for tests and tools).
    static std::string getName();         // the language code in upper case, "EN"
    static std::string getDBName();       // "EN.rar"
    static std::string getDBNameZip();    // "EN.zip"
    static std::string getDBInstallPath();     // "<data>/EN.rar"
    static std::string getDBInstallPathZip();  // "<data>/EN.zip"
    // Where the packaged archive is read from, by platform: "jar:file://<package>!/assets/EN.zip"
    // on Android, "file://<assets>/EN.zip" elsewhere.
    static std::string getPackagedArchiveUrl();

    // The largest packaged archive the install reads.
    static constexpr size_t MAX_ARCHIVE_BYTES = 256u * 1024u * 1024u;
};
