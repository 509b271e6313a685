// The translation table: one resource "string" holds every language side by
// side (a header of language codes, then one tab-separated line per tag), and
// the table keeps the current language's column.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Ui.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "i18n/TextCase.h"
#include "i18n/TextScript.h"
#include "platform/Overlay.h"

namespace {

// Splits at LF, CR or CR LF.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Every field counts, empty ones too.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '\t') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

std::string replaceAll(const std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    size_t start = 0;
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, start)) {
        out.append(s, start, pos - start);
        out.append(to);
        start = pos + from.size();
    }
    out.append(s, start, std::string::npos);
    return out;
}

// A UTF-8 byte order mark some editors put at the top of the file.
std::string_view withoutBom(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

}  // namespace

int Idioma::getPosicioIdioma(const std::string& txt, const std::string& idioma) {
    auto fields = splitTabs(txt);
    std::string wanted = textcase::toLower(idioma);
    for (size_t i = 1; i < fields.size(); ++i)
        if (textcase::toLower(fields[i]) == wanted) return static_cast<int>(i);
    return 1;
}

void Idioma::updateTranslations() {
    if (!engine::World::exists()) return;
    std::optional<std::string> resource = engine::World::current().resources().loadText(stringName);
    if (!resource) return;
    auto lines = splitLines(withoutBom(*resource));
    if (lines.empty()) return;
    size_t column = static_cast<size_t>(getPosicioIdioma(std::string(lines[0]), getIdioma()));
    for (size_t n = 1; n < lines.size(); ++n) {
        auto fields = splitTabs(lines[n]);
        if (fields.size() <= column) continue;  // no text in this language (or an empty line)
        translations[textcase::trim(fields[0])] = std::string(fields[column]);
    }
}

std::string Idioma::getText(const std::string& tag) {
    if (translations.empty()) updateTranslations();
    std::string result = tag;
    if (auto it = translations.find(tag); it != translations.end() && !textcase::isBlank(it->second))
        result = it->second;
    return replaceAll(result, "<br>", "\n");
}

std::string Idioma::getTextUp(const std::string& tag) { return textcase::toUpper(getText(tag)); }

std::string Idioma::systemLanguageCode(const std::string& systemLanguage) {
    static const std::pair<const char*, const std::string*> codes[] = {
        {"Catalan", &CATALAN}, {"French", &FRENCH},         {"German", &GERMAN},   {"Hungarian", &HUNGARY},
        {"Italian", &ITALIAN}, {"Portuguese", &PORTUGUESE}, {"Russian", &RUSSIAN}, {"Spanish", &SPANISH},
    };
    for (const auto& [name, code] : codes)
        if (textcase::equalsIgnoreCase(systemLanguage, name)) return *code;
    return ENGLISH;
}

void Idioma::saveIdioma() { saveIdioma(systemLanguageCode(engine::World::current().app().systemLanguage)); }

void Idioma::changeLanguageStatic(const std::string& lang) {
    saveIdioma(lang);
    engine::World& world = engine::World::current();
    // Captions on inactive objects take the language at their next enable.
    for (engine::Text* text : world.findComponents<engine::Text>())
        if (text->isActiveAndEnabled())
            if (auto* script = text->gameObject().getComponent<TextScript>()) script->setLenguage();
    for (engine::Button* button : world.findComponents<engine::Button>())
        if (button->isActiveAndEnabled())
            if (auto* script = button->gameObject().getComponent<TextScript>()) script->setLenguage();
    // The outside services' screens that stay up (the banner) say it too.
    platform::Overlay::retranslate(world);
}

void Idioma::changeLanguage(const std::string& lang) { changeLanguageStatic(lang); }

void Idioma::awake() { updateTranslations(); }

void Idioma::resetTranslations() { translations.clear(); }
