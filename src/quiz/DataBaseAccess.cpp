#include "quiz/DataBaseAccess.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "platform/ReadOnlyDatabase.h"
#include "platform/SafeFile.h"
#include "platform/ZipArchive.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"
#include "quiz/SeenQuestions.h"
#include "quiz/StringUtil.h"
#include "quiz/preguntes.h"

namespace fs = std::filesystem;
using engine::PlatformLog;
using engine::PlayerPrefs;

namespace {

// The eight difficulty bands. The statements are made from these texts
// alone, so nothing from outside ever reaches the SQL.
struct BandText {
    int low, high;
    const char* condition;
};
constexpr std::array<BandText, 8> BANDS = {{
    {1, 1, "dificultat BETWEEN 1 AND 1"}, {1, 2, "dificultat BETWEEN 1 AND 2"}, {2, 2, "dificultat BETWEEN 2 AND 2"},
    {2, 3, "dificultat BETWEEN 2 AND 3"}, {3, 3, "dificultat BETWEEN 3 AND 3"}, {3, 4, "dificultat BETWEEN 3 AND 4"},
    {3, 5, "dificultat BETWEEN 3 AND 5"}, {1, 5, "dificultat BETWEEN 1 AND 5"},
}};

size_t bandIndexOf(int id) {
    if (id == 1) return 0;
    if (id == 2 || id == 3) return 1;
    if (id == 4) return 2;
    if (id == 5 || id == 6) return 3;
    if (id == 7) return 4;
    if (id == 10) return 6;
    if (id >= 11) return 7;
    return 5;  // 8, 9 and any number below 1
}

using Failure = platform::Result<SqliteHandle>;

QuestionResult fail(QuestionFailure kind, std::string message) {
    // A draw that fails leaves the game screen without a question: this goes
    // to the platform log in every build.
    PlatformLog::error(std::string("question draw failed (") + questionFailureName(kind) + "): " + message);
    return {kind, std::move(message), {}};
}

// The language code names files: only a plain code (letters) may.
bool isPlainCode(const std::string& code) {
    if (code.empty()) return false;
    for (char c : code)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string dataFolder() { return engine::World::current().app().persistentDataPath; }

// Reads the packaged archive, copies it into the data folder, extracts it
// there and removes the copy.
std::string installFromPackage() {
    PlatformLog::info("Database not in Persistent path");
    const std::string url = DataBaseAccess::getPackagedArchiveUrl();
    engine::WebRequestOptions options;
    options.timeoutSeconds = 120;
    options.maxBytes = DataBaseAccess::MAX_ARCHIVE_BYTES;
    engine::WebRequest read = engine::WebRequest::get(url, options);
    // The one blocking wait of the game: the first draw of a language.
    read.waitBlocking();
    if (!read.ok()) return "the packaged question archive cannot be read: " + read.error();

    const std::string copy = DataBaseAccess::getDBInstallPathZip();
    std::error_code ec;
    fs::create_directories(dataFolder(), ec);
    // Never through a link planted at the copy's name: a fresh file, renamed in.
    if (std::string why = platform::writeFileSafely(copy, read.bytes().data(), read.bytes().size()); !why.empty())
        return "the archive copy " + copy + " cannot be written: " + why;
    PlatformLog::info("Database written");
    platform::ZipResult unpacked = platform::ZipArchive::extract(copy, dataFolder());
    if (fs::exists(copy, ec)) fs::remove(copy, ec);
    if (!unpacked) return unpacked.error;
    if (!fs::exists(DataBaseAccess::getDBInstallPath(), ec))
        return "the archive " + DataBaseAccess::getDBNameZip() + " holds no " + DataBaseAccess::getDBName();
    return "";
}

// The installed file is ours to replace: one SQLite cannot read is removed,
// so the next draw installs it again from the package.
std::string removeUnusable(SqliteHandle& db, const std::string& why) {
    db.reset();
    std::error_code ec;
    const std::string path = DataBaseAccess::getDBInstallPath();
    fs::remove(path, ec);
    return "the installed database " + path + " cannot be read (" + why + ")" +
           (ec ? "; removing it failed: " + ec.message() : "; it was removed and will be installed again");
}

preguntes::Text textAt(sqlite3_stmt* s, int col) {
    if (col < 0 || sqlite3_column_type(s, col) == SQLITE_NULL) return std::nullopt;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col)));
}

// One row of the question table, read by column name.
struct DrawnRow {
    int dificultat = 0;
    preguntes::Text pregunta, solucio, resposta1, resposta2, resposta3, tema;
};

