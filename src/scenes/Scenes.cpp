#include "scenes/Scenes.h"

#include "engine/World.h"
#include "scenes/Art.h"
#include "scenes/MainScene.h"
#include "scenes/Templates.h"

namespace scenes {

void registerScenes(engine::World& world) {
    art::registerArt(world.resources());
    registerSharedTemplates(world);
    world.registerScene(MAIN_SCENE, buildMainScene);
}

}  // namespace scenes
