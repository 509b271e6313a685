/*
 * Fills the world's registry at start-up with pictures, templates, sounds and the builder of each
 * scene under its name.
 */
#include "scenes/Scenes.h"

#include "engine/World.h"
#include "scenes/Art.h"
#include "scenes/CoinTemplates.h"
#include "scenes/DailyCoinsToast.h"
#include "scenes/FinishScene.h"
#include "scenes/GameArt.h"
#include "scenes/GameScene.h"
#include "scenes/MainScene.h"
#include "scenes/SelectLevelScene.h"
#include "scenes/SoundArt.h"
#include "scenes/Sounds.h"
#include "scenes/StatsScene.h"
#include "scenes/Templates.h"

namespace scenes {

// The basic art goes in first, ahead of the templates and scenes. The builders are passed as
// functions and are not run here, so registering a scene creates none of its objects.
void registerScenes(engine::World& world) {
    art::registerArt(world.resources());
    registerSharedTemplates(world);
    art::registerGameArt(world.resources());
    registerCoinTemplates(world);
    registerLevelTemplates(world);
    registerDailyCoinsToast(world);
    art::registerSoundArt(world.resources());
    sounds::registerSounds();
    world.registerScene(MAIN_SCENE, buildMainScene);
    world.registerScene(GAME_SCENE, buildGameScene);
    world.registerScene(SELECT_LEVEL_SCENE, buildSelectLevelScene);
    world.registerScene(FINISH_SCENE, buildFinishScene);
    world.registerScene(STATS_SCENE, buildStatsScene);
}

}  // namespace scenes
