#include "flow/BackButton.h"

#include "engine/World.h"

void BackButton::start() {
    if (auto* b = ButtonBack.get()) b->addListener([this] { DoBack(); });
}

void BackButton::update() {
    if (engine::World::current().backKeyDown()) DoBack();
}

void BackButton::DoBack() {
    engine::World& world = engine::World::current();
    if (!isQuitOnBack) {
        world.loadScene(scene);
        return;
    }
    // Quitting from the editor would close the tool, not the game.
    if (!world.app().isEditor) world.requestQuit();
}
