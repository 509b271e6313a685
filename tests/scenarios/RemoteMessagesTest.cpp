// The remote message and rate-us dialogs as a player meets them: the game
// talks to a real message server on 127.0.0.1, the menu is started again by
// restarting the app or by coming back from a game, and the dialogs are
// answered with their buttons and the back key.

#include <gtest/gtest.h>

#include <string>

#include "platform/Settings.h"
#include "support/LocalHttpServer.h"
#include "support/RemoteFixture.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;

namespace {

const std::string NOTE = "CanvasDialogs/DialogNotification/Body";
const std::string NOTE_BUTTONS = NOTE + "/ImageBackground/Buttons2/";
const std::string RATE = "CanvasDialogs/DialogRateUs/Body";
const std::string RATE_BUTTONS = RATE + "/ImageBackground/Buttons/";
const std::string MESSAGE = "Thank you for playing Trivia! New questions arrive every month, come back soon.";

// A message line with the same text for every language.
std::string line(int id, int type, const std::string& text, const std::string& package = "com.triviastudio.trivia") {
    return std::to_string(id) + ";" + std::to_string(type) + ";0;9;all;" + package + ";;" + text + ";" + text + ";" +
           text;
}

const testing_support::JsonValue* objectAt(const testing_support::JsonValue& dump, const std::string& path) {
    for (const testing_support::JsonValue& o : dump.get("objects")->array)
        if (o.get("path")->string == path) return &o;
    return nullptr;
}

bool activeAt(ScenarioPlayer& p, const std::string& path) {
    testing_support::JsonValue d = p.dump();
    const testing_support::JsonValue* o = objectAt(d, path);
    return o && o->get("active")->boolean;
}

std::string textAt(ScenarioPlayer& p, const std::string& path) {
    testing_support::JsonValue d = p.dump();
    const testing_support::JsonValue* o = objectAt(d, path);
    const testing_support::JsonValue* t = o ? o->get("text") : nullptr;
    return t ? t->string : "<none>";
}

class RemoteMessagesTest : public ::testing::Test {
protected:
    // The shipped settings, with the local server as the message server.
    RemoteMessagesTest() {
        std::string text = platform::Settings::builtInText();
        const std::string none = "message_server = \"\"";
        size_t at = text.find(none);
        EXPECT_NE(at, std::string::npos) << "the shipped settings name no empty message server";
        if (at != std::string::npos) text.replace(at, none.size(), "message_server = \"" + server.url("") + "\"");
        testing_support::writeFile(settings, text);
    }

    void publish(const std::string& line) {
        testing_support::LocalHttpServer::Response r;
        r.body = line;
        server.on(testing_support::OWN_FILE, r);
    }
    // The menu starts again: into a game and back.
    void menuAgain(ScenarioPlayer& p) {
        p.run("click ButtonGame1");
        p.run("wait 0.5");
        p.run("back");
        ASSERT_EQ(p.scene(), "MainScene");
        p.run("wait 1");
    }
    bool noteShown(ScenarioPlayer& p) { return activeAt(p, NOTE); }
    bool rateShown(ScenarioPlayer& p) { return activeAt(p, RATE); }

