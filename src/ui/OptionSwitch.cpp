/*
 * Draws a two-state switch from a getter and sets it through a setter, keeping no state of its
 * own.
 */
#include "ui/OptionSwitch.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"

void OptionSwitch::awake() {
    if (auto* b = gameObject().getComponent<engine::Button>()) {
        engine::Ref<OptionSwitch> self = this;
        b->addListener([self] {
            if (OptionSwitch* s = self.get()) s->flip();
        });
    }
}

void OptionSwitch::flip() {
    // Without both callbacks a tap does nothing.
    if (!isOn || !setOn) return;
    setOn(!isOn());
    // Asks isOn again, so the switch shows what was really stored.
    show();
}

void OptionSwitch::show() {
    bool on = isOn && isOn();
    if (engine::Image* t = track.get()) t->color = on ? colorOn : colorOff;
    if (engine::GameObject* k = knob.get()) k->rect().anchoredPosition.x = on ? knobTravel : -knobTravel;
}
