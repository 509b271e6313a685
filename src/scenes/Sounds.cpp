#include "scenes/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/Ui.h"
#include "ui/SoundEffects.h"

namespace sounds {

namespace {

constexpr double RATE = engine::AUDIO_SAMPLE_RATE;
constexpr double TWO_PI = 6.283185307179586;

// One note: a pitch (gliding to `toHz` when given), a quick smooth rise and an
// exponential fall, with overtones at whole multiples of the pitch.
struct Note {
    double at = 0;        // seconds from the clip's start
    double hz = 440;
    double length = 0.2;  // seconds, the release included
    double gain = 1;
    double decay = 0.1;   // seconds for the level to fall to 1/e
    double attack = 0.004;
    double toHz = 0;      // 0: no glide
    std::array<double, 4> overtones{};  // levels of the 2nd, 3rd, 4th and 5th partials
};

// A raised-cosine ramp from 0 to 1 over `span`: no corner in the level, so no click.
double ramp(double t, double span) { return t >= span ? 1.0 : 0.5 - 0.5 * std::cos(3.141592653589793 * t / span); }

void add(std::vector<double>& buf, const Note& n) {
    size_t first = size_t(n.at * RATE);
    size_t count = size_t(n.length * RATE);
    if (buf.size() < first + count) buf.resize(first + count, 0.0);
    constexpr double RELEASE = 0.012;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / RATE;
        double hz = n.toHz > 0 ? n.hz + (n.toHz - n.hz) * (t / n.length) : n.hz;
        phase += TWO_PI * hz / RATE;
        double level = ramp(t, n.attack) * std::exp(-std::max(0.0, t - n.attack) / n.decay) *
                       ramp(n.length - t, RELEASE);
        double v = std::sin(phase);
        int k = 2;
        for (double o : n.overtones) {
            // Overtones above the highest pitch the rate can carry would fold back as noise.
            if (o != 0 && hz * k < RATE * 0.45) v += o * std::sin(phase * k);
            ++k;
        }
        buf[first + i] += n.gain * level * v;
    }
}

// The notes mixed, scaled to `peak` (of full scale) and faded into silence at the end.
engine::Samples render(std::initializer_list<Note> notes, double peak) {
    std::vector<double> buf;
    for (const Note& n : notes) add(buf, n);
    double top = 0;
    for (double v : buf) top = std::max(top, std::abs(v));
    engine::Samples out(buf.size());
    double scale = top > 0 ? peak * 32767.0 / top : 0;
    size_t fade = size_t(0.01 * RATE);
    for (size_t i = 0; i < buf.size(); ++i) {
        double tail = i + fade >= buf.size() ? double(buf.size() - 1 - i) / double(fade) : 1.0;
        out[i] = int16_t(std::lround(buf[i] * scale * std::clamp(tail, 0.0, 1.0)));
    }
    return out;
}

// Equal-tempered pitches of the notes used.
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.0, C6 = 1046.5, D6 = 1174.66, E6 = 1318.51,
                 G6 = 1567.98, A6 = 1760.0, B6 = 1975.53, C7 = 2093.0, E7 = 2637.02;

}  // namespace

engine::Samples makeTap() {
    // A soft wooden knock: a short sine that drops in pitch.
    return render({Note{.hz = 1400, .length = 0.05, .decay = 0.012, .attack = 0.002, .toHz = 700,
                        .overtones = {0.15}}},
                  0.22);
}

engine::Samples makeCorrect() {
    // Two bell notes a fourth apart, rising.
    return render({Note{.at = 0.0, .hz = G5, .length = 0.32, .decay = 0.12, .overtones = {0.35, 0.12}},
                   Note{.at = 0.09, .hz = C6, .length = 0.42, .decay = 0.18, .overtones = {0.35, 0.12}}},
                  0.42);
}

engine::Samples makeWrong() {
    // Two low, hollow notes falling a little as they sound: "uh-oh".
    return render({Note{.at = 0.0, .hz = 233.08, .length = 0.2, .gain = 0.9, .decay = 0.3, .attack = 0.012,
                        .toHz = 226, .overtones = {0, 0.3, 0, 0.12}},
                   Note{.at = 0.17, .hz = 174.61, .length = 0.38, .decay = 0.25, .attack = 0.012, .toHz = 164,
                        .overtones = {0, 0.3, 0, 0.12}}},
                  0.4);
}

engine::Samples makeCoin() {
    // The classic two-step ting, high and short.
    return render({Note{.at = 0.0, .hz = B6, .length = 0.06, .gain = 0.8, .decay = 0.05, .attack = 0.002},
                   Note{.at = 0.05, .hz = E7, .length = 0.22, .decay = 0.07, .attack = 0.002}},
                  0.26);
}

engine::Samples makeLevelWon() {
    // An arpeggio up the major chord, landing on a held chord.
    const std::array<double, 4> bell = {0.3, 0.1};
    return render({Note{.at = 0.00, .hz = C5, .length = 0.2, .gain = 0.8, .decay = 0.12, .overtones = bell},
                   Note{.at = 0.10, .hz = E5, .length = 0.2, .gain = 0.8, .decay = 0.12, .overtones = bell},
                   Note{.at = 0.20, .hz = G5, .length = 0.2, .gain = 0.8, .decay = 0.12, .overtones = bell},
                   Note{.at = 0.30, .hz = C6, .length = 0.7, .decay = 0.3, .overtones = bell},
                   Note{.at = 0.30, .hz = E6, .length = 0.7, .gain = 0.5, .decay = 0.3, .overtones = bell},
                   Note{.at = 0.30, .hz = G5, .length = 0.7, .gain = 0.5, .decay = 0.3, .overtones = bell}},
                  0.45);
}

engine::Samples makeDailyGift() {
    // A quick sparkle up a pentatonic scale, each note a small bell.
    const std::array<double, 4> bell = {0.25};
    return render({Note{.at = 0.00, .hz = A5, .length = 0.18, .gain = 0.7, .decay = 0.08, .overtones = bell},
                   Note{.at = 0.06, .hz = D6, .length = 0.18, .gain = 0.7, .decay = 0.08, .overtones = bell},
                   Note{.at = 0.12, .hz = E6, .length = 0.18, .gain = 0.7, .decay = 0.08, .overtones = bell},
                   Note{.at = 0.18, .hz = G6, .length = 0.18, .gain = 0.7, .decay = 0.08, .overtones = bell},
                   Note{.at = 0.24, .hz = A6, .length = 0.2, .gain = 0.7, .decay = 0.08, .overtones = bell},
                   Note{.at = 0.30, .hz = C7, .length = 0.45, .decay = 0.16, .overtones = bell}},
                  0.36);
}

void registerSounds() {
    engine::Audio::addClip(SoundEffects::TAP, makeTap());
    engine::Audio::addClip(SoundEffects::CORRECT, makeCorrect());
    engine::Audio::addClip(SoundEffects::WRONG, makeWrong());
    engine::Audio::addClip(SoundEffects::COIN, makeCoin());
    engine::Audio::addClip(SoundEffects::LEVEL_WON, makeLevelWon());
    engine::Audio::addClip(SoundEffects::DAILY_GIFT, makeDailyGift());
    engine::Button::defaultPressClip = SoundEffects::TAP;
    SoundEffects::apply();
}

}  // namespace sounds