DrawnRow readRow(sqlite3_stmt* s) {
    DrawnRow row;
    for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
        std::string name = sqlite3_column_name(s, i);
        if (name == "dificultat") row.dificultat = sqlite3_column_int(s, i);
        else if (name == "pregunta") row.pregunta = textAt(s, i);
        else if (name == "solucio") row.solucio = textAt(s, i);
        else if (name == "resposta1") row.resposta1 = textAt(s, i);
        else if (name == "resposta2") row.resposta2 = textAt(s, i);
        else if (name == "resposta3") row.resposta3 = textAt(s, i);
        else if (name == "tema") row.tema = textAt(s, i);
    }
    return row;
}

using StatementHandle = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

}  // namespace

const char* questionFailureName(QuestionFailure f) {
    switch (f) {
        case QuestionFailure::None: return "none";
        case QuestionFailure::Install: return "install";
        case QuestionFailure::Open: return "open";
        case QuestionFailure::NoRow: return "no row";
        case QuestionFailure::BadRow: return "bad row";
        case QuestionFailure::Decode: return "decode";
    }
    return "none";
}

const char* DataBaseAccess::getDificultatWhere(int id) { return BANDS[bandIndexOf(id)].condition; }

DataBaseAccess::Band DataBaseAccess::bandOf(int nivell) { return bandAt(static_cast<int>(bandIndexOf(nivell))); }

DataBaseAccess::Band DataBaseAccess::bandAt(int index) {
    const BandText& b = BANDS[static_cast<size_t>(std::clamp(index, 0, BAND_COUNT - 1))];
    return {std::clamp(index, 0, BAND_COUNT - 1), b.low, b.high};
}

const std::string& DataBaseAccess::selectStatement(int id) {
    static const std::array<std::string, 8> statements = [] {
        std::array<std::string, 8> out;
        for (size_t i = 0; i < BANDS.size(); ++i)
            out[i] = "select * from " + TAULA + " where " + BANDS[i].condition + " AND tema != ''" +
                     " ORDER BY RANDOM() LIMIT 1;";
        return out;
    }();
    return statements[bandIndexOf(id)];
}

std::string DataBaseAccess::getName() { return StringUtil::toUpper(Idioma::getIdioma()); }
std::string DataBaseAccess::getDBName() { return getName() + ".rar"; }
std::string DataBaseAccess::getDBNameZip() { return getName() + ".zip"; }
std::string DataBaseAccess::getDBInstallPath() { return dataFolder() + "/" + getDBName(); }
std::string DataBaseAccess::getDBInstallPathZip() { return dataFolder() + "/" + getDBNameZip(); }

std::string DataBaseAccess::getPackagedArchiveUrl() {
    const engine::Application& app = engine::World::current().app();
    if (app.platform == engine::RuntimePlatform::Android)
        return "jar:file://" + app.packagePath + "!/assets/" + getDBNameZip();
    return engine::WebRequest::fileUrl(app.assetsPath + "/" + getDBNameZip());
}

bool DataBaseAccess::isDeleteBDD() { return PlayerPrefs::GetInt(AppParams::deleteDBB, 0) == 0; }
void DataBaseAccess::saveDeleteDBB(bool deleted) { PlayerPrefs::SetInt(AppParams::deleteDBB, deleted ? 1 : 0); }

void DataBaseAccess::deleteDB() {
    if (!isDeleteBDD()) return;
    std::error_code ec;
    const std::string path = getDBInstallPath();
    if (fs::exists(path, ec)) {
        fs::remove(path, ec);
        if (ec) PlatformLog::error("the installed database " + path + " cannot be removed: " + ec.message());
    }
    saveDeleteDBB(true);
}

namespace {
// The connection, or why there is none and at which step it failed.
platform::Result<SqliteHandle> connect(QuestionFailure* kind) {
    *kind = QuestionFailure::Install;
    const std::string code = Idioma::getIdioma();
    if (!isPlainCode(code))
        return Failure::failure("the language code \"" + code + "\" is not a plain code of letters");
    if (dataFolder().empty()) return Failure::failure("the app has no private data folder");
    DataBaseAccess::deleteDB();
    const std::string path = DataBaseAccess::getDBInstallPath();
    // A link where the bank belongs is not the bank: it goes, and the bank
    // is installed afresh.
    platform::removeLinkAt(path);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        std::string why = installFromPackage();
        if (!why.empty()) return Failure::failure(why);
    }
    *kind = QuestionFailure::Open;
    auto db = DataBaseAccess::openReadOnly(path);
    if (db) *kind = QuestionFailure::None;
    return db;
}
}  // namespace

platform::Result<SqliteHandle> DataBaseAccess::openReadOnly(const std::string& path) {
    // The installed file only changes while no connection is open (the
    // install and the refresh happen between statements), so it opens as
    // an immutable file.
    auto db = platform::ReadOnlyDatabase::open(path);
    if (!db) return Failure::failure("the installed database " + path + " cannot be opened: " + db.error());
    return db;
}

