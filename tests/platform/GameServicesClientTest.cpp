/*
 * Drives the desktop game services through sign-in, score and achievement reports, and the overlay
 * screens. A client has to be activated before anything signs in; the policy then decides whether
 * authenticate() accepts, refuses or puts up a prompt. Answers arrive through handlers on a later
 * frame, so the tests run frames before they look at them. Reports and screens depend on the
 * signed-in state, and the overlays are ordinary world objects that are found by name and tapped
 * like the game's own.
 */
#include "platform/GameServicesClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Overlay.h"
#include "support/ServiceWorld.h"

using platform::DesktopGameServices;
using platform::SignInBehaviour;
using testing_support::ServiceWorld;

namespace {

// One row of the policy table: what the settings ask for, whether there is a window, and the
// policy that comes out.
struct SignInCase {
    SignInBehaviour configured;
    platform::Presentation presentation;
    SignInBehaviour effective;
};

// Collects the answers of authenticate().
struct Answers {
    std::vector<bool> got;
    // The handler keeps a pointer to this object, so the object must stay in place until the
    // frames that deliver the answers have run.
    platform::GameServicesClient::ResultHandler handler() {
        return [this](bool ok) { got.push_back(ok); };
    }
};

}  // namespace

TEST(DesktopGameServices, SignInPolicyFollowsSettingsAndWhoIsWatching) {
    // Only Ask depends on the presentation: with no window nobody could tap the prompt, so it
    // turns into Accept. Accept and Refuse stand as configured.
    const SignInCase cases[] = {
        {SignInBehaviour::Ask, platform::Presentation::Window, SignInBehaviour::Ask},
        {SignInBehaviour::Ask, platform::Presentation::Headless, SignInBehaviour::Accept},
        {SignInBehaviour::Accept, platform::Presentation::Window, SignInBehaviour::Accept},
        {SignInBehaviour::Refuse, platform::Presentation::Headless, SignInBehaviour::Refuse},
        {SignInBehaviour::Refuse, platform::Presentation::Window, SignInBehaviour::Refuse},
    };
    for (const auto& c : cases) {
        ServiceWorld sw;
        sw.settings([&](platform::Settings& s) { s.services.signIn = c.configured; });
        platform::Overlay::setPresentation(c.presentation);
        EXPECT_EQ(sw.gameServices().effectiveSignInPolicy(), c.effective)
            << platform::signInBehaviourName(c.configured);
    }
    ServiceWorld sw;
    // The same Ask taken from the settings would become Accept in a headless run; set through
    // setSignInPolicy() it stays.
    sw.gameServices().setSignInPolicy(SignInBehaviour::Ask);
    EXPECT_EQ(sw.gameServices().effectiveSignInPolicy(), SignInBehaviour::Ask) << "an override wins in headless runs";
}

TEST(DesktopGameServices, AnswersOnALaterFrameNeverInsideAuthenticate) {
    ServiceWorld sw;
    DesktopGameServices& gs = sw.gameServices();
    gs.activate();
    gs.setSignInPolicy(SignInBehaviour::Accept);
    Answers answers;
    gs.authenticate(answers.handler());
    // Code that calls authenticate() may still be setting up its own state, so it must not be
    // called back before the call returns.
    EXPECT_TRUE(answers.got.empty());
    sw.frames(2);
    EXPECT_EQ(answers.got, std::vector<bool>{true});
    EXPECT_TRUE(gs.isSignedIn());
}

TEST(DesktopGameServices, RefusedSignInAnswersFalse) {
    ServiceWorld sw;
    DesktopGameServices& gs = sw.gameServices();
    gs.activate();
    gs.setSignInPolicy(SignInBehaviour::Refuse);
    Answers answers;
    gs.authenticate(answers.handler());
    sw.frames(2);
    EXPECT_EQ(answers.got, std::vector<bool>{false});
    EXPECT_FALSE(gs.isSignedIn());
}

TEST(DesktopGameServices, BeforeActivationNothingSignsIn) {
    ServiceWorld sw;
    DesktopGameServices& gs = sw.gameServices();
    gs.setSignInPolicy(SignInBehaviour::Accept);
    Answers answers;
    gs.authenticate(answers.handler());
    sw.frames(2);
    // The caller still gets an answer, and it is false although the policy is Accept; a sign-in
    // screen waiting for it is not left hanging.
    EXPECT_EQ(answers.got, std::vector<bool>{false});
    // Creating the services does not make them the active client. That takes the explicit
    // activate() below.
    EXPECT_EQ(platform::GameServicesClient::active(), nullptr);
    gs.activate();
    EXPECT_EQ(platform::GameServicesClient::active(), &gs);
}

