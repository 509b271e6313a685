// The dialog frame: painted once in the scene's colours when first opened,
// its panel scaled for the screen and, when asked, for the way the phone is held.
#include "ui/DialogDefault.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/DeviceOrientation.h"
#include "support/ServiceWorld.h"
#include "ui/DialogDefaultColors.h"

using engine::Color;
using engine::GameObject;
using platform::DeviceOrientation;
using platform::Orientation;
using platform::ScreenOrientation;
using testing_support::ServiceWorld;

namespace {

// Five different colours, so that a part painted from the wrong field cannot pass by chance.
constexpr Color SHADE{0, 0, 0, 0.5f}, PANEL{0.9f, 0.9f, 0.9f, 1}, INK{0.1f, 0.1f, 0.2f, 1}, GOLD{1, 0.8f, 0.2f, 1},
    CAPTION{0.2f, 0, 0, 1};

// Holds a layer with the shared colours and, below it, a dialog that is still closed. A test calls
// build(), changes the frame's settings or the phone's position, and then calls open().
class DialogDefaultTest : public ::testing::Test {
protected:
    ServiceWorld sw;
    GameObject* body = nullptr;
    GameObject* panel = nullptr;
    DialogDefault* frame = nullptr;
    engine::Text *message = nullptr, *caption = nullptr;
    engine::Button* ok = nullptr;
    engine::Image* buttonsStrip = nullptr;

