#include "i18n/Idioma.h"

#include "engine/PlayerPrefs.h"

std::string Idioma::getIdioma() { return engine::PlayerPrefs::GetString(IDIOMA, ENGLISH); }

bool Idioma::isSavedIdioma() { return engine::PlayerPrefs::HasKey(IDIOMA); }

void Idioma::saveIdioma(const std::string& idioma) {
    engine::PlayerPrefs::SetString(IDIOMA, idioma);
    // The table follows the stored language at once.
    updateTranslations();
}