TEST(DesktopGameServices, PromptIsTappableAndOneAnswerServesEveryWaitingSignIn) {
    ServiceWorld sw;
    DesktopGameServices& gs = sw.gameServices();
    gs.activate();
    gs.setSignInPolicy(SignInBehaviour::Ask);
    Answers answers;
    gs.authenticate(answers.handler());
    // The second request arrives while the first prompt is open and joins it instead of opening
    // another.
    gs.authenticate(answers.handler());
    ASSERT_NE(sw.world().findObject(DesktopGameServices::SIGN_IN_OVERLAY), nullptr);
    EXPECT_EQ(sw.world().findComponents<engine::Button>().size(), 2u) << "one prompt, two buttons";
    engine::GameObject* accept = sw.world().findObject("ButtonSignInAccept");
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(sw.world().tapObject(*accept).pressed);
    sw.frames(2);
    // One tap gives one answer per authenticate() call, so neither caller is left waiting or
    // answered twice.
    EXPECT_EQ(answers.got, (std::vector<bool>{true, true}));
    EXPECT_TRUE(gs.isSignedIn());
    EXPECT_EQ(sw.world().findObject(DesktopGameServices::SIGN_IN_OVERLAY), nullptr);
}

TEST(DesktopGameServices, CancelledPromptSurvivesASceneChangeUntilAnswered) {
    ServiceWorld sw;
    sw.world().registerScene("Menu", [](engine::World& w) { w.createObject("Canvas"); });
    sw.world().registerScene("Other", [](engine::World& w) { w.createObject("Canvas"); });
    sw.world().loadScene("Menu");
    DesktopGameServices& gs = sw.gameServices();
    gs.activate();
    gs.setSignInPolicy(SignInBehaviour::Ask);
    Answers answers;
    gs.authenticate(answers.handler());
    // The request is still unanswered here, so its prompt and its handler must both outlive the
    // scene in which it was made.
    sw.world().loadScene("Other");
    sw.frames(2);
    engine::GameObject* cancel = sw.world().findObject("ButtonSignInCancel");
    ASSERT_NE(cancel, nullptr) << "the prompt stays across the scene change";
    EXPECT_TRUE(sw.world().tapObject(*cancel).pressed);
    sw.frames(2);
    // Cancelling counts as a refusal, and the handler hears false instead of nothing.
    EXPECT_EQ(answers.got, std::vector<bool>{false});
    EXPECT_FALSE(gs.isSignedIn());
}

TEST(DesktopGameServices, ReportsCountOnlyForASignedInPlayer) {
    ServiceWorld sw;
    DesktopGameServices& gs = sw.gameServices();
    gs.activate();
    Answers answers;
    gs.reportScore(100, "lb", answers.handler());
    gs.reportProgress("ach", 100, answers.handler());
    gs.setSignInPolicy(SignInBehaviour::Accept);
    // A null handler is allowed and adds nothing to the answers, so the six checked below come
    // from the reports alone.
    gs.authenticate(nullptr);
    gs.reportScore(4200, "lb", answers.handler());
    gs.reportScore(300, "lb", answers.handler());
    gs.reportProgress("ach", 50, answers.handler());
    gs.reportProgress("ach2", 100, answers.handler());
    sw.frames(2);
    // The two false answers are the reports made before the sign-in. They leave no trace either:
    // the score of 100 is missing from the list below.
    EXPECT_EQ(answers.got, (std::vector<bool>{false, false, true, true, true, true}));
    // Scores stay in the order reported, lower ones included; bestScore() picks the highest, not
    // the latest.
    EXPECT_EQ(gs.scores("lb"), (std::vector<int64_t>{4200, 300}));
    EXPECT_EQ(gs.bestScore("lb"), std::optional<int64_t>(4200));
    EXPECT_FALSE(gs.isUnlocked("ach")) << "50 % is progress, not an unlock";
    EXPECT_TRUE(gs.isUnlocked("ach2"));
}

