/*
 * Colours and scales a dialog when it is created, then optionally rescales its panel as the device
 * turns. awake finds the panel and the colour set, sets the scale from the screen's orientation
 * and paints last. After that update compares how the device is held with how the screen stands,
 * and acts only where the two differ. Painting is not repeated, so later changes to the colour set
 * do not reach a dialog already opened.
 */
#include "ui/DialogDefault.h"

#include <vector>

#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/DeviceOrientation.h"
#include "ui/ColorUtil.h"

using platform::DeviceOrientation;
using platform::Orientation;
using platform::ScreenOrientation;

void DialogDefault::awake() {
    engine::GameObject& body = gameObject();
    imageBackground = body.find("ImageBackground");
    if (isDefaultColours) {
        // Two levels up: the body's parent is the dialog's object, and that object's parent
        // carries the colours. If either level is absent the dialog keeps its scene colours.
        engine::GameObject* holder = body.parent() ? body.parent()->parent() : nullptr;
        dialogsColors = holder ? holder->getComponent<DialogDefaultColors>() : nullptr;
        // The backdrop is the body's own image; a body without one gets it.
        if (!body.getComponent<engine::Image>()) body.addComponent<engine::Image>();
    }
    // Runs before the early return, so a dialog with its own colours is scaled too.
    SetScale();
    if (!isDefaultColours) return;
    if (DialogDefaultColors* colors = dialogsColors.get()) paint(*colors);
}

void DialogDefault::paint(const DialogDefaultColors& colors) {
    engine::GameObject& body = gameObject();
    std::vector<engine::Text*> texts;
    body.getComponentsInChildren<engine::Text>(texts);
    // This pass includes the captions on buttons, so it has to come before the button loop, which
    // gives those their own colour.
    for (engine::Text* t : texts) t->color = colors.colorTexts;

    std::vector<engine::Button*> buttons;
    body.getComponentsInChildren<engine::Button>(buttons);
    for (engine::Button* b : buttons) {
        ColorUtil::setColorToButton(colors.colorButtons, b);
        // A caption over the button's colour reads in the buttons' text colour.
        if (auto* caption = b->gameObject().getComponentInChildren<engine::Text>()) caption->color = colors.colorButtonsText;
    }

    engine::World& world = body.world();
    // These are looked up by name in the whole world, not just below this body.
    for (const char* name : {"Buttons", "Buttons2"})
        if (engine::GameObject* o = world.findObject(name))
            if (auto* img = o->getComponent<engine::Image>()) img->color = colors.colorButtons;

    if (engine::GameObject* panel = imageBackground.get())
        if (auto* img = panel->getComponent<engine::Image>()) img->color = colors.colorBackground;
    if (auto* img = body.getComponent<engine::Image>()) img->color = colors.colorBackgroundTransparent;
}

void DialogDefault::update() {
    if (!isAutoScale) {
        Component::update();  // nothing to follow: not visited again
        return;
    }
    // With the screen in portrait and the device held sideways, the first branch applies the half
    // scale. When device and screen agree, neither branch runs and the current scale stays.
    if (isInputLandscape() && !isLandscape())
        setScaleBackgroundLandscape();
    else if (isInputPortrait() && !isPortrait())
        setScaleBackgroundPortrait();
}

void DialogDefault::SetScale() {
    // An orientation that is not one of the two landscape ones counts as portrait here, so the
    // panel gets a definite scale.
    if (isLandscape())
        setScaleBackgroundLandscape();
    else
        setScaleBackgroundPortrait();
}

namespace {
// Written only when it changes, so a still dialog costs no redraw.
void setPanelScale(engine::GameObject* panel, engine::Vec3 scale) {
    if (panel && !(panel->rect().localScale == scale)) panel->rect().localScale = scale;
}
}  // namespace

// The scale is absolute, so repeated calls leave the panel at half size and do not halve it again.
void DialogDefault::setScaleBackgroundLandscape() { setPanelScale(imageBackground.get(), {0.5f, 0.5f, 0.5f}); }

void DialogDefault::setScaleBackgroundPortrait() { setPanelScale(imageBackground.get(), {1, 1, 1}); }

// Asks the screen, while the isInput methods ask the device; the two can disagree when the screen
// does not turn with the device.
bool DialogDefault::isLandscape() const {
    ScreenOrientation s = Orientation::screen();
    return s == ScreenOrientation::LandscapeLeft || s == ScreenOrientation::LandscapeRight;
}

bool DialogDefault::isPortrait() const {
    ScreenOrientation s = Orientation::screen();
    return s == ScreenOrientation::Portrait || s == ScreenOrientation::PortraitUpsideDown;
}

// A pose outside the four tested orientations makes both isInput methods false, and update then
// leaves the scale alone.
bool DialogDefault::isInputLandscape() {
    DeviceOrientation d = Orientation::device();
    return d == DeviceOrientation::LandscapeLeft || d == DeviceOrientation::LandscapeRight;
}

bool DialogDefault::isInputPortrait() {
    DeviceOrientation d = Orientation::device();
    return d == DeviceOrientation::Portrait || d == DeviceOrientation::PortraitUpsideDown;
}
