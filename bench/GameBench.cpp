// The engine's per-frame work in the game scene (no rendering), one
// software-rendered frame of each scene, a cold start to the first rendered
// frame, and the allocations of an idle frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/Game.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "quiz/GamePref.h"
#include "quiz/Timer.h"

// Every allocation of the process is counted while `counting` is on.
static std::atomic<long> allocations{0};
static std::atomic<bool> counting{false};

// The replacements pair malloc with free themselves, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double FRAME = 1.0 / 60.0;

std::string freshDataDir() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() / ("trivia-bench-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct BootedGame {
    app::Game game;
    std::string dir = freshDataDir();
    bool ok = false;
    std::string error;
    BootedGame() {
        app::AppOptions options;
        options.dataDir = dir;
        options.headless = true;
        ok = game.boot(options, error);
        if (ok) game.openFirstScene();
    }
    ~BootedGame() { std::filesystem::remove_all(dir); }
    // A continuous game on its first question, clock running.
    bool openGameScene() {
        engine::World& w = game.world();
        if (!w.hasScene("GameSceneGame")) return false;
        GamePref::saveGameMode(GamePref::TEMA_JOC_1);
        GamePref::savePoints(0);
        GamePref::saveNivell(1);
        w.loadSceneImmediate("GameSceneGame");
        w.advance(2.0);
        // The player thinks for as long as the benchmark runs: the clock
        // keeps counting but never runs out and ends the run.
        if (auto* timer = w.findComponent<Timer>()) timer->seconds = 1e7f;
        return w.sceneName() == "GameSceneGame";
    }
};

void BM_GameSceneFrame(benchmark::State& state) {
    BootedGame g;
    if (!g.ok || !g.openGameScene()) {
        state.SkipWithError(("no game scene: " + g.error).c_str());
        return;
    }
    engine::World& w = g.game.world();
    long before = allocations.load();
    auto t0 = std::chrono::steady_clock::now();
    counting = true;
    for (auto _ : state) w.step(FRAME);
    counting = false;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
    // Percent of a 60 Hz frame (16.7 ms) spent in the engine's frame.
    state.counters["pct_of_frame"] = benchmark::Counter(100.0 * seconds / double(state.iterations()) / (1.0 / 60.0));
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderScene(benchmark::State& state, std::string scene) {
    BootedGame g;
    engine::World& w = g.game.world();
    if (!g.ok || !w.hasScene(scene)) {
        state.SkipWithError(("cannot open " + scene).c_str());
        return;
    }
    if (scene == "GameSceneGame") {
        g.openGameScene();
    } else {
        w.loadSceneImmediate(scene);
        w.advance(3.0);
    }
    engine::Renderer renderer;
    renderer.render(w);  // warm the caches, as the first frame on screen does
    for (auto _ : state) renderer.render(w);
}
BENCHMARK_CAPTURE(BM_RenderScene, MainScene, std::string("MainScene"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScene, GameSelectLevel, std::string("GameSelectLevel"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScene, GameSceneGame, std::string("GameSceneGame"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScene, FinishScene, std::string("FinishScene"))->Unit(benchmark::kMillisecond);

// From nothing to the first frame drawn: settings, data folder, preference
// store, resources, scenes, the main menu, the renderer and its font.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        BootedGame g;
        if (!g.ok) {
            state.SkipWithError(g.error.c_str());
            return;
        }
        engine::Renderer renderer;
        g.game.world().step(FRAME);
        renderer.render(g.game.world());
        benchmark::DoNotOptimize(renderer.colorAt({360, 640}));
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
