/*
 * Joins the texts of several tags into one caption and writes it to the control that
 * localisedTextControl finds. setLenguage checks the tags, then setText builds the string from
 * Idioma's lookups.
 */
#include "i18n/TextScriptNew.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "i18n/Idioma.h"
#include "i18n/TextCase.h"
#include "i18n/TextScript.h"

void TextScriptNew::setLenguage() {
    if (!owner()) return;
    if (tagsName.empty()) {
        // A scene mistake worth seeing in every build, so not the switchable log.
        engine::PlatformLog::warning("idioma tagName == \"\" " + gameObject().name());
        return;
    }
    if (engine::Text* t = localisedTextControl(gameObject())) setText(t);
}

void TextScriptNew::setText(engine::Text* t) {
    std::string caption;
    for (size_t i = 0; i < tagsName.size(); ++i) {
        std::string piece = getText(tagsName[i]);
        // With "Select" and "Level" the caption becomes "Select level".
        if (i >= 1 && !mayusculas) piece = textcase::toLower(piece);
        caption += piece;
        if (espacios) caption += ' ';
    }
    // Each piece, the last included, is followed by a space, so the end needs trimming.
    t->setText(textcase::trim(caption));
}

std::string TextScriptNew::getText(const std::string& tag) const {
    if (tag.empty()) return "";
    return mayusculas ? Idioma::getTextUp(tag) : Idioma::getText(tag);
}
