/*
 * Drives the PlayGames component through a small menu scene and a desktop game-services client
 * whose sign-in answer each test chooses. Every test begins with launch, directly or through
 * signedIn, which installs a new client, loads the scene and runs frames. The tests then tap
 * buttons or call the static functions, and read the effects back from the client, the scene or
 * the stored preferences. Preferences outlast a launch within one test, so one start can influence
 * the next.
 */
#include "services/PlayGames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/GameServicesClient.h"
#include "quiz/GamePref.h"
#include "support/ServiceWorld.h"

using platform::DesktopGameServices;
using platform::SignInBehaviour;
using testing_support::ServiceWorld;

namespace {

// The menu scene of the game-services panel: a sign-in button and the
// signed-in panel with its two buttons.
void buildMenu(engine::World& w) {
    // Returns the object so the caller can place it. No click handler is attached here, so the
    // taps in the tests show what PlayGames makes of these buttons.
    auto button = [&](const char* name, engine::GameObject* parent) {
        engine::GameObject* b = w.createObject(name, parent);
        b->size(200, 100);
        b->addComponent<engine::Image>();
        b->addComponent<engine::Button>();
        return b;
    };
    engine::GameObject* canvas = w.createObject("CanvasMenu");
    canvas->stretch();
    engine::GameObject* signIn = button("ButtonSignIn", canvas);
    signIn->position(0, -300);
    engine::GameObject* panel = w.createObject("PanelSignedIn", canvas);
    panel->size(600, 200).position(0, 300);
    button("ButtonLeaderBoard", panel)->position(-150, 0);
    button("ButtonArchievements", panel)->position(150, 0);
    auto* pg = canvas->addComponent<PlayGames>();
    pg->panelIsSignIn = panel;
    pg->buttonSignIn = signIn;
}

class PlayGamesTest : public ::testing::Test {
protected:
    ServiceWorld sw;
    const platform::Settings::GameServices& ids = platform::Settings::current().gameServices;

    void SetUp() override { sw.world().registerScene("MainScene", buildMenu); }

    // One launch of the game: a fresh client (the phone's client forgets the
    // session with the process), the menu scene, and time for the answer.
    DesktopGameServices& launch(SignInBehaviour answer) {
        // The client and its answer must be in place before loadScene, because the automatic
        // sign-in runs as the scene starts. References from an earlier launch belong to the
        // replaced client.
        platform::GameServicesClient::install(std::make_unique<DesktopGameServices>());
        DesktopGameServices& gs = sw.gameServices();
        gs.setSignInPolicy(answer);
        sw.world().loadScene("MainScene");
        sw.frames(4);
        return gs;
    }
    bool panelShown() { return sw.world().findPath("CanvasMenu/PanelSignedIn")->activeSelf(); }
    bool signInButtonShown() { return sw.world().findPath("CanvasMenu/ButtonSignIn")->activeSelf(); }
    void tap(const char* path) {
        engine::GameObject* obj = sw.world().findPath(path);
        // ASSERT_NE returns only from tap, so the calling test goes on after a missing object.
        ASSERT_NE(obj, nullptr) << path;
        EXPECT_TRUE(sw.world().tapObject(*obj).pressed) << path;
        sw.frames(3);
    }
    // A signed-in client of the component, as after a successful start.
    DesktopGameServices& signedIn() {
        DesktopGameServices& gs = launch(SignInBehaviour::Accept);
        // EXPECT rather than ASSERT, since the ASSERT macros need a function returning void.
        EXPECT_TRUE(gs.isSignedIn());
        return gs;
    }
};

}  // namespace

TEST_F(PlayGamesTest, ACancelledAutomaticSignInWaitsForTheButtonOnLaterStarts) {
    DesktopGameServices* gs = &launch(SignInBehaviour::Refuse);
    EXPECT_EQ(gs->authenticateCalls(), 1) << "the first start always tries";
    // The default of -1 tells a key that was never written from a stored 0 or 1. The refused
    // attempt leaves 1, which makes the next start skip its own attempt; the successful tap below
    // leaves 0, and the third start tries again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("automaticSignIN", -1), 1);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(signInButtonShown());

    gs = &launch(SignInBehaviour::Accept);
    EXPECT_EQ(gs->authenticateCalls(), 0) << "second start: no automatic attempt";
    tap("CanvasMenu/ButtonSignIn");
    EXPECT_TRUE(gs->isSignedIn());
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(signInButtonShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("automaticSignIN", -1), 0);

    gs = &launch(SignInBehaviour::Accept);
    EXPECT_EQ(gs->authenticateCalls(), 1) << "third start: tries again";
    EXPECT_TRUE(panelShown());
}

TEST_F(PlayGamesTest, TheClientIsActivatedQuietly) {
    DesktopGameServices& gs = launch(SignInBehaviour::Accept);
    EXPECT_TRUE(gs.isActivated());
    EXPECT_FALSE(gs.debugLogging());
    EXPECT_EQ(platform::GameServicesClient::active(), &gs);
}

