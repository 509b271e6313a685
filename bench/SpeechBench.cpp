// Speech: from a tap on the read-aloud button to the first sample the audio
// output can play (the engine initialised afresh, the previous reading
// stopped, the question and its answers synthesised and queued), and its
// parts: the initialisation with the same voice and with another, the
// synthesis alone, and the mix of one device buffer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "engine/Audio.h"
#include "engine/World.h"
#include "i18n/TextToSpeechVelmor.h"
#include "platform/EspeakSpeechEngine.h"
#include "quiz/GamePref.h"
#include "quiz/Timer.h"

namespace {

// A question with its four answers, as the read-aloud button reads it.
const std::string READING =
    "¿Qué cantante colombiana interpretó «Waka Waka» en el Mundial de 2010? A: Thalía. B: Karol G. "
    "C: Paulina Rubio. D: Shakira.";

std::string freshDataDir() {
    auto dir = std::filesystem::temp_directory_path() / ("trivia-speech-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The game on its first question with speech on, as a player sees it.
struct SpeakingGame {
    app::Game game;
    std::string dir = freshDataDir();
    engine::GameObject* button = nullptr;
    std::string error;
    SpeakingGame() {
        app::AppOptions options;
        options.dataDir = dir;
        options.headless = true;
        if (!game.boot(options, error)) return;
        game.openFirstScene();
        engine::World& w = game.world();
        w.advance(1.0);
        TextToSpeechVelmor::saveSound(true);
        GamePref::saveGameMode(GamePref::TEMA_JOC_1);
        GamePref::saveNivell(1);
        w.loadSceneImmediate("GameSceneGame");
        w.advance(1.0);
        if (auto* timer = w.findComponent<Timer>()) timer->seconds = 1e7f;
        button = w.findObject("ButtonReadAloud");
        if (!button) error = "no read-aloud button";
    }
    ~SpeakingGame() { std::filesystem::remove_all(dir); }
};

// eSpeak NG starts once a process: the first utterance pays for loading its
// data and the first voice. Meaningful only as the process's first speech.
void BM_FirstUtteranceOfTheProcess(benchmark::State& state) {
    for (auto _ : state) {
        platform::EspeakSpeechEngine tts;
        tts.initialise("hu-HU", TextToSpeechVelmor::ENGINE_PACKAGE);
        tts.queue(READING);
    }
    engine::Audio::stopSpeech();
}
BENCHMARK(BM_FirstUtteranceOfTheProcess)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_TapToFirstSample(benchmark::State& state) {
    SpeakingGame g;
    if (!g.button) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    engine::World& w = g.game.world();
    for (auto _ : state) {
        // The whole utterance is queued when the tap returns: its first
        // sample goes out with the device's next buffer.
        if (!w.tapObject(*g.button).pressed) state.SkipWithError("the tap did not press");
    }
    auto spoken = engine::Audio::spoken();
    if (!spoken.empty()) state.counters["utterance_s"] = double(spoken.back().samples) / engine::AUDIO_SAMPLE_RATE;
}
BENCHMARK(BM_TapToFirstSample)->Unit(benchmark::kMillisecond);

void BM_InitialiseSameVoice(benchmark::State& state) {
    platform::EspeakSpeechEngine tts;
    tts.initialise("hu-HU", TextToSpeechVelmor::ENGINE_PACKAGE);
    for (auto _ : state) tts.initialise("hu-HU", TextToSpeechVelmor::ENGINE_PACKAGE);
}
BENCHMARK(BM_InitialiseSameVoice)->Unit(benchmark::kMicrosecond);

// The first utterance after a change of language loads the new voice.
void BM_InitialiseAnotherVoice(benchmark::State& state) {
    platform::EspeakSpeechEngine tts;
    bool hungarian = false;
    for (auto _ : state) {
        hungarian = !hungarian;
        tts.initialise(hungarian ? "hu-HU" : "es-ES", TextToSpeechVelmor::ENGINE_PACKAGE);
    }
}
BENCHMARK(BM_InitialiseAnotherVoice)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseReading(benchmark::State& state) {
    platform::EspeakSpeechEngine tts;
    tts.initialise("es-ES", "");
    for (auto _ : state) {
        tts.queue(READING);
        engine::Audio::stopSpeech();
    }
}
BENCHMARK(BM_SynthesiseReading)->Unit(benchmark::kMillisecond);

// What the device's thread does for each buffer: speech and the most effects
// that sound at once.
void BM_MixDeviceBuffer(benchmark::State& state) {
    engine::Audio::reset();
    engine::Audio::addClip("effect", engine::Samples(engine::AUDIO_SAMPLE_RATE, 3000));
    int16_t out[engine::Audio::DEVICE_BUFFER_SAMPLES];
    for (auto _ : state) {
        state.PauseTiming();
        engine::Audio::stopSpeech();
        engine::Audio::queueSpeech("s", "es-ES", engine::Samples(engine::AUDIO_SAMPLE_RATE, 8000));
        for (int i = 0; i < 3; ++i) engine::Audio::playEffect("effect");
        state.ResumeTiming();
        engine::Audio::mix(out, engine::Audio::DEVICE_BUFFER_SAMPLES);
    }
    engine::Audio::reset();
}
BENCHMARK(BM_MixDeviceBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
