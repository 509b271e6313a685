// The automation commands, played in-process on a small world of buttons and
// through the built program as a script, a driver and a player would use it.

#include "app/Automation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/HeadlessRunner.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Settings.h"
#include "scenes/Scenes.h"
#include "support/JsonParse.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

using engine::World;
using testing_support::JsonValue;
using testing_support::parseJson;
using testing_support::TempDir;

namespace {

// Counts the frames on which the back key was down.
class BackWatcher : public engine::Component {
public:
    int presses = 0;
    void update() override {
        // Looks at the key once per frame, so a key held for two frames would count twice.
        if (World::current().backKeyDown()) ++presses;
    }
};

// Both anchors sit in the parent's lower left corner, so at is measured from there with y growing
// upwards. The Image is added before the Button, and the dump test relies on that order.
engine::GameObject* button(World& w, engine::GameObject* parent, const char* name, engine::Vec2 at) {
    engine::GameObject* o = w.createObject(name, parent);
    o->anchors({0, 0}, {0, 0}).position(at.x, at.y).size(200, 100);
    o->addComponent<engine::Image>();
    o->addComponent<engine::Button>();
    return o;
}

// "Buttons": a button that opens "Target", one covered by a picture, one
// switched off, one nested in a panel, and a watcher of the back key.
void buildButtons(World& w) {
    engine::GameObject* canvas = w.createObject("Canvas");
    canvas->stretch();
    canvas->addComponent<BackWatcher>();
    // The listener runs long after this function has returned, so it captures the world, which
    // outlives the scene, and no local variable.
    button(w, canvas, "ButtonGo", {200, 1100})->getComponent<engine::Button>()->addListener([&w] {
        w.loadScene("Target");
    });
    button(w, canvas, "ButtonCovered", {200, 900});
    // Made after the button, at the same point and larger (300 by 150 against 200 by 100), so it
    // hides the button completely. It has an Image and no Button: a picture alone is enough to
    // block a click.
    engine::GameObject* cover = w.createObject("Cover", canvas);
    cover->anchors({0, 0}, {0, 0}).position(200, 900).size(300, 150);
    cover->addComponent<engine::Image>();
    button(w, canvas, "ButtonOff", {200, 700})->getComponent<engine::Button>()->setInteractable(false);
    engine::GameObject* panel = w.createObject("Panel", canvas);
    // The panel fills the canvas but has no Image, so the buttons that lie beneath it can still be
    // clicked.
    panel->stretch();
    button(w, panel, "ButtonNested", {500, 500})->getComponent<engine::Button>()->addListener([&w] {
        w.loadScene("Target");
    });
    engine::GameObject* label = w.createObject("Label", canvas);
    // The accents, quotes, Cyrillic and line break are there to test the escaping in the JSON
    // dump.
    label->addComponent<engine::Text>()->setText("Ça va — \"Привет\"\n");
}

class AutomationTest : public ::testing::Test {
protected:
    AutomationTest() {
        // Starts each test with an empty store that never touches a save file. The test that
        // expects exactly three keys depends on this.
        engine::PlayerPrefs::openInMemory();
        scenes::registerScenes(world);
        world.registerScene("Buttons", buildButtons);
        world.registerScene("Target", [](World& w) { w.createObject("TargetRoot"); });
    }
    // Drops what the test stored, so the tests after it do not see it.
    ~AutomationTest() override { engine::PlayerPrefs::openInMemory(); }

    // The scene is open when this returns, with no frame needed in between, unlike loadScene,
    // which a listener calls.
    void open(const char* scene) { world.loadSceneImmediate(scene); }
    // The answer to one command.
    std::string answer(const std::string& line) {
        // Empties the stream first, so that the returned text belongs to this command alone.
        out.str("");
        automation.execute(line);
        return out.str();
    }

