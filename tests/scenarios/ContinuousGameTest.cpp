// A continuous game played through the automation commands, as a player
// would: right answers, question after question, until the first wrong one,
// then the end screen with the score, the best score and the ten coins
// landing one by one in the wallet.

#include <gtest/gtest.h>

#include <string>

#include "support/AnswerSequence.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;
using testing_support::waitAnswerSequence;

namespace {

class ContinuousGameTest : public ::testing::Test {
protected:
    testing_support::TempDir data;
};

TEST_F(ContinuousGameTest, RightAnswersUntilAWrongOneThenTheCoinsOfTheGame) {
    ScenarioPlayer p(data.path());
    ASSERT_TRUE(p.booted());
    p.run("wait 4");  // the first-run coins and the daily gift
    ASSERT_EQ(p.prefInt("game_coins"), 260);

    p.run("click ButtonGame1");
    p.run("wait 0.5");
    ASSERT_EQ(p.scene(), "GameSceneGame");
    for (int question = 1; question <= 3; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        EXPECT_EQ(p.text("TextNivell"), std::to_string(question));
        EXPECT_EQ(p.text("TextScore"), std::to_string((question - 1) * 1000));
        // Answered at once, while the clock still waits: 1000 points.
        p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
        p.run(waitAnswerSequence());
        EXPECT_EQ(p.scene(), "GameSceneGame");
        EXPECT_EQ(p.prefInt("NIVELL_GAMEes"), question + 1);
        EXPECT_EQ(p.prefInt("POINTS_TEMA_GAME1es"), question * 1000);
        EXPECT_EQ(p.prefInt("sabio_correctes"), question);
    }
    // A slower answer costs 5 points a counted second: the clock waited a
    // second, then counted four.
    p.run("wait 4");
    p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
    p.run(waitAnswerSequence());
    EXPECT_EQ(p.prefInt("POINTS_TEMA_GAME1es"), 3000 + 980);

    p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
    p.run("wait 2");
    EXPECT_EQ(p.scene(), "GameSceneGame") << "the right answer is shown first";
    p.run("wait 1.1");
    ASSERT_EQ(p.scene(), "FinishScene");
    EXPECT_EQ(p.text("TextActual"), "Puntuación: 3980");
    EXPECT_EQ(p.text("TextBest"), "Mejor puntuación: 3980");
    EXPECT_EQ(p.text("TextCompleto"), "¡Has fallado!");
    EXPECT_EQ(p.text("TextInfo"), "4 respuestas correctas");
    EXPECT_EQ(p.prefInt("2es"), 3980) << "the best score of the continuous game";
    EXPECT_EQ(p.text("TextCoins"), "+10");

    // The coins land one by one: the wallet counts up as the award counts down.
    int wallet = 260, landed = 0;
    for (int sample = 0; sample < 30 && wallet < 270; ++sample) {
        p.run("wait 0.1");
        int now = std::stoi(p.text("TextWalletCoins"));
        EXPECT_LE(now - wallet, 2) << "coins arrive one at a time, a tenth of a second apart";
        EXPECT_EQ(now, p.prefInt("game_coins"));
        if (now > wallet) ++landed;
        wallet = now;
    }
    EXPECT_EQ(wallet, 270);
    EXPECT_GE(landed, 5) << "the wallet was seen counting up";
    p.run("wait 0.3");
    EXPECT_FALSE(p.object("PaquetCoin")) << "the award group goes after the burst";

    // Next: a new continuous game from the first question.
    p.run("click ButtonNext");
    p.run("wait 0.5");
    EXPECT_EQ(p.scene(), "GameSceneGame");
    EXPECT_EQ(p.text("TextNivell"), "1");
    EXPECT_EQ(p.text("TextScore"), "0");
}

TEST_F(ContinuousGameTest, ALowerScoreLeavesTheBestScore) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    for (int game = 0; game < 2; ++game) {
        p.run("click ButtonGame1");
        p.run("wait 0.5");
        if (game == 0) {
            p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
            p.run(waitAnswerSequence());
        }
        p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
        p.run(waitAnswerSequence());
        ASSERT_EQ(p.scene(), "FinishScene");
        p.run("back");
    }
    EXPECT_EQ(p.prefInt("2es"), 1000);
    EXPECT_EQ(p.prefInt("POINTS_TEMA_GAME1es"), 0);
    // No coins for a game of no points: only the first game paid.
    EXPECT_EQ(p.prefInt("game_coins"), 270);
}

}  // namespace
