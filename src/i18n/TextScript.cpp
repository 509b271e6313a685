/*
 * Puts the text of a tag into a text control. Enabling, a new tag and a language change all lead
 * to setLenguage, which finds the control and leaves the lookup to getText and Idioma.
 */
#include "i18n/TextScript.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "i18n/Idioma.h"

engine::Text* localisedTextControl(engine::GameObject& obj) {
    if (auto* own = obj.getComponent<engine::Text>()) return own;
    return obj.getComponentInChildren<engine::Text>();
}

void TextScript::setLenguage() {
    // Without an owner there is no object to search for a control.
    if (tagName.empty() || !owner()) return;
    if (engine::Text* t = localisedTextControl(gameObject())) setText(t);
}

void TextScript::setTagName(const std::string& tagN) {
    tagName = tagN;
    setLenguage();
}

void TextScript::setText(engine::Text* t) { t->setText(getText(tagName)); }

std::string TextScript::getText(const std::string& tag) const {
    if (tag.empty()) return "";
    return mayusculas ? Idioma::getTextUp(tag) : Idioma::getText(tag);
}

TextScript* localized(engine::GameObject& obj, const std::string& tag, LetterCase letterCase) {
    auto* script = obj.getComponent<TextScript>();
    if (!script) script = obj.addComponent<TextScript>();
    // Set before setTagName, which may write the caption at once in this letter case.
    script->mayusculas = letterCase == LetterCase::Upper;
    // Shows at once on a live object; inside a scene builder the first
    // enable writes it.
    script->setTagName(tag);
    return script;
}
