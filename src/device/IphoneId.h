#pragma once
// Links and promotions name an app by its Android package; on Apple devices
// this game is known by its numeric App Store id instead.

#include <string>

class IphoneId {
public:
    // This game's App Store id. Empty means "the id of the settings"; tests
    // and tools may set it.
    static inline std::string gameIdStatic;
    static void resetStatics() { gameIdStatic.clear(); }

    // This game's App Store id when running on an Apple platform and `pakage`
    // is this app's own package identifier; otherwise `pakage` unchanged.
    static std::string getIphoneId(const std::string& pakage);
    // gameIdStatic, or the settings' iOS store id when it is empty.
    static std::string gameId();
};
