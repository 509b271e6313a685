/*
 * Redraws the topic's name and icon when the count of shown questions differs from the one last
 * drawn; shown_ starts at the largest value so that the first frame draws.
 */
#include "quiz/TopicLabel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "quiz/DataBaseAccess.h"
#include "quiz/SeenQuestions.h"
#include "quiz/Topics.h"

void TopicLabel::update() {
    // Only a new question changes the topic; an idle frame compares a counter.
    if (SeenQuestions::questionsShown() != shown_) refresh();
}

void TopicLabel::refresh() {
    shown_ = SeenQuestions::questionsShown();
    const std::string tema = DataBaseAccess::getTemaActual();
    if (auto* t = text.get()) t->setText(tema.empty() ? "" : topics::name(tema));
    if (auto* i = icon.get()) {
        i->sprite = engine::World::current().resources().sprite(topics::iconSprite(tema));
        // Without a topic the icon is hidden.
        i->gameObject().setActive(!tema.empty());
    }
}
