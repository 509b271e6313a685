/*
 * Reads and writes game progress in the preference store, under keys rebuilt on every call. Points
 * and best score follow the stored mode and language, so a change of either switches later calls
 * to other entries.
 */
#include "quiz/GamePref.h"

#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"

using engine::PlayerPrefs;

std::string GamePref::pointsKey() { return "POINTS_TEMA_GAME" + std::to_string(getGameMode()) + Idioma::getIdioma(); }
// The doubled mode comes first: mode 1 in "en" gives "2en", mode 2 gives "4en".
std::string GamePref::bestScoreKey() { return std::to_string(2 * getGameMode()) + Idioma::getIdioma(); }
// Holds no mode, so both modes share one question number per language.
std::string GamePref::nivellKey() { return "NIVELL_GAME" + Idioma::getIdioma(); }
std::string GamePref::nivellActualKey() { return "NIVELL_GAME_letters" + Idioma::getIdioma(); }

int GamePref::getGameMode() { return PlayerPrefs::GetInt(GAME_MODE, 0); }
void GamePref::saveGameMode(int gamemode) { PlayerPrefs::SetInt(GAME_MODE, gamemode); }
bool GamePref::isJoc1() { return getGameMode() == TEMA_JOC_1; }
bool GamePref::isLevelsMode() { return getGameMode() == TEMA_JOC_2; }

int GamePref::getPoints() { return PlayerPrefs::GetInt(pointsKey(), 0); }
void GamePref::savePoints(int points) { PlayerPrefs::SetInt(pointsKey(), points); }

int GamePref::getBestScore() { return PlayerPrefs::GetInt(bestScoreKey(), 0); }
void GamePref::saveBestScore(int score) {
    if (score > getBestScore()) PlayerPrefs::SetInt(bestScoreKey(), score);
}

int GamePref::getNivell() { return PlayerPrefs::GetInt(nivellKey(), 1); }
void GamePref::saveNivell(int nivell) { PlayerPrefs::SetInt(nivellKey(), nivell); }

int GamePref::getNivellActualNivells() { return PlayerPrefs::GetInt(nivellActualKey(), 1); }
void GamePref::saveNivellActualNivell(int nivell) { PlayerPrefs::SetInt(nivellActualKey(), nivell); }

void GamePref::increaseLastLevel() {
    int level = getNivellActualNivells();
    saveNivellActualNivell(level + 1);
    // Replaying an old level moves only the current one: from level 3 with maximum 7, the current
    // level becomes 4 and the maximum stays 7.
    setMaxLevel(level + 1);
}

void GamePref::setMaxLevel(int value) {
    if (getMaxLevel() < value) PlayerPrefs::SetInt(MAX_LEVEL, value);
}
int GamePref::getMaxLevel() { return PlayerPrefs::GetInt(MAX_LEVEL, 1); }
