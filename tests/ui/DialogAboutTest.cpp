// The about dialog shows the app's icon, name, version and maker at every
// opening, and its OK button closes it.
#include "ui/DialogAbout.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "i18n/TextScript.h"
#include "support/ServiceWorld.h"

using engine::GameObject;
using testing_support::ServiceWorld;

namespace {

// Builds a small about dialog by hand, under the object names that the tests look up again
// afterwards. A test opens it by activating the body.
struct DialogAboutTest : ::testing::Test {
    ServiceWorld sw;
    GameObject* body = nullptr;
    TextScript* okCaption = nullptr;

    // Call it once before opening. It fills body, and okCaption only when withOK is set; otherwise
    // okCaption stays null.
    void build(bool withOK = true) {
        engine::World& w = sw.world();
        auto icon = std::make_shared<engine::Sprite>();
        // Registered under the dialog's own constant, while the opening test compares the logo
        // with the literal "ic_launcher"; change the two together.
        icon->name = DialogAbout::ICON;
        w.resources().addSprite(icon);
        w.app().productName = "Trivia";
        w.app().version = "2.3.4";
        w.app().companyName = "Trivia Studio";
        w.build([&] {
            GameObject* dialog = w.createObject("DialogAbout");
            body = w.createObject("Body", dialog);
            // Closed while its children are added, so the activation in a test is the first
            // opening.
            body->setActive(false);
            GameObject* panel = w.createObject("ImageBackground", body);
            w.createObject("ImageAppLogo", panel)->addComponent<engine::Image>();
            for (const char* name : {"TextAppName", "TextVersion", "TextDeveloped"})
                w.createObject(name, panel)->addComponent<engine::Text>();
            if (withOK) {
                GameObject* ok = w.createObject("ButtonOK", panel);
                ok->size(300, 100);
                ok->addComponent<engine::Image>();
                ok->addComponent<engine::Button>();
                GameObject* label = w.createObject("Text", ok);
                label->addComponent<engine::Text>();
                okCaption = label->addComponent<TextScript>();
            }
            body->addComponent<DialogAbout>();
        });
    }
    // The name must be that of a child of ImageBackground that carries a Text.
    std::string text(const char* name) {
        return body->find(std::string("ImageBackground/") + name)->getComponent<engine::Text>()->text();
    }
};

TEST_F(DialogAboutTest, EveryOpeningShowsTheAppAndOKClosesIt) {
    build();
    // Two rounds, because closing with OK must leave the dialog able to open and close again.
    for (int opening = 0; opening < 2; ++opening) {
        body->setActive(true);
        EXPECT_EQ(text("TextAppName"), "Trivia");
        EXPECT_EQ(text("TextVersion"), "2.3.4");
        EXPECT_EQ(text("TextDeveloped"), "Trivia Studio");
        auto* logo = body->find("ImageBackground/ImageAppLogo")->getComponent<engine::Image>();
        EXPECT_EQ(logo->spriteName(), "ic_launcher");
        EXPECT_EQ(okCaption->tagName, "OK");
        GameObject* ok = body->find("ImageBackground/ButtonOK");
        // A tap that does not reach the button ends the test here with its reason, before the
        // closing check could mislead.
        engine::TapResult r = sw.world().tapObject(*ok);
        ASSERT_TRUE(r.pressed) << r.error;
        EXPECT_FALSE(body->activeSelf()) << "opening " << opening + 1;
    }
    // What the settings say at the next opening is what it shows.
    sw.world().app().version = "2.3.5";
    // The second round left the body inactive, so this is a third opening; a dialog filled only
    // once would still show 2.3.4.
    body->setActive(true);
    EXPECT_EQ(text("TextVersion"), "2.3.5");
}

TEST_F(DialogAboutTest, WithoutAnOKButtonTheContentsAreStillFilled) {
    build(/*withOK=*/false);
    body->setActive(true);
    EXPECT_EQ(text("TextAppName"), "Trivia");
    EXPECT_EQ(text("TextDeveloped"), "Trivia Studio");
}

}  // namespace
