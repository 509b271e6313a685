// The back key pressed at every moment around the advert video: one press
// either skips the video (and the screen under it stays) or, when no video is
// on screen, goes back from that screen; never both.

#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"
#include "platform/Overlay.h"
#include "platform/RewardedVideoService.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using platform::RewardedVideoService;
using testing_support::ScenarioPlayer;

namespace {

constexpr double FRAME = 1.0 / 60.0;

bool videoOnScreen(engine::World& w) {
    engine::GameObject* o = w.findObject(RewardedVideoService::VIDEO_OVERLAY);
    return o && o->activeInHierarchy();
}

struct Outcome {
    bool videoWhenPressed = false;
    bool videoAfter = false;
    std::string sceneBefore, sceneAfter;
};

// Plays up to the video, steps `frames` more frames, presses back once and
// lets a second go by.
template <class Reach>
Outcome pressBackAt(int frames, Reach reach, int cameAfter = 0) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    // Past the sign-in of the first start, the outside services draw their screens.
    platform::Overlay::setPresentation(platform::Presentation::Window);
    engine::World& w = p.world();
    reach(p);
    if (frames < 0) {
        // Before the video: the frames of a game played the same way.
        for (int i = 0; i < cameAfter + frames; ++i) w.step(FRAME);
    } else {
        for (int i = 0; i < 600 && !videoOnScreen(w); ++i) w.step(FRAME);
        EXPECT_TRUE(videoOnScreen(w)) << "the video never came";
        for (int i = 0; i < frames; ++i) w.step(FRAME);
    }
    Outcome o;
    o.videoWhenPressed = videoOnScreen(w);
    o.sceneBefore = w.sceneName();
    w.pressBack();
    for (int i = 0; i < 60; ++i) w.step(FRAME);
    o.videoAfter = videoOnScreen(w);
    o.sceneAfter = w.sceneName();
    platform::Overlay::setPresentation(platform::Presentation::Headless);
    return o;
}

// Every frame of the first half second, a few in the middle, and every frame
// around the video's own end.
std::vector<int> offsets() {
    std::vector<int> v;
    for (int i = 0; i <= 30; ++i) v.push_back(i);
    v.push_back(120);
    int end = int(RewardedVideoService::VIDEO_SECONDS * 60);
    for (int i = end - 4; i <= end + 4; ++i) v.push_back(i);
    return v;
}

void loseAGame(ScenarioPlayer& p) { p.loseAContinuousGame(); }

void enterTheLevels(ScenarioPlayer& p) { p.run("click ButtonGame2"); }

// At every offset, one press either skips the video (the screen stays) or,
// with the video gone, leaves the screen for the menu.
template <class Reach>
void expectOnePressDoesOneThing(Reach reach) {
    for (int frames : offsets()) {
        Outcome o = pressBackAt(frames, reach);
        SCOPED_TRACE("back pressed " + std::to_string(frames) + " frames after the video came");
        EXPECT_FALSE(o.videoAfter);
        if (o.videoWhenPressed) {
            EXPECT_EQ(o.sceneAfter, o.sceneBefore) << "the press skipped the video and also left the screen";
        } else {
            EXPECT_EQ(o.sceneAfter, "MainScene");
        }
    }
}

TEST(VideoBackTest, OnePressAfterALostGameSkipsTheVideoOrLeavesTheEndScreenNeverBoth) {
    expectOnePressDoesOneThing(loseAGame);
}

// How many frames after the wrong answer's click the video comes.
template <class Reach>
int framesUntilTheVideo(Reach reach) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    platform::Overlay::setPresentation(platform::Presentation::Window);
    reach(p);
    int n = 0;
    while (n < 600 && !videoOnScreen(p.world())) p.world().step(FRAME), ++n;
    platform::Overlay::setPresentation(platform::Presentation::Headless);
    return n;
}

TEST(VideoBackTest, APressJustBeforeTheVideoLeavesTheGameOrIsLostButNeverSkipsTheEndScreen) {
    int cameAfter = framesUntilTheVideo(loseAGame);
    ASSERT_GT(cameAfter, 3);
    for (int frames : {-3, -2, -1}) {
        Outcome o = pressBackAt(frames, loseAGame, cameAfter);
        SCOPED_TRACE("back pressed " + std::to_string(-frames) + " frames before the video came");
        ASSERT_FALSE(o.videoWhenPressed);
        if (o.sceneAfter == "MainScene") {
            EXPECT_FALSE(o.videoAfter) << "the game left for the menu and still showed its advert";
        } else {
            // The press came in the frame the game ended: the end screen wins.
            EXPECT_EQ(o.sceneAfter, "FinishScene");
        }
    }
}

TEST(VideoBackTest, OnePressOnTheLevelGridSkipsTheVideoOrLeavesTheGridNeverBoth) {
    expectOnePressDoesOneThing(enterTheLevels);
}

}  // namespace