    testing_support::TempDir data;
    testing_support::TempDir scratch;
    testing_support::LocalHttpServer server;
    const std::string settings = scratch.file("settings.toml");
};

TEST_F(RemoteMessagesTest, ShownAtTheSecondStartClosedForTheDayBackTheNextDay) {
    publish(line(12, 5, MESSAGE));
    {
        ScenarioPlayer p(data.path(), "2026-12-24T10:00:00", "", settings);
        p.run("wait 1");
        EXPECT_FALSE(noteShown(p)) << "the first start only fetches";
    }
    ScenarioPlayer p(data.path(), "2026-12-24T11:00:00", "", settings);
    p.run("wait 1");
    ASSERT_TRUE(noteShown(p));
    EXPECT_EQ(textAt(p, NOTE + "/ImageBackground/PanelVertical/TextMessage"), MESSAGE);
    // The dialog covers the menu.
    EXPECT_NE(p.answer("click ButtonGame1").find("covered"), std::string::npos);

    p.run("click " + NOTE_BUTTONS + "Button1");  // "Cerrar"
    EXPECT_FALSE(noteShown(p));
    menuAgain(p);
    EXPECT_FALSE(noteShown(p)) << "closed for the rest of the day";

    p.run("set-date 2026-12-25T08:00:00");
    menuAgain(p);
    ASSERT_TRUE(noteShown(p));
    // The back key closes the dialog, not the game, as its "Cerrar" does:
    // not again that day, back the next.
    p.run("back");
    EXPECT_FALSE(noteShown(p));
    EXPECT_FALSE(p.world().quitRequested());
    EXPECT_EQ(p.scene(), "MainScene");
    menuAgain(p);
    EXPECT_FALSE(noteShown(p)) << "back is the player's close: not again that day";
    p.run("set-date 2026-12-26T08:00:00");
    menuAgain(p);
    ASSERT_TRUE(noteShown(p));
    p.run("click " + NOTE_BUTTONS + "Button2");  // "Aceptar"
    EXPECT_FALSE(noteShown(p));
}

TEST_F(RemoteMessagesTest, EnterPressesTheMessagesOK) {
    publish(line(12, 5, MESSAGE));
    { ScenarioPlayer first(data.path(), "2026-12-24T10:00:00", "", settings); first.run("wait 1"); }
    ScenarioPlayer p(data.path(), "2026-12-24T11:00:00", "", settings);
    p.run("wait 1");
    ASSERT_TRUE(noteShown(p));
    p.run("key Enter");
    EXPECT_FALSE(noteShown(p)) << "Enter is the dialog's \"Aceptar\"";
    EXPECT_EQ(p.scene(), "MainScene") << "and not the continuous game under it";
    // With the dialog gone, Enter is the menu's again.
    p.run("key Enter");
    EXPECT_EQ(p.scene(), "GameSceneGame");
}

TEST_F(RemoteMessagesTest, ARefusedPromotionIsRefusedForGood) {
    publish(line(31, 3, "Planet Quiz", "com.triviastudio.planets"));
    { ScenarioPlayer first(data.path(), "2026-12-24T10:00:00", "", settings); first.run("wait 1"); }
    {
        ScenarioPlayer p(data.path(), "2026-12-24T11:00:00", "", settings);
        p.run("wait 1");
        ASSERT_TRUE(noteShown(p));
        EXPECT_EQ(textAt(p, NOTE + "/ImageBackground/PanelVertical/PanelSubtitle/TextTitleMessage"), "Planet Quiz");
        EXPECT_EQ(textAt(p, NOTE_BUTTONS + "Button2/Text"), "Descargar");
        EXPECT_EQ(textAt(p, NOTE_BUTTONS + "Button1/Text"), "Más tarde");
        EXPECT_EQ(textAt(p, NOTE_BUTTONS + "Button0/Text"), "No, gracias");
        p.run("click " + NOTE_BUTTONS + "Button0");  // "No, gracias"
        EXPECT_FALSE(noteShown(p));
        EXPECT_EQ(p.prefInt("NO_MOREcom.triviastudio.planets31"), 1);
    }
    for (const char* date : {"2026-12-25T10:00:00", "2027-02-01T10:00:00"}) {
        ScenarioPlayer p(data.path(), date, "", settings);
        p.run("wait 1");
        EXPECT_FALSE(noteShown(p)) << date;
    }
}

TEST_F(RemoteMessagesTest, RateUsAtTheEighthStartAfterTwoDaysNeverWithAMessage) {
    publish(line(12, 5, MESSAGE));
    ScenarioPlayer p(data.path(), "2026-12-24T10:00:00", "", settings);
    p.run("wait 1");  // start 1: fetches only
    menuAgain(p);     // start 2: the message
    ASSERT_TRUE(noteShown(p));
    p.run("click " + NOTE_BUTTONS + "Button1");
    for (int start = 3; start <= 7; ++start) {
        menuAgain(p);
        EXPECT_FALSE(noteShown(p) || rateShown(p)) << "start " << start;
    }
    p.run("set-date 2026-12-26T11:00:00");
    menuAgain(p);  // start 8, two days on: the message comes first
    EXPECT_TRUE(noteShown(p));
    EXPECT_FALSE(rateShown(p));
    EXPECT_EQ(p.prefInt("LaunchCount1"), 8);
    p.run("click " + NOTE_BUTTONS + "Button1");

    menuAgain(p);  // start 9: the message is closed for the day
    EXPECT_FALSE(noteShown(p));
    ASSERT_TRUE(rateShown(p));
    EXPECT_NE(p.answer("click ButtonGame2").find("covered"), std::string::npos);
    p.run("back");
    EXPECT_FALSE(rateShown(p));
    EXPECT_EQ(p.scene(), "MainScene");
    EXPECT_FALSE(p.world().quitRequested());

    menuAgain(p);  // start 10: asked again, since nothing was chosen
    ASSERT_TRUE(rateShown(p));
    p.run("click " + RATE_BUTTONS + "ButtonNoThanks");
    EXPECT_FALSE(rateShown(p));
    EXPECT_EQ(p.prefInt("LaunchCount1"), 0);
    for (int start = 1; start <= 7; ++start) menuAgain(p);
    EXPECT_FALSE(rateShown(p));
    menuAgain(p);  // the eighth start after "no thanks"
    ASSERT_TRUE(rateShown(p));
    size_t opened = p.world().openedURLs().size();
    // Enter presses the dialog's main button, "rate now".
    p.run("key Enter");
    EXPECT_FALSE(rateShown(p));
    EXPECT_EQ(p.world().openedURLs().size(), opened + 1);
    p.run("set-date 2027-06-01T10:00:00");
    menuAgain(p);
    EXPECT_FALSE(rateShown(p));
    EXPECT_EQ(p.prefInt("dontShowAgainRate2"), 1);
}

}  // namespace