    TempDir dir;
    // Members are built in the order they are declared. The runner needs the world, and the
    // automation needs the world, the runner and the stream, so automation has to stay last.
    World world;
    app::HeadlessRunner runner{world};
    std::ostringstream out;
    app::Automation automation{world, runner, out};
};

TEST_F(AutomationTest, BadCommandsAndArgumentsAnswerOneErrorLineNamingTheFault) {
    open("Buttons");
    // Many of the lines are near misses. "1.5s" begins with a valid number, "nan" and "1e9" are
    // accepted by common number parsers, and 30 February has the right shape for a date but does
    // not exist.
    struct Case {
        const char* line;
        // A fragment looked for anywhere in the answer; the "error: " prefix is checked apart from
        // it.
        const char* reason;
    } cases[] = {
        {"frobnicate", "unknown command \"frobnicate\""},
        {"wait", "wait: expected a number of seconds"},
        {"wait soon", "(got \"soon\")"},
        {"wait 1.5s", "(got \"1.5s\")"},
        {"wait -1", "cannot be negative"},
        {"wait nan", "expected a number"},
        {"wait 1e9", "at most 86400 seconds"},
        {"click", "name or path of an object missing"},
        {"click Nothing", "no active object named \"Nothing\""},
        {"click Canvas/Nothing", "no object at path \"Canvas/Nothing\""},
        {"click ButtonCovered", "\"Canvas/ButtonCovered\" is covered by \"Canvas/Cover\""},
        {"click ButtonOff", "\"Canvas/ButtonOff\" is not interactable"},
        {"click Label", "click Label:"},
        {"set-date", "is not a date"},
        {"set-date tomorrow", "\"tomorrow\" is not a date"},
        {"set-date 2026-02-30T10:00:00", "is not a date"},
        {"set-date 2026-12-24T25:00:00", "is not a date"},
        {"screenshot", "file name missing"},
        {"dump", "give a file name, or -"},
        {"prefs", "give a file name, or -"},
        {"back now", "back takes no argument"},
        {"scene MainScene", "scene takes no argument"},
        {"expect-scene", "scene name missing"},
        {"expect-scene GameSceneGame", "the open scene is \"Buttons\", not \"GameSceneGame\""},
        {"quit please", "quit takes no argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        out.str("");
        EXPECT_EQ(automation.execute(c.line), app::CommandOutcome::Error);
        std::string text = out.str();
        // rfind with position 0 can only match at the very start, so this means "begins with".
        EXPECT_EQ(text.rfind("error: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // Whoever drives the game reads line by line. An error of two lines would put the driver
        // out of step with its commands.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    EXPECT_EQ(world.sceneName(), "Buttons");  // nothing was pressed
}

TEST_F(AutomationTest, BlankLinesAndCommentsGetNoAnswer) {
    for (const char* line : {"", "   ", "\t", "# wait 5", "  # a note", "\r"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(answer(line), "");
        EXPECT_EQ(automation.execute(line), app::CommandOutcome::Skipped);
    }
    // No frame has run, so the wait inside the comment line was not carried out either.
    EXPECT_EQ(world.time().frameCount, 0u);
}

TEST_F(AutomationTest, WaitAdvancesGameTimeAndTheSimulatedClockInSixtiethsOfASecond) {
    open("Buttons");
    ASSERT_EQ(answer("set-date 2026-12-24T10:00:00"), "ok\n");
    EXPECT_EQ(world.clock().localNow(), (engine::DateTime{2026, 12, 24, 10, 0, 0}));
    // Frames are counted from here, so only those of the waits below are compared.
    uint64_t frames = world.time().frameCount;
    EXPECT_EQ(answer("wait 1.5"), "ok\n");
    // 1.5 s at 60 frames a second is 90 frames.
    EXPECT_EQ(world.time().frameCount - frames, 90u);
    // Compared with zero and not with an earlier reading, so it also shows that set-date used up
    // no game time.
    EXPECT_NEAR(world.time().time, 1.5, 1e-9);
    EXPECT_NEAR(world.time().fixedTime, 1.5, 1e-9);  // 75 fixed steps of 0.02 s
    EXPECT_EQ(answer("wait 2.5"), "ok\n");
    // 1.5 s and 2.5 s make 4 s. The half second of the first wait is carried over into the second
    // and not lost.
    EXPECT_EQ(world.clock().localNow(), (engine::DateTime{2026, 12, 24, 10, 0, 4}));
    EXPECT_EQ(answer("wait 0"), "ok\n");
    // 4 s at 60 frames a second are 240 frames; the wait of 0 added none.
    EXPECT_EQ(world.time().frameCount - frames, 240u);
}

TEST_F(AutomationTest, ClickPressesByNameOrPathAndLetsTheSceneChangeTakeEffect) {
    open("Buttons");
    // The listener only asks for the new scene. The command answers after the change has happened,
    // so the next command already sees Target.
    EXPECT_EQ(answer("click ButtonGo"), "ok\n");
    EXPECT_EQ(answer("scene"), "Target\nok\n");
    EXPECT_EQ(answer("expect-scene Target"), "ok\n");

    open("Buttons");
    EXPECT_EQ(answer("click Canvas/Panel/ButtonNested"), "ok\n");
    EXPECT_EQ(world.sceneName(), "Target");
}

TEST_F(AutomationTest, BackPressesTheBackKeyForOneFrame) {
    open("Buttons");
    auto* watcher = world.findComponent<BackWatcher>();
    ASSERT_NE(watcher, nullptr);
    // Lets the watcher start first, so that its update is running when the key goes down.
    answer("wait 0.1");  // started and running
    EXPECT_EQ(answer("back"), "ok\n");
    EXPECT_EQ(watcher->presses, 1);
    // About 30 more frames, in which a key that was never released would go on counting.
    answer("wait 0.5");
    EXPECT_EQ(watcher->presses, 1);
}

TEST_F(AutomationTest, DumpIsOneLineOfJsonWithEveryObject) {
    // Stored before the menu is built, which takes the text of its coin label from this value.
    engine::PlayerPrefs::SetInt("game_coins", 250);
    open("MainScene");
    std::string text = answer("dump -");
    ASSERT_GE(text.size(), 4u);
    // Cuts at the first line break. That the rest is exactly "\nok\n" shows that the JSON itself
    // contains no raw line break.
    std::string json = text.substr(0, text.find('\n'));
    EXPECT_EQ(text.substr(json.size()), "\nok\n");
    std::string error;
    auto doc = parseJson(json, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->get("scene")->string, "MainScene");
    const JsonValue* objects = doc->get("objects");
    ASSERT_TRUE(objects && objects->isArray());
    // Points into the parsed document, so doc must stay alive and unchanged while it is used.
    const JsonValue* coins = nullptr;
    for (const JsonValue& o : objects->array)
        if (o.get("name")->string == "TextCoins") coins = &o;
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->get("text")->string, "250");
    EXPECT_EQ(coins->get("path")->string.rfind("CanvasMain/", 0), 0u);
    EXPECT_TRUE(coins->get("active")->boolean);
    EXPECT_EQ(coins->get("tag")->string, "Untagged");
    EXPECT_EQ(coins->get("color")->string, "#FFFFFFFF");
    ASSERT_TRUE(coins->get("components")->isArray());
    EXPECT_EQ(coins->get("components")->array.at(0).string, "Text");
    const JsonValue* rect = coins->get("rect");
    ASSERT_TRUE(rect && rect->isObject());
    // The coin label sits in the top right corner of the canvas.
    EXPECT_GT(rect->get("x")->number, 360);
    // The frame is 720 by 1280 and y grows upwards, so 360 is the middle of its width and 1000
    // lies in the top quarter of its height.
    EXPECT_GT(rect->get("y")->number, 1000);
    EXPECT_GT(rect->get("w")->number, 0);
}

TEST_F(AutomationTest, DumpShowsButtonsFillsSpritesAndInactiveObjects) {
    open("Buttons");
    // 0.25 has an exact binary form, so the value comes back from the dump without rounding.
    world.findObject("ButtonOff")->getComponent<engine::Image>()->fillAmount = 0.25f;
    world.findObject("ButtonGo")->getComponent<engine::Image>()->sprite = world.resources().sprite("coin");
    world.findObject("Panel")->setActive(false);
    // Calls the function directly, so there is no "ok" line to cut off before parsing.
    auto doc = parseJson(app::sceneJson(world));
    ASSERT_TRUE(doc);
    // Gives null for a path that is not in the dump. The tests check the result before using it
    // for the first time.
    auto byPath = [&](const std::string& path) -> const JsonValue* {
        for (const JsonValue& o : doc->get("objects")->array)
            if (o.get("path")->string == path) return &o;
        return nullptr;
    };
    ASSERT_TRUE(byPath("Canvas/ButtonOff"));
    EXPECT_FALSE(byPath("Canvas/ButtonOff")->get("interactable")->boolean);
    EXPECT_DOUBLE_EQ(byPath("Canvas/ButtonOff")->get("fill")->number, 0.25);
    EXPECT_TRUE(byPath("Canvas/ButtonGo")->get("interactable")->boolean);
    EXPECT_EQ(byPath("Canvas/ButtonGo")->get("sprite")->string, "coin");
    // An image without a picture has no "sprite" key at all, and get answers null for a missing
    // key.
    EXPECT_EQ(byPath("Canvas/ButtonOff")->get("sprite"), nullptr);
    // Inactive objects are listed, marked as such.
    ASSERT_TRUE(byPath("Canvas/Panel/ButtonNested"));
    // The button itself was never switched off, only its panel. The dump therefore reports whether
    // an object is active together with its parents.
    EXPECT_FALSE(byPath("Canvas/Panel/ButtonNested")->get("active")->boolean);
    // Texts with quotes, line breaks and Cyrillic survive the trip.
    EXPECT_EQ(byPath("Canvas/Label")->get("text")->string, "Ça va — \"Привет\"\n");
    std::vector<std::string> components;
    for (auto& c : byPath("Canvas/ButtonGo")->get("components")->array) components.push_back(c.string);
    // Components are listed in the order in which button() added them.
    EXPECT_EQ(components, (std::vector<std::string>{"Image", "Button"}));
}

TEST_F(AutomationTest, PrefsListsEveryKeyWithItsTypeAndValue) {
    engine::PlayerPrefs::SetInt("game_coins", 42);
    engine::PlayerPrefs::SetFloat("volume", 0.1f);
    engine::PlayerPrefs::SetString("IDIOMA", "ru \"Привет\"");
    std::string text = answer("prefs -");
    std::string json = text.substr(0, text.find('\n'));
    EXPECT_EQ(text.substr(json.size()), "\nok\n");
    auto doc = parseJson(json);
    ASSERT_TRUE(doc && doc->isObject()) << json;
    // Exactly the three keys set above, so nothing from another test or a real save has slipped
    // in.
    ASSERT_EQ(doc->object.size(), 3u);
    EXPECT_EQ(doc->get("game_coins")->get("type")->string, "int");
    EXPECT_EQ(doc->get("game_coins")->get("value")->number, 42);
    EXPECT_EQ(doc->get("volume")->get("type")->string, "float");
    // As a double, 0.1f is about 0.10000000149, which would fail this check. It passes because the
    // value is written in the short form that belongs to a float.
    EXPECT_DOUBLE_EQ(doc->get("volume")->get("value")->number, 0.1);
    EXPECT_EQ(doc->get("IDIOMA")->get("type")->string, "string");
    EXPECT_EQ(doc->get("IDIOMA")->get("value")->string, "ru \"Привет\"");
}

TEST_F(AutomationTest, DumpAndPrefsWriteFilesAndReportFilesTheyCannotWrite) {
    open("MainScene");
    EXPECT_EQ(answer("dump " + dir.file("scene.json")), "ok\n");
    EXPECT_TRUE(parseJson(testing_support::readFile(dir.file("scene.json"))));
    engine::PlayerPrefs::SetInt("game_coins", 9);
    EXPECT_EQ(answer("prefs " + dir.file("prefs.json")), "ok\n");
    // The file holds the JSON and one line break, without the "ok" that goes to the output.
    EXPECT_EQ(testing_support::readFile(dir.file("prefs.json")), app::prefsJson() + "\n");
    EXPECT_NE(app::prefsJson().find("\"game_coins\":{\"type\":\"int\",\"value\":9}"), std::string::npos);
    // The folders are not there, and the command must report that instead of creating them.
    std::string missing = dir.file("no/such/folder/x.json");
    EXPECT_EQ(answer("dump " + missing).rfind("error: dump: cannot write \"" + missing + "\"", 0), 0u);
    EXPECT_EQ(answer("screenshot " + dir.file("no/such/folder/x.png")).rfind("error: screenshot: cannot write", 0), 0u);
    // A full disk takes the bytes and refuses them only when the file closes.
    for (const char* command : {"screenshot", "dump", "prefs"}) {
        // On Linux this device refuses written data as if the disk were full. Output this small
        // may wait in a buffer, so the failure can stay hidden until the file is flushed or
        // closed.
        std::string a = answer(std::string(command) + " /dev/full");
        EXPECT_EQ(a.rfind(std::string("error: ") + command + ":", 0), 0u) << a;
    }
}

TEST_F(AutomationTest, ScreenshotSavesTheFrameAsAPng) {
    open("MainScene");
    std::string path = dir.file("menu.png");
    EXPECT_EQ(answer("screenshot " + path), "ok\n");
    std::string bytes = testing_support::readFile(path);
    // Reads the file back with the engine's own decoder, so a damaged or unfinished picture would
    // fail here.
    auto sprite = engine::decodeImage("shot", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 720);
    EXPECT_EQ(sprite->height, 1280);
}

TEST_F(AutomationTest, AFileScriptStopsAtTheFirstErrorWhileTypedCommandsGoOn) {
    open("Buttons");
    std::istringstream script("scene\nexpect-scene Nowhere\nclick ButtonGo\n");
    // The result is 1 as soon as a command fails, and the click after it is not carried out, which
    // is why Buttons is still open below.
    EXPECT_EQ(automation.run(script, app::ScriptMode::StopOnError), 1);
    EXPECT_EQ(out.str(), "Buttons\nok\nerror: expect-scene: the open scene is \"Buttons\", not \"Nowhere\"\n");
    EXPECT_EQ(world.sceneName(), "Buttons");

    out.str("");
    std::istringstream typed("expect-scene Nowhere\nclick ButtonGo\nquit\nscene\n");
    // Returns 0 in spite of the error, since typed commands go on. The two "ok" answers belong to
    // click and quit, and the scene command after quit gets none.
    EXPECT_EQ(automation.run(typed, app::ScriptMode::KeepGoing), 0);
    EXPECT_EQ(out.str(), "error: expect-scene: the open scene is \"Buttons\", not \"Nowhere\"\nok\nok\n");
    EXPECT_EQ(world.sceneName(), "Target");
}

TEST_F(AutomationTest, AScriptEndsWhenTheGameQuits) {
    open("Buttons");
    // A second listener on a button that already opens Target; both run on the same click.
    world.findObject("ButtonGo")->getComponent<engine::Button>()->addListener([this] { world.requestQuit(); });
    std::istringstream script("click ButtonGo\nscene\n");
    // The game's own quit ends the script as a success, and the scene command left over is not
    // answered.
    EXPECT_EQ(automation.run(script, app::ScriptMode::StopOnError), 0);
    EXPECT_EQ(out.str(), "ok\n");
}

// Throws on the frame after it is told to.
class Saboteur : public engine::Component {
public:
    // Off at first, so that the component can be added and started before it begins to throw.
    bool armed = false;
    void update() override {
        if (armed) throw std::runtime_error("out of cheese");
    }
};

TEST_F(AutomationTest, AComponentThatThrowsFailsTheCommandItThrewDuringAndTheGameGoesOn) {
    open("Buttons");
    auto* saboteur = world.findObject("Canvas")->addComponent<Saboteur>();
    // Added after the listener from buildButtons, so that one has asked for Target by the time
    // this one throws.
    world.findObject("ButtonGo")->getComponent<engine::Button>()->addListener([] {
        throw std::runtime_error("no such scene today");
    });
    EXPECT_EQ(answer("wait 0.1"), "ok\n");
    saboteur->armed = true;
    // The wait covers 30 frames, yet the answer is a single error line that names the component,
    // its object and the callback.
    EXPECT_EQ(answer("wait 0.5"), "error: wait: Saboteur on \"Canvas\" threw in update(): out of cheese\n");
    // The component is still armed during this second wait, and still the answer is "ok".
    EXPECT_EQ(answer("wait 0.5"), "ok\n") << "the fault is answered once, for the command it happened in";
    EXPECT_EQ(answer("click ButtonGo"),
              "error: click: Button on \"Canvas/ButtonGo\" threw in a click listener: no such scene today\n");
    // The click was answered with an error, but what the first listener had asked for was not
    // undone.
    EXPECT_EQ(answer("scene"), "Target\nok\n") << "the listener before the throwing one opened its scene";
}

// --- through the built program ------------------------------------------------------

std::vector<std::string> headless(const TempDir& dir, const std::string& script) {
    // The data folder lies in the test's own temporary folder, so the program touches no real save
    // and does not meet another test's lock. A script named "-" is read from standard input.
    return {TRIVIA_TRIVIA_BINARY, "--headless", "--data-dir", dir.file("data"), "--script", script};
}

TEST(AutomationProgram, AFailingScriptFileStopsWithANonZeroExit) {
    TempDir dir;
    testing_support::writeFile(dir.file("play.txt"),
                               "# the menu opens first\nscene\n\nexpect-scene GameSceneGame\nscene\n");
    auto r = testing_support::runProcess(headless(dir, dir.file("play.txt")));
    EXPECT_EQ(r.exitCode, 1);
    // The comment and the blank line leave no trace in the output, and the scene command after the
    // failed check is never answered.
    EXPECT_EQ(r.out, "MainScene\nok\nerror: expect-scene: the open scene is \"MainScene\", not \"GameSceneGame\"\n");
}

TEST(AutomationProgram, AScriptFileThatPassesExitsWithZero) {
    TempDir dir;
    testing_support::writeFile(dir.file("play.txt"),
                               "wait 0.5\nset-date 2026-12-24T10:00:00\nexpect-scene MainScene\nscreenshot " +
                                   dir.file("shot.png") + "\n");
    auto r = testing_support::runProcess(headless(dir, dir.file("play.txt")));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // One "ok" for each of the four commands.
    EXPECT_EQ(r.out, "ok\nok\nok\nok\n");
    EXPECT_TRUE(testing_support::fileExists(dir.file("shot.png")));
    // The test did not create the data folder; the program made it together with the save.
    EXPECT_TRUE(testing_support::fileExists(dir.file("data/prefs.sqlite")));
}

TEST(AutomationProgram, StandardInputCommandsAreAnsweredOneAtATime) {
    TempDir dir;
    testing_support::ChildProcess game(headless(dir, "-"));
    ASSERT_TRUE(game.started());
    // Each answer arrives before the next command is even sent.
    game.writeLine("scene");
    // The answer has to be read while the program is still running. Answers held back in a buffer
    // until exit would leave this read waiting.
    EXPECT_EQ(game.readLine(), "MainScene");
    EXPECT_EQ(game.readLine(), "ok");
    game.writeLine("set-date 2026-13-40T10:00:00");
    auto err = game.readLine();
    // The line is optional and is missing when the output has ended, so it is checked before its
    // text is used.
    ASSERT_TRUE(err);
    EXPECT_EQ(err->rfind("error: set-date:", 0), 0u) << *err;
    game.writeLine("click NoSuchButton");
    EXPECT_EQ(game.readLine(), "error: click: no active object named \"NoSuchButton\"");
    // Errors do not end a typed session.
    game.writeLine("dump -");
    auto json = game.readLine();
    ASSERT_TRUE(json);
    std::string error;
    auto doc = parseJson(*json, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_NE(json->find("\"name\":\"TextCoins\""), std::string::npos);
    EXPECT_EQ(game.readLine(), "ok");
    game.writeLine("quit");
    EXPECT_EQ(game.readLine(), "ok");
    auto r = game.wait();
    // Two commands failed in this session, and the exit code is still 0.
    EXPECT_EQ(r.exitCode, 0);
    // All answers were read above, so nothing may be left over.
    EXPECT_EQ(r.out, "");
}

TEST(AutomationProgram, PrefsListsWhatTheSavedGameHolds) {
    TempDir dir;
    // Made here because the save is written before the program has run and could create the
    // folder.
    std::filesystem::create_directories(dir.file("data"));
    std::string error;
    ASSERT_TRUE(engine::PlayerPrefs::open(dir.file("data/prefs.sqlite"), &error)) << error;
    engine::PlayerPrefs::SetInt("game_coins", 1234);
    engine::PlayerPrefs::SetString("IDIOMA", "fr");
    // Moves this process off the save file before the program opens it.
    engine::PlayerPrefs::openInMemory();

    // There is no quit command. The end of the input closes the session, also with exit code 0.
    auto r = testing_support::runProcess(headless(dir, "-"), "prefs -\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string json = r.out.substr(0, r.out.find('\n'));
    auto doc = parseJson(json);
    ASSERT_TRUE(doc) << r.out;
    ASSERT_TRUE(doc->get("game_coins"));
    EXPECT_EQ(doc->get("game_coins")->get("value")->number, 1234);
    EXPECT_EQ(doc->get("IDIOMA")->get("value")->string, "fr");
    EXPECT_EQ(r.out.substr(json.size()), "\nok\n");
}

TEST(AutomationProgram, VersionPrintsTheProductAndVersion) {
    auto r = testing_support::runProcess({TRIVIA_TRIVIA_BINARY, "--version"});
    EXPECT_EQ(r.exitCode, 0);
    const auto& a = platform::Settings::builtIn().app;
    EXPECT_EQ(r.out, a.productName + " " + a.version + "\n");
}

TEST(AutomationProgram, WithoutADisplayItSaysHowToPlayHeadlessAndExits) {
    TempDir dir;
    // All three are cleared, so neither a desktop session nor a video driver chosen in the
    // environment can provide a display.
    std::vector<testing_support::EnvChange> noDisplay{{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"SDL_VIDEODRIVER", {}}};
    auto r = testing_support::runProcess({TRIVIA_TRIVIA_BINARY, "--data-dir", dir.file("data")}, "", noDisplay);
    // No signal means that the program ended by itself and did not crash.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless --script -"), std::string::npos) << r.err;
    // Nothing was read or written before giving up.
    EXPECT_FALSE(testing_support::fileExists(dir.file("data")));
}

TEST(AutomationProgram, ScriptsAlsoRunInAWindow) {
    TempDir dir;
    testing_support::writeFile(dir.file("play.txt"), "wait 0.1\nexpect-scene MainScene\nscreenshot " +
                                                         dir.file("window.png") + "\nquit\nscene\n");
    // SDL's dummy video driver opens a window without a real screen, so this also runs on a
    // machine that has none.
    std::vector<testing_support::EnvChange> dummyDisplay{{"SDL_VIDEODRIVER", "dummy"}};
    auto r = testing_support::runProcess(
        {TRIVIA_TRIVIA_BINARY, "--data-dir", dir.file("data"), "--script", dir.file("play.txt")}, "", dummyDisplay);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The last "ok" belongs to quit; the scene command behind it is not answered.
    EXPECT_EQ(r.out, "ok\nok\nok\nok\n");
    EXPECT_TRUE(testing_support::fileExists(dir.file("window.png")));
}

TEST(AutomationProgram, StartUpMistakesAreExplained) {
    TempDir dir;
    // A key without a value is not valid TOML, so reading these settings must fail.
    testing_support::writeFile(dir.file("bad.toml"), "[app]\nproduct_name = \n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--data-dir", dir.file("data")}, "--headless needs --script"},
        {{"--headless", "--data-dir", dir.file("data"), "--script", dir.file("missing.txt")}, "cannot read the script"},
        {{"--headless", "--settings", dir.file("bad.toml"), "--script", "-"}, "bad.toml"},
        {{"--headless", "--platform", "windows", "--script", "-"}, "--platform"},
        {{"--frobnicate"}, "frobnicate"},
        // An empty folder name would mean the player's own save folder.
        {{"--headless", "--data-dir", "", "--script", "-"}, "--data-dir: an empty folder name is not a folder"},
        {{"--headless", "--data-dir", dir.file("data"), "--script", dir.path()}, "is a folder, not a file of commands"},
        {{"--headless", "--settings", dir.path(), "--script", "-"}, "is a folder, not a settings file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{TRIVIA_TRIVIA_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Commands are waiting on standard input, so a program that carried on after the mistake
        // would answer "MainScene". The empty output below shows that it stopped first.
        auto r = testing_support::runProcess(argv, "scene\n");
        SCOPED_TRACE(c.message);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// One running copy per data folder: a second one, headless or in a window,
// is turned away before it reads the save, and the lock of a copy that was
// killed does not outlive it.
TEST(AutomationProgram, ASecondCopyOnTheSameDataFolderIsTurnedAway) {
    TempDir dir;
    // Held by a pointer so that it can be destroyed in the middle of the test, before the last
    // copy starts.
    auto first = std::make_unique<testing_support::ChildProcess>(headless(dir, "-"));
    first->writeLine("scene");
    // Waiting for this answer makes sure that the first copy is running and holds the folder.
    // Otherwise the second could get there first.
    ASSERT_EQ(first->readLine(), "MainScene");
    ASSERT_EQ(first->readLine(), "ok");

    std::vector<testing_support::EnvChange> dummyDisplay{{"SDL_VIDEODRIVER", "dummy"}};
    // The first command line is headless and the second opens a window; both name the same folder.
    const std::vector<std::string> second[] = {
        headless(dir, "-"), {TRIVIA_TRIVIA_BINARY, "--data-dir", dir.file("data"), "--script", "-"}};
    for (const auto& argv : second) {
        // The dummy driver lets the windowed copy get past the check for a display, so that it
        // fails on the folder in use and on nothing else.
        auto r = testing_support::runProcess(argv, "scene\n", dummyDisplay);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("the data folder \"" + dir.file("data") + "\" is in use by another running copy"),
                  std::string::npos)
            << r.err;
    }
    first->writeLine("scene");
    EXPECT_EQ(first->readLine(), "MainScene") << "the first copy plays on";
    EXPECT_EQ(first->readLine(), "ok");

    // A killed process cannot tidy up after itself, so the start below works only if the lock goes
    // away with the process.
    first->kill();
    first.reset();
    auto r = testing_support::runProcess(headless(dir, "-"), "scene\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "MainScene\nok\n");
}

}  // namespace
