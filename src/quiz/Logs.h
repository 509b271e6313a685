#pragma once
// The game's switchable log: writes to the platform log only while isDebug is
// on, so a release build is silent by one flag.

#include <exception>
#include <string>

namespace engine { class GameObject; }

class Logs {
public:
    // On when the class is first used; the start-up component sets it.
    static inline bool isDebug = true;
    static void resetStatics() { isDebug = true; }

    static void info(const std::string& txt);
    static void debug(const std::string& txt);
    static void warn(const std::string& txt);   // "<color=orange>" txt "</color>"
    static void error(const std::string& txt);  // "<color=red>" txt "</color>"
    // The exception on the exception channel, with the object it concerns.
    static void exception(const std::exception& e, const engine::GameObject* ob = nullptr);
    static void exception(const std::string& what, const engine::GameObject* ob = nullptr);
};
