// Moving between the scenes: starting a game of each mode (what is stored,
// which scene opens, when the one-time advert is offered) and the back key.

#include "flow/SceneManagerVelmor.h"

#include <gtest/gtest.h>

#include "ads/FullBanner.h"
#include "flow/BackButton.h"
#include "platform/AdsSdk.h"
#include "quiz/AppParams.h"
#include "quiz/GamePref.h"
#include "support/SceneWorld.h"

using testing_support::SceneWorld;

namespace {

class SceneManagerVelmorTest : public ::testing::Test {
protected:
    SceneManagerVelmorTest() {
        // An empty scene to start from, so that a scene name seen later was opened by the code
        // under test and not by the set-up.
        sw.world().registerScene("Here", [](engine::World& w) { w.createObject("Nothing"); });
        sw.open("Here");
    }
    SceneWorld sw;
};

TEST_F(SceneManagerVelmorTest, AGameStartsFromTheFirstQuestionWithNoPoints) {
    struct Case {
        int mode;
        const char* scene;
    } cases[] = {{1, "GameSceneGame"}, {2, "GameSelectLevel"}, {0, "GameSceneGame"}};
    for (const Case& c : cases) {
        // The mode is saved before the points, so that 900 is stored while the mode under test is
        // the current one. The 900 points and level 7 differ from the expected 0 and 1, so a start
        // that forgot to reset either would fail here.
        GamePref::saveGameMode(c.mode);
        GamePref::savePoints(900);
        GamePref::saveNivell(7);
        SceneManagerVelmor::goToScene(c.mode);
        EXPECT_EQ(GamePref::getGameMode(), c.mode);
        EXPECT_EQ(GamePref::getPoints(), 0) << "the points of the mode just chosen";
        EXPECT_EQ(GamePref::getNivell(), 1);
        // The request to change scene needs a frame to take effect, so the loaded name is read
        // only after it, while the stored values are checked at once.
        sw.frames(1);
        EXPECT_EQ(SceneManagerVelmor::loadedLevelName(), c.scene) << "mode " << c.mode;
        sw.open("Here");
    }
}

TEST_F(SceneManagerVelmorTest, OnlyTheLevelsModeOffersTheOneTimeAdvert) {
    // An Android game whose interstitials always fill.
    sw.world().app().platform = engine::RuntimePlatform::Android;
    // A rate of 1.0 takes chance out of the fill, which the exact show counts below depend on.
    sw.services().settings([](platform::Settings& s) { s.ads.interstitialFillRate = 1.0; });
    AppParams::admobAndroidFullid = "android-interstitial";
    sw.world().instantiate(engine::Prefab{"FullBanner", [](engine::GameObject& o) { o.addComponent<FullBanner>(); }});
    ASSERT_NE(FullBanner::instance.get(), nullptr);
    // Without this wait no interstitial would be ready when the levels mode asks for one, and the
    // count would stay at 0.
    sw.seconds(0.6);  // the interstitial loads
    auto shows = [] { return platform::AdsSdk::log().interstitialShows; };
    EXPECT_EQ(SceneManagerVelmor::selectGame(1), "GameSceneGame");
    EXPECT_EQ(shows(), 0) << "the continuous game never asks for an advert";
    EXPECT_EQ(SceneManagerVelmor::selectGame(2), "GameSelectLevel");
    EXPECT_EQ(shows(), 1);
    sw.seconds(120);  // long past any pause between adverts
    EXPECT_EQ(SceneManagerVelmor::selectGame(2), "GameSelectLevel");
    EXPECT_EQ(shows(), 1) << "once one was shown in this run, no other";
}

TEST_F(SceneManagerVelmorTest, TheBackKeyGoesToItsSceneOrQuits) {
    // The button keeps its default fields here, so this scene pins the default: back leads to the
    // main scene and does not quit.
    sw.world().registerScene("Deep", [](engine::World& w) {
        w.createObject("Screen")->addComponent<BackButton>();
    });
    sw.world().registerScene("Menu", [](engine::World& w) {
        w.createObject("Screen")->addComponent<BackButton>()->isQuitOnBack = true;
    });
    sw.open("Deep");
    sw.world().pressBack();
    sw.frames(2);
    EXPECT_EQ(sw.world().sceneName(), "MainScene");

    sw.open("Menu");
    sw.world().pressBack();
    sw.frames(2);
    EXPECT_TRUE(sw.world().quitRequested());
}

TEST_F(SceneManagerVelmorTest, TheBackKeyNeverQuitsFromTheEditor) {
    // The scene is the same as the quitting one above and only this flag differs, so a missing
    // quit can only come from it. The last check also rules out a fall back to the main scene.
    sw.world().app().isEditor = true;
    sw.world().registerScene("Menu", [](engine::World& w) {
        w.createObject("Screen")->addComponent<BackButton>()->isQuitOnBack = true;
    });
    sw.open("Menu");
    sw.world().pressBack();
    sw.frames(2);
    EXPECT_FALSE(sw.world().quitRequested());
    EXPECT_EQ(sw.world().sceneName(), "Menu");
}

}  // namespace
