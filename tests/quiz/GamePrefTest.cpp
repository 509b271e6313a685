/*
 * Checks under which keys the player's numbers are kept and how they may change. Each test writes
 * through GamePref, then reads back through it or straight from PlayerPrefs by a literal key, so a
 * renamed key, which would orphan saved progress, fails here. The current mode and language select
 * the key of a score, so saveGameMode and saveIdioma must run before the calls they are meant to
 * affect.
 */
#include "quiz/GamePref.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"
#include "support/DataWorld.h"

using engine::PlayerPrefs;

namespace {
struct GamePrefTest : ::testing::Test {
    testing_support::DataWorld data;
};
}  // namespace

TEST_F(GamePrefTest, FreshInstallDefaults) {
    // Mode 0 is neither of the two games, so both mode checks below are false. Scores start from 0
    // but levels from 1.
    EXPECT_EQ(GamePref::getGameMode(), 0);
    EXPECT_FALSE(GamePref::isJoc1());
    EXPECT_FALSE(GamePref::isLevelsMode());
    EXPECT_EQ(GamePref::getPoints(), 0);
    EXPECT_EQ(GamePref::getBestScore(), 0);
    EXPECT_EQ(GamePref::getNivell(), 1);
    EXPECT_EQ(GamePref::getNivellActualNivells(), 1);
    EXPECT_EQ(GamePref::getMaxLevel(), 1);
    EXPECT_TRUE(PlayerPrefs::all().empty());  // reading writes nothing
}

TEST_F(GamePrefTest, KeysFollowModeAndLanguage) {
    GamePref::saveGameMode(GamePref::TEMA_JOC_1);
    EXPECT_TRUE(GamePref::isJoc1());
    GamePref::savePoints(1200);
    GamePref::saveBestScore(1200);
    GamePref::saveGameMode(GamePref::TEMA_JOC_2);
    EXPECT_TRUE(GamePref::isLevelsMode());
    EXPECT_EQ(GamePref::getPoints(), 0);  // the score of the other mode
    GamePref::savePoints(300);
    GamePref::saveBestScore(300);
    GamePref::saveNivell(4);
    GamePref::saveNivellActualNivell(6);

    // The keys are spelled out, not built with pointsKey(), so that this checks the stored format:
    // prefix, mode number, language.
    EXPECT_EQ(PlayerPrefs::GetInt("POINTS_TEMA_GAME1en"), 1200);
    EXPECT_EQ(PlayerPrefs::GetInt("POINTS_TEMA_GAME2en"), 300);
    // Best scores live under 2 x mode + language and never mix with scores.
    EXPECT_EQ(PlayerPrefs::GetInt("2en"), 1200);
    EXPECT_EQ(PlayerPrefs::GetInt("4en"), 300);
    // The level keys carry the language but no mode number.
    EXPECT_EQ(PlayerPrefs::GetInt("NIVELL_GAMEen"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("NIVELL_GAME_lettersen"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("game_mode"), 2);
}

TEST_F(GamePrefTest, BestScoreOnlyRises) {
    GamePref::saveGameMode(1);
    // Pairs of score saved and best expected: 499 and 0 after 500 leave 500, and only 501 raises
    // it.
    const std::pair<int, int> steps[] = {{500, 500}, {500, 500}, {499, 500}, {0, 500}, {501, 501}};
    for (const auto& [score, best] : steps) {
        GamePref::saveBestScore(score);
        EXPECT_EQ(GamePref::getBestScore(), best) << score;
    }
}

TEST_F(GamePrefTest, HighestLevelOnlyRisesAndWinningALevelMovesOn) {
    GamePref::setMaxLevel(5);
    GamePref::setMaxLevel(3);
    EXPECT_EQ(GamePref::getMaxLevel(), 5);

    // Winning level 4 with 7 already reached moves the current level to 5 and leaves the highest
    // at 7.
    GamePref::setMaxLevel(7);
    GamePref::saveNivellActualNivell(4);
    GamePref::increaseLastLevel();
    EXPECT_EQ(GamePref::getNivellActualNivells(), 5);
    EXPECT_EQ(GamePref::getMaxLevel(), 7);

    // Winning the highest level itself, 7, raises both numbers to 8.
    GamePref::saveNivellActualNivell(7);
    GamePref::increaseLastLevel();
    EXPECT_EQ(GamePref::getNivellActualNivells(), 8);
    EXPECT_EQ(GamePref::getMaxLevel(), 8);
}

TEST_F(GamePrefTest, EachLanguageKeepsItsProgressButTheHighestLevelIsShared) {
    GamePref::saveGameMode(1);
    GamePref::saveNivell(3);
    GamePref::savePoints(2000);
    GamePref::saveBestScore(2000);
    GamePref::saveNivellActualNivell(4);
    GamePref::setMaxLevel(9);

    Idioma::saveIdioma("fr");
    EXPECT_EQ(GamePref::getNivell(), 1);
    EXPECT_EQ(GamePref::getPoints(), 0);
    EXPECT_EQ(GamePref::getBestScore(), 0);
    EXPECT_EQ(GamePref::getNivellActualNivells(), 1);
    EXPECT_EQ(GamePref::getMaxLevel(), 9);
    EXPECT_EQ(GamePref::pointsKey(), "POINTS_TEMA_GAME1fr");

    // Going back to English shows that the switch only selected other keys and erased nothing.
    Idioma::saveIdioma("en");
    EXPECT_EQ(GamePref::getNivell(), 3);
    EXPECT_EQ(GamePref::getPoints(), 2000);
    EXPECT_EQ(GamePref::getBestScore(), 2000);
}
