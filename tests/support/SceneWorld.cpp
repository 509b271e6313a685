/*
 * Puts the game's scenes, translations and, on request, a small question bank on top of a
 * ServiceWorld. A test opens a scene, steps it by frames, and finds, reads or taps objects by
 * name. Opening and tapping each run one frame, so their effects can be checked straight away.
 */
#include "support/SceneWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ProcessStatics.h"
#include "i18n/Idioma.h"
#include "quiz/DataBaseAccess.h"
#include "remote/DialogNotification.h"
#include "remote/MessageServer.h"
#include "scenes/Scenes.h"
#include "support/Fields.h"
#include "support/QuestionBankFixture.h"

namespace testing_support {

SceneWorld::SceneWorld(Bank bank) {
    app::resetProcessStatics();
    // The shipped translation table, so that screens show real texts.
    world().resources().addSearchPath(std::string(TRIVIA_SOURCE_DIR) + "/resources");
    scenes::registerScenes(world());
    Idioma::saveIdioma(Idioma::ENGLISH);
    if (bank == Bank::Fixture) buildArchive(quizFixture("en.tsv"), "EN", world().app().assetsPath);
}

SceneWorld::~SceneWorld() {
    // Runs before services_ is destroyed, and that destructor resets the statics and calls
    // shutdown again, so both calls have to bear repeating.
    world().shutdown();
    app::resetProcessStatics();
}

void SceneWorld::open(const std::string& scene) {
    ASSERT_TRUE(world().loadSceneImmediate(scene)) << "cannot open " << scene;
    frames(1);
}

// Rounds to the nearest frame: 0.51 s is 30.6 frames and runs 31, while 0.005 s is 0.3 and runs
// none.
void SceneWorld::seconds(double s) { frames(int(std::lround(s * 60.0))); }

engine::GameObject* SceneWorld::find(const std::string& name) const { return services_world().findObject(name); }

std::string SceneWorld::text(const std::string& name) const {
    engine::GameObject* o = find(name);
    if (!o) return "";
    auto* t = o->getComponent<engine::Text>();
    return t ? t->text() : "";
}

bool SceneWorld::tap(const std::string& name) {
    engine::GameObject* o = find(name);
    if (!o) {
        ADD_FAILURE() << "no active object named " << name;
        return false;
    }
    engine::TapResult r = world().tapObject(*o);
    if (!r.pressed) {
        ADD_FAILURE() << "tap " << name << ": " << r.error;
        return false;
    }
    frames(1);
    return true;
}

// Reads the question line from DataBaseAccess, so a question must have been drawn first.
int answerKey() { return answerKeyOf(DataBaseAccess::getPreguntaActual()); }

}  // namespace testing_support
