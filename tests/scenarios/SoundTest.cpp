// Speech and sound effects played through the automation commands and heard
// in the recorder: the question read aloud in the Hungarian voice and cut off
// by a second read; the effects of a right answer, a wrong answer, landing
// coins, a won level and the daily gift; and the effects switch, which
// silences them and is still off after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/EspeakSpeechEngine.h"
#include "platform/SpeechEngine.h"
#include "support/JsonParse.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::JsonValue;
using testing_support::ScenarioPlayer;

namespace {

// Plays the game by text commands and checks what the sound recorder has stored. `commandJson`
// runs a command that must print one JSON array; `effects` reduces the "sounds -" array to names,
// which `count` tallies, while the speech tests read the "spoken -" entries directly. The record
// grows over a player's life, so counts are cumulative and the waits between commands decide what
// has been heard by then. On bad output `commandJson` records a failure and returns an empty
// value, leaving the caller to go on.
JsonValue commandJson(ScenarioPlayer& p, const std::string& command) {
    auto lines = p.run(command);
    if (lines.size() != 1) {
        ADD_FAILURE() << command << " printed " << lines.size() << " lines";
        return {};
    }
    std::string error;
    auto v = testing_support::parseJson(lines.front(), &error);
    if (!v || !v->isArray()) {
        ADD_FAILURE() << command << " is not a JSON array: " << error;
        return {};
    }
    return *v;
}

// The names of the effects played, oldest first.
std::vector<std::string> effects(ScenarioPlayer& p) {
    // The loop's reference binds to a member of the returned temporary, which keeps the whole
    // value alive while it runs. Reaching the array through a function call would not give that
    // guarantee before C++23.
    std::vector<std::string> names;
    for (const JsonValue& e : commandJson(p, "sounds -").array) names.push_back(e.get("name")->string);
    return names;
}

size_t count(const std::vector<std::string>& names, const std::string& name) {
    return size_t(std::count(names.begin(), names.end(), name));
}

// A field of the object at `path`, from a fresh dump ("" when there is none).
std::string fieldAt(ScenarioPlayer& p, const std::string& path, const char* field) {
    // The dump is held in a local because the loop refers into it.
    JsonValue d = p.dump();
    for (const JsonValue& o : d.get("objects")->array)
        if (o.get("path")->string == path) return o.get(field) ? o.get(field)->string : "";
    return "";
}

TEST(SoundTest, TheQuestionIsReadInHungarianAndASecondReadCutsOffTheFirst) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    EXPECT_EQ(p.answer("click ButtonReadAloud").rfind("error: ", 0), 0u) << "no read-aloud on the menu";
    p.run("click ButtonSpeech");
    EXPECT_EQ(p.prefInt("sonido"), 1);
    JsonValue said = commandJson(p, "spoken -");
    // Switching speech on speaks a confirmation, which takes entry 0; the two readings below are
    // therefore entries 1 and 2.
    ASSERT_EQ(said.array.size(), 1u);
    EXPECT_EQ(said.array[0].get("text")->string, "Lectura en voz alta activada");
    EXPECT_EQ(said.array[0].get("voice")->string, "es-ES");

    // The player chooses Hungarian: speech takes its voice at once.
    p.run("click ButtonFlag");
    p.run("click ButtonHU");
    // `locale()` is read through the concrete engine, so the test needs eSpeak to be the current
    // one and stops here if it is not.
    auto* espeak = dynamic_cast<platform::EspeakSpeechEngine*>(&platform::SpeechEngine::current());
    ASSERT_NE(espeak, nullptr);
    EXPECT_EQ(espeak->locale(), "hu-HU");
    p.run("back");
    p.run("click ButtonGame1");
    p.run("wait 0.5");
    std::string question = p.text("TextQuestion");
    ASSERT_FALSE(question.empty());
    p.run("click ButtonReadAloud");
    // This wait sets how much of the first reading is played before the second press cuts it off.
    p.run("wait 1");
    p.run("click ButtonReadAloud");
    p.run("wait 0.5");

    said = commandJson(p, "spoken -");
    ASSERT_EQ(said.array.size(), 3u);
    // These refer into `said`, which must not be assigned again while they are in use.
    const JsonValue& first = said.array[1];
    const JsonValue& second = said.array[2];
    std::string lastAnswer = fieldAt(p, "CanvasGame/Answers/ButtonAnswer4/Face/TextAnswer", "text");
    for (const JsonValue* u : {&first, &second}) {
        EXPECT_EQ(u->get("voice")->string, "hu-HU");
        // `rfind` from position 0 returns 0 only for a prefix, so the speech must open with the
        // question. Finding the fourth answer after "D: " shows that the text runs on to the last
        // button.
        EXPECT_EQ(u->get("text")->string.rfind(question, 0), 0u) << u->get("text")->string;
        EXPECT_NE(u->get("text")->string.find("D: " + lastAnswer), std::string::npos);
    }
    EXPECT_TRUE(first.get("cutOff")->boolean);
    EXPECT_LT(first.get("played")->number, first.get("samples")->number);
    // One second is 22050 samples; the tolerance of 22050 / 30 = 735 samples is a thirtieth of a
    // second.
    EXPECT_NEAR(first.get("played")->number, 22050.0, 22050.0 / 30) << "cut off after about a second";
    EXPECT_FALSE(second.get("cutOff")->boolean);
    EXPECT_GT(second.get("samples")->number, 22050.0 * 2) << "a question and four answers take seconds to say";

    // Leaving the screen silences the reading.
    p.run("back");
    p.run("wait 0.1");
    // Asks the recorder again, as `said` is a copy from before the key press. The reading lasts
    // over two seconds and only about 0.6 have passed, so it cannot have ended by itself.
    EXPECT_TRUE(commandJson(p, "spoken -").array[2].get("cutOff")->boolean);
}

