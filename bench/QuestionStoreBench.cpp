// The question draw (open, select, decode two texts, shuffle, save) against
// the bare SELECT it runs, on banks of 1,000, 10,000 and 100,000 questions,
// and one question-text decoding. See README.md for the numbers.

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
#include "quiz/StringUtil.h"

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

private:
    std::string path_;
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
    explicit GameData(int rows) {
        const std::string& folder = bankOf(rows).path();
        world.app().persistentDataPath = folder;
        engine::PlayerPrefs::open(folder + "/prefs.db");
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
BENCHMARK(BM_SelectOnly)->Apply(bankSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSelectClose)->Apply(bankSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecryptUsernamePassword)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    engine::PlatformLog::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
