#pragma once
// The current language's flag (in the main menu's top bar). It follows
// every change of language within a frame; with a button on its object, a
// tap opens the language chooser "DialogChangeLanguage".

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

class FlagChoosser : public engine::Component {
public:
    std::string idioma;  // the language whose flag is shown
    // The flags by language number: en (and any unknown code), es, fr, pt,
    // it, de, hu, ca, ru, nl.
    std::vector<engine::SpriteRef> banderas;

    void awake() override;
    void update() override;
    // The language changes by a tap (input, which gets a frame, and the
    // window runs one more frame after any that changed the screen).
    double idleUntil() const override { return IDLE_FOREVER; }

    static int getIdiomaNum(const std::string& idioma);

private:
    void changeIdioma();
};
