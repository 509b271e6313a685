// Random play through the automation commands, as a restless player would:
// taps anywhere the game offers, the back key, waits, new days and restarts,
// from fixed seeds. After every step the wallet is checked against a ledger
// kept from what the game promises: 250 coins on the first run, 10 a day,
// 10 for a game that scored, 20 taken for each joker bought, never one coin
// more or less once the flying coins have landed.
//
// The suite plays a few short runs; `make soak` (TRIVIA_SOAK=1) plays
// thousands and prints its figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;

namespace {

bool soaking() {
    const char* v = std::getenv("TRIVIA_SOAK");
    return v && *v && *v != '0';
}

constexpr int FIRST_RUN_COINS = 250;
constexpr int DAILY_GIFT = 10;
constexpr int GAME_AWARD = 10;
constexpr int JOKER_PRICE = 20;

// What the player is owed and has spent; the wallet must hold exactly the
// difference once no coin is in the air, and never more.
struct Ledger {
    long granted = 0;
    long spent = 0;
    long expected() const { return granted - spent; }
};

struct Figures {
    long runs = 0, steps = 0, checks = 0, restarts = 0, jokers = 0, awards = 0;
};

class RandomPlayer {
public:
    RandomPlayer(unsigned seed, const std::string& dataDir) : rng_(seed), dataDir_(dataDir) {}

