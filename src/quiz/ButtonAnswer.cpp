/*
 * Switches an answer button between its looks by repainting the background and toggling the marks,
 * and passes text, clickability and the percentage on to the button's components. A look never
 * changes whether the button can be pressed, so a caller that removes an answer must also call
 * setInteractable. Missing labels, marks or gauges are skipped.
 */
#include "quiz/ButtonAnswer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "quiz/StringUtil.h"

using engine::Image;

Image* ButtonAnswer::background() const { return gameObject().getComponent<Image>(); }

void ButtonAnswer::setBackground(const engine::Color& c, const engine::SpriteRef& s) {
    Image* bg = background();
    if (!bg) return;
    // Colour looks change only the colour, picture looks only the picture.
    if (isColor)
        bg->color = c;
    else
        bg->sprite = s;
}

void ButtonAnswer::showMarks(bool correct, bool incorrect) {
    if (auto* m = markCorrect.get()) m->setActive(correct);
    if (auto* m = markIncorrect.get()) m->setActive(incorrect);
}

void ButtonAnswer::setText(const std::string& t) {
    if (auto* label = text.get()) label->setText(StringUtil::firtsCapital(t));
}

std::string ButtonAnswer::getText() const {
    auto* label = text.get();
    return label ? label->text() : std::string();
}

void ButtonAnswer::setNormal() {
    if (auto* label = text.get()) label->color = textColor;
    setBackground(colorNormal, spriteNormal);
    showMarks(false, false);
}

// Leaves the marks and the text colour alone; setNormal resets both between blinks.
void ButtonAnswer::setValidate() { setBackground(colorValidate, spriteValidate); }

void ButtonAnswer::setCorrect() {
    setBackground(colorCorrect, spriteCorrect);
    showMarks(true, false);
}

void ButtonAnswer::setINCorrect() {
    setBackground(colorIncorrect, spriteIncorrect);
    showMarks(false, true);
}

void ButtonAnswer::setColorInteractable() {
    if (auto* label = text.get()) label->color = textColorInteractable;
    setBackground(colorInteractable, spriteInteractable);
    showMarks(false, false);
}

void ButtonAnswer::setInteractable(bool interactable) {
    if (auto* b = gameObject().getComponent<engine::Button>()) b->setInteractable(interactable);
}

bool ButtonAnswer::isInteractable() const {
    auto* b = gameObject().getComponent<engine::Button>();
    return b && b->interactable();
}

// -1 means no percentage: it clamps to an empty gauge and blanks the label. Only the gauge is
// clamped, so 150 fills it to 1 while the label reads "150%".
void ButtonAnswer::setPublic(int num) {
    Image* gauge = imagePublic.get();
    if (!gauge) return;
    gauge->fillAmount = std::clamp(num / 100.0f, 0.0f, 1.0f);
    if (auto* label = gauge->gameObject().getComponentInChildren<engine::Text>(true))
        label->setText(num == -1 ? std::string() : std::to_string(num) + "%");
}

// setNormal alone would leave a removed answer unpressable, so clickability is restored
// separately.
void ButtonAnswer::setReset() {
    setNormal();
    setInteractable(true);
    setPublic(-1);
}
