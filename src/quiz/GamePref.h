#pragma once
// The persistent game state: mode, running score, best score, question
// number, current level and highest level unlocked. Everything lives in the
// preference store; most keys end with the current language code so that
// each language keeps progress of its own.

#include <string>

class GamePref {
public:
    // Game modes.
    static constexpr int TEMA_JOC_1 = 1;  // continuous game, until the first wrong answer
    static constexpr int TEMA_JOC_2 = 2;  // levels mode: level L asks for L answers in a row

    static int getGameMode();
    static void saveGameMode(int gamemode);
    static bool isJoc1();
    static bool isLevelsMode();

    // Running score of the current game of the stored mode, in the current language.
    static int getPoints();
    static void savePoints(int points);

    // Best score of the stored mode; only a strictly higher score replaces it.
    static int getBestScore();
    static void saveBestScore(int score);

    // Number of the current question within the game, from 1.
    static int getNivell();
    static void saveNivell(int nivell);

    // The level being played in levels mode (also its question count).
    static int getNivellActualNivells();
    static void saveNivellActualNivell(int nivell);
    // A won level: the next one becomes current and is unlocked.
    static void increaseLastLevel();

    // Highest level unlocked, the same in every language; it only rises.
    static void setMaxLevel(int value);
    static int getMaxLevel();

    // The keys, for the preference dump and tests.
    static std::string pointsKey();     // "POINTS_TEMA_GAME" + mode + lang
    static std::string bestScoreKey();  // decimal of 2 x mode, then lang ("2en")
    static std::string nivellKey();     // "NIVELL_GAME" + lang
    static std::string nivellActualKey();  // "NIVELL_GAME_letters" + lang
    static inline const std::string GAME_MODE = "game_mode";
    static inline const std::string MAX_LEVEL = "NIVELL_GAME_letters_MAX_";
};
