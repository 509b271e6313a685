// Modal layers: while a dialog or overlay is open, taps reach only it and the
// back key closes it before the scene hears of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Modal.h"
#include "engine/Ui.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Counts the back-key presses the scene sees, as a scene's back button does.
class SceneBack : public Component {
public:
    int presses = 0;
    void update() override {
        if (World::current().backKeyDown()) ++presses;
    }
};

struct Modals : ::testing::Test {
    World world;
    std::vector<std::string> clicks;
    GameObject* canvas = nullptr;
    SceneBack* sceneBack = nullptr;

    void SetUp() override {
        world.registerScene("S", [&](World& w) {
            canvas = w.createObject("Canvas");
            canvas->stretch();
            sceneBack = canvas->addComponent<SceneBack>();
            button(canvas, "ButtonPlay", {0, 0});
        });
        world.loadScene("S");
        world.step(1.0 / 60);
    }

    GameObject* button(GameObject* parent, const std::string& name, Vec2 at) {
        GameObject* o = world.createObject(name, parent);
        o->size(200, 100).position(at.x, at.y);
        o->addComponent<Image>();
        o->addComponent<Button>()->addListener([this, name] { clicks.push_back(name); });
        return o;
    }

    // A dialog as the scenes build it: a root holding a "Body" that is the
    // modal layer, with a full-screen backdrop and a button of its own.
    // `backdrop` false leaves the screen around the card uncovered.
    GameObject* dialog(const std::string& name, Vec2 buttonAt, bool backdrop = true, int sortOrder = 0) {
        GameObject* root = world.createObject(name);
        root->stretch();
        root->setSortOrder(sortOrder);
        GameObject* body = world.createObject("Body", root);
        body->setActive(false);
        if (backdrop) {
            body->stretch();
            body->addComponent<Image>();
        } else {
            body->size(10, 10).position(-300, -600);
        }
        body->addComponent<Modal>();
        button(body, name + "OK", buttonAt);
        world.wakeNow(*root);
        return body;
    }
};

TEST_F(Modals, WithNoneOpenTapsAndBackWorkAsUsual) {
    EXPECT_FALSE(world.hasModal());
    GameObject* body = dialog("Dialog", {0, 300});
    EXPECT_FALSE(world.hasModal()) << "a closed dialog is no modal";
    EXPECT_TRUE(world.tapObject(*world.findObject("ButtonPlay")).pressed);
    world.pressBack();
    world.step(1.0 / 60);
    EXPECT_EQ(sceneBack->presses, 1);
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(Modals, TapsReachOnlyTheTopModal) {
    GameObject* body = dialog("Dialog", {0, 300});
    body->setActive(true);
    EXPECT_EQ(world.topModal(), body->getComponent<Modal>());

    TapResult covered = world.tapObject(*world.findObject("ButtonPlay"));
    EXPECT_FALSE(covered.pressed);
    EXPECT_NE(covered.error.find("covered by \"Dialog/Body\""), std::string::npos) << covered.error;
    TapResult ok = world.tapObject(*world.findObject("DialogOK"));
    EXPECT_TRUE(ok.pressed) << ok.error;

    // A finger and a mouse are held back the same way.
    Vec2 play = world.findObject("ButtonPlay")->canvasRect().center();
    world.pointerDown(play);
    world.pointerUp(play);
    EXPECT_FALSE(world.tap(play).pressed);
    EXPECT_EQ(clicks, (std::vector<std::string>{"DialogOK"}));

    body->setActive(false);
    EXPECT_TRUE(world.tapObject(*world.findObject("ButtonPlay")).pressed);
}

TEST_F(Modals, CoverTheSceneEvenWhereTheirBackdropLeavesAGap) {
    GameObject* body = dialog("Dialog", {0, 300}, /*backdrop=*/false);
    body->setActive(true);
    TapResult r = world.tapObject(*world.findObject("ButtonPlay"));
    EXPECT_FALSE(r.pressed);
    EXPECT_NE(r.error.find("covered by \"Dialog/Body\""), std::string::npos) << r.error;
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Modals, ButtonsAboveTheModalAreOutOfReach) {
    // A button that holds the dialog: a tap on the dialog's backdrop must not
    // climb up to it.
    GameObject* holder = button(canvas, "Holder", {0, -400});
    GameObject* body = world.createObject("Body", holder);
    body->stretch();
    body->addComponent<Image>();
    body->addComponent<Modal>();
    world.wakeNow(*body);
    EXPECT_FALSE(world.tap(body->canvasRect().center()).pressed);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Modals, BackGoesToTheTopModalAndNotToTheScene) {
    GameObject* body = dialog("Dialog", {0, 300});
    int backs = 0;
    body->getComponent<Modal>()->onBack = [&] { ++backs; };
    body->setActive(true);
    world.pressBack();
    world.step(1.0 / 60);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(sceneBack->presses, 0);
    EXPECT_FALSE(world.backKeyDown());
    EXPECT_TRUE(body->activeSelf()) << "onBack decides what closing means";

    body->setActive(false);
    world.pressBack();
    world.step(1.0 / 60);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(sceneBack->presses, 1);
}

TEST_F(Modals, BackWithoutACallbackClosesTheModal) {
    GameObject* body = dialog("Dialog", {0, 300});
    body->setActive(true);
    world.pressBack();
    world.step(1.0 / 60);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(world.hasModal());
    EXPECT_EQ(sceneBack->presses, 0);
}

TEST_F(Modals, SeveralCloseFromTheTopDown) {
    // Same sort order: the one opened last is on top. A higher sort order
    // (an overlay drawn over the dialogs) is on top whenever it opened.
    GameObject* overlay = dialog("Overlay", {0, -300}, true, 30000);
    GameObject* first = dialog("First", {0, 300});
    GameObject* second = dialog("Second", {0, 100});
    overlay->setActive(true);
    first->setActive(true);
    second->setActive(true);

    std::vector<GameObject*> closedOrder;
    for (GameObject* b : {overlay, first, second})
        b->getComponent<Modal>()->onBack = [&closedOrder, b] {
            closedOrder.push_back(b);
            b->setActive(false);
        };
    EXPECT_FALSE(world.tapObject(*world.findObject("SecondOK")).pressed);
    EXPECT_TRUE(world.tapObject(*world.findObject("OverlayOK")).pressed);
    for (int i = 0; i < 4; ++i) {
        world.pressBack();
        world.step(1.0 / 60);
    }
    EXPECT_EQ(closedOrder, (std::vector<GameObject*>{overlay, second, first}));
    EXPECT_EQ(sceneBack->presses, 1) << "the fourth press reaches the scene";

    // Reopening the first puts it above a second opened before it.
    second->setActive(true);
    first->setActive(true);
    EXPECT_EQ(world.topModal(), first->getComponent<Modal>());
}

TEST_F(Modals, ADestroyedModalLeavesTheStack) {
    GameObject* body = dialog("Dialog", {0, 300});
    body->setActive(true);
    world.destroy(body->parent());
    EXPECT_FALSE(world.hasModal());
    EXPECT_TRUE(world.tapObject(*world.findObject("ButtonPlay")).pressed);

    // A scene change takes its dialogs with it.
    GameObject* again = dialog("Dialog", {0, 300});
    again->setActive(true);
    world.loadScene("S");
    world.step(1.0 / 60);
    EXPECT_FALSE(world.hasModal());
}

}  // namespace
