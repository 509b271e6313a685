#pragma once
// The "report this question" button: on the game screen it appears once the
// answer is revealed (the right and wrong looks are shown); on the end
// screen it reports the question that ended the game. It sits on a holder
// that stays active, so that it can watch the game screen while hidden.

#include "engine/Component.h"
#include "engine/Ref.h"

class CanvasGame;

class ReportButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> button;
    // The game screen whose answer must be revealed first; none on the end screen.
    engine::Ref<CanvasGame> game;

    void start() override;
    void update() override;
    void report();
};
