/*
 * Checks when a TextScript writes the text of its tag into a text control, and which control it
 * picks. The fixture installs a small table and selects Spanish, so a change to English shows
 * whether a label follows the language. Most tests put a label with some starting text into the
 * world, attach the script through localized() and read the label back.
 */
#include "i18n/TextScript.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "support/ServiceWorld.h"

using testing_support::ServiceWorld;

namespace {

class TextScriptTest : public ::testing::Test {
protected:
    ServiceWorld sw;
    void SetUp() override {
        sw.world().resources().setText("string",
                                       "tag\tes\ten\n"
                                       "about\tAcerca de\tAbout\n"
                                       "play\tJugar\tPlay\n"
                                       "share\tCompartir\tShare\n");
        Idioma::saveIdioma("es");
    }
    // An object with a text control showing `initial`.
    engine::GameObject* label(const std::string& name, const std::string& initial = "scene text") {
        engine::GameObject* obj = sw.world().createObject(name);
        obj->addComponent<engine::Text>()->setText(initial);
        return obj;
    }
    // Searches the children as well. It needs a text control to be found, since the result is
    // dereferenced at once.
    static std::string textOf(engine::GameObject* obj) { return obj->getComponentInChildren<engine::Text>()->text(); }
};

}  // namespace

TEST_F(TextScriptTest, AButtonWithItsCaptionInAChildShowsTheTagThere) {
    engine::World& w = sw.world();
    // tagName is a plain assignment after addComponent; inside build it is still in time for the
    // first display, so no setTagName is needed.
    w.build([&] {
        engine::GameObject* button = w.createObject("ButtonAbout");
        button->addComponent<engine::Button>();
        w.createObject("Text", button)->addComponent<engine::Text>();
        button->addComponent<TextScript>()->tagName = "about";
    });
    EXPECT_EQ(w.findPath("ButtonAbout/Text")->getComponent<engine::Text>()->text(), "Acerca de");
}

TEST_F(TextScriptTest, EmptyTagLeavesTheScenesTextAloneAlsoOnALanguageChange) {
    engine::GameObject* obj = label("Title", "Trivia");
    obj->addComponent<TextScript>();
    // The language change is a second occasion on which a script writes its text, so the empty tag
    // has to hold back here too.
    Idioma::changeLanguageStatic("en");
    EXPECT_EQ(textOf(obj), "Trivia");
}

TEST_F(TextScriptTest, SetTagNameShowsAtOnceAPlainAssignmentWaitsForTheNextEnable) {
    engine::GameObject* obj = label("Caption");
    auto* script = localized(*obj, "play");
    EXPECT_EQ(textOf(obj), "Jugar");
    script->tagName = "share";
    EXPECT_EQ(textOf(obj), "Jugar");
    // Switching the object off and on enables the script again, and that makes it read the new
    // tagName.
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_EQ(textOf(obj), "Compartir");
    script->setTagName("about");
    EXPECT_EQ(textOf(obj), "Acerca de");
}

TEST_F(TextScriptTest, AssignedTagShowsAtTheNextLanguageChange) {
    engine::GameObject* obj = label("Caption");
    auto* script = localized(*obj, "play");
    script->tagName = "share";
    // The object stays active throughout, so the language change alone brings up the assigned tag,
    // already in English.
    Idioma::changeLanguageStatic("en");
    EXPECT_EQ(textOf(obj), "Share");
}

TEST_F(TextScriptTest, UpperCaseAppliesToMissingTagsToo) {
    engine::GameObject* known = label("Known");
    localized(*known, "play", LetterCase::Upper);
    EXPECT_EQ(textOf(known), "JUGAR");
    engine::GameObject* missing = label("Missing");
    // A tag without a row is shown as itself, and the upper case is applied after that fallback.
    localized(*missing, "not_in_table", LetterCase::Upper);
    EXPECT_EQ(textOf(missing), "NOT_IN_TABLE");
}

TEST_F(TextScriptTest, NoTextControlIsNoProblem) {
    engine::GameObject* obj = sw.world().createObject("Empty");
    auto* script = localized(*obj, "play");
    // The tag is kept although there is no control to show it.
    EXPECT_EQ(script->tagName, "play");
    engine::GameObject* withHiddenChild = sw.world().createObject("Parent");
    engine::GameObject* child = sw.world().createObject("Child", withHiddenChild);
    child->addComponent<engine::Text>()->setText("kept");
    // Hidden before the script is attached, so the search for a control already meets an inactive
    // child.
    child->setActive(false);
    localized(*withHiddenChild, "play");
    EXPECT_EQ(child->getComponent<engine::Text>()->text(), "kept") << "inactive descendants are not written";
}
