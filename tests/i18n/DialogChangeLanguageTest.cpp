// The language chooser and the flag: the current language's button in the
// highlight colour, a tap that changes every caption at once, and a flag
// that follows within a frame.
#include "i18n/DialogChangeLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "i18n/FlagChoosser.h"
#include "i18n/Idioma.h"
#include "i18n/TextScript.h"
#include "support/ServiceWorld.h"

using engine::Color;
using engine::GameObject;
using testing_support::ServiceWorld;

namespace {

// The order of the buttons in the grid, which is not the order of the flags: here "ca" comes
// before "hu", while FlagChoosser numbers "hu" 6 and "ca" 7. An index into this list must not be
// used as a flag number.
const char* const CODES[] = {"es", "en", "fr", "pt", "it", "de", "ca", "hu", "ru", "nl"};
constexpr Color GOLD{1, 0.8f, 0.2f, 1};

// Works for lower case ASCII codes only, because each letter is shifted by the distance from 'a'
// to 'A': "es" gives "ButtonES".
std::string buttonName(const std::string& code) {
    std::string upper = code;
    for (char& c : upper) c = char(c - 'a' + 'A');
    return "Button" + upper;
}

// The pointers stay null until build() runs. Each test saves its language before calling build(),
// because the flag and the captions take the stored language while the scene is put together.
class LanguageChooserTest : public ::testing::Test {
protected:
    ServiceWorld sw;
    GameObject* body = nullptr;
    GameObject* title = nullptr;
    GameObject* menuCaption = nullptr;
    GameObject* flag = nullptr;
    FlagChoosser* chooser = nullptr;

    void SetUp() override {
        // Only three languages have a column. Tests that choose another one, such as "nl", check
        // the stored code or the flag and not the captions.
        sw.world().resources().setText("string",
                                       "tag\tes\ten\thu\n"
                                       "choose_language\tCambiar idioma\tChange language\tNyelv módosítása\n"
                                       "play\tJugar\tPlay\tJáték\n");
    }

