// Toasts as a player meets them: in a place of each screen where they hide
// no button, after the sign-in prompt for the first day's gift, and on the
// desktop when an invitation has been copied instead of shared.

#include <gtest/gtest.h>

#include <string>

#include "platform/Clipboard.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::JsonValue;
using testing_support::ScenarioPlayer;

namespace {

// Each test drives the real screens through a ScenarioPlayer, moving time on with wait commands
// before it reads the toast's text. The overlap check takes one dump of the screen, picks the
// toast's box out of it and compares that with the box of every active button, so all boxes come
// from the same moment. Each player is built on a new TempDir, which keeps the coins and the daily
// gift of one run out of the next.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    // Strict comparisons let boxes touch: one from x 0 with width 10 and one starting at x 10
    // share an edge, 10 < 10 fails, and they do not overlap.
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};
Box rectOf(const JsonValue& o) {
    const JsonValue* r = o.get("rect");
    return {r->get("x")->number, r->get("y")->number, r->get("w")->number, r->get("h")->number};
}

// Gives an empty string both when no TextToast is found and when it has no text, so comparing with
// "" asks that no toast is showing.
std::string toast(ScenarioPlayer& p) {
    auto t = p.object("TextToast");
    return t && t->get("text") ? t->get("text")->string : "";
}

// The toast on screen lies over no button.
void expectToastClearOfButtons(ScenarioPlayer& p) {
    // Kept in a local because pill points into its array and is read after the search.
    JsonValue d = p.dump();
    const JsonValue* pill = nullptr;
    // There is no break, so with several active toasts the last one in the dump is checked.
    for (const JsonValue& o : d.get("objects")->array)
        if (o.get("name")->string == "Toast" && o.get("active")->boolean) pill = &o;
    // This leaves only the helper: the calling test is marked failed but carries on.
    ASSERT_NE(pill, nullptr) << "a toast is shown";
    Box t = rectOf(*pill);
    for (const JsonValue& o : d.get("objects")->array) {
        if (!o.get("active")->boolean) continue;
        bool button = false;
        for (const JsonValue& c : o.get("components")->array) button = button || c.string == "Button";
        if (button) EXPECT_FALSE(t.overlaps(rectOf(o))) << "the toast lies over " << o.get("path")->string;
    }
}

}  // namespace

TEST(ToastsTest, JokerToastsLeaveTheAnswersAndJokersInView) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    p.run("click ButtonGame1");
    p.run("wait 0.5");
    p.run("click ButtonHelp50");
    // The first press uses the joker up for this question; the second one is refused and brings
    // the toast.
    p.run("click ButtonHelp50");
    EXPECT_EQ(toast(p), "Solo puedes usar este comodín una vez por pregunta");
    expectToastClearOfButtons(p);
    // Every button can still be pressed under a toast: here a new question.
    p.run("click ButtonNewQuestion");
    p.run("wait 1.6");
    while (p.prefInt("game_coins") >= 20) p.run("click ButtonNewQuestion");
    // The loop above ends with fewer than 20 coins and on a new question, so the refusal is now
    // about coins, not about a joker already used.
    p.run("click ButtonHelp50");
    EXPECT_EQ(toast(p), "No tienes suficientes monedas");
    expectToastClearOfButtons(p);
}

TEST(ToastsTest, TheMenusToastsComeInUnderTheWallet) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 0.5");
    EXPECT_EQ(toast(p), "¡Regalo diario: 10 monedas!");
    expectToastClearOfButtons(p);
    // Lets the gift's toast pass, so that the next one read belongs to the reward video.
    p.run("wait 4");
    p.run("click ButtonRewardVideo");
    p.run("wait 0.6");
    EXPECT_EQ(toast(p), "+ 10");
    expectToastClearOfButtons(p);
}

TEST(ToastsTest, TheFirstDaysGiftWaitsForTheSignInPrompt) {
    // Both answers must lead to the same gift. The folder and the player are made inside the loop,
    // so the second answer meets a first day too.
    for (const char* answer : {"ButtonSignInCancel", "ButtonSignInAccept"}) {
        SCOPED_TRACE(answer);
        testing_support::TempDir data;
        ScenarioPlayer p(data.path());
        // As in a window: the prompt waits for the player.
        p.gameServices().setSignInPolicy(platform::SignInBehaviour::Ask);
        p.run("wait 5");
        ASSERT_TRUE(p.object("SignInOverlay"));
        EXPECT_EQ(toast(p), "") << "no gift under the prompt";
        // The balance before the gift. It is read again 4 seconds after the toast appears, when
        // the 10 coins have landed: 250 + 10 = 260.
        EXPECT_EQ(p.prefInt("game_coins"), 250);
        p.run(std::string("click ") + answer);
        p.run("wait 0.1");
        EXPECT_EQ(toast(p), "¡Regalo diario: 10 monedas!");
        p.run("wait 4");
        EXPECT_EQ(p.prefInt("game_coins"), 260) << "the gift landed";
    }
}

TEST(ToastsTest, ShareOnTheDesktopCopiesTheInvitationAndSaysSo) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    p.loseAContinuousGame();
    p.run("wait 3.1");
    // Stops here if the end screen has not come, since the share press below is meant for that
    // screen.
    ASSERT_EQ(p.scene(), "FinishScene");
    p.run("wait 3");
    p.run("click ButtonShare");
    EXPECT_EQ(toast(p), "Invitación copiada al portapapeles");
    expectToastClearOfButtons(p);
    EXPECT_EQ(platform::Clipboard::lastText(),
              "¿Cuánto sabes? Te reto a jugar a Trivia: "
              "https://play.google.com/store/apps/details?id=com.triviastudio.trivia");
    p.run("wait 3");
    EXPECT_EQ(toast(p), "") << "the toast goes by itself";
}
