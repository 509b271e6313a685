// The menu's dialogs as a player meets them: the language chooser changes
// every caption and the flag at once; every dialog and the drop-down open
// and close by their own control and by the back key, and cover the menu
// while open.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::JsonValue;
using testing_support::ScenarioPlayer;

namespace {

bool hasComponent(const JsonValue& o, const std::string& type) {
    for (const JsonValue& c : o.get("components")->array)
        if (c.string == type) return true;
    return false;
}

// Path -> text of every active caption that follows the language.
std::map<std::string, std::string> captions(ScenarioPlayer& p) {
    // Keyed by path so that the captions of two runs can be compared as whole maps.
    std::map<std::string, std::string> out;
    // The dump is kept in a local because the loop refers to values inside it.
    JsonValue d = p.dump();
    for (const JsonValue& o : d.get("objects")->array)
        if (o.get("active")->boolean && hasComponent(o, "TextScript") && o.get("text"))
            out[o.get("path")->string] = o.get("text")->string;
    return out;
}

std::string sprite(ScenarioPlayer& p, const std::string& name) {
    auto o = p.object(name);
    // A missing object and one without a sprite both give an empty string, so a failed lookup
    // shows up as a mismatch and not a crash.
    const JsonValue* s = o ? o->get("sprite") : nullptr;
    return s ? s->string : "";
}

// An object of the dump by its path.
std::optional<JsonValue> at(ScenarioPlayer& p, const std::string& path) {
    // Takes the full path because short names repeat: both dialogs here have their own Body. The
    // object is returned by value, as the dump ends with this function.
    JsonValue d = p.dump();
    for (const JsonValue& o : d.get("objects")->array)
        if (o.get("path")->string == path) return o;
    return std::nullopt;
}

const std::string ABOUT = "CanvasDialogs/DialogAbout/Body/ImageBackground";

float aboutWidth(ScenarioPlayer& p) {
    auto o = at(p, ABOUT);
    // -1 stands for a dialog that is not there, a width that no check here accepts.
    return o ? float(o->get("rect")->get("w")->number) : -1;
}

std::string aboutText(ScenarioPlayer& p, const std::string& name) {
    auto o = at(p, ABOUT + "/" + name);
    const JsonValue* t = o ? o->get("text") : nullptr;
    return t ? t->string : "";
}

class DialogsTest : public ::testing::Test {
protected:
    // Made afresh for each test, but shared by the players within one, which is how a second
    // launch finds the language saved by the first.
    testing_support::TempDir data;
};

TEST_F(DialogsTest, ChoosingHungarianChangesEveryLabelAndTheFlagInOneFrame) {
    std::map<std::string, std::string> spanish, chosen;
    {
        // This player lives in its own block so that it is gone before the second one opens the
        // same data directory.
        ScenarioPlayer p(data.path());
        p.run("wait 4");
        EXPECT_EQ(sprite(p, "ButtonFlag"), "flag_es") << "a fresh game speaks Spanish";
        p.run("click ButtonFlag");
        ASSERT_TRUE(p.object("DialogChangeLanguage"));
        // Taken with the chooser open, as are the other two maps, so that all three include the
        // chooser's own captions.
        spanish = captions(p);
        p.run("click ButtonHU");  // one frame runs after the tap
        chosen = captions(p);
        EXPECT_EQ(sprite(p, "ButtonFlag"), "flag_hu");
        EXPECT_EQ(p.prefString("IDIOMA"), "hu");
        EXPECT_TRUE(p.object("ButtonHU")) << "the chooser stays open";
    }
    // The same screen opened in Hungarian from the start: every label the
    // tap changed reads as it does there.
    ScenarioPlayer again(data.path());
    again.run("wait 4");
    again.run("click ButtonFlag");
    std::map<std::string, std::string> hungarian = captions(again);
    EXPECT_EQ(sprite(again, "ButtonFlag"), "flag_hu");
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen, hungarian);
    int changed = 0;
    // A path absent from the Spanish map reads as empty text here, so a caption found only after
    // the tap would count as changed as well.
    for (auto& [path, text] : chosen) changed += spanish[path] != text;
    EXPECT_GE(changed, 6) << "the menu's captions and the chooser's title";
    EXPECT_EQ(chosen["CanvasDialogs/DialogChangeLanguage/Body/ImageBackground/TextTitle"], "Nyelv módosítása");
}