TEST(SoundTest, RightAndWrongAnswersCoinsAndAWonLevelAreHeard) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    EXPECT_EQ(count(effects(p), "daily_gift"), 1u) << "the first start's gift";
    EXPECT_EQ(count(effects(p), "coin"), 10u) << "its ten coins landing";

    p.run("click ButtonGame1");
    p.run("wait 0.5");
    p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
    // Stopping at 1.4 and again at 1.6 seconds after the press pins the sound between the two.
    p.run("wait 1.4");
    EXPECT_EQ(count(effects(p), "correct"), 0u) << "the chosen answer still blinks";
    p.run("wait 0.2");
    EXPECT_EQ(count(effects(p), "correct"), 1u) << "with the right answer's look";
    p.run("wait 1.5");
    ASSERT_EQ(p.scene(), "GameSceneGame");
    p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
    p.run("wait 1.5");
    EXPECT_EQ(count(effects(p), "wrong"), 1u);
    EXPECT_EQ(count(effects(p), "correct"), 1u);
    // 1.5 + 1.6 gives 3.1 seconds since the press, by which time the end screen must be up.
    p.run("wait 1.6");
    ASSERT_EQ(p.scene(), "FinishScene");
    p.run("wait 3");
    // The ten from the first start are still counted: 10 + 10 = 20.
    EXPECT_EQ(count(effects(p), "coin"), 20u) << "the end of the game's ten coins landing";
    EXPECT_EQ(count(effects(p), "level_won"), 0u) << "a lost continuous game wins no level";

    p.run("back");
    p.winTheFirstLevel();
    ASSERT_EQ(p.scene(), "FinishScene");
    EXPECT_EQ(count(effects(p), "level_won"), 1u);
    // Three presses are made above and the rest happen inside `winTheFirstLevel`, hence a lower
    // bound.
    EXPECT_GE(count(effects(p), "tap"), 5u) << "every press taps";
}

TEST(SoundTest, TheClockRunningOutSoundsLostEndingTheRunDoesNot) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    p.run("click ButtonGame1");
    p.run("wait 0.5");
    p.run("click ButtonFinish");
    p.run("wait 3.1");
    ASSERT_EQ(p.scene(), "FinishScene");
    EXPECT_EQ(count(effects(p), "wrong"), 0u) << "the player chose to stop";

    p.run("back");
    p.run("click ButtonGame1");
    // No answer is given, so the wait has to outlast the game's clock as well as the change to the
    // end screen.
    p.run("wait 205");
    ASSERT_EQ(p.scene(), "FinishScene");
    // The count was 0 after the first game, so this one comes from the clock alone.
    EXPECT_EQ(count(effects(p), "wrong"), 1u) << "the time ran out";
}

TEST(SoundTest, EffectsSwitchedOffStayOffAfterARestartAndSpeechStillSpeaks) {
    testing_support::TempDir data;
    {
        ScenarioPlayer p(data.path());
        p.run("wait 4");
        // Taken after the wait, when the gift and its coins have already sounded; what follows is
        // measured against it.
        size_t before = effects(p).size();
        p.run("click ButtonEffects");
        // The default of -1 tells a stored 0 from a preference that was never written.
        EXPECT_EQ(p.prefInt("sound_effects", -1), 0);
        EXPECT_EQ(effects(p).size(), before + 1) << "only the switch's own tap";
        p.loseAContinuousGame();
        p.run("wait 3.1");
        ASSERT_EQ(p.scene(), "FinishScene");
        EXPECT_EQ(effects(p).size(), before + 1);
    }
    ScenarioPlayer p(data.path(), "2026-12-25T10:00:00");
    p.run("wait 4");
    EXPECT_EQ(fieldAt(p, "CanvasMain/ButtonEffects/Disc/Icon", "sprite"), "icon_notes_off");
    // 250 + 10 on the first day + 10 on the second; the lost game added nothing.
    EXPECT_EQ(p.prefInt("game_coins"), 270) << "the next day's gift still comes, silently";
    p.run("click ButtonSpeech");
    p.run("click ButtonGame1");
    p.run("wait 0.5");
    p.run("click ButtonReadAloud");
    p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
    p.run("wait 3.1");
    // The new player's record starts empty, so this covers the gift, the presses and the right
    // answer since the restart.
    EXPECT_TRUE(effects(p).empty());
    // One entry for switching speech on and one for the question read aloud.
    EXPECT_EQ(commandJson(p, "spoken -").array.size(), 2u) << "speech has a switch of its own";

    p.run("back");
    p.run("click ButtonEffects");
    EXPECT_EQ(effects(p), std::vector<std::string>{"tap"}) << "back on: the switch answers with a tap";
}

TEST(SoundTest, TheCommandsWriteFilesAndRefuseAMissingTarget) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    EXPECT_EQ(p.answer("spoken"), "error: spoken: give a file name, or - for standard output\n");
    EXPECT_EQ(p.answer("sounds"), "error: sounds: give a file name, or - for standard output\n");
    p.run("wait 1");
    p.run("sounds " + data.path() + "/sounds.json");
    std::ifstream in(data.path() + "/sounds.json");
    // The whole array is expected on the file's first line, which is all that gets parsed.
    std::string line;
    std::getline(in, line);
    auto v = testing_support::parseJson(line);
    ASSERT_TRUE(v && v->isArray());
    ASSERT_FALSE(v->array.empty());
    // Effects are listed oldest first, so the gift comes before its coins.
    EXPECT_EQ(v->array[0].get("name")->string, "daily_gift");
    EXPECT_LT(v->array[0].get("time")->number, 0.1) << "given as the menu opens";
}

}  // namespace
