#pragma once
// Which kind of platform the game runs on. The iOS answer also covers macOS
// (desktop builds and the development environment there), because the Apple
// builds share the store links, the share sheet and the advert ids.

class Platform {
public:
    static bool isAndroid();
    static bool isIPhone();
};
