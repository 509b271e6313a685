#include "quiz/ReportButton.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "quiz/CanvasGame.h"
#include "quiz/QuestionReport.h"

void ReportButton::start() {
    if (engine::GameObject* b = button.get()) {
        if (auto* press = b->getComponent<engine::Button>()) press->addListener([this] { report(); });
        // The end screen has its question from the start; the game screen
        // shows the button only once the answer is revealed.
        b->setActive(!game && QuestionReport::current().has_value());
    }
}

void ReportButton::update() {
    CanvasGame* g = game.get();
    engine::GameObject* b = button.get();
    if (!g || !b) return;
    if (b->activeSelf() != g->isAnswerShown) b->setActive(g->isAnswerShown);
}

void ReportButton::report() { QuestionReport::send(this); }
