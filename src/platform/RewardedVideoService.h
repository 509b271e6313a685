#pragma once
// The rewarded-video advert service and its desktop stand-in. Its answers are
// steered by the settings: [ads] rewarded_ready (whether a video is ready)
// and rewarded_result (how a shown video ends).
//
// In a window a shown video is an overlay "VideoOverlay" that plays for
// VIDEO_SECONDS of game time and offers "ButtonVideoSkip"; when nobody
// watches, the configured result arrives after HEADLESS_SECONDS. Either way
// the result callback runs once, on the main thread, on a later frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/Settings.h"

namespace platform {

using ShowResult = RewardedResult;

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class RewardedVideoService {
public:
    // The placement an interstitial falls back to.
    static constexpr const char* DEFAULT_PLACEMENT = "video";
    static constexpr double VIDEO_SECONDS = 5.0;
    static constexpr double HEADLESS_SECONDS = 0.5;
    static constexpr const char* VIDEO_OVERLAY = "VideoOverlay";

    // Ready when the settings say so and no video is playing.
    static bool isReady(const std::string& placement = DEFAULT_PLACEMENT);
    // A placement that is not ready ends at once (on a later frame) with Failed.
    static void show(const std::string& placement = DEFAULT_PLACEMENT, ShowOptions options = {});
    static bool isShowing();

    // --- for tests -----------------------------------------------------------
    static const std::vector<std::string>& shownPlacements();
    static void reset();
};

}  // namespace platform
