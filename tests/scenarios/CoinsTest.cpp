// The coins a player is given, through the automation commands: the
// first-run coins once per installation, the daily gift once a day, and
// every coin of an award in the wallet even when the player leaves while
// the coins are still flying.

#include <gtest/gtest.h>

#include <string>

#include "support/AnswerSequence.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;
using testing_support::waitAnswerSequence;

namespace {

std::string toast(ScenarioPlayer& p) {
    auto t = p.object("TextToast");
    return t && t->get("text") ? t->get("text")->string : "";
}

class CoinsTest : public ::testing::Test {
protected:
    testing_support::TempDir data;
};

TEST_F(CoinsTest, FirstRunCoinsOncePerInstallation) {
    {
        ScenarioPlayer p(data.path());
        p.run("wait 0.1");
        EXPECT_EQ(p.prefInt("firts_time_coins_1"), 1);
        EXPECT_EQ(p.prefString("IDIOMA"), "es") << "a fresh installation speaks Spanish";
        p.run("wait 4");
        EXPECT_EQ(p.prefInt("game_coins"), 260) << "250 first-run coins and the daily gift";
    }
    for (int launch = 2; launch <= 3; ++launch) {
        ScenarioPlayer p(data.path());
        p.run("wait 4");
        EXPECT_EQ(p.prefInt("game_coins"), 260) << "launch " << launch;
        EXPECT_EQ(p.text("TextCoins"), "260");
    }
}

TEST_F(CoinsTest, TheDailyGiftOnAFreshInstallNotAgainTheSameDayAgainTheNextDay) {
    ScenarioPlayer p(data.path(), "2026-12-24T10:00:00");
    p.run("wait 1.1");
    EXPECT_EQ(toast(p), "¡Regalo diario: 10 monedas!");
    EXPECT_TRUE(p.object("CanvasToastDailyCoins"));
    EXPECT_EQ(p.text("TextCoinDown"), "+9") << "the first coin is on its way";
    // The wallet's label counts the coins in as they land.
    int seen = std::stoi(p.text("TextCoins"));
    for (int i = 0; i < 20; ++i) {
        p.run("wait 0.15");
        int now = std::stoi(p.text("TextCoins"));
        EXPECT_LE(now - seen, 2);
        seen = now;
    }
    EXPECT_EQ(seen, 260);
    EXPECT_EQ(toast(p), "") << "the toast goes after 3.5 s";

    // Back from a game the same day: nothing.
    p.run("click ButtonGame1");
    p.run("back");
    ASSERT_EQ(p.scene(), "MainScene");
    p.run("wait 1.2");
    EXPECT_EQ(toast(p), "");
    p.run("wait 3");
    EXPECT_EQ(p.prefInt("game_coins"), 260);

    // The next morning, the gift again when the menu opens.
    p.run("set-date 2026-12-25T08:30:00");
    p.run("click ButtonGame1");
    p.run("back");
    p.run("wait 0.5");
    EXPECT_EQ(toast(p), "¡Regalo diario: 10 monedas!");
    p.run("wait 3.5");
    EXPECT_EQ(p.prefInt("game_coins"), 270);
}

TEST_F(CoinsTest, LeavingTheMenuDuringTheFirstGiftKeepsTheWholeGift) {
    // The first-run coins are credited a frame after the gift began; leaving
    // before its coins landed still pays all ten.
    ScenarioPlayer p(data.path());
    p.run("wait 1.4");
    int landed = p.prefInt("game_coins") - 250;
    ASSERT_GT(landed, 0);
    ASSERT_LT(landed, 10);
    p.run("click ButtonGame1");
    EXPECT_EQ(p.prefInt("game_coins"), 260);
}

TEST_F(CoinsTest, LeavingTheEndScreenMidBurstCreditsTheRest) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    p.run("click ButtonGame1");
    p.run("wait 0.5");
    p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
    p.run(waitAnswerSequence());
    p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
    p.run(waitAnswerSequence());
    ASSERT_EQ(p.scene(), "FinishScene");
    p.run("wait 1.3");
    int landed = p.prefInt("game_coins") - 260;
    ASSERT_GT(landed, 0) << "some coins landed";
    ASSERT_LT(landed, 10) << "some are still to come";
    p.run("back");
    EXPECT_EQ(p.scene(), "MainScene");
    EXPECT_EQ(p.prefInt("game_coins"), 270);
    p.run("wait 4");
    EXPECT_EQ(p.prefInt("game_coins"), 270) << "and no coin twice";
}

TEST_F(CoinsTest, QuittingDuringTheBurstKeepsTheCoinsForTheNextLaunch) {
    {
        ScenarioPlayer p(data.path());
        p.run("wait 1.4");
        ASSERT_LT(p.prefInt("game_coins"), 260) << "the gift is still flying";
        p.run("quit");
    }
    ScenarioPlayer again(data.path());
    again.run("wait 0.1");
    EXPECT_EQ(again.prefInt("game_coins"), 260);
}

}  // namespace
