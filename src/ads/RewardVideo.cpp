/*
 * Plays a rewarded video on request and pays coins once it has finished. update mirrors the
 * service's readiness onto the button, while a press goes through showRewardVideo to
 * showRewardedVideo, which hands the service a callback for the result. HandleShowResult then pays
 * for Finished alone; a skipped or failed video is just logged.
 */
#include "ads/RewardVideo.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "flow/CoinsHelper.h"

void RewardVideo::update() {
    engine::Button* b = button.get();
    if (!b) return;
    bool ready = isRewardedReady();
    // Interactable and alpha change together and only when readiness flips, so an unchanged frame
    // touches nothing.
    if (b->interactable() == ready) return;
    b->setInteractable(ready);
    // Faded while there is nothing to watch.
    b->gameObject().setAlpha(ready ? 1.0f : UNAVAILABLE_ALPHA);
}

void RewardVideo::showRewardVideo() {
    if (isRewardedReady()) showRewardedVideo();
}

bool RewardVideo::isRewardedReady() const { return platform::RewardedVideoService::isReady(PLACEMENT); }

void RewardVideo::showRewardedVideo() {
    if (!isRewardedReady()) return;
    engine::Ref<RewardVideo> self = this;
    // Copied now because the component may be gone when the result arrives, and the fallback
    // branch then has no rewardedCoins to read.
    int coins = rewardedCoins;
    platform::ShowOptions options;
    options.resultCallback = [self, coins](platform::ShowResult result) {
        if (RewardVideo* r = self.get()) {
            r->HandleShowResult(result);
        } else if (result == platform::ShowResult::Finished) {
            // The screen went while the video played: the coins were still earned.
            engine::PlatformLog::info("The ad was successfully shown.");
            CoinsHelper::upCoins(coins);
        }
    };
    platform::RewardedVideoService::show(PLACEMENT, std::move(options));
}

void RewardVideo::HandleShowResult(platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Failed:
            engine::PlatformLog::error("The ad failed to be shown.");
            break;
        case platform::ShowResult::Skipped:
            engine::PlatformLog::info("The ad was skipped before reaching the end.");
            break;
        case platform::ShowResult::Finished:
            engine::PlatformLog::info("The ad was successfully shown.");
            CoinsHelper::upCoins(this, rewardedCoins);
            break;
    }
}