TEST_F(PlayGamesTest, ContinuousGameReportsTheBestScoreAndNoAchievement) {
    DesktopGameServices& gs = signedIn();
    GamePref::saveGameMode(GamePref::TEMA_JOC_1);
    // The level is high on purpose: the empty report list must come from the game mode, not from a
    // level too low to earn anything.
    PlayGames::unlockArchievement(GamePref::getMaxLevel() + 12);
    PlayGames::reportScore(4200);
    sw.frames(2);
    EXPECT_EQ(gs.scores(ids.leaderboardMode1), std::vector<int64_t>{4200});
    EXPECT_TRUE(gs.scores(ids.leaderboardMode2).empty());
    EXPECT_TRUE(gs.progressReports().empty());
}

TEST_F(PlayGamesTest, LevelsModeUnlocksEveryAchievementUpToTheHighestLevel) {
    struct Case {
        int level;
        size_t unlocked;
    };
    // Several pairs sit on both sides of a step: 4 still gives one achievement and 5 gives two, 19
    // gives four and 20 gives five. 99 adds nothing more.
    const Case cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {12, 3}, {15, 4}, {19, 4}, {20, 5}, {99, 5}};
    for (const auto& c : cases) {
        // A new launch per case gives a client with no reports yet; otherwise the lists would add
        // up across cases.
        DesktopGameServices& gs = signedIn();
        GamePref::saveGameMode(GamePref::TEMA_JOC_2);
        PlayGames::unlockArchievement(c.level);
        sw.frames(1);
        std::vector<std::string> reported;
        for (const auto& [id, progress] : gs.progressReports()) {
            EXPECT_EQ(progress, 100.0);
            reported.push_back(id);
        }
        // Order counts too: level 12 must report exactly the first three configured ids, in their
        // configured order.
        EXPECT_EQ(reported, std::vector<std::string>(ids.achievements.begin(), ids.achievements.begin() + c.unlocked))
            << "level " << c.level;
    }
}

TEST_F(PlayGamesTest, LevelsModeReportsToItsOwnLeaderboardAndRepeatsAchievements) {
    DesktopGameServices& gs = signedIn();
    GamePref::saveGameMode(GamePref::TEMA_JOC_2);
    PlayGames::unlockArchievement(12);
    PlayGames::unlockArchievement(12);
    PlayGames::reportScore(12);
    EXPECT_EQ(gs.scores(ids.leaderboardMode2), std::vector<int64_t>{12});
    // Level 12 earns three achievements, so two calls make 3 + 3 = 6 reports.
    EXPECT_EQ(gs.progressReports().size(), 6u) << "nothing remembers what was already unlocked";
    EXPECT_TRUE(gs.isUnlocked(ids.achievements[2]));
    EXPECT_FALSE(gs.isUnlocked(ids.achievements[3]));
}

TEST_F(PlayGamesTest, IdsAreTrimmedBeforeTheyReachTheClient) {
    DesktopGameServices& gs = signedIn();
    PlayGames::reportScore(7, "  lb_custom \t");
    PlayGames::unlockArchievement(std::string(" ach_custom "));
    EXPECT_EQ(gs.scores("lb_custom"), std::vector<int64_t>{7});
    EXPECT_TRUE(gs.isUnlocked("ach_custom"));
}

TEST_F(PlayGamesTest, ModeLeaderboardOnlyForTheTwoModes) {
    DesktopGameServices& gs = signedIn();
    // Mode 0 is neither of the two modes, so no screen may open and the score must not land on the
    // first leaderboard.
    GamePref::saveGameMode(0);
    PlayGames::showLeaderBoardGameMode();
    PlayGames::reportScore(50);
    EXPECT_EQ(gs.screenShown(), "");
    EXPECT_TRUE(gs.scores(ids.leaderboardMode1).empty());
    GamePref::saveGameMode(GamePref::TEMA_JOC_2);
    PlayGames::showLeaderBoardGameMode();
    EXPECT_EQ(gs.screenShown(), DesktopGameServices::LEADERBOARD_OVERLAY);
}

TEST_F(PlayGamesTest, PanelButtonsOpenTheClientsScreens) {
    DesktopGameServices& gs = signedIn();
    tap("CanvasMenu/PanelSignedIn/ButtonLeaderBoard");
    EXPECT_EQ(gs.screenShown(), DesktopGameServices::LEADERBOARD_OVERLAY);
    // Closes the first overlay so that the second tap is made on the bare menu.
    tap("LeaderboardOverlay/Card/ButtonOverlayClose");
    tap("CanvasMenu/PanelSignedIn/ButtonArchievements");
    EXPECT_EQ(gs.screenShown(), DesktopGameServices::ACHIEVEMENTS_OVERLAY);
}

TEST_F(PlayGamesTest, ScreensAskedForWhileSignedOutStartTheSignInInstead) {
    DesktopGameServices& gs = launch(SignInBehaviour::Refuse);
    // The automatic attempt at launch is already in this count. Each refusal leaves the player
    // signed out, so each of the three calls asks again: 1 becomes 4.
    int before = gs.authenticateCalls();
    PlayGames::showLeaderBoardStatic();
    PlayGames::showArchivementsStatic();
    PlayGames::showLeaderBoard(ids.leaderboardMode1);
    sw.frames(2);
    EXPECT_EQ(gs.authenticateCalls(), before + 3);
    EXPECT_EQ(gs.screenShown(), "") << "the screen does not follow by itself";
}