    // Layer (colours) / Dialog / Body (frame) / ImageBackground / {message, ButtonOK/Text}.
    void build(bool withBodyImage = true) {
        engine::World& w = sw.world();
        w.build([&] {
            GameObject* layer = w.createObject("Layer");
            // The colours sit two levels above the body and nothing hands them to the frame; the
            // first test checks that it ends up pointing at this very component.
            auto* colors = layer->addComponent<DialogDefaultColors>();
            colors->colorBackgroundTransparent = SHADE;
            colors->colorBackground = PANEL;
            colors->colorTexts = INK;
            colors->colorButtons = GOLD;
            colors->colorButtonsText = CAPTION;
            // The strip lies beside the dialog, not inside it, yet the first opening is expected
            // to paint it in the buttons' colour.
            GameObject* strip = w.createObject("Buttons", layer);
            buttonsStrip = strip->addComponent<engine::Image>();
            GameObject* dialog = w.createObject("Dialog", layer);
            body = w.createObject("Body", dialog);
            // Closed from the start, which lets a test set isDefaultColours or isAutoScale before
            // the first opening.
            body->setActive(false);
            if (withBodyImage) body->addComponent<engine::Image>();
            frame = body->addComponent<DialogDefault>();
            panel = w.createObject("ImageBackground", body);
            panel->addComponent<engine::Image>();
            message = w.createObject("TextMessage", panel)->addComponent<engine::Text>();
            GameObject* button = w.createObject("ButtonOK", panel);
            button->addComponent<engine::Image>();
            ok = button->addComponent<engine::Button>();
            caption = w.createObject("Text", button)->addComponent<engine::Text>();
        });
    }
    // Runs one frame after the activation, so the checks see the dialog as it stands after an
    // update.
    void open() {
        body->setActive(true);
        sw.frames(1);
    }
};

TEST_F(DialogDefaultTest, PaintsEveryPartInTheSharedColoursAtTheFirstOpening) {
    build(/*withBodyImage=*/false);
    open();
    auto* backdrop = body->getComponent<engine::Image>();
    ASSERT_NE(backdrop, nullptr) << "a body without an image gets one";
    EXPECT_EQ(backdrop->color, SHADE);
    EXPECT_EQ(panel->getComponent<engine::Image>()->color, PANEL);
    EXPECT_EQ(message->color, INK);
    EXPECT_EQ(caption->color, CAPTION) << "a caption ends in the buttons' text colour, not the texts'";
    EXPECT_EQ(ok->colors.normalColor, GOLD);
    // GOLD.r is 1, so the pressed red must be about 0.78.
    EXPECT_NEAR(ok->colors.pressedColor.r, GOLD.r - 0.22f, 1e-5);
    EXPECT_EQ(buttonsStrip->color, GOLD);
    EXPECT_EQ(frame->dialogsColors.get(), sw.world().findObject("Layer")->getComponent<DialogDefaultColors>());

    // Later openings do not repaint: a colour changed meanwhile stays.
    message->color = Color::white();
    // Closing and opening activates the same frame again; a second painting would put INK back.
    body->setActive(false);
    open();
    EXPECT_EQ(message->color, Color::white());
}

TEST_F(DialogDefaultTest, WithoutDefaultColoursNothingIsPaintedOrAdded) {
    build(/*withBodyImage=*/false);
    // Has to be set before open(), since the painting is done at the first opening.
    frame->isDefaultColours = false;
    message->color = Color::white();
    open();
    EXPECT_EQ(body->getComponent<engine::Image>(), nullptr);
    EXPECT_EQ(message->color, Color::white());
    EXPECT_EQ(ok->colors.normalColor, Color::white());
}

TEST_F(DialogDefaultTest, ThePanelIsHalfSizeWhenOpenedOnALandscapeScreen) {
    struct Case {
        ScreenOrientation screen;
        float scale;
    };
    for (Case c : {Case{ScreenOrientation::LandscapeLeft, 0.5f}, Case{ScreenOrientation::LandscapeRight, 0.5f},
                   Case{ScreenOrientation::Portrait, 1}, Case{ScreenOrientation::PortraitUpsideDown, 1}}) {
        // A new dialog each time: a dialog scales once, when it is created.
        Orientation::setScreen(c.screen);
        build();
        // A scale that no case expects, which proves that a portrait opening sets 1 and does not
        // merely leave the panel as it was.
        panel->rect().localScale = {0.7f, 0.7f, 0.7f};
        open();
        EXPECT_EQ(panel->rect().localScale, (engine::Vec3{c.scale, c.scale, c.scale})) << int(c.screen);
    }
}

// The steps trace two rules. A portrait screen with the phone on its side gives half size, and a
// landscape screen with the phone upright gives full size. The other pairs checked here leave the
// scale as it was, so the order of the steps matters: each result starts from the one before.
TEST_F(DialogDefaultTest, AutoScaleFollowsTheWayThePhoneIsHeld) {
    build();
    frame->isAutoScale = true;
    open();
    const engine::Vec3 full{1, 1, 1}, half{0.5f, 0.5f, 0.5f};
    EXPECT_EQ(panel->rect().localScale, full);

    // Turned sideways while the screen stays in portrait: half size.
    Orientation::setDevice(DeviceOrientation::LandscapeLeft);
    sw.frames(1);
    EXPECT_EQ(panel->rect().localScale, half);
    // Upright again, the screen still in portrait: no rule restores it.
    Orientation::setDevice(DeviceOrientation::Portrait);
    sw.frames(1);
    EXPECT_EQ(panel->rect().localScale, half);
    // Lying flat changes nothing either way.
    Orientation::setDevice(DeviceOrientation::FaceUp);
    sw.frames(1);
    EXPECT_EQ(panel->rect().localScale, half);

    // A screen that follows the phone: full size held upright, half on its side.
    Orientation::setScreen(ScreenOrientation::LandscapeLeft);
    Orientation::setDevice(DeviceOrientation::Portrait);
    // Screen and phone have both changed before this frame, so it sees the one pair that restores
    // full size.
    sw.frames(1);
    EXPECT_EQ(panel->rect().localScale, full);
    Orientation::setScreen(ScreenOrientation::Portrait);
    // Back to a portrait screen with the phone still upright, a pair for which no rule applies;
    // the turn that follows is what halves the panel.
    sw.frames(1);
    Orientation::setDevice(DeviceOrientation::LandscapeRight);
    sw.frames(1);
    EXPECT_EQ(panel->rect().localScale, half);
}

TEST_F(DialogDefaultTest, WithoutAutoScaleTurningThePhoneChangesNothing) {
    build();
    open();
    // The same turn that halves the panel under auto scale; here isAutoScale keeps its default.
    Orientation::setDevice(DeviceOrientation::LandscapeLeft);
    sw.frames(2);
    EXPECT_EQ(panel->rect().localScale, (engine::Vec3{1, 1, 1}));
}

}  // namespace
