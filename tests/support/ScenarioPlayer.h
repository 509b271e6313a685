#pragma once
// Plays the whole game in-process as the automation commands do: the game
// boots on a private data folder (its question banks from the build), the
// headless runner steps it on a simulated clock, and the test sends one
// command at a time and reads the answers, as a test driver of a phone game
// would. Destroying the player and making a new one on the same folder is a
// restart of the app: the process statics start over, the saved game stays.

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/GameServicesClient.h"
#include "platform/Settings.h"
#include "support/JsonParse.h"
#include "support/LogCapture.h"

namespace app {
class Automation;
class Game;
class HeadlessRunner;
}  // namespace app

namespace testing_support {

class ScenarioPlayer {
public:
    // Starts the game on `dataDir` with the local clock at `date`, on the
    // platform of the settings or `platform` ("android", as --platform),
    // with the built-in settings or those of `settingsFile` (as --settings).
    explicit ScenarioPlayer(const std::string& dataDir, const std::string& date = "2026-12-24T10:00:00",
                            const std::string& platform = "", const std::string& settingsFile = "");
    ~ScenarioPlayer();
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    bool booted() const { return automation_ != nullptr; }
    // Runs one command and returns what it printed before "ok"; an answer
    // "error: ..." fails the test and is returned as the last line.
    std::vector<std::string> run(const std::string& line);
    // The whole answer of a command, "ok" or "error: ..." included.
    std::string answer(const std::string& line);

    JsonValue prefs();
    JsonValue dump();
    int prefInt(const std::string& key, int fallback = 0);
    std::string prefString(const std::string& key, const std::string& fallback = "");
    // From a fresh dump: the first active object of that name (its JSON), or nothing.
    std::optional<JsonValue> object(const std::string& name);
    std::string text(const std::string& name);
    bool interactable(const std::string& name);
    std::string scene();
    // The right answer's position (0 to 3), read from "QUESTION_ACTUAL" field 6.
    int answerKey();
    // "ButtonAnswer1".."ButtonAnswer4" for a position.
    static std::string answerButton(int position) { return "ButtonAnswer" + std::to_string(position + 1); }
    // A wrong answer still pressable, or -1.
    int wrongAnswer();
    // From the menu: a continuous game lost on its first question (the
    // answer's reveal still to run).
    void loseAContinuousGame();
    // From the menu: level 1 of the levels mode won, up to its end screen.
    void winTheFirstLevel();

    engine::World& world();
    platform::DesktopGameServices& gameServices();
    const LogCapture& log() const { return log_; }

private:
    LogCapture log_;
    std::optional<platform::Settings> settingsBefore_;  // restored after a run on another platform
    std::unique_ptr<app::Game> game_;
    std::unique_ptr<app::HeadlessRunner> runner_;
    std::ostringstream out_;
    std::unique_ptr<app::Automation> automation_;
};

}  // namespace testing_support
