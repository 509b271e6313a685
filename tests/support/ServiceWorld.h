#pragma once
// A world for tests of the game's bridges to outside services: a DataWorld
// (private data folder, empty preference store) on a chosen platform, with
// every stand-in (game services, adverts, videos, share bridges, clipboard,
// overlays) and the translation table back to a fresh process.

#include <functional>

#include "engine/World.h"
#include "platform/GameServicesClient.h"
#include "platform/Settings.h"
#include "support/DataWorld.h"

namespace testing_support {

class ServiceWorld {
public:
    explicit ServiceWorld(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer);
    ~ServiceWorld();

    engine::World& world() { return data_.world(); }
    engine::Application& app() { return data_.app(); }
    // The game-services stand-in installed for this test.
    platform::DesktopGameServices& gameServices();
    // Changes the current settings.
    void settings(const std::function<void(platform::Settings&)>& change);
    // Frames of 1/60 s.
    void frames(int count = 1);
    void seconds(double s) { world().advance(s); }

private:
    DataWorld data_;
};

}  // namespace testing_support
