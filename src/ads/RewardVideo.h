#pragma once
// Coins for watching a video advert to the end. A button of the screen calls
// showRewardVideo; the component also keeps that button unavailable while
// the video service has nothing to show, so a press never seems to do nothing.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/RewardedVideoService.h"

namespace engine {
class Button;
}

class RewardVideo : public engine::Component {
public:
    static constexpr const char* PLACEMENT = "rewardedVideo";
    int rewardedCoins = 10;
    static constexpr float UNAVAILABLE_ALPHA = 0.4f;
    // The button bound to showRewardVideo, greyed while no video is ready.
    engine::Ref<engine::Button> button;

    void update() override;
    // A video becomes ready or not as one ends or starts, which redraws the
    // screen; the window runs one more frame after any that did.
    double idleUntil() const override { return IDLE_FOREVER; }

    void showRewardVideo();
    bool isRewardedReady() const;
    void showRewardedVideo();
    void HandleShowResult(platform::ShowResult result);
};
