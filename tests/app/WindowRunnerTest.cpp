// The window loop, on SDL's dummy video driver: a click in the window lands on
// the canvas where the player sees it (letterbox undone, y flipped), Escape is
// the back key, and a script plays while the window shows.

#include "app/WindowRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>

#include "engine/Ui.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "support/EnvVar.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace {

using testing_support::EnvVar;

class BackCounter : public engine::Component {
public:
    int presses = 0;
    void update() override {
        if (engine::World::current().backKeyDown()) ++presses;
    }
    double idleUntil() const override { return IDLE_FOREVER; }  // the key is input
};

void pushClick(int x, int y) {
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

class WindowRunnerTest : public ::testing::Test {
protected:
    WindowRunnerTest() {
        // A button over the bottom left quarter of the canvas opens "Target".
        world.registerScene("Menu", [](engine::World& w) {
            engine::GameObject* canvas = w.createObject("Canvas");
            canvas->stretch();
            canvas->addComponent<BackCounter>();
            engine::GameObject* b = w.createObject("ButtonCorner", canvas);
            b->anchors({0, 0}, {0.5f, 0.5f}).size(0, 0);
            b->addComponent<engine::Image>();
            b->addComponent<engine::Button>()->addListener([&w] { w.loadScene("Target"); });
        });
        world.registerScene("Target", [](engine::World& w) { w.createObject("Done"); });
        world.loadScene("Menu");
    }

    int play(const std::string& commands) {
        testing_support::writeFile(dir.file("script.txt"), commands);
        std::istringstream in;
        return window.run(world, dir.file("script.txt"), in, out, err);
    }

    EnvVar driver{"SDL_VIDEODRIVER", "dummy"};
    testing_support::TempDir dir;
    engine::World world;
    app::WindowRunner window;
    std::ostringstream out, err;
};

TEST_F(WindowRunnerTest, AClickInTheWindowPressesWhatIsDrawnThere) {
    std::string error;
    ASSERT_TRUE(window.open("Trivia", error)) << error;
    // The top left of the window is the top of the canvas: nothing to press.
    pushClick(20, 20);
    EXPECT_EQ(play("wait 0.1\nexpect-scene Menu\nquit\n"), 0) << out.str();
    // The bottom left is the button (450 x 800 window: 0.625 pixels a unit).
    pushClick(int(100 * 0.625), 800 - int(100 * 0.625));
    EXPECT_EQ(play("wait 0.1\nscene\nquit\nscene\n"), 0) << out.str() << err.str();
    EXPECT_EQ(out.str(), "ok\nok\nok\nok\nTarget\nok\nok\n");
}

TEST_F(WindowRunnerTest, EscapeIsTheBackKeyAndAFailedScriptLineStopsTheRun) {
    std::string error;
    ASSERT_TRUE(window.open("Trivia", error)) << error;
    pushKey(SDLK_ESCAPE);
    EXPECT_EQ(play("wait 0.1\nexpect-scene Elsewhere\nwait 5\n"), 1);
    EXPECT_EQ(out.str(), "ok\nerror: expect-scene: the open scene is \"Menu\", not \"Elsewhere\"\n");
    auto* counter = world.findComponent<BackCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->presses, 1);
}

// Plays `routine` on the open scene in free play (no script) until it asks
// to quit; a guard quits after 10 s of real time whatever happens.
class Player : public engine::Component {
public:
    std::function<engine::Routine()> routine;
    void start() override {
        startRoutine(routine());
        startRoutine(guard());
    }
    engine::Routine guard() {
        co_await engine::waitRealSeconds(10);
        engine::World::current().requestQuit();
    }
};

TEST_F(WindowRunnerTest, WhileNothingMovesTheLoopSleepsAndWakesInTimeForARoutine) {
    std::string error;
    ASSERT_TRUE(window.open("Trivia", error)) << error;
    double firedAt = -1;
    uint64_t framesBefore = 0;
    auto started = std::chrono::steady_clock::now();
    double realSeconds = 0;
    world.findObject("Canvas")->addComponent<Player>()->routine = [&]() -> engine::Routine {
        framesBefore = world.time().frameCount;
        co_await engine::waitSeconds(1.5);  // a toast, a gift's coins, an answer's reveal
        firedAt = world.time().time;
        realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        world.requestQuit();
    };
    std::istringstream in;
    EXPECT_EQ(window.run(world, "", in, out, err), 0);
    ASSERT_GE(firedAt, 0) << "the routine never fired";
    // The loop's first frame counts a whole frame however soon it comes.
    EXPECT_GE(realSeconds, 1.5 - 2 * app::WindowRunner::FRAME_SECONDS) << "never early";
    // Late by a missed wake-up would be the next safety wake-up, 2 s in.
    EXPECT_LT(firedAt, 1.5 + 0.3) << "in the first frames after its wait";
    EXPECT_LT(world.time().frameCount - framesBefore, 30u) << "slept instead of running 90 frames";
}

TEST_F(WindowRunnerTest, AWebRequestCompletesWhileTheWindowIsIdle) {
    std::string error;
    ASSERT_TRUE(window.open("Trivia", error)) << error;
    testing_support::LocalHttpServer server;
    server.on("/message.txt", {.body = "hello"});
    std::string got;
    world.findObject("Canvas")->addComponent<Player>()->routine = [&]() -> engine::Routine {
        engine::WebRequest request = engine::WebRequest::get(server.url("/message.txt"));
        co_await engine::untilDone(request);
        got = request.text();
        world.requestQuit();
    };
    std::istringstream in;
    EXPECT_EQ(window.run(world, "", in, out, err), 0);
    EXPECT_EQ(got, "hello");
}

TEST_F(WindowRunnerTest, AMissingScriptIsReported) {
    std::string error;
    ASSERT_TRUE(window.open("Trivia", error)) << error;
    std::istringstream in;
    EXPECT_EQ(window.run(world, dir.file("nope.txt"), in, out, err), 1);
    EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
}

}  // namespace
