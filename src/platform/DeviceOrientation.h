#pragma once
// How the phone is held and which way its screen is turned. A desktop has no
// such sensor, so this stand-in keeps both values: the device starts held
// upright and the screen stays in portrait (the game's only layout) unless a
// test or the automation `orientation` command turns them.

#include <optional>
#include <string>

namespace platform {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Orientation {
public:
    // The way the device is held now.
    static DeviceOrientation device();
    static void setDevice(DeviceOrientation o);
    // The way the screen is drawn now.
    static ScreenOrientation screen();
    static void setScreen(ScreenOrientation o);

    // "portrait", "landscape" or "flat" (lying face up); nothing for other words.
    static std::optional<DeviceOrientation> fromName(const std::string& name);
    static std::string name(DeviceOrientation o);

    // Held upright, screen in portrait: as the process starts (tests).
    static void reset();
};

}  // namespace platform
