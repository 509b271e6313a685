// The game killed (SIGKILL, as the system or a crash would) at random
// moments while a player plays it through the automation commands: every
// time, the save reopens whole (no integrity fault, nothing moved aside) and
// nothing the game had acknowledged is lost: the first-run coins are not
// given twice, the coins are those of the last acknowledged state give or
// take what the command in flight could do, and what only ever rises (the
// highest level, the best scores) has not fallen.
//
// The suite kills a dozen times; `make soak` (TRIVIA_SOAK=1) 1500 times and
// prints its figures.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/JsonParse.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

using testing_support::ChildProcess;
using testing_support::JsonValue;

namespace {

bool soaking() {
    const char* v = std::getenv("TRIVIA_SOAK");
    return v && *v && *v != '0';
}

std::vector<std::string> game(const std::string& dataDir) {
    return {TRIVIA_TRIVIA_BINARY, "--headless", "--data-dir", dataDir, "--script", "-"};
}

std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

// A player's moves, sent blind: many fail (nothing of that name on
// screen), which is part of playing too. No back key: on the menu it ends
// the game, and here only the kill may end it.
const char* const MOVES[] = {
    "click ButtonGame1", "click ButtonGame2", "click ButtonLevel1", "click ButtonAnswer1", "click ButtonAnswer2",
    "click ButtonAnswer3", "click ButtonAnswer4", "click ButtonHelp50", "click ButtonNewQuestion",
    "click ButtonFinish", "click ButtonNext", "click ButtonBackToMenu", "wait 0.5", "wait 1.5", "wait 3",
};

long number(const JsonValue& prefs, const std::string& key) {
    const JsonValue* k = prefs.get(key);
    const JsonValue* v = k ? k->get("value") : nullptr;
    return v && v->kind == JsonValue::Kind::Number ? static_cast<long>(v->number) : -1;
}

struct Figures {
    long kills = 0, acknowledged = 0;
};

// One life of the game: plays until killed, returns the last state the game
// acknowledged and what was in flight when it died.
void playAndKill(std::mt19937& rng, const std::string& dataDir, JsonValue& acknowledged, std::string& inFlight,
                 Figures& figures) {
    ChildProcess child(game(dataDir));
    ASSERT_TRUE(child.started());
    int moves = std::uniform_int_distribution<int>(0, 12)(rng);
    for (int i = 0; i <= moves; ++i) {
        child.writeLine("prefs -");
        auto json = child.readLine();
        ASSERT_TRUE(json) << "the game ended before it was killed: " << child.wait().err;
        auto parsed = testing_support::parseJson(*json);
        ASSERT_TRUE(parsed) << *json;
        ASSERT_EQ(child.readLine(), "ok");
        acknowledged = *parsed;
        ++figures.acknowledged;
        inFlight = MOVES[std::uniform_int_distribution<size_t>(0, std::size(MOVES) - 1)(rng)];
        child.writeLine(inFlight);
        if (i == moves) break;
        // Read the answer: the move is done and acknowledged.
        for (auto line = child.readLine(); line && *line != "ok" && line->rfind("error:", 0) != 0;
             line = child.readLine()) {
        }
    }
    // The last move may be anywhere: not begun, half done, or done.
    usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(rng));
    child.kill();
    ++figures.kills;
}

}  // namespace

TEST(KilledGame, ASaveKilledAtAnyMomentReopensWholeAndLosesNothingAcknowledged) {
    const int lives = soaking() ? 1500 : 12;
    std::mt19937 rng(20261224);
    testing_support::TempDir dir;
    const std::string data = dir.file("data");
    Figures figures;
    for (int life = 0; life < lives && !HasFailure(); ++life) {
        SCOPED_TRACE("life " + std::to_string(life + 1));
        JsonValue acknowledged;
        std::string inFlight;
        playAndKill(rng, data, acknowledged, inFlight, figures);
        if (HasFatalFailure()) return;
        SCOPED_TRACE("killed during \"" + inFlight + "\"");

        ASSERT_EQ(integrityCheck(data + "/prefs.sqlite"), "ok");
        auto r = testing_support::runProcess(game(data), "wait 0.1\nprefs -\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("moved aside"), std::string::npos) << r.err;
        auto now = testing_support::parseJson(r.out.substr(3, r.out.find('\n', 3) - 3));
        ASSERT_TRUE(now) << r.out;

        // Every key acknowledged is still there.
        for (const auto& [key, value] : acknowledged.object) EXPECT_TRUE(now->get(key)) << key;
        EXPECT_EQ(number(*now, "firts_time_coins_1"), 1);
        // The coins: as acknowledged, less a joker bought in flight, plus
        // what the move in flight, or the start-up that reopened the save,
        // may have granted (the daily gift, the coins of a game).
        long before = number(acknowledged, "game_coins"), after = number(*now, "game_coins");
        bool joker = inFlight == "click ButtonHelp50" || inFlight == "click ButtonNewQuestion";
        if (before >= 0) {
            EXPECT_GE(after, before - (joker ? 20 : 0));
            EXPECT_LE(after, before + 20);
        }
        for (const char* rising : {"NIVELL_GAME_letters_MAX_", "2es", "4es"})
            EXPECT_GE(number(*now, rising), number(acknowledged, rising)) << rising;
    }
    std::cout << "kills: " << figures.kills << " kills at random moments, " << figures.acknowledged
              << " acknowledged states checked after reopening\n";
}
