/*
 * Compares the stored language with the one last shown on every frame and swaps the sprite only
 * when they differ. The tap handler activates the dialog's "Body", whose onEnable prepares the
 * buttons.
 */
#include "i18n/FlagChoosser.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "quiz/Logs.h"

void FlagChoosser::awake() {
    changeIdioma();
    auto* b = gameObject().getComponent<engine::Button>();
    if (!b) return;
    b->addListener([] {
        engine::GameObject* dialog = engine::World::current().findObject("DialogChangeLanguage");
        if (!dialog) return;
        if (engine::GameObject* body = dialog->find("Body")) body->setActive(true);
    });
}

void FlagChoosser::update() { changeIdioma(); }

void FlagChoosser::changeIdioma() {
    std::string current = Idioma::getIdioma();
    if (idioma == current) return;
    // Remembered before the flag is looked up, so a missing flag is not tried and logged again
    // each frame.
    idioma = current;
    Logs::info("changeIdioma() " + idioma);
    size_t n = size_t(getIdiomaNum(idioma));
    // A list short of flags leaves the one shown.
    if (n >= banderas.size() || !banderas[n]) return;
    if (auto* image = gameObject().getComponent<engine::Image>()) image->sprite = banderas[n];
}

int FlagChoosser::getIdiomaNum(const std::string& idioma) {
    // The order must match banderas and differs from the chooser's rows: "hu" is 6 and "ca" 7
    // here.
    static const char* const CODES[] = {"en", "es", "fr", "pt", "it", "de", "hu", "ca", "ru", "nl"};
    for (int i = 0; i < 10; ++i)
        if (idioma == CODES[i]) return i;
    return 0;
}
