#pragma once
// The engine's random generator, one for the process. Tests may seed it.

#include <random>

namespace engine {

class Random {
public:
    // A whole number from min to max - 1 (max itself excluded).
    static int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(generator());
    }
    static float value() { return std::uniform_real_distribution<float>(0, 1)(generator()); }
    static void seed(unsigned s) { generator().seed(s); }
    static std::mt19937& generator() {
        static std::mt19937 g{std::random_device{}()};
        return g;
    }
};

}  // namespace engine
