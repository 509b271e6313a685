/*
 * Drives the language buttons from one table, ROWS, which ties each button field to its object
 * path and language code. Every opening finds the buttons again, binds those not yet bound and
 * recolours them all; a tap goes through setButtonAction, which changes the language, the colours
 * and the speaker in that order.
 */
#include "i18n/DialogChangeLanguage.h"

#include <iterator>

#include "engine/GameObject.h"
#include "i18n/Idioma.h"
#include "i18n/TextToSpeechVelmor.h"
#include "ui/ColorUtil.h"

// The paths start at this component's own object. A row's index is also its place in bound_, so
// both need the same length.
const DialogChangeLanguage::Row DialogChangeLanguage::ROWS[10] = {
    {&DialogChangeLanguage::buttonES, "ImageBackground/GridLayout/ButtonES", "es"},
    {&DialogChangeLanguage::buttonEN, "ImageBackground/GridLayout/ButtonEN", "en"},
    {&DialogChangeLanguage::buttonFR, "ImageBackground/GridLayout/ButtonFR", "fr"},
    {&DialogChangeLanguage::buttonPT, "ImageBackground/GridLayout/ButtonPT", "pt"},
    {&DialogChangeLanguage::buttonIT, "ImageBackground/GridLayout/ButtonIT", "it"},
    {&DialogChangeLanguage::buttonDE, "ImageBackground/GridLayout/ButtonDE", "de"},
    {&DialogChangeLanguage::buttonCA, "ImageBackground/GridLayout/ButtonCA", "ca"},
    {&DialogChangeLanguage::buttonHU, "ImageBackground/GridLayout/ButtonHU", "hu"},
    {&DialogChangeLanguage::buttonRU, "ImageBackground/GridLayout/ButtonRU", "ru"},
    {&DialogChangeLanguage::buttonNL, "ImageBackground/GridLayout/ButtonNL", "nl"},
};

engine::Button* DialogChangeLanguage::getButton(const std::string& path) const {
    engine::GameObject* o = gameObject().find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

void DialogChangeLanguage::onEnable() {
    engine::Ref<DialogChangeLanguage> self = this;
    for (size_t i = 0; i < std::size(ROWS); ++i) {
        const Row& row = ROWS[i];
        engine::Button* b = getButton(row.path);
        // A missing button is stored as null, which setButtonColor skips.
        this->*row.field = b;
        // Looked up at every opening but bound once: a second opening must
        // not make one tap change the language twice.
        if (!b || bound_[i].get() == b) continue;
        bound_[i] = b;
        std::string code = row.code;
        // Captures a Ref and checks it at the tap, as the button could outlive this component; the
        // code is copied for the same reason.
        b->addListener([self, code] {
            if (DialogChangeLanguage* d = self.get()) d->setButtonAction(code);
        });
    }
    setButtonsColor();
}

void DialogChangeLanguage::setButtonsColor() {
    for (const Row& row : ROWS) setButtonColor((this->*row.field).get(), row.code);
}

void DialogChangeLanguage::setButtonColor(engine::Button* b, const std::string& idioma) {
    if (!b) return;
    ColorUtil::setColorToButton(idioma == Idioma::getIdioma() ? colorActualLanguage : engine::Color::white(), b);
}

void DialogChangeLanguage::setButtonAction(const std::string& idioma) {
    // Must come first: the colours are chosen by comparing each row with Idioma::getIdioma().
    Idioma::changeLanguageStatic(idioma);
    setButtonsColor();
    // Speech (when on) speaks the new language's voice from now on.
    TextToSpeechVelmor::instance()->inicializeSpeaker();
}
