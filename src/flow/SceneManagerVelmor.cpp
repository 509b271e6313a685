/*
 * Loads scenes through the current World; starting a game first resets the stored progress, the
 * seen questions and the time-up mark that TimeUpNotice reads.
 */
#include "flow/SceneManagerVelmor.h"

#include "ads/FullBanner.h"
#include "engine/World.h"
#include "quiz/GamePref.h"
#include "quiz/SeenQuestions.h"
#include "quiz/StakesIndicator.h"

void SceneManagerVelmor::openSceneStatic(const std::string& scene) { engine::World::current().loadScene(scene); }

void SceneManagerVelmor::goToScene(int game) {
    GamePref::saveGameMode(game);
    GamePref::savePoints(0);
    GamePref::saveNivell(1);
    SeenQuestions::newGame();
    StakesIndicator::saveTimeUp(false);
    openSceneStatic(selectGame(GamePref::getGameMode()));
}

// Not a plain lookup: TEMA_JOC_2 also calls for an interstitial. Every other mode value leads to
// GameSceneGame1.
std::string SceneManagerVelmor::selectGame(int game) {
    if (game == GamePref::TEMA_JOC_2) {
        FullBanner::showInterstitialOneTime();
        return GameSelectLevel;
    }
    return GameSceneGame1;
}

std::string SceneManagerVelmor::loadedLevelName() { return engine::World::current().sceneName(); }