platform::Result<SqliteHandle> DataBaseAccess::getConnection() {
    QuestionFailure kind;
    return connect(&kind);
}

namespace {

// The question of a row: its texts checked and decoded.
QuestionResult decodeRow(const DrawnRow& row, std::optional<preguntes>& question) {
    // The game screen reads exactly a question and four answers.
    const std::pair<const char*, const preguntes::Text*> needed[] = {{"pregunta", &row.pregunta},
                                                                      {"solucio", &row.solucio},
                                                                      {"resposta1", &row.resposta1},
                                                                      {"resposta2", &row.resposta2},
                                                                      {"resposta3", &row.resposta3}};
    for (const auto& [name, value] : needed)
        if (!*value)
            return fail(QuestionFailure::BadRow, std::string("the drawn question has no ") + name + " in " +
                                                     DataBaseAccess::getDBInstallPath());
    try {
        question.emplace(row.dificultat, row.pregunta, row.solucio, row.resposta1, row.resposta2, row.resposta3);
    } catch (const platform::CryptoError& e) {
        return fail(QuestionFailure::Decode, std::string(e.what()) + " in " + DataBaseAccess::getDBInstallPath());
    }
    return {};
}

// The row of a question already known to the bank; nothing when it is gone.
std::optional<DrawnRow> rowByKey(sqlite3* db, const SeenQuestions::BankKey& key) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "select * from preguntes where dificultat = ?1 AND id = ?2;", -1, &raw, nullptr) !=
        SQLITE_OK)
        return std::nullopt;
    StatementHandle stmt(raw, sqlite3_finalize);
    sqlite3_bind_int(raw, 1, key.dificultat);
    sqlite3_bind_int64(raw, 2, key.id);
    if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
    return readRow(raw);
}

}  // namespace

QuestionResult DataBaseAccess::GetQuestion(int nivell) {
    QuestionFailure kind;
    auto connection = connect(&kind);
    if (!connection) return fail(kind, connection.error());
    SqliteHandle db = std::move(connection).value();

    const std::string& sql = selectStatement(nivell);
    Logs::info(sql);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db.get());
        return fail(QuestionFailure::Open, removeUnusable(db, why));
    }
    StatementHandle stmt(raw, sqlite3_finalize);
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE)
        return fail(QuestionFailure::NoRow, std::string("no question to draw for question number ") +
                                                std::to_string(nivell) + " (" + getDificultatWhere(nivell) +
                                                ") in " + getDBInstallPath());
    if (rc != SQLITE_ROW) {
        std::string why = sqlite3_errmsg(db.get());
        stmt.reset();
        return fail(QuestionFailure::Open, removeUnusable(db, why));
    }
    DrawnRow row = readRow(stmt.get());
    stmt.reset();

    std::optional<preguntes> question;
    if (QuestionResult failed = decodeRow(row, question); !failed) return failed;
    // Fresh questions first: one the player was already shown gives way to
    // one of the same band not shown yet.
    if (auto fresh = SeenQuestions::freshInstead(db.get(), getDBInstallPath(), nivell, *question->pregunta)) {
        std::optional<preguntes> other;
        if (auto freshRow = rowByKey(db.get(), *fresh); freshRow && decodeRow(*freshRow, other)) {
            row = std::move(*freshRow);
            question = std::move(other);
        }
    }
    db.reset();

    question->shufleQuestion();
    {
        // The line, its topic and the memory of questions shown change together.
        PlayerPrefs::Batch together(PlayerPrefs::Durability::Deferred);
        savePreguntaActual(*question->shufledQuestion);
        PlayerPrefs::SetString(QUESTION_TEMA, row.tema.value_or(""));
        SeenQuestions::markShown(question->dificultat, *question->pregunta);
    }
    return {QuestionFailure::None, "", *question->shufledQuestion};
}

std::string DataBaseAccess::getTemaActual() { return PlayerPrefs::GetString(QUESTION_TEMA, ""); }

std::string DataBaseAccess::getPreguntaActual() { return PlayerPrefs::GetString(QUESTION, ""); }
std::string DataBaseAccess::getPreguntaActual2() { return PlayerPrefs::GetString(QUESTION2, ""); }

void DataBaseAccess::savePreguntaActual(const std::string& pregunta) {
    // The two keys change together: a kill between them cannot leave the
    // previous question in both. Every load of the game screen draws a new
    // question, so the line need not wait for the disk (it still survives a
    // killed process); coins and progress are flushed as always.
    PlayerPrefs::Batch together(PlayerPrefs::Durability::Deferred);
    savePreguntaActual2(getPreguntaActual());
    PlayerPrefs::SetString(QUESTION, pregunta);
}

void DataBaseAccess::savePreguntaActual2(const std::string& pregunta) { PlayerPrefs::SetString(QUESTION2, pregunta); }
