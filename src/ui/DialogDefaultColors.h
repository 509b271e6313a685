#pragma once
// The one colour set every dialog of a scene is painted in. It sits on an
// object above the dialogs (the parent of each dialog's object), where each
// dialog's DialogDefault finds it when the dialog is first opened.

#include "engine/Component.h"
#include "engine/Math.h"

class DialogDefaultColors : public engine::Component {
public:
    engine::Color colorBackgroundTransparent{0, 0, 0, 0.6f};  // the backdrop behind the panel
    engine::Color colorBackground = engine::Color::white();   // the panel
    engine::Color colorTexts = engine::Color::black();
    engine::Color colorButtons = engine::Color::white();
    engine::Color colorButtonsText = engine::Color::black();
};
