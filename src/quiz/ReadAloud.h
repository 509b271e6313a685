#pragma once
// The game screen's read-aloud button: reads the question and its answers
// with the speech output. It shows only while speech is switched on.
//
// The component sits on a holder that stays active; `button` is the child it
// shows and hides.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class CanvasGame;

class ReadAloud : public engine::Component {
public:
    engine::Ref<CanvasGame> game;
    engine::Ref<engine::GameObject> button;

    // "Question? A: first. B: second. ..." as it is read: the letters are
    // those on the answer badges; answers taken away by the 50:50 are left out.
    static std::string readingOf(const CanvasGame& game);
    void readQuestion();

    void awake() override;
    void update() override;
    // Speech is switched by a tap, and a tap brings a frame: no need to wake for it.
    double idleUntil() const override { return IDLE_FOREVER; }
};
