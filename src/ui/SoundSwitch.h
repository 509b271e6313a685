#pragma once
// A switch on the menu's top bar: speech output on and off, or the sound
// effects on and off. Its button toggles the player's setting and its icon
// shows the setting: the "on" picture, or the "off" one dimmed.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

class SoundSwitch : public engine::Component {
public:
    enum class Kind { Speech, Effects };
    Kind kind = Kind::Speech;
    engine::Ref<engine::Image> icon;
    engine::SpriteRef spriteOn;
    engine::SpriteRef spriteOff;
    bool isOn() const;
    void toggle();
    // Shows the current setting.
    void refresh();

    void awake() override;
    void onEnable() override { refresh(); }
};
