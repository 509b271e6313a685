/*
 * Checks the rewarded video service from show() to the single result its callback receives.
 * Without a window a short timer delivers the configured result; in a window an overlay plays, and
 * can be ended early by its button or the back key. The tests advance game time to just before and
 * just after the limits, and count the calls to make sure that a result comes once.
 */
#include "platform/RewardedVideoService.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/Overlay.h"
#include "support/ServiceWorld.h"

using platform::RewardedVideoService;
using platform::ShowResult;
using testing_support::ServiceWorld;

namespace {
// The callback holds references to both variables, so they must outlive the show. The count is
// kept apart because a second call with the same result would not be seen in the optional.
platform::ShowOptions recordInto(std::optional<ShowResult>& out, int& calls) {
    return {[&out, &calls](ShowResult r) {
        out = r;
        ++calls;
    }};
}
}  // namespace

TEST(RewardedVideoService, HeadlessReturnsTheConfiguredResultAfterAShortDelay) {
    for (ShowResult configured : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        ServiceWorld sw;
        sw.settings([&](platform::Settings& s) { s.ads.rewardedResult = configured; });
        std::optional<ShowResult> result;
        int calls = 0;
        ASSERT_TRUE(RewardedVideoService::isReady("rewardedVideo"));
        RewardedVideoService::show("rewardedVideo", recordInto(result, calls));
        EXPECT_FALSE(RewardedVideoService::isReady("rewardedVideo")) << "one video at a time";
        // The two steps stop 0.1 seconds before the delay ends and 0.1 seconds after it.
        sw.seconds(RewardedVideoService::HEADLESS_SECONDS - 0.1);
        EXPECT_FALSE(result);
        sw.seconds(0.2);
        EXPECT_EQ(result, configured) << platform::rewardedResultName(configured);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(RewardedVideoService::isReady("rewardedVideo"));
    }
}

TEST(RewardedVideoService, NotReadyWhenTheSettingsSaySoAndShowingThenFails) {
    ServiceWorld sw;
    sw.settings([](platform::Settings& s) { s.ads.rewardedReady = false; });
    EXPECT_FALSE(RewardedVideoService::isReady());
    std::optional<ShowResult> result;
    int calls = 0;
    // Showing an unready video still reaches the callback, so a caller waiting for a result is not
    // left without one.
    RewardedVideoService::show(RewardedVideoService::DEFAULT_PLACEMENT, recordInto(result, calls));
    EXPECT_FALSE(result) << "not inside the call";
    sw.frames(2);
    EXPECT_EQ(result, ShowResult::Failed);
}

TEST(RewardedVideoService, InAWindowTheVideoPlaysAndCanBeSkipped) {
    ServiceWorld sw;
    platform::Overlay::setPresentation(platform::Presentation::Window);
    std::optional<ShowResult> result;
    int calls = 0;
    RewardedVideoService::show("rewardedVideo", recordInto(result, calls));
    sw.seconds(1);
    engine::GameObject* skip = sw.world().findObject("ButtonVideoSkip");
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(sw.world().tapObject(*skip).pressed);
    sw.frames(2);
    EXPECT_EQ(result, ShowResult::Skipped);
    EXPECT_EQ(sw.world().findObject(RewardedVideoService::VIDEO_OVERLAY), nullptr);
    // Time runs on for the whole length of the video, so an end timer left over from the skipped
    // one would call back again.
    sw.seconds(RewardedVideoService::VIDEO_SECONDS);
    EXPECT_EQ(calls, 1) << "a skipped video does not finish later";
}

TEST(RewardedVideoService, InAWindowAWatchedVideoEndsWithTheConfiguredResult) {
    ServiceWorld sw;
    platform::Overlay::setPresentation(platform::Presentation::Window);
    std::optional<ShowResult> result;
    int calls = 0;
    RewardedVideoService::show("rewardedVideo", recordInto(result, calls));
    // The overlay must still be up half a second before the end; the next step goes half a second
    // past it.
    sw.seconds(RewardedVideoService::VIDEO_SECONDS - 0.5);
    EXPECT_FALSE(result);
    EXPECT_NE(sw.world().findObject(RewardedVideoService::VIDEO_OVERLAY), nullptr);
    sw.seconds(1);
    // The settings are untouched in this test, so Finished is the result configured by default.
    EXPECT_EQ(result, ShowResult::Finished);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sw.world().findObject(RewardedVideoService::VIDEO_OVERLAY), nullptr);
    EXPECT_EQ(RewardedVideoService::shownPlacements(), std::vector<std::string>{"rewardedVideo"});
}

TEST(RewardedVideoService, TheBackKeySkipsTheVideoAndNeverReachesTheGame) {
    ServiceWorld sw;
    platform::Overlay::setPresentation(platform::Presentation::Window);
    std::optional<ShowResult> result;
    int calls = 0;
    RewardedVideoService::show("rewardedVideo", recordInto(result, calls));
    sw.seconds(1);
    // The press is checked one frame later, when the game would see it, and the skip itself is
    // given two frames more.
    sw.world().pressBack();
    sw.frames(1);
    EXPECT_FALSE(sw.world().backKeyDown()) << "the press was the video's";
    sw.frames(2);
    EXPECT_EQ(result, ShowResult::Skipped);
    EXPECT_EQ(sw.world().findObject(RewardedVideoService::VIDEO_OVERLAY), nullptr);
    // The video's hold on input has to end with it, or later back presses would not reach the
    // game.
    EXPECT_FALSE(sw.world().hasModal());
    sw.seconds(RewardedVideoService::VIDEO_SECONDS);
    EXPECT_EQ(calls, 1);
}
