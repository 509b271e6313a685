// The question draw (open, select, decode two texts, shuffle, save) against
// the bare SELECT it runs, on banks of 1,000, 10,000 and 100,000 questions,
// and the parts of a draw one by one. See README.md for the numbers.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "bank/QuestionBank.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "platform/Settings.h"
#include "quiz/DataBaseAccess.h"
#include "quiz/Logs.h"
#include "quiz/SeenQuestions.h"
#include "quiz/StringUtil.h"
#include "quiz/preguntes.h"

namespace fs = std::filesystem;

namespace {

// One generated bank per size, kept for the whole run in a temporary folder
// with the preference store beside it, as on a phone.
class BankFolder {
public:
    explicit BankFolder(int rows) {
        std::string pattern = (fs::temp_directory_path() / "trivia-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        std::mt19937 rng(static_cast<unsigned>(rows));
        std::uniform_int_distribution<int> difficulty(1, 5);
        const char* topics[] = {"geography", "history", "science", "arts", "sport", "nature"};
        std::vector<bank::Question> questions;
        questions.reserve(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            bank::Question q;
            q.dificultat = difficulty(rng);
            q.tema = topics[i % 6];
            q.pregunta = "Which of these answers belongs to question number " + std::to_string(i) + "?";
            q.solucio = "Right answer " + std::to_string(i);
            q.resposta1 = "Wrong answer A" + std::to_string(i);
            q.resposta2 = "Wrong answer B" + std::to_string(i);
            q.resposta3 = "Wrong answer C" + std::to_string(i);
            q.line = i + 2;
            questions.push_back(std::move(q));
        }
        questions_ = questions;
        std::string why = bank::writeDatabase(questions, platform::Settings::current().cipher, path_ + "/EN.rar");
        if (!why.empty()) {
            std::fprintf(stderr, "%s\n", why.c_str());
            std::abort();
        }
    }
    ~BankFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    const std::vector<bank::Question>& questions() const { return questions_; }

private:
    std::string path_;
    std::vector<bank::Question> questions_;
};

BankFolder& bankOf(int rows) {
    static std::map<int, std::unique_ptr<BankFolder>> banks;
    auto& b = banks[rows];
    if (!b) b = std::make_unique<BankFolder>(rows);
    return *b;
}

// A world whose data folder holds the bank, already installed and refreshed.
struct GameData {
    engine::World world;
    explicit GameData(int rows, const std::string& prefsName = "prefs.db") {
        const std::string& folder = bankOf(rows).path();
        world.app().persistentDataPath = folder;
        engine::PlayerPrefs::open(folder + "/" + prefsName);
        DataBaseAccess::saveDeleteDBB(true);
        Logs::isDebug = false;  // a release build is silent
    }
    ~GameData() { engine::PlayerPrefs::openInMemory(); }
};

void BM_GetQuestion(benchmark::State& state) {
    GameData data(static_cast<int>(state.range(0)));
    const int nivell = static_cast<int>(state.range(1));
    for (auto _ : state) {
        QuestionResult r = DataBaseAccess::GetQuestion(nivell);
        if (!r) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r);
    }
}

// The player has been shown `share` of the band of question number `nivell`:
// the memory of questions shown starts over with the first of its questions.
size_t fillMemory(int rows, int nivell, double share) {
    engine::PlayerPrefs::execute("DELETE FROM seen_questions");
    SeenQuestions::dropMemory();
    DataBaseAccess::Band band = DataBaseAccess::bandOf(nivell);
    std::vector<const bank::Question*> inBand;
    for (const bank::Question& q : bankOf(rows).questions())
        if (q.dificultat >= band.low && q.dificultat <= band.high) inBand.push_back(&q);
    {
        engine::PlayerPrefs::Batch together;
        for (size_t i = 0; i < size_t(double(inBand.size()) * share); ++i)
            SeenQuestions::markShown(inBand[i]->dificultat, inBand[i]->pregunta);
    }
    SeenQuestions::shownCount(band.index);  // read back now, not in the next draw
    return inBand.size();
}

// The draw with the memory of questions shown, 90% of the band shown: nine
// draws in ten give their question's place to one of the unseen tenth. The
// memory is filled again (outside the timing) whenever the draws have moved
// it more than a point off 90%. memory:0 is the same draw with the memory
// turned off: the statement alone decides.
void BM_GetQuestionFresh(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int nivell = static_cast<int>(state.range(1));
    const bool on = state.range(2) != 0;
    GameData data(rows, "prefs-fresh.db");
    SeenQuestions::setEnabled(on);
    const DataBaseAccess::Band band = DataBaseAccess::bandOf(nivell);
    const size_t bandSize = fillMemory(rows, nivell, 0.9);
    DataBaseAccess::GetQuestion(nivell);  // the bank's index, made once per bank file
    for (auto _ : state) {
        size_t shown = SeenQuestions::shownCount(band.index);
        if (shown * 100 > bandSize * 91 || shown * 100 < bandSize * 89) {
            state.PauseTiming();
            fillMemory(rows, nivell, 0.9);
            state.ResumeTiming();
        }
        SeenQuestions::newGame();
        QuestionResult r = DataBaseAccess::GetQuestion(nivell);
        if (!r) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r);
    }
    SeenQuestions::setEnabled(true);
    SeenQuestions::dropMemory();
}

