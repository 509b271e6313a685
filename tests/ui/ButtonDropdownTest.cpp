// The main menu's drop-down: its stops, its slide, its entries, and the modal
// layer it is while the entries are offered.
#include "ui/ButtonDropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Modal.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "i18n/TextScript.h"
#include "platform/AndroidBridge.h"
#include "support/ServiceWorld.h"

using engine::GameObject;
using testing_support::ServiceWorld;

namespace {

// In the order of the tags array in the captions test, which is compared with it by index.
const char* const ENTRIES[] = {"ButtonShare", "ButtonRate", "ButtonSendMail", "ButtonMyAPPs", "ButtonAbout",
                               "ButtonLanguage"};

// Builds a small scene around one ButtonDropdown. The pointers are null until build() has run, so
// a test calls it before using them.
class ButtonDropdownTest : public ::testing::Test {
protected:
    ServiceWorld sw{engine::RuntimePlatform::Android};
    GameObject* panel = nullptr;
    GameObject* shade = nullptr;
    GameObject* aboutBody = nullptr;
    GameObject* languageBody = nullptr;
    ButtonDropdown* menu = nullptr;
    engine::Modal* modal = nullptr;

    // Root / {Shade, Panel (ButtonDropdown) / VerticalLayout / entries}, and
    // the two dialogs the menu opens. `skip` leaves one entry out.
    void build(bool moving, const std::string& skip = "") {
        engine::World& w = sw.world();
        w.build([&] {
            GameObject* root = w.createObject("Dropdown");
            root->stretch();
            modal = root->addComponent<engine::Modal>();
            shade = w.createObject("Shade", root);
            shade->stretch();
            shade->addComponent<engine::Image>();
            shade->setActive(false);
            panel = w.createObject("PanelDropdown", root);
            panel->anchors({0, 1}, {0, 1}).pivot({0, 0}).size(500, 600).position(20, 0);
            panel->addComponent<engine::Image>();
            GameObject* list = w.createObject("VerticalLayout", panel);
            list->stretch();
            // Entries go down in steps of 95, from 240 to -235 for all six; a skipped one leaves
            // no gap.
            float y = 240;
            for (const char* name : ENTRIES) {
                if (name == skip) continue;
                GameObject* b = w.createObject(name, list);
                b->size(400, 90).position(0, y);
                y -= 95;
                b->addComponent<engine::Image>();
                b->addComponent<engine::Button>();
                b->addComponent<TextScript>();
                w.createObject("Text", b)->addComponent<engine::Text>();
            }
            menu = panel->addComponent<ButtonDropdown>();
            menu->panelDropdown = panel;
            menu->isMoviment = moving;
            menu->shade = shade;
            menu->modal = modal;
            // Each dialog is an active object with a hidden Body; the address of the fixture's
            // pointer is passed along so the loop can store the Body in it.
            for (auto [name, body] : {std::pair{"DialogAbout", &aboutBody}, {"DialogChangeLanguage", &languageBody}}) {
                GameObject* d = w.createObject(name);
                *body = w.createObject("Body", d);
                (*body)->setActive(false);
            }
        });
        sw.frames(1);
    }
    float y() const { return panel->rect().anchoredPosition.y; }
    // Taps an entry and runs one frame so that its effect can be checked. The entry has to exist,
    // since the result of findObject is dereferenced.
    bool tap(const char* name) {
        engine::TapResult r = sw.world().tapObject(*sw.world().findObject(name));
        EXPECT_TRUE(r.pressed) << name << ": " << r.error;
        sw.frames(1);
        return r.pressed;
    }
};

// isOpen is true at the up stop, 55, where no entries are offered, and false at the down stop,
// -725, where they are. MovePanel goes to the other stop, and the first activation puts a jumping
// menu at the upper one.
TEST_F(ButtonDropdownTest, JumpingBetweenItsStops) {
    build(/*moving=*/false);
    EXPECT_FLOAT_EQ(y(), 55) << "placed at the up stop at its first activation";
    EXPECT_TRUE(menu->isOpen);
    menu->MovePanel();
    EXPECT_FLOAT_EQ(y(), -725);
    EXPECT_FALSE(menu->isOpen);
    menu->MovePanel();
    EXPECT_FLOAT_EQ(y(), 55);
    EXPECT_EQ(menu->upPos, (engine::Vec2{20, 55}));
    EXPECT_EQ(menu->downPos, (engine::Vec2{20, -725}));

    menu->MovePanel();
    menu->closeMenu();
    EXPECT_FALSE(panel->activeSelf()) << "closing a jumping menu hides its panel";
    EXPECT_FALSE(sw.world().hasModal());
}

TEST_F(ButtonDropdownTest, SlidingDownInSeventeenStepsAndBack) {
    build(/*moving=*/true);
    EXPECT_FLOAT_EQ(y(), 0) << "a sliding menu stays where the scene put it";
    menu->MovePanel();
    EXPECT_FLOAT_EQ(y(), 55) << "it starts from the stop it leaves";
    int moves = 0, frames = 0;
    float last = y();
    while (y() > -725 + 0.001f && frames < 60) {
        sw.world().step(0.02);  // one fixed step a frame
        // Only frames that change y count, so a frame before the slide begins is not taken for a
        // step. The way is 55 + 725 = 780, and over seventeen moves that is about 45.9 each on
        // average, under the limit of 50.
        ++frames;
        if (y() != last) ++moves;
        EXPECT_LE(last - y(), 50.001f);
        EXPECT_GE(y(), -725);
        last = y();
    }
    EXPECT_EQ(moves, 17) << "seventeen fixed steps from stop to stop, to a thousandth";
    EXPECT_LE(frames, 20) << "the slide starts within a frame or two";
    EXPECT_TRUE(menu->move);

    menu->closeMenu();
    EXPECT_FLOAT_EQ(y(), -725);
    // At 0.02 a step, one second leaves room for fifty steps, far more than the seventeen a slide
    // takes.
    sw.seconds(1);
    EXPECT_FLOAT_EQ(y(), 55);
    menu->closeMenu();  // a sliding menu's close toggles: it opens a closed panel
    sw.seconds(1);
    EXPECT_FLOAT_EQ(y(), -725);
}

TEST_F(ButtonDropdownTest, EntriesGetTheirCaptionsAndActionsAndCloseThePanel) {
    Idioma::saveIdioma("en");
    build(/*moving=*/false);
    const char* tags[] = {"share", "rate_now", "send_bug", "my_apps", "about", "choose_language"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sw.world().findObject(ENTRIES[i])->getComponent<TextScript>()->tagName, tags[i]);

    struct Case {
        const char* entry;
        const char* linkStart;  // nothing: the share sheet
    };
    for (Case c : {Case{"ButtonShare", nullptr}, Case{"ButtonRate", "market://details?id="},
                   Case{"ButtonSendMail", "mailto:"}, Case{"ButtonMyAPPs", "market://search?q=pub:"}}) {
        // Both lists keep growing over the loop, so each case compares with the sizes taken just
        // before its own tap.
        size_t shares = platform::android::AndroidBridge::startedActivities().size();
        size_t links = sw.world().openedURLs().size();
        // The panel is at the up stop here, at first from build() and then from the tap before, so
        // it is lowered for each entry.
        menu->MovePanel();
        ASSERT_TRUE(tap(c.entry));
        EXPECT_FLOAT_EQ(y(), 55) << c.entry << " closes the panel";
        if (!c.linkStart) {
            // Sharing starts an Android activity, while the other three open a link.
            EXPECT_EQ(platform::android::AndroidBridge::startedActivities().size(), shares + 1);
            continue;
        }
        ASSERT_EQ(sw.world().openedURLs().size(), links + 1) << c.entry;
        EXPECT_EQ(sw.world().openedURLs().back().rfind(c.linkStart, 0), 0u) << sw.world().openedURLs().back();
    }

    menu->MovePanel();
    ASSERT_TRUE(tap("ButtonAbout"));
    EXPECT_TRUE(aboutBody->activeSelf());
    EXPECT_FLOAT_EQ(y(), 55);
    aboutBody->setActive(false);
    menu->MovePanel();
    ASSERT_TRUE(tap("ButtonLanguage"));
    EXPECT_TRUE(languageBody->activeSelf());
}

TEST_F(ButtonDropdownTest, AMissingEntryOrDialogIsSkipped) {
    build(/*moving=*/false, "ButtonRate");
    // The menu's own reference to the left-out entry stays empty, and ButtonShare is still found.
    EXPECT_FALSE(menu->ButtonRate);
    EXPECT_TRUE(menu->ButtonShare);
    // The dialog is removed after the menu was built, so the tap has to cope with its absence at
    // that moment.
    sw.world().destroy(sw.world().findObject("DialogAbout"));
    sw.frames(1);
    menu->MovePanel();
    ASSERT_TRUE(tap("ButtonAbout"));
    EXPECT_FLOAT_EQ(y(), 55) << "with no about dialog the entry only moves the panel";
}

TEST_F(ButtonDropdownTest, OfferedEntriesAreAModalThatBackAndTheShadeClose) {
    build(/*moving=*/true);
    EXPECT_FALSE(sw.world().hasModal()) << "a closed menu holds nothing back";
    EXPECT_FALSE(shade->activeSelf());
    menu->MovePanel();
    // Seventeen steps of 0.02 are 0.34 seconds, so the panel has arrived and its entries are
    // offered.
    sw.seconds(0.5);
    EXPECT_EQ(sw.world().topModal(), modal);
    EXPECT_TRUE(shade->activeSelf());

    sw.world().pressBack();
    sw.frames(1);
    EXPECT_FALSE(sw.world().backKeyDown());
    EXPECT_TRUE(menu->isOpen) << "back closed the panel";
    EXPECT_FALSE(sw.world().hasModal());
    EXPECT_FALSE(shade->activeSelf());

    menu->MovePanel();
    sw.seconds(0.5);
    // A tap on the shade, away from the panel.
    shade->addComponent<engine::Button>()->addListener([this] { menu->closeMenu(); });
    EXPECT_TRUE(sw.world().tap({700, 20}).pressed);
    EXPECT_TRUE(menu->isOpen);
}

TEST_F(ButtonDropdownTest, EnablingTheMenuRestoresNormalGameSpeed) {
    // Time is stopped before the menu exists, so the 1 below comes from building and enabling it.
    sw.world().setTimeScale(0);
    build(/*moving=*/false);
    EXPECT_EQ(sw.world().time().timeScale, 1);
}

}  // namespace
