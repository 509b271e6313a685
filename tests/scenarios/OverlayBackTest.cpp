// The back key with an outside service's screen over the game: it closes
// that screen as its own close control would, and the game underneath only
// hears the next press.

#include <gtest/gtest.h>

#include <string>

#include "platform/AdsSdk.h"
#include "platform/GameServicesClient.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;

namespace {

// Opens an outside service's overlay over the end screen or the menu, presses back once and checks
// that the overlay is gone while the scene stays, then presses back again to see the game react.
// `ScenarioPlayer` drives the game by text commands, and overlays are looked up as scene objects
// by the names the platform classes define. The tests share no state, as each has its own data
// folder.
class OverlayBackTest : public ::testing::Test {
protected:
    testing_support::TempDir data;

};

TEST_F(OverlayBackTest, BackClosesTheAdvertAndTheEndScreenStays) {
    // The platform is passed as "android" because the advert is expected there.
    ScenarioPlayer p(data.path(), "2026-12-24T10:00:00", "android");
    p.run("wait 4");
    p.loseAContinuousGame();
    p.run("wait 3.5");
    ASSERT_EQ(p.scene(), "FinishScene");
    ASSERT_TRUE(p.object(platform::AdsSdk::ADVERT_OVERLAY)) << "an advert follows a lost game on Android";
    // The click is meant to be refused, so the answer's text is examined: it must name the overlay
    // as what covers the button.
    EXPECT_NE(p.answer("click ButtonNext").find("covered by \"AdvertOverlay"), std::string::npos);

    p.run("back");
    EXPECT_FALSE(p.object(platform::AdsSdk::ADVERT_OVERLAY));
    EXPECT_EQ(p.scene(), "FinishScene");
    // The end screen goes on: its coins fly into the wallet.
    int before = p.prefInt("game_coins");
    p.run("wait 4");
    EXPECT_EQ(p.scene(), "FinishScene");
    EXPECT_GE(p.prefInt("game_coins"), before);

    p.run("back");
    EXPECT_EQ(p.scene(), "MainScene");
}

TEST_F(OverlayBackTest, BackCancelsTheSignInPromptOfTheEndScreen) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    p.loseAContinuousGame();
    p.run("wait 4");
    ASSERT_EQ(p.scene(), "FinishScene");
    // Both calls must come before the click: while signed in, the leaderboard opens without a
    // prompt, as the next test shows.
    p.gameServices().signOut();
    p.gameServices().setSignInPolicy(platform::SignInBehaviour::Ask);

    p.run("click ButtonLeaderBoard");
    p.run("wait 0.2");
    ASSERT_TRUE(p.object(platform::DesktopGameServices::SIGN_IN_OVERLAY)) << "signed out, the leaderboard asks first";
    p.run("back");
    p.run("wait 0.2");
    EXPECT_FALSE(p.object(platform::DesktopGameServices::SIGN_IN_OVERLAY));
    EXPECT_FALSE(p.gameServices().isSignedIn()) << "back is \"not now\"";
    // Cancelling also drops the request that raised the prompt, so no leaderboard follows.
    EXPECT_FALSE(p.object(platform::DesktopGameServices::LEADERBOARD_OVERLAY));
    EXPECT_EQ(p.scene(), "FinishScene");

    p.run("back");
    EXPECT_EQ(p.scene(), "MainScene");
}

TEST_F(OverlayBackTest, BackClosesTheAchievementsOfTheMenuWithoutQuitting) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    // Being signed in is a precondition here, otherwise a prompt could stand in the way of the
    // achievements.
    ASSERT_TRUE(p.gameServices().isSignedIn());
    p.run("click ButtonArchievements");
    ASSERT_TRUE(p.object(platform::DesktopGameServices::ACHIEVEMENTS_OVERLAY));

    p.run("back");
    EXPECT_FALSE(p.object(platform::DesktopGameServices::ACHIEVEMENTS_OVERLAY));
    // On the menu a back press that leaked through the overlay would show up as a quit request,
    // not as a scene change.
    EXPECT_FALSE(p.world().quitRequested());
    EXPECT_EQ(p.scene(), "MainScene");
    p.run("click ButtonLeaderBoard");
    ASSERT_TRUE(p.object(platform::DesktopGameServices::LEADERBOARD_OVERLAY));
    p.run("back");
    EXPECT_FALSE(p.object(platform::DesktopGameServices::LEADERBOARD_OVERLAY));
    EXPECT_FALSE(p.world().quitRequested());

    p.run("back");
    EXPECT_TRUE(p.world().quitRequested()) << "with nothing open the menu's back key leaves the game";
}

}  // namespace
