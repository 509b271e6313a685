/*
 * Holds two process-wide values, how the device is held and how the screen is drawn. They are
 * independent: setting one does not turn the other, and code that wants them to agree has to set
 * both.
 */
#include "platform/DeviceOrientation.h"

namespace platform {

namespace {
DeviceOrientation heldAs = DeviceOrientation::Portrait;
ScreenOrientation drawnAs = ScreenOrientation::Portrait;
}  // namespace

DeviceOrientation Orientation::device() { return heldAs; }
void Orientation::setDevice(DeviceOrientation o) { heldAs = o; }
ScreenOrientation Orientation::screen() { return drawnAs; }
void Orientation::setScreen(ScreenOrientation o) { drawnAs = o; }

// Not the inverse of name(): "landscape" gives LandscapeLeft, whose name is "landscape left", a
// word this function does not accept.
std::optional<DeviceOrientation> Orientation::fromName(const std::string& name) {
    if (name == "portrait") return DeviceOrientation::Portrait;
    if (name == "landscape") return DeviceOrientation::LandscapeLeft;
    if (name == "flat") return DeviceOrientation::FaceUp;
    return std::nullopt;
}

std::string Orientation::name(DeviceOrientation o) {
    // There is no default label, so a compiler can warn when a new enumerator is not handled here.
    switch (o) {
        case DeviceOrientation::Portrait: return "portrait";
        case DeviceOrientation::PortraitUpsideDown: return "portrait upside down";
        case DeviceOrientation::LandscapeLeft: return "landscape left";
        case DeviceOrientation::LandscapeRight: return "landscape right";
        case DeviceOrientation::FaceUp: return "flat, face up";
        case DeviceOrientation::FaceDown: return "flat, face down";
        case DeviceOrientation::Unknown: break;
    }
    return "unknown";
}

void Orientation::reset() {
    heldAs = DeviceOrientation::Portrait;
    drawnAs = ScreenOrientation::Portrait;
}

}  // namespace platform