// The first redraw after the game starts: the memory read from the store and
// the bank's index made (every question text deciphered once).
void BM_FreshFirstRedraw(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    GameData data(rows, "prefs-fresh.db");
    fillMemory(rows, 1, 0.9);
    for (auto _ : state) {
        SeenQuestions::dropMemory();
        SeenQuestions::dropBankIndex();
        QuestionResult r = DataBaseAccess::GetQuestion(1);
        if (!r) state.SkipWithError(r.message.c_str());
    }
    SeenQuestions::dropMemory();
}

bool runStatement(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    bool row = sqlite3_step(s) == SQLITE_ROW;
    benchmark::DoNotOptimize(sqlite3_column_text(s, 2));
    sqlite3_finalize(s);
    return row;
}

// The bare statement, on a connection opened once (its page cache warm).
void BM_SelectOnly(benchmark::State& state) {
    const std::string path = bankOf(static_cast<int>(state.range(0))).path() + "/EN.rar";
    const std::string& sql = DataBaseAccess::selectStatement(static_cast<int>(state.range(1)));
    auto db = DataBaseAccess::openReadOnly(path);
    for (auto _ : state)
        if (!runStatement(db.value().get(), sql)) state.SkipWithError("no row");
}

// The statement as the store must run it: the file opened before and closed
// after, nothing kept between draws.
void BM_OpenSelectClose(benchmark::State& state) {
    const std::string path = bankOf(static_cast<int>(state.range(0))).path() + "/EN.rar";
    const std::string& sql = DataBaseAccess::selectStatement(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        auto db = DataBaseAccess::openReadOnly(path);
        if (!runStatement(db.value().get(), sql)) state.SkipWithError("no row");
    }
}

// The parts of a draw beside the statement, one by one.

// The refresh check, the install check and the open, then the close: what a
// draw pays for its connection before any statement reads the schema.
void BM_GetConnection(benchmark::State& state) {
    GameData data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto db = DataBaseAccess::getConnection();
        if (!db) state.SkipWithError(db.error().c_str());
    }
}

// The open and the schema read alone (a statement that reads no row), then
// the close.
void BM_OpenSchemaClose(benchmark::State& state) {
    const std::string path = bankOf(static_cast<int>(state.range(0))).path() + "/EN.rar";
    for (auto _ : state) {
        auto db = DataBaseAccess::openReadOnly(path);
        sqlite3_exec(db.value().get(), "SELECT 1 FROM preguntes LIMIT 0", nullptr, nullptr, nullptr);
    }
}

// Decoding the two texts of a row, the shuffle and the line.
void BM_DecodeAndShuffle(benchmark::State& state) {
    const preguntes::Text p = StringUtil::EncryptUsernamePassword("Which of these answers belongs to question 7?");
    const preguntes::Text s = StringUtil::EncryptUsernamePassword("Right answer 7");
    const preguntes::Text r1 = "Wrong answer A7", r2 = "Wrong answer B7", r3 = "Wrong answer C7";
    for (auto _ : state) {
        preguntes q(1, p, s, r1, r2, r3);
        q.shufleQuestion();
        benchmark::DoNotOptimize(q.shufledQuestion);
    }
}

// Saving the line (and moving the previous one) in the preference store. Each
// save is a new line, as after a draw: SQLite leaves a page it would rewrite
// with the same bytes alone, so saving one line over and over writes nothing.
void BM_SavePreguntaActual(benchmark::State& state) {
    GameData data(1000);
    const std::string line =
        ";Which of these answers belongs to question number 7?;Wrong answer A7;Right answer 7;Wrong answer B7;"
        "Wrong answer C7;1";
    int n = 0;
    for (auto _ : state) DataBaseAccess::savePreguntaActual(std::to_string(++n % 1000) + line);
}

void BM_DecryptUsernamePassword(benchmark::State& state) {
    const std::string sealed =
        StringUtil::EncryptUsernamePassword("Which ancient people built the Colosseum in Rome?");
    for (auto _ : state) benchmark::DoNotOptimize(StringUtil::DecryptUsernamePassword(sealed));
}

// Question number 1 draws from one difficulty (a fifth of the bank), 11 from
// all five.
void bankSizes(benchmark::internal::Benchmark* b) {
    for (int rows : {1000, 10000, 100000})
        for (int nivell : {1, 11}) b->Args({rows, nivell});
    b->ArgNames({"rows", "nivell"});
}

}  // namespace

BENCHMARK(BM_GetQuestion)->Apply(bankSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetQuestionFresh)
    ->ArgsProduct({{10000}, {1, 11}, {0, 1}})
    ->ArgNames({"rows", "nivell", "memory"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreshFirstRedraw)->Arg(10000)->ArgName("rows")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectOnly)->Apply(bankSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSelectClose)->Apply(bankSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetConnection)->Arg(10000)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSchemaClose)->Arg(10000)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeAndShuffle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavePreguntaActual)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecryptUsernamePassword)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    engine::PlatformLog::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
