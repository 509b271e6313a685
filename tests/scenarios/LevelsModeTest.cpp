// The levels mode played through the automation commands: the level grid,
// a level won (the next one unlocked and on the grid, the achievement and
// the leaderboard reported to the game services), then a level lost.

#include <gtest/gtest.h>

#include <string>

#include "services/PlayGames.h"
#include "support/AnswerSequence.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;
using testing_support::waitAnswerSequence;

namespace {

class LevelsModeTest : public ::testing::Test {
protected:
    // Plays the level already open: `right` right answers, then a wrong one
    // unless the level is won before.
    void playLevel(ScenarioPlayer& p, int questions, int right) {
        for (int q = 1; q <= questions; ++q) {
            SCOPED_TRACE("question " + std::to_string(q));
            EXPECT_EQ(p.text("TextNivell"), std::to_string(q) + "/" + std::to_string(questions));
            bool answerRight = q <= right;
            p.run("click " + ScenarioPlayer::answerButton(answerRight ? p.answerKey() : p.wrongAnswer()));
            p.run(waitAnswerSequence());
            if (!answerRight || q == questions) return;
            ASSERT_EQ(p.scene(), "GameSceneGame");
        }
    }
    testing_support::TempDir data;
};

TEST_F(LevelsModeTest, WinningALevelUnlocksTheNextAndReportsIt) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    ASSERT_TRUE(p.gameServices().isSignedIn()) << "the first start signs in by itself";

    p.run("click ButtonGame2");
    ASSERT_EQ(p.scene(), "GameSelectLevel");
    EXPECT_TRUE(p.interactable("ButtonLevel1"));
    EXPECT_FALSE(p.object("ButtonLevel2"));
    EXPECT_TRUE(p.object("LockedLevel2")) << "the next levels show their lock";
    EXPECT_EQ(p.answer("click LockedLevel2").rfind("error: ", 0), 0u) << "a locked level cannot be pressed";

    p.run("click ButtonLevel1");
    p.run("wait 0.5");
    ASSERT_EQ(p.scene(), "GameSceneGame");
    playLevel(p, 1, 1);
    ASSERT_EQ(p.scene(), "FinishScene");
    EXPECT_EQ(p.text("TextCompleto"), "¡Nivel 1 completado!");
    EXPECT_EQ(p.text("TextInfo"), "Has desbloqueado el nivel 2");
    EXPECT_EQ(p.prefInt("NIVELL_GAME_letters_MAX_"), 2);
    EXPECT_EQ(p.prefInt("NIVELL_GAME_letterses"), 2);
    p.run("wait 1");
    auto& gs = p.gameServices();
    EXPECT_TRUE(gs.isUnlocked(PlayGames::achievementId(1)));
    EXPECT_FALSE(gs.isUnlocked(PlayGames::achievementId(2)));
    EXPECT_EQ(gs.bestScore(PlayGames::leaderboardId(2)), 2) << "the levels leaderboard gets the highest level";

    // Next: back to the grid, which now holds level 2.
    p.run("click ButtonNext");
    ASSERT_EQ(p.scene(), "GameSelectLevel");
    EXPECT_TRUE(p.interactable("ButtonLevel1"));
    EXPECT_TRUE(p.interactable("ButtonLevel2"));
    EXPECT_TRUE(p.object("LockedLevel3"));

    p.run("click ButtonLevel2");
    p.run("wait 0.5");
    playLevel(p, 2, 2);
    ASSERT_EQ(p.scene(), "FinishScene");
    EXPECT_EQ(p.text("TextCompleto"), "¡Nivel 2 completado!");
    EXPECT_EQ(p.prefInt("NIVELL_GAME_letters_MAX_"), 3);

    // Level 3 lost after one right answer: the player stays on it.
    p.run("click ButtonNext");
    p.run("click ButtonLevel3");
    p.run("wait 0.5");
    playLevel(p, 3, 1);
    ASSERT_EQ(p.scene(), "FinishScene");
    EXPECT_EQ(p.text("TextCompleto"), "Has acertado 1 pregunta de 3");
    EXPECT_EQ(p.text("TextInfo"), "Sigues en el nivel 3");
    EXPECT_EQ(p.prefInt("NIVELL_GAME_letters_MAX_"), 3);

    // Replaying a level already won unlocks nothing new.
    p.run("click ButtonNext");
    p.run("click ButtonLevel1");
    p.run("wait 0.5");
    playLevel(p, 1, 1);
    EXPECT_EQ(p.text("TextCompleto"), "¡Nivel 1 completado!");
    EXPECT_EQ(p.text("TextInfo"), "");
    EXPECT_EQ(p.prefInt("NIVELL_GAME_letters_MAX_"), 3);
}

}  // namespace
