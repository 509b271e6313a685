#pragma once
// The frame of a dialog, on the dialog's body object (the one opened by
// activating it): when the dialog is first opened it paints every text,
// button, the background panel "ImageBackground" and the backdrop in the
// scene's DialogDefaultColors, and scales the panel for the screen: half size
// in landscape, full size in portrait.
//
// With isAutoScale the panel follows the way the device is held, even when
// the screen itself does not turn: held sideways it halves; held upright it
// is restored only once the screen is no longer in portrait either.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/DialogDefaultColors.h"

class DialogDefault : public engine::Component {
public:
    bool isDefaultColours = true;
    bool isAutoScale = false;
    engine::Ref<DialogDefaultColors> dialogsColors;
    engine::Ref<engine::GameObject> imageBackground;

    void awake() override;
    void update() override;
    // The way the device is held changes from outside (a command), and a
    // command gets a frame.
    double idleUntil() const override { return IDLE_FOREVER; }

    static bool isInputLandscape();
    static bool isInputPortrait();

private:
    void SetScale();
    void setScaleBackgroundLandscape();
    void setScaleBackgroundPortrait();
    bool isLandscape() const;
    bool isPortrait() const;
    void paint(const DialogDefaultColors& colors);
};
