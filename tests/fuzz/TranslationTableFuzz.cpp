// The translation table "string": any text loads without a crash, and every
// look-up gives a text (the tag itself when the table has none).

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "i18n/Idioma.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World* world = [] {
        engine::PlayerPrefs::openInMemory();
        return new engine::World();
    }();
    const std::string text = fuzz::text(data, size);
    world->resources().setText(Idioma::stringName, text);
    for (const char* lang : {"en", "ru", "ca"}) {
        Idioma::saveIdioma(lang);
        Idioma::resetTranslations();
        Idioma::updateTranslations();
        // A tag with a line feed in it can be no row's tag.
        if (Idioma::getText("no row\nhas this tag") != "no row\nhas this tag") std::abort();
        Idioma::getText("daily_coins");
        Idioma::getTextUp(text.substr(0, text.find('\t')));
    }
    return 0;
}
