/*
 * Checks how a tab-separated table turns into captions: the stored code picks a column, a look-up
 * turns a tag into that column's text, and caption components rewrite themselves when the language
 * changes. The loaded texts are shared by all look-ups, which read the table only when nothing is
 * loaded yet. Tests therefore put the table in place before the first look-up, and go through a
 * save or a reset when it has to be read again.
 */
#include "i18n/Idioma.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "i18n/TextScript.h"
#include "i18n/TextScriptNew.h"
#include "support/ServiceWorld.h"

using testing_support::ServiceWorld;

namespace {

class IdiomaTest : public ::testing::Test {
protected:
    ServiceWorld sw;
    // Replaces the resource only. Texts already loaded stay in use until a language is saved or
    // the translations are reset.
    void table(const std::string& text) { sw.world().resources().setText("string", text); }
};

}  // namespace

TEST_F(IdiomaTest, NoStoredLanguageReadsEnglishUntilOneIsSaved) {
    EXPECT_EQ(Idioma::getIdioma(), "en");
    EXPECT_FALSE(Idioma::isSavedIdioma());
    Idioma::saveIdioma("fr");
    EXPECT_EQ(Idioma::getIdioma(), "fr");
    EXPECT_TRUE(Idioma::isSavedIdioma());
}

TEST_F(IdiomaTest, ColumnIsChosenByCodeIgnoringCaseWithTheFirstColumnAsFallback) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    // The fallback is the first language column, here Spanish, so "xx" reads "Hola". That differs
    // from having no stored language at all, which reads as "en".
    const Case cases[] = {{"es", "Hola"}, {"en", "Hello"}, {"EN", "Hello"}, {"xx", "Hola"}, {"", "Hola"}};
    for (const auto& c : cases) {
        // The code is written straight into the preferences below, which reloads nothing. Without
        // this reset the texts of the previous case would still answer.
        Idioma::resetTranslations();
        table("label\tes\ten\nhello\tHola\tHello\n");
        engine::PlayerPrefs::SetString("IDIOMA", c.stored);
        EXPECT_EQ(Idioma::getText("hello"), c.expected) << "stored \"" << c.stored << "\"";
    }
}

TEST_F(IdiomaTest, TheHeaderLabelIsNeverALanguage) {
    // The label in the first field equals the wanted code. Taking it for a language would select
    // the tags themselves, and the look-up would return "hello".
    table("en\tes\ten\nhello\tHola\tHello\n");
    Idioma::saveIdioma("en");
    EXPECT_EQ(Idioma::getText("hello"), "Hello");
}

TEST_F(IdiomaTest, EntriesAreReadAsTheTableRulesSay) {
    // The "-" fills the Spanish field so that the English one stays third. Lines end in CR LF, a
    // lone CR or LF, and all three must count: if the CR after "blank" did not end its line,
    // "spaced" would not be found as a tag.
    table(
        "tag\tes\ten\r\n"
        "solo_es\tSolo\r\n"                // no English column: skipped
        "blank\t-\t   \r"                  // white space only: the tag shows
        "spaced\t-\t word \n"              // surrounding spaces kept
        "  padded  \t-\tPadded\n"          // the tag is trimmed
        "twice\t-\tFirst\n"
        "twice\t-\tSecond\n"               // the later line wins
        "\n"
        "empty_field\t\t\n");             // an empty English field
    Idioma::saveIdioma("en");
    // The fallback to the first column is decided for the whole table and not row by row, so the
    // Spanish "Solo" is not used here.
    EXPECT_EQ(Idioma::getText("solo_es"), "solo_es");
    EXPECT_EQ(Idioma::getText("blank"), "blank");
    EXPECT_EQ(Idioma::getText("spaced"), " word ");
    EXPECT_EQ(Idioma::getText("padded"), "Padded");
    EXPECT_EQ(Idioma::getText("twice"), "Second");
    EXPECT_EQ(Idioma::getText("empty_field"), "empty_field");
    EXPECT_EQ(Idioma::getText("never_written"), "never_written");
}

TEST_F(IdiomaTest, LineBreakMarkerBecomesALineFeedAlsoInUpperCase) {
    table("tag\tes\ten\ntwo\t-\tfirst<br>second\n");
    Idioma::saveIdioma("en");
    EXPECT_EQ(Idioma::getText("two"), "first\nsecond");
    // The marker must not survive as "<BR>", so turning it into a line feed has to work together
    // with the change to upper case.
    EXPECT_EQ(Idioma::getTextUp("two"), "FIRST\nSECOND");
    EXPECT_EQ(Idioma::getText("a<br>b"), "a\nb") << "a missing tag is returned with the marker turned too";
}

TEST_F(IdiomaTest, UpperCaseCoversAccentsAndCyrillic) {
    // These letters take two bytes each in UTF-8, so a byte by byte conversion would miss them.
    // "ё" also lies outside the а to я range, and its capital is 80 code points away instead of
    // 32.
    table("tag\tes\thu\tru\nword\tcanción\tőrült tűz\tпривет ёж\n");
    Idioma::saveIdioma("es");
    EXPECT_EQ(Idioma::getTextUp("word"), "CANCIÓN");
    Idioma::saveIdioma("hu");
    EXPECT_EQ(Idioma::getTextUp("word"), "ŐRÜLT TŰZ");
    Idioma::saveIdioma("ru");
    EXPECT_EQ(Idioma::getTextUp("word"), "ПРИВЕТ ЁЖ");
}

