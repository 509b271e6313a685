#pragma once
// Every scene of the game, registered by name with the world, and the art
// they draw with. The app calls registerScenes once, then loads "MainScene".

namespace engine {
class World;
}

namespace scenes {

// Registers the art, the shared templates (toasts) and every scene builder
// ("MainScene", ...).
void registerScenes(engine::World& world);

}  // namespace scenes
