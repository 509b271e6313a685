/*
 * Checks how TextScriptNew joins the texts of several tags into one caption. The fixture installs
 * a small Spanish and English table and selects English; caption() then builds an object with the
 * given settings, reads the text the component wrote and removes the object, so each case starts
 * afresh.
 */
#include "i18n/TextScriptNew.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "support/LogCapture.h"
#include "support/ServiceWorld.h"

using testing_support::ServiceWorld;

namespace {

class TextScriptNewTest : public ::testing::Test {
protected:
    ServiceWorld sw;
    void SetUp() override {
        sw.world().resources().setText("string",
                                       "tag\tes\ten\n"
                                       "select\tElige\tSelect\n"
                                       "level\tNivel\tLevel\n");
        Idioma::saveIdioma("en");
    }
    std::string caption(std::vector<std::string> tags, bool mayusculas, bool espacios) {
        engine::World& w = sw.world();
        engine::GameObject* obj = nullptr;
        // The settings are assigned after addComponent, so the whole construction sits in one
        // build call; the expected captions depend on them being in place when the component
        // writes its text.
        w.build([&] {
            obj = w.createObject("Caption");
            obj->addComponent<engine::Text>()->setText("scene text");
            auto* script = obj->addComponent<TextScriptNew>();
            script->tagsName = std::move(tags);
            script->mayusculas = mayusculas;
            script->espacios = espacios;
        });
        // Copied before the object that owns the text is destroyed.
        std::string text = obj->getComponent<engine::Text>()->text();
        w.destroy(obj);
        return text;
    }
};

}  // namespace

TEST_F(TextScriptNewTest, JoinsThePiecesAsConfigured) {
    struct Case {
        std::vector<std::string> tags;
        bool mayusculas, espacios;
        const char* expected;
    };
    // The table's "Level" shows as "level" when it follows another piece and mayusculas is off. An
    // empty tag still gets its separators, hence the two spaces in "Select  level".
    const Case cases[] = {
        {{"select"}, false, true, "Select"},
        {{"select", "level"}, false, true, "Select level"},
        {{"select", "level"}, true, true, "SELECT LEVEL"},
        {{"select", "level"}, false, false, "Selectlevel"},
        {{"select", "", "level"}, false, true, "Select  level"},
        {{"select", "missing_tag"}, false, true, "Select missing_tag"},
    };
    for (const auto& c : cases) EXPECT_EQ(caption(c.tags, c.mayusculas, c.espacios), c.expected);
}

TEST_F(TextScriptNewTest, NoTagsWarnsInEveryBuildAndLeavesTheText) {
    // Has to exist before caption() runs, or the warning would be missed.
    testing_support::LogCapture log;
    EXPECT_EQ(caption({}, false, true), "scene text");
    EXPECT_TRUE(log.contains(engine::LogChannel::Warning, "idioma tagName == \"\" Caption"));
}
