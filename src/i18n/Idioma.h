#pragma once
// The current language, a lower-case code kept in the preference store, and
// (added beside it) the translation table of the interface texts.

#include <string>
#include <unordered_map>

#include "engine/Component.h"

class Idioma : public engine::Component {
public:
    static inline const std::string ENGLISH = "en";
    static inline const std::string FRENCH = "fr";
    static inline const std::string SPANISH = "es";
    static inline const std::string GERMAN = "de";
    static inline const std::string CATALAN = "ca";
    static inline const std::string ITALIAN = "it";
    static inline const std::string PORTUGUESE = "pt";
    static inline const std::string DUTCH = "nl";
    static inline const std::string HUNGARY = "hu";
    static inline const std::string RUSSIAN = "ru";

    // The stored code, as stored; "en" when none is stored.
    static std::string getIdioma();
    static bool isSavedIdioma();
    // Stores the code under "IDIOMA" and reloads the translation table.
    static void saveIdioma(const std::string& idioma);

    // --- the translation table (IdiomaTranslations.cpp) ---------------------
    // The text resource holding every language side by side.
    static inline const std::string stringName = "string";

    // The current language's text of `tag`, or the tag itself when the table
    // has none (or only white space); "<br>" becomes a line feed.
    static std::string getText(const std::string& tag);
    static std::string getTextUp(const std::string& tag);
    // Stores the code for the device's system language (see systemLanguageCode).
    static void saveIdioma();
    // Catalan, French, German, Hungarian, Italian, Portuguese, Russian and
    // Spanish get their own code; every other language "en".
    static std::string systemLanguageCode(const std::string& systemLanguage);
    // Stores the language, reloads the table and rewrites the active captions
    // of the open scene.
    static void changeLanguageStatic(const std::string& lang);
    // The same, for a control's event.
    void changeLanguage(const std::string& lang);
    // Loads the current language's column of the resource over the table.
    static void updateTranslations();

    // A scene's Idioma reloads the table when it is first activated.
    void awake() override;

    // An empty table again, as at process start (tests).
    static void resetTranslations();

private:
    static inline const std::string IDIOMA = "IDIOMA";

    // The column of `idioma` in the header line `txt`; 1 when none names it.
    static int getPosicioIdioma(const std::string& txt, const std::string& idioma);
    static inline std::unordered_map<std::string, std::string> translations;
};