TEST(DesktopGameServices, ScreensShowOnlyWhenSignedInAndCloseByTheirButton) {
    ServiceWorld sw;
    DesktopGameServices& gs = sw.gameServices();
    gs.activate();
    // Asked for without a sign-in, the screen simply does not open.
    gs.showLeaderboards();
    EXPECT_EQ(gs.screenShown(), "");
    gs.setSignInPolicy(SignInBehaviour::Accept);
    // With Accept the player is signed in when this returns; only the answer waits for a frame.
    // The report and the screen below therefore need no frame in between.
    gs.authenticate(nullptr);
    // The score goes under the id from the settings because that is a board the screen lists.
    gs.reportScore(4200, platform::Settings::current().gameServices.leaderboardMode1, nullptr);
    gs.showLeaderboards();
    EXPECT_EQ(gs.screenShown(), DesktopGameServices::LEADERBOARD_OVERLAY);
    bool listsScore = false;
    // The number may stand anywhere in a text, but its digits must be unbroken: "4,200" would not
    // be found.
    for (engine::Text* t : sw.world().findComponents<engine::Text>())
        if (t->text().find("4200") != std::string::npos) listsScore = true;
    EXPECT_TRUE(listsScore);
    gs.showAchievements();
    EXPECT_EQ(gs.screenShown(), DesktopGameServices::ACHIEVEMENTS_OVERLAY) << "one screen at a time";
    // screenShown() changes at once, while the replaced overlay is looked up only after a frame.
    sw.frames(1);
    EXPECT_EQ(sw.world().findObject(DesktopGameServices::LEADERBOARD_OVERLAY), nullptr);
    engine::GameObject* close = sw.world().findObject("ButtonOverlayClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(sw.world().tapObject(*close).pressed);
    sw.frames(1);
    EXPECT_EQ(gs.screenShown(), "");
}

TEST(DesktopGameServices, OverlaysTakeTheGamesTexts) {
    ServiceWorld sw;
    // A tag without a text comes back as it is. The overlay takes that as unknown and uses its
    // built-in wording, as the cancel button shows.
    platform::Overlay::setTextProvider([](const std::string& tag) {
        return tag == "sign_in_prompt_accept" ? std::string("Entrar") : tag;
    });
    DesktopGameServices& gs = sw.gameServices();
    gs.activate();
    gs.setSignInPolicy(SignInBehaviour::Ask);
    gs.authenticate(nullptr);
    engine::GameObject* accept = sw.world().findObject("ButtonSignInAccept");
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->getComponentInChildren<engine::Text>()->text(), "Entrar");
    engine::GameObject* cancel = sw.world().findObject("ButtonSignInCancel");
    EXPECT_EQ(cancel->getComponentInChildren<engine::Text>()->text(), "Not now") << "unknown tags fall back";
}

// Each achievement is listed with its name, how it is won and whether it is.
TEST(DesktopGameServices, AchievementsShowTheirNamesAndHowEachIsWon) {
    ServiceWorld sw;
    DesktopGameServices& gs = sw.gameServices();
    gs.activate();
    gs.setSignInPolicy(SignInBehaviour::Accept);
    gs.authenticate(nullptr);
    // The ids come from the settings, and their order is the order of the rows: reporting the
    // first two unlocks rows 1 and 2.
    const auto& ids = platform::Settings::current().gameServices.achievements;
    gs.reportProgress(ids[0], 100, nullptr);
    gs.reportProgress(ids[1], 100, nullptr);
    gs.showAchievements();
    struct Row {
        const char* name;
        const char* how;
        const char* state;
    };
    const Row rows[] = {{"First Steps", "Play a game in the levels mode", "Unlocked"},
                        {"Curious Mind", "Unlock level 5", "Unlocked"},
                        {"Bookworm", "Unlock level 10", "Locked"},
                        {"Scholar", "Unlock level 15", "Locked"},
                        {"Trivia Master", "Unlock level 20", "Locked"}};
    // A missing object gives a text naming its path, so a failed comparison says which row or
    // label is absent instead of crashing on a null pointer.
    auto text = [&](const std::string& path) {
        engine::GameObject* o = sw.world().findPath(std::string(DesktopGameServices::ACHIEVEMENTS_OVERLAY) + "/" + path);
        return o ? o->getComponent<engine::Text>()->text() : "(none at " + path + ")";
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Rows are numbered from 1 in the overlay, while the table here starts at 0.
        std::string row = "Card/Row" + std::to_string(i + 1) + "/";
        EXPECT_EQ(text(row + "TextName"), rows[i].name);
        EXPECT_EQ(text(row + "TextHow"), rows[i].how);
        EXPECT_EQ(text(row + "TextState"), rows[i].state);
    }
    // A sixth row would mean that the screen lists more than the five expected.
    EXPECT_EQ(sw.world().findPath(std::string(DesktopGameServices::ACHIEVEMENTS_OVERLAY) + "/Card/Row6"), nullptr);
}
