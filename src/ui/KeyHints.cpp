/*
 * Copies the shared keyboardUsed flag into shown_ and switches the hint objects on enabling and
 * whenever the two differ.
 */
#include "ui/KeyHints.h"

#include "engine/GameObject.h"

void KeyHints::onEnable() {
    shown_ = keyboardUsed;
    show(shown_);
}

void KeyHints::update() {
    if (shown_ == keyboardUsed) return;
    shown_ = keyboardUsed;
    show(shown_);
}

void KeyHints::show(bool on) {
    for (auto& h : hints)
        if (engine::GameObject* o = h.get()) o->setActive(on);
}