TEST_F(DialogsTest, EachDialogClosesByItsButtonAndByBackAndCoversTheMenu) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    struct Case {
        const char* dialog;
        const char* open;     // what the player taps, in order
        const char* opener2;  // then this, or nothing
        const char* close;
    };
    // The language chooser comes twice because it has two ways in. Three cases and two ways of
    // closing give six rounds in one game, so each round must leave the menu clear for the next.
    for (Case c : {Case{"DialogAbout", "ButtonMenu", "ButtonAbout", "ButtonOK"},
                   Case{"DialogChangeLanguage", "ButtonFlag", nullptr, "ButtonClose"},
                   Case{"DialogChangeLanguage", "ButtonMenu", "ButtonLanguage", "ButtonClose"}}) {
        for (bool byBack : {false, true}) {
            SCOPED_TRACE(std::string(c.dialog) + " opened with " + c.open + (byBack ? ", closed by back" : ""));
            p.run(std::string("click ") + c.open);
            if (c.opener2) {
                p.run("wait 0.5");  // the drop-down slides down
                p.run(std::string("click ") + c.opener2);
            }
            p.run("wait 0.5");
            ASSERT_TRUE(at(p, "CanvasDialogs/" + std::string(c.dialog) + "/Body")->get("active")->boolean) << "open";
            // Uses answer because a refusal is expected: the reply names what lies over the
            // button, and matching only the start of its path accepts any part of the dialog.
            EXPECT_NE(p.answer("click ButtonGame1").find("is covered by \"CanvasDialogs/" + std::string(c.dialog)),
                      std::string::npos);
            EXPECT_NE(p.answer("click ButtonMenu").find("is covered"), std::string::npos);
            p.run(byBack ? std::string("back") : std::string("click ") + c.close);
            EXPECT_FALSE(p.object(c.close)) << "closed";
            EXPECT_EQ(p.scene(), "MainScene");
            // On the bare menu the back key asks to quit, as the end of this test shows, so the
            // flag tells whether the dialog took the key.
            EXPECT_FALSE(p.world().quitRequested()) << "the back key went to the dialog, not the menu";
        }
    }
    // With everything closed the back key is the menu's again.
    p.run("back");
    EXPECT_TRUE(p.world().quitRequested());
}

TEST_F(DialogsTest, TheDropDownClosesByBackAndByATapBesideItAndItsEntriesOpenTheirLinks) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    EXPECT_NE(p.answer("click ButtonShare").find("no active object"), std::string::npos)
        << "the entries wait out of sight";
    p.run("click ButtonMenu");
    p.run("wait 0.5");
    ASSERT_TRUE(p.object("ButtonShare"));
    EXPECT_NE(p.answer("click ButtonGame1").find("is covered"), std::string::npos);
    p.run("back");
    p.run("wait 0.5");
    EXPECT_FALSE(p.object("ButtonShare")) << "back closed the drop-down";
    EXPECT_FALSE(p.world().quitRequested());

    p.run("click ButtonMenu");
    p.run("wait 0.5");
    // A tap beside the panel, on the shade.
    EXPECT_TRUE(p.world().tap({650, 300}).pressed);
    p.run("wait 0.5");
    EXPECT_FALSE(p.object("ButtonShare")) << "a tap beside the panel closed it";

    struct Case {
        const char* entry;
        const char* linkStart;
    };
    for (Case c : {Case{"ButtonRate", "market://search?q="}, Case{"ButtonSendMail", "mailto:"},
                   Case{"ButtonMyAPPs", "market://search?q="}}) {
        // Links opened earlier stay in the list, so the count before the tap shows that this entry
        // opened exactly one. Two entries share the same link start, so the prefix alone could not
        // tell a new link from an old one.
        size_t before = p.world().openedURLs().size();
        p.run("click ButtonMenu");
        p.run("wait 0.5");
        p.run(std::string("click ") + c.entry);
        ASSERT_EQ(p.world().openedURLs().size(), before + 1) << c.entry;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(p.world().openedURLs().back().rfind(c.linkStart, 0), 0u) << p.world().openedURLs().back();
        p.run("wait 0.5");
        EXPECT_FALSE(p.object(c.entry)) << "an entry closes the drop-down";
    }
}

TEST_F(DialogsTest, TheAboutDialogFollowsThePhoneTurnedSideways) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    p.run("click ButtonMenu");
    p.run("wait 0.5");
    p.run("click ButtonAbout");
    p.run("wait 1");
    float full = aboutWidth(p);
    EXPECT_EQ(full, 600);
    EXPECT_EQ(aboutText(p, "TextAppName"), "Trivia");
    EXPECT_EQ(aboutText(p, "TextVersion"), "1.0.0");
    EXPECT_EQ(aboutText(p, "TextDeveloped"), "Trivia Studio");
    EXPECT_EQ(sprite(p, "ImageAppLogo"), "ic_launcher");
    // Flat is tried before landscape, since the width stays halved from then on: 600 becomes 300.
    p.run("orientation flat");
    EXPECT_FLOAT_EQ(aboutWidth(p), full);
    p.run("orientation landscape");
    EXPECT_FLOAT_EQ(aboutWidth(p), full / 2);
    // Upright again, the screen never having turned: it stays as it is.
    p.run("orientation portrait");
    EXPECT_FLOAT_EQ(aboutWidth(p), full / 2);
    p.run("click ButtonOK");
    EXPECT_FALSE(p.object("ButtonOK"));
    // An unknown orientation gets an error that lists the accepted names.
    EXPECT_NE(p.answer("orientation sideways").find("error: orientation: expected portrait, landscape or flat"),
              std::string::npos);
}

}  // namespace