    // A menu caption, a flag opening the chooser, and the chooser (without
    // the button of `skip`).
    void build(const std::string& skip = "") {
        engine::World& w = sw.world();
        w.build([&] {
            menuCaption = w.createObject("TextPlay");
            menuCaption->addComponent<engine::Text>();
            localized(*menuCaption, "play");
            flag = w.createObject("ButtonFlag");
            flag->size(90, 90).position(-300, 580);
            flag->addComponent<engine::Image>();
            flag->addComponent<engine::Button>();
            chooser = flag->addComponent<FlagChoosser>();
            // Each sprite is named after its index, so flagShown() tells which number was picked:
            // "flag6" means entry 6 of the list.
            for (int i = 0; i < 10; ++i) {
                auto s = std::make_shared<engine::Sprite>();
                s->name = "flag" + std::to_string(i);
                chooser->banderas.push_back(s);
            }
            GameObject* dialog = w.createObject("DialogChangeLanguage");
            body = w.createObject("Body", dialog);
            // Only the body is switched off, and its parent stays active. Opening and closing the
            // chooser means activating this object, which the flag's tap does.
            body->setActive(false);
            GameObject* panel = w.createObject("ImageBackground", body);
            title = w.createObject("TextTitle", panel);
            title->addComponent<engine::Text>();
            localized(*title, "choose_language");
            GameObject* grid = w.createObject("GridLayout", panel);
            float y = 400;
            for (const char* code : CODES) {
                if (code == skip) continue;
                GameObject* b = w.createObject(buttonName(code), grid);
                b->size(200, 90).position(0, y);
                // A step of 92 for buttons 90 high leaves a gap of 2, the first two standing at
                // 400 and 308, so a tap on one button cannot land on its neighbour.
                y -= 92;
                b->addComponent<engine::Image>();
                b->addComponent<engine::Button>();
            }
            // The body is still inactive and the buttons already exist, so the colour is set
            // before the dialog is opened for the first time.
            body->addComponent<DialogChangeLanguage>()->colorActualLanguage = GOLD;
        });
        // Lets the flag pick up the stored language, since tests read flagShown() straight after
        // build().
        sw.frames(1);
    }
    // Gives null for a button left out through `skip`, so callers that dereference the result must
    // ask for one that was built.
    engine::Button* button(const std::string& code) {
        GameObject* o = body->find("ImageBackground/GridLayout/" + buttonName(code));
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
    std::string flagShown() { return flag->getComponent<engine::Image>()->spriteName(); }
};

TEST_F(LanguageChooserTest, OpensWithTheCurrentLanguageHighlighted) {
    Idioma::saveIdioma("pt");
    build();
    ASSERT_TRUE(sw.world().tapObject(*flag).pressed);
    EXPECT_TRUE(body->activeSelf()) << "the flag opens the chooser";
    for (const char* code : CODES) {
        Color expected = std::string(code) == "pt" ? GOLD : Color::white();
        EXPECT_EQ(button(code)->colors.normalColor, expected) << code;
        // The pressed green is the normal green less 0.22: 0.8 gives 0.58 for the highlighted
        // button and 1 gives 0.78 for the others. The tolerance absorbs float rounding.
        EXPECT_NEAR(button(code)->colors.pressedColor.g, expected.g - 0.22f, 1e-5) << code;
    }
}

TEST_F(LanguageChooserTest, ChoosingHungarianRewritesEveryCaptionAndTheFlagFollowsWithinAFrame) {
    Idioma::saveIdioma("es");
    build();
    EXPECT_EQ(flagShown(), "flag1");
    body->setActive(true);
    EXPECT_EQ(title->getComponent<engine::Text>()->text(), "Cambiar idioma");

    // No frame runs between this tap and the caption checks, so the captions must change within
    // the tap itself. The flag watches the stored language instead and is checked only after a
    // frame, when "hu" gives number 6.
    ASSERT_TRUE(sw.world().tapObject(*button("hu")->owner()).pressed);
    EXPECT_EQ(Idioma::getIdioma(), "hu");
    EXPECT_EQ(title->getComponent<engine::Text>()->text(), "Nyelv módosítása") << "the dialog's own caption";
    EXPECT_EQ(menuCaption->getComponent<engine::Text>()->text(), "Játék") << "the menu under it";
    EXPECT_EQ(button("hu")->colors.normalColor, GOLD);
    EXPECT_EQ(button("es")->colors.normalColor, Color::white());
    EXPECT_TRUE(body->activeSelf()) << "a choice does not close the dialog";
    sw.frames(1);
    EXPECT_EQ(flagShown(), "flag6");
}

TEST_F(LanguageChooserTest, ReopeningDoesNotMakeATapCountTwice) {
    Idioma::saveIdioma("es");
    build();
    // Together with the activation after the loop the dialog is enabled four times. If each enable
    // added its listener without regard to the earlier ones, the count below would be 4 and one
    // tap would change the language four times.
    for (int i = 0; i < 3; ++i) {
        body->setActive(true);
        body->setActive(false);
    }
    body->setActive(true);
    EXPECT_EQ(button("en")->listenerCount(), 1u);
    // The language already chosen: texts reloaded, colours as they were.
    ASSERT_TRUE(sw.world().tapObject(*button("es")->owner()).pressed);
    EXPECT_EQ(button("es")->colors.normalColor, GOLD);
    EXPECT_EQ(title->getComponent<engine::Text>()->text(), "Cambiar idioma");
}

TEST_F(LanguageChooserTest, AMissingButtonIsSkippedAndTheOthersWork) {
    Idioma::saveIdioma("en");
    // "fr" stands between "en" and "nl" in CODES, so the checks cover a button on each side of the
    // gap.
    build("fr");
    body->setActive(true);
    EXPECT_EQ(button("fr"), nullptr);
    EXPECT_EQ(button("en")->colors.normalColor, GOLD);
    ASSERT_TRUE(sw.world().tapObject(*button("nl")->owner()).pressed);
    EXPECT_EQ(Idioma::getIdioma(), "nl");
}

TEST_F(LanguageChooserTest, AStoredCodeInCapitalsHighlightsNothingAndShowsTheEnglishFlag) {
    // Buttons and flags compare the code exactly, unlike the table's column look-up, which ignores
    // case. "EN" therefore matches no button, and the flag falls back to number 0.
    Idioma::saveIdioma("EN");
    build();
    body->setActive(true);
    for (const char* code : CODES) EXPECT_EQ(button(code)->colors.normalColor, Color::white()) << code;
    EXPECT_EQ(flagShown(), "flag0");
}

TEST(FlagChoosser, NumbersTheLanguagesInItsOwnOrder) {
    struct Case {
        const char* code;
        int number;
    };
    // An unknown code gives 0, which is also the number of "en", so a 0 alone does not prove that
    // English is stored.
    for (Case c : {Case{"en", 0}, {"es", 1}, {"fr", 2}, {"pt", 3}, {"it", 4}, {"de", 5}, {"hu", 6}, {"ca", 7},
                   {"ru", 8}, {"nl", 9}, {"EN", 0}, {"xx", 0}, {"", 0}})
        EXPECT_EQ(FlagChoosser::getIdiomaNum(c.code), c.number) << c.code;
}

TEST_F(LanguageChooserTest, TheFlagFollowsEveryChangeAndAShortListKeepsTheFlagShown) {
    Idioma::saveIdioma("nl");
    build();
    EXPECT_EQ(flagShown(), "flag9");
    // Leaves entries 0 to 2. "ru" is number 8 and has no sprite, so the picture stays while the
    // remembered code still moves on; "fr" is number 2, the last valid entry, and shows again.
    chooser->banderas.resize(3);
    Idioma::saveIdioma("ru");
    sw.frames(3);
    EXPECT_EQ(chooser->idioma, "ru");
    EXPECT_EQ(flagShown(), "flag9") << "no flag 8 in a list of three";
    Idioma::saveIdioma("fr");
    sw.frames(1);
    EXPECT_EQ(flagShown(), "flag2");
}

TEST_F(LanguageChooserTest, WithNoDialogInTheSceneTheFlagOnlyShowsTheLanguage) {
    Idioma::saveIdioma("it");
    build();
    // The chooser's body and title hang under this object, so the fixture's pointers to them must
    // not be used from here on. The tap must cope with having nothing to open.
    sw.world().destroy(sw.world().findObject("DialogChangeLanguage"));
    sw.frames(1);
    EXPECT_TRUE(sw.world().tapObject(*flag).pressed);
    EXPECT_EQ(flagShown(), "flag4");
}

}  // namespace