    void play(int steps, Figures& figures) {
        start();
        ledger_.granted += FIRST_RUN_COINS;
        noteScene("", figures);
        for (int i = 0; i < steps && !::testing::Test::HasFatalFailure(); ++i) {
            step(figures);
            ++figures.steps;
        }
    }

private:
    void start() {
        player_.reset();
        player_ = std::make_unique<ScenarioPlayer>(dataDir_, date());
        ASSERT_TRUE(player_->booted());
        // The first frames: the menu's components start (first-run coins, the gift).
        player_->answer("wait 0.1");
    }
    std::string date() const {
        // Day 0 is 2026-12-01; a run stays well within a year.
        int month = 12 + day_ / 31, d = 1 + day_ % 31;
        int year = 2026 + (month - 1) / 12;
        month = (month - 1) % 12 + 1;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT10:00:00", year, month, d);
        return buf;
    }
    // The right answer's position in the question on screen, or -1.
    int rightAnswer() {
        std::string line = player_->prefString("QUESTION_ACTUAL");
        size_t last = line.rfind(';');
        if (std::count(line.begin(), line.end(), ';') != 6 || last + 1 >= line.size()) return -1;
        int k = line[last + 1] - '0';
        return k >= 0 && k <= 3 ? k : -1;
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // One move of a restless player, and what the ledger makes of it.
    void step(Figures& figures) {
        const std::string before = player_->scene();
        const long coinsBefore = player_->prefInt("game_coins");
        std::string command;
        bool joker = false, settles = false;
        switch (pick(18)) {
            case 0: case 1: case 2: case 3: case 4: {
                // Mostly the right answer, so that games go on for a while.
                int key = rightAnswer();
                int at = pick(3) && key >= 0 ? key : pick(4);
                command = "click " + ScenarioPlayer::answerButton(at);
                break;
            }
            case 5: command = "click ButtonHelp50"; joker = true; break;
            case 6: command = "click ButtonNewQuestion"; joker = true; break;
            case 7: command = "click ButtonFinish"; break;
            case 8: command = pick(2) ? "click ButtonGame1" : "click ButtonGame2"; break;
            case 9: command = "click ButtonLevel" + std::to_string(1 + pick(3)); break;
            case 10: command = pick(2) ? "click ButtonNext" : "click ButtonBackToMenu"; break;
            case 11:
                // The back key on the menu leaves the game; a restart plays that part.
                command = before == "MainScene" ? "wait 0.2" : "back";
                break;
            case 12: case 13: case 14: {
                static const char* waits[] = {"wait 0.3", "wait 1", "wait 2", "wait 4.5"};
                int w = pick(4);
                command = waits[w];
                settles = w == 3;
                break;
            }
            case 15:
                ++day_;
                command = "set-date " + date();
                break;
            default:
                // The game ends and starts again: whatever was in the air is
                // in the wallet as it closes.
                ++figures.restarts;
                start();
                if (::testing::Test::HasFatalFailure()) return;
                awardThisStep_ = 0;
                noteScene("", figures);
                check("restart", coinsBefore, false, true, figures);
                return;
        }
        player_->answer(command);
        awardThisStep_ = 0;
        noteScene(before, figures);
        check(command, coinsBefore, joker, settles, figures);
        if (joker && player_->prefInt("game_coins") < coinsBefore) ++figures.jokers;
    }

    // The awards a scene change brings: the daily gift when the menu opens
    // on a later day, the end-of-game coins for a game that scored.
    void noteScene(const std::string& before, Figures& figures) {
        const std::string now = player_->scene();
        if (now == before) return;
        if (now == "MainScene" && day_ > lastGiftDay_) {
            lastGiftDay_ = day_;
            ledger_.granted += DAILY_GIFT;
            awardThisStep_ += DAILY_GIFT;
            ++figures.awards;
        }
        if (now == "FinishScene") {
            int mode = player_->prefInt("game_mode");
            std::string lang = player_->prefString("IDIOMA", "en");
            if (player_->prefInt("POINTS_TEMA_GAME" + std::to_string(mode) + lang) > 1) {
                ledger_.granted += GAME_AWARD;
                awardThisStep_ += GAME_AWARD;
                ++figures.awards;
            }
        }
        // Leaving a scene lands every coin still in the air.
        if (before == "MainScene" || before == "FinishScene") settledOnLeaving_ = true;
    }

    void check(const std::string& command, long coinsBefore, bool joker, bool settles, Figures& figures) {
        const long coins = player_->prefInt("game_coins");
        ++figures.checks;
        SCOPED_TRACE("after \"" + command + "\" on day " + std::to_string(day_));
        if (coins < coinsBefore) {
            // Only a joker takes coins: its price, once, from a wallet that had it.
            EXPECT_TRUE(joker) << "coins went from " << coinsBefore << " to " << coins;
            EXPECT_EQ(coinsBefore - coins, JOKER_PRICE);
            EXPECT_GE(coinsBefore, JOKER_PRICE);
            ledger_.spent += coinsBefore - coins;
        }
        EXPECT_GE(coins, 0);
        EXPECT_LE(coins, ledger_.expected()) << "more coins than were ever granted";
        // At most one award (10 coins) is ever in the air.
        EXPECT_GE(coins, ledger_.expected() - GAME_AWARD) << "coins lost";
        // Once every coin had time to land (an award begun in this very step
        // may still be flying), the wallet holds exactly what is owed.
        if (settles || settledOnLeaving_) {
            EXPECT_GE(coins, ledger_.expected() - awardThisStep_) << "coins lost once all landed";
        }
        settledOnLeaving_ = false;
    }

    std::mt19937 rng_;
    std::string dataDir_;
    std::unique_ptr<ScenarioPlayer> player_;
    Ledger ledger_;
    int day_ = 0;
    int lastGiftDay_ = -1;
    bool settledOnLeaving_ = false;
    long awardThisStep_ = 0;
};

}  // namespace

TEST(RandomPlay, TheWalletAgreesWithTheLedgerAfterEveryStep) {
    const int runs = soaking() ? 1500 : 4;
    const int steps = soaking() ? 120 : 60;
    Figures figures;
    for (int run = 0; run < runs && !HasFailure(); ++run) {
        SCOPED_TRACE("seed " + std::to_string(run + 1));
        testing_support::TempDir data;
        RandomPlayer(static_cast<unsigned>(run + 1), data.path()).play(steps, figures);
        ++figures.runs;
    }
    std::cout << "random play: " << figures.runs << " runs, " << figures.steps << " steps, " << figures.checks
              << " ledger checks, " << figures.jokers << " jokers bought, " << figures.awards << " awards, "
              << figures.restarts << " restarts\n";
}
