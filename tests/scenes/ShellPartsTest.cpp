// The main menu's shell as scripts and the other dialogs rely on it: names
// found once, the dialogs' paths, closed at start, drawn above the menu and
// below the outside services' screens.
#include "scenes/ShellParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Modal.h"
#include "engine/World.h"
#include "platform/Overlay.h"
#include "scenes/DialogParts.h"
#include "support/SceneWorld.h"
#include "ui/DialogDefault.h"
#include "ui/DialogDefaultColors.h"

using engine::GameObject;
using testing_support::SceneWorld;

namespace {

// Checks the menu's shell in two ways: first its structure, with names, paths, closed dialogs and
// drawing order, then its use, by tapping each opener and testing the buttons of whatever modal
// comes up on top. This count walks the whole tree without asking what is active, so the buttons
// inside closed dialogs are counted as well. The second test depends on the order of its openers,
// because one of them is reached through another.
int countNamed(engine::World& w, const std::string& name) {
    int n = 0;
    std::vector<GameObject*> todo = w.roots();
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        n += o->name() == name;
        for (auto& c : o->children()) todo.push_back(c.get());
    }
    return n;
}

TEST(ShellParts, TheMenuHoldsEachControlOnceAndTheDialogsWhereTheirCodeLooks) {
    SceneWorld sw;
    sw.open("MainScene");
    engine::World& w = sw.world();
    for (const char* name : {"ButtonMenu", "ButtonFlag", "DialogAbout", "DialogChangeLanguage", "ButtonOK",
                             "ButtonClose", "ButtonShare", "ButtonRate", "ButtonSendMail", "ButtonMyAPPs",
                             "ButtonAbout", "ButtonLanguage", "ButtonES", "ButtonEN", "ButtonFR", "ButtonPT",
                             "ButtonIT", "ButtonDE", "ButtonCA", "ButtonHU", "ButtonRU", "ButtonNL"})
        EXPECT_EQ(countNamed(w, name), 1) << name;

    for (const char* dialog : {"DialogAbout", "DialogChangeLanguage"}) {
        // Built from the layer's constant, while the two paths further down spell out
        // CanvasDialogs, so renaming the layer means changing those as well.
        GameObject* body = w.findPath(std::string(scenes::dialogs::LAYER) + "/" + dialog + "/Body");
        ASSERT_NE(body, nullptr) << dialog;
        // Reads the body's own switch; the dialog object around it may stay active.
        EXPECT_FALSE(body->activeSelf()) << dialog << " is closed when the menu opens";
        EXPECT_NE(body->find("ImageBackground"), nullptr);
        EXPECT_NE(body->getComponent<DialogDefault>(), nullptr);
        // Two steps up from the body is the layer itself, so one set of colours serves both
        // dialogs.
        EXPECT_NE(body->parent()->parent()->getComponent<DialogDefaultColors>(), nullptr);
    }
    EXPECT_NE(w.findPath("CanvasDialogs/DialogChangeLanguage/Body/ImageBackground/GridLayout/ButtonNL"), nullptr);
    EXPECT_NE(w.findPath("CanvasDialogs/DialogAbout/Body/ImageBackground/ButtonOK"), nullptr);

    // Above the scene and its drop-down, below the services' screens and adverts.
    int dialogs = w.findPath(scenes::dialogs::LAYER)->sortOrder();
    // The full order, from the back: CanvasMain, CanvasMenu, the dialogs, then the sign-in screen
    // and the banner. A dialog raised above the last two would hide them.
    EXPECT_GT(dialogs, w.findPath("CanvasMenu")->sortOrder());
    EXPECT_GT(w.findPath("CanvasMenu")->sortOrder(), w.findPath("CanvasMain")->sortOrder());
    EXPECT_LT(dialogs, platform::Overlay::SORT_SIGN_IN);
    EXPECT_LT(dialogs, platform::Overlay::SORT_BANNER);
}

TEST(ShellParts, EveryButtonOfAnOpenDialogOrDropDownIsBigEnoughAndReachable) {
    SceneWorld sw;
    sw.open("MainScene");
    sw.seconds(4);
    engine::World& w = sw.world();
    // The order matters: ButtonAbout is an entry of the drop-down that ButtonMenu opens, so it has
    // to come straight after it.
    for (const char* opener : {"ButtonFlag", "ButtonMenu", "ButtonAbout"}) {
        ASSERT_TRUE(sw.tap(opener)) << opener;
        sw.seconds(1);  // slid into place
        engine::Modal* top = w.topModal();
        ASSERT_NE(top, nullptr) << opener << " opened nothing";
        std::vector<engine::Button*> buttons;
        // Only the top modal's buttons are tested, since those of the screen beneath may rightly
        // be covered.
        top->gameObject().getComponentsInChildren<engine::Button>(buttons);
        ASSERT_FALSE(buttons.empty()) << opener;
        for (engine::Button* b : buttons) {
            GameObject& o = b->gameObject();
            // It is left out because a panel may lie over its centre, which the raycast below
            // would report as covered.
            if (o.name() == "Shade") continue;  // the whole screen beside the panel
            engine::Rect r = o.canvasRect();
            EXPECT_GE(std::min(r.w, r.h), 84) << o.path() << " is too small for a finger";
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 720 && r.y + r.h <= 1280) << o.path() << " is off the screen";
            GameObject* hit = w.raycast(r.center());
            bool reaches = false;
            // A hit on a child, such as the button's caption, counts as reaching the button.
            for (GameObject* p = hit; p; p = p->parent()) reaches |= p == &o;
            EXPECT_TRUE(reaches) << o.path() << " is covered by " << (hit ? hit->path() : "nothing");
        }
        // Leaves the drop-down open, with no back press, for the next round to tap.
        if (std::string(opener) == "ButtonMenu") continue;  // its About entry opens the next one
        w.pressBack();
        sw.frames(1);
        // No modal at all may remain after one press. For ButtonAbout that means the drop-down it
        // was tapped in has to be gone too.
        EXPECT_FALSE(w.hasModal()) << "back closed what " << opener << " opened";
    }
}

}  // namespace
