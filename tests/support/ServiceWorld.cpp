/*
 * Wraps a data world with freshly reset process statics, lets a test edit the settings, and steps
 * frames of fixed length so that runs repeat exactly.
 */
#include "support/ServiceWorld.h"

#include <memory>

#include "app/ProcessStatics.h"

namespace testing_support {

ServiceWorld::ServiceWorld(engine::RuntimePlatform platform) {
    app::resetProcessStatics();
    app().platform = platform;
}

ServiceWorld::~ServiceWorld() {
    // Before the shutdown: the stand-ins close the overlays they still show.
    app::resetProcessStatics();
    world().shutdown();
}

platform::DesktopGameServices& ServiceWorld::gameServices() {
    return dynamic_cast<platform::DesktopGameServices&>(platform::GameServicesClient::platformClient());
}

void ServiceWorld::settings(const std::function<void(platform::Settings&)>& change) {
    // The change works on a copy, which is then installed through setCurrent; the callback never
    // edits the live settings in place.
    platform::Settings s = platform::Settings::current();
    change(s);
    platform::Settings::setCurrent(std::move(s));
}

void ServiceWorld::frames(int count) {
    for (int i = 0; i < count; ++i) world().step(1.0 / 60.0);
}

}  // namespace testing_support
