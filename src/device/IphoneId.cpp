/*
 * Swaps this app's own package for its store id on Apple platforms, reading override, settings and
 * platform afresh on each call.
 */
#include "device/IphoneId.h"

#include "device/Platform.h"
#include "engine/World.h"
#include "platform/Settings.h"

std::string IphoneId::gameId() {
    return gameIdStatic.empty() ? platform::Settings::current().links.iosStoreId : gameIdStatic;
}

std::string IphoneId::getIphoneId(const std::string& pakage) {
    if (Platform::isIPhone() && pakage == engine::World::current().app().identifier) return gameId();
    return pakage;
}
