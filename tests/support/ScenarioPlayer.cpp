/*
 * Boots the game headless and plays it through text commands. Queries go down to answer(), which
 * runs one command and returns what it printed; run() checks for the closing "ok" and strips it,
 * and prefs() and dump() parse the rest as JSON. The lookups by key or object name build on those
 * two and take a new snapshot at each call, so they show the state after the last command. If the
 * boot fails, there is no automation object and commands answer with an error.
 */
#include "support/ScenarioPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppOptions.h"
#include "app/Automation.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/ProcessStatics.h"
#include "engine/PlayerPrefs.h"
#include "quiz/AppParams.h"
#include "support/DataWorld.h"
#include "support/Fields.h"
#include "support/SceneWorld.h"
#include "support/ServiceWorld.h"

namespace testing_support {

ScenarioPlayer::ScenarioPlayer(const std::string& dataDir, const std::string& date, const std::string& platform,
                               const std::string& settingsFile) {
    // The statics outlive a player, so they are cleared before the game object exists; this is
    // what makes a second player on the same folder act as a restart.
    app::resetProcessStatics();
    game_ = std::make_unique<app::Game>();
    app::AppOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    options.platform = platform;
    options.settingsFile = settingsFile;
    std::string error;
    if (!platform.empty() || !settingsFile.empty()) {
        // Kept before loadSettings changes the current settings. With both arguments empty nothing
        // is loaded, and the destructor has nothing to restore.
        settingsBefore_ = platform::Settings::current();
        if (!app::loadSettings(options, error)) ADD_FAILURE() << "the settings did not load: " << error;
    }
    if (!game_->boot(options, error)) {
        ADD_FAILURE() << "the game did not boot: " << error;
        // Leaves automation_ null, which is what booted() and answer() test.
        return;
    }
    const std::string bank = game_->world().app().assetsPath + "/ES.zip";
    if (!std::filesystem::exists(bank))
        ADD_FAILURE() << "no question bank at " << bank << ": build the target question_banks first";
    runner_ = std::make_unique<app::HeadlessRunner>(game_->world());
    automation_ = std::make_unique<app::Automation>(game_->world(), *runner_, out_);
    // The date is set before the first scene opens, so that the scene's components already wake on
    // the test's day.
    run("set-date " + date);
    game_->openFirstScene();
}

ScenarioPlayer::~ScenarioPlayer() {
    // Taken apart in reverse order of making: the automation refers to the runner, and both refer
    // to the game's world.
    automation_.reset();
    runner_.reset();
    game_.reset();  // the last calls of the components, then the store closes
    // Gives later code an empty store in memory in place of the one the game has just closed.
    engine::PlayerPrefs::openInMemory();
    app::resetProcessStatics();
    if (settingsBefore_) {
        platform::Settings::setCurrent(*settingsBefore_);
        // AppParams takes its values from the settings by a separate call, so restoring the
        // current settings alone would leave it on the other platform's values.
        AppParams::applySettings(*settingsBefore_);
    }
}

std::string ScenarioPlayer::answer(const std::string& line) {
    if (!automation_) return "error: the game did not boot\n";
    // str("") empties the text and clear() resets the stream's state flags, so one command's
    // answer never runs into the next.
    out_.str("");
    out_.clear();
    automation_->execute(line);
    return out_.str();
}

// An answer "Menu\nok\n" splits into "Menu" and "ok", and the caller gets just "Menu". When the
// last line is anything else, or nothing was printed, the test fails but goes on, and the lines
// come back unstripped.
std::vector<std::string> ScenarioPlayer::run(const std::string& line) {
    std::istringstream in(answer(line));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    if (lines.empty() || lines.back() != "ok") {
        ADD_FAILURE() << "\"" << line << "\" answered: " << (lines.empty() ? "nothing" : lines.back());
        return lines;
    }
    lines.pop_back();
    return lines;
}

namespace {
// Expects the whole JSON on a single line; any other count, or text that does not parse, is
// reported and gives a default JsonValue.
JsonValue parsed(const std::vector<std::string>& lines, const char* what) {
    if (lines.size() != 1) {
        ADD_FAILURE() << what << " printed " << lines.size() << " lines";
        return {};
    }
    std::string error;
    auto v = parseJson(lines.front(), &error);
    if (!v) {
        ADD_FAILURE() << what << " is not JSON: " << error;
        return {};
    }
    return *v;
}
}  // namespace

JsonValue ScenarioPlayer::prefs() { return parsed(run("prefs -"), "prefs"); }
JsonValue ScenarioPlayer::dump() { return parsed(run("dump -"), "dump"); }

int ScenarioPlayer::prefInt(const std::string& key, int fallback) {
    JsonValue p = prefs();
    const JsonValue* e = p.get(key);
    // Each preference is an object whose "value" member holds the content; the fallback covers a
    // missing key and a missing member alike.
    return e && e->get("value") ? int(e->get("value")->number) : fallback;
}

std::string ScenarioPlayer::prefString(const std::string& key, const std::string& fallback) {
    JsonValue p = prefs();
    const JsonValue* e = p.get(key);
    return e && e->get("value") ? e->get("value")->string : fallback;
}

// Returns a copy, since the dump it searches lives only for this call. Inactive objects of the
// same name are passed over.
std::optional<JsonValue> ScenarioPlayer::object(const std::string& name) {
    JsonValue d = dump();
    const JsonValue* objects = d.get("objects");
    if (!objects) return std::nullopt;
    for (const JsonValue& o : objects->array)
        if (o.get("name")->string == name && o.get("active")->boolean) return o;
    return std::nullopt;
}

std::string ScenarioPlayer::text(const std::string& name) {
    auto o = object(name);
    const JsonValue* t = o ? o->get("text") : nullptr;
    return t ? t->string : "";
}

bool ScenarioPlayer::interactable(const std::string& name) {
    auto o = object(name);
    const JsonValue* i = o ? o->get("interactable") : nullptr;
    return i && i->boolean;
}

std::string ScenarioPlayer::scene() {
    auto lines = run("scene");
    return lines.empty() ? "" : lines.front();
}

int ScenarioPlayer::answerKey() { return answerKeyOf(prefString("QUESTION_ACTUAL")); }

// Takes the lowest position that is neither the key nor disabled: with key 0 the result is 1 if
// ButtonAnswer2 can be pressed, otherwise 2 or 3 is tried.
int ScenarioPlayer::wrongAnswer() {
    int key = answerKey();
    for (int i = 0; i < 4; ++i)
        if (i != key && interactable(answerButton(i))) return i;
    return -1;
}

void ScenarioPlayer::loseAContinuousGame() {
    run("click ButtonGame1");
    run("wait 0.5");
    // The button is chosen only after the wait, because wrongAnswer() reads the question and the
    // buttons as they are at that moment.
    run("click " + answerButton(wrongAnswer()));
}

void ScenarioPlayer::winTheFirstLevel() {
    run("click ButtonGame2");
    run("click ButtonLevel1");
    run("wait 0.5");
    run("click " + answerButton(answerKey()));
    run("wait 3.1");
}

engine::World& ScenarioPlayer::world() { return game_->world(); }

platform::DesktopGameServices& ScenarioPlayer::gameServices() {
    // The cast is to a reference, so a client of another type throws std::bad_cast instead of
    // giving null.
    return dynamic_cast<platform::DesktopGameServices&>(platform::GameServicesClient::platformClient());
}

}  // namespace testing_support