TEST_F(IdiomaTest, SwitchingLanguageKeepsOldTextsWhereTheNewColumnIsMissing) {
    table("tag\tes\ten\nboth\tAmbos\tBoth\nonly_es\tSolo español\n");
    Idioma::saveIdioma("es");
    EXPECT_EQ(Idioma::getText("only_es"), "Solo español");
    Idioma::saveIdioma("en");
    EXPECT_EQ(Idioma::getText("both"), "Both") << "saving a language reloads the table";
    // The row has no English field, so the reload skips it and the Spanish text loaded earlier
    // remains. Loading writes over the texts in memory and does not clear them first.
    EXPECT_EQ(Idioma::getText("only_es"), "Solo español");
}

TEST_F(IdiomaTest, MissingResourceGivesTagsAndIsTriedAgainOnTheNextLookUp) {
    // A failed load must not be remembered as done, or the table added next would never be read.
    EXPECT_EQ(Idioma::getText("hello"), "hello");
    table("tag\tes\ten\nhello\tHola\tHello\n");
    EXPECT_EQ(Idioma::getText("hello"), "Hello");
}

TEST_F(IdiomaTest, ResourceWithoutLinesLoadsNothing) {
    table("");
    EXPECT_EQ(Idioma::getText("hello"), "hello");
}

TEST_F(IdiomaTest, SystemLanguageMapsToACode) {
    // A system language outside the mapped ones gives "en". That includes Dutch, although "nl" is
    // a code the language chooser offers.
    const std::pair<const char*, const char*> cases[] = {
        {"Catalan", "ca"}, {"French", "fr"},    {"German", "de"},  {"Hungarian", "hu"}, {"Italian", "it"},
        {"Portuguese", "pt"}, {"Russian", "ru"}, {"Spanish", "es"}, {"English", "en"},   {"Dutch", "en"},
        {"Japanese", "en"}, {"", "en"},
    };
    for (const auto& [language, code] : cases) {
        sw.app().systemLanguage = language;
        Idioma::saveIdioma();
        EXPECT_EQ(Idioma::getIdioma(), code) << language;
    }
}

TEST_F(IdiomaTest, ComponentLoadsTheTableWhenFirstActivated) {
    table("tag\tes\ten\nhello\tHola\tHello\n");
    // Stored directly because saveIdioma() would load the table itself, and the test has to show
    // that adding the component does so.
    engine::PlayerPrefs::SetString("IDIOMA", "es");
    engine::GameObject* obj = sw.world().createObject("Idioma");
    obj->addComponent<Idioma>();
    // The table is already filled, so a changed resource is not read again by a look-up.
    table("tag\tes\ten\nhello\tOtro\tOther\n");
    EXPECT_EQ(Idioma::getText("hello"), "Hola");
}

TEST_F(IdiomaTest, ChangeLanguageRewritesActiveCaptionsOnly) {
    table("tag\tes\ten\nplay\tJugar\tPlay\nshare\tCompartir\tShare\nlevel\tNivel\tLevel\n");
    Idioma::saveIdioma("es");
    engine::World& w = sw.world();
    engine::GameObject* label = w.createObject("Label");
    label->addComponent<engine::Text>();
    localized(*label, "play");
    // A button whose caption is a child text.
    engine::GameObject* button = w.createObject("ButtonShare");
    button->addComponent<engine::Image>();
    button->addComponent<engine::Button>();
    engine::GameObject* caption = w.createObject("Text", button);
    caption->addComponent<engine::Text>();
    // The tag sits on the button and the text on its child, so the caption has to be found below
    // the tagged object.
    localized(*button, "share");
    engine::GameObject* hidden = w.createObject("Hidden");
    hidden->addComponent<engine::Text>();
    localized(*hidden, "play");
    // Switched off only after its Spanish text was written, so that "Jugar" remains to show that
    // the change passed it by.
    hidden->setActive(false);
    engine::GameObject* joined = w.createObject("Joined");
    joined->addComponent<engine::Text>();
    auto* multi = joined->addComponent<TextScriptNew>();
    multi->tagsName = {"level"};
    // Fills the joined caption in Spanish first; otherwise there would be no old text to find
    // unchanged later.
    multi->setLenguage();

    Idioma::changeLanguageStatic("en");
    EXPECT_EQ(Idioma::getIdioma(), "en");
    EXPECT_EQ(label->getComponent<engine::Text>()->text(), "Play");
    EXPECT_EQ(caption->getComponent<engine::Text>()->text(), "Share");
    EXPECT_EQ(hidden->getComponent<engine::Text>()->text(), "Jugar") << "inactive: at its next enable";
    EXPECT_EQ(joined->getComponent<engine::Text>()->text(), "Nivel") << "joined captions wait for their enable";
    // Enabling makes the caption look its tag up again, which is how a language changed in the
    // meantime reaches hidden objects.
    hidden->setActive(true);
    EXPECT_EQ(hidden->getComponent<engine::Text>()->text(), "Play");
}

TEST_F(IdiomaTest, ChangeLanguageFromAControlEvent) {
    table("tag\tes\ten\nplay\tJugar\tPlay\n");
    engine::GameObject* obj = sw.world().createObject("Languages");
    auto* idioma = obj->addComponent<Idioma>();
    idioma->changeLanguage("en");
    EXPECT_EQ(Idioma::getText("play"), "Play");
}
