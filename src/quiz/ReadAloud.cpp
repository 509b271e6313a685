#include "quiz/ReadAloud.h"

#include "engine/Ui.h"
#include "i18n/TextToSpeechVelmor.h"
#include "quiz/CanvasGame.h"

namespace {

// A pause after each part, unless the text brings its own.
void appendSentence(std::string& out, const std::string& text) {
    if (text.empty()) return;
    if (!out.empty()) out += ' ';
    out += text;
    char last = text.back();
    if (last != '.' && last != '?' && last != '!' && last != ':') out += '.';
}

}  // namespace

std::string ReadAloud::readingOf(const CanvasGame& game) {
    std::string out;
    if (engine::Text* q = game.textQuestion.get()) appendSentence(out, q->text());
    for (int i = 0; i < 4; ++i) {
        ButtonAnswer* b = game.getButton(i);
        if (!b) continue;
        // While the player may answer, a disabled answer is one the 50:50 took away.
        if (game.isWaitingForAnswer() && !b->isInteractable()) continue;
        std::string answer = b->getText();
        if (answer.empty()) continue;
        appendSentence(out, std::string(1, char('A' + i)) + ": " + answer);
    }
    return out;
}

void ReadAloud::readQuestion() {
    CanvasGame* g = game.get();
    if (!g) return;
    TextToSpeechVelmor::instance()->read(readingOf(*g));
}

void ReadAloud::awake() {
    engine::GameObject* b = button.get();
    auto* control = b ? b->getComponent<engine::Button>() : nullptr;
    if (!control) return;
    engine::Ref<ReadAloud> self = this;
    control->addListener([self] {
        if (ReadAloud* r = self.get()) r->readQuestion();
    });
    b->setActive(TextToSpeechVelmor::isSound());
}

void ReadAloud::update() {
    // Speech can be switched while the screen shows; one stored read a frame.
    engine::GameObject* b = button.get();
    bool on = TextToSpeechVelmor::isSound();
    if (b && b->activeSelf() != on) b->setActive(on);
}
