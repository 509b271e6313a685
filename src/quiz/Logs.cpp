/*
 * Forwards messages to the platform log while isDebug is on and drops them otherwise. The flag is
 * tested on each call, so switching it takes effect at once, but callers still build their text
 * when it is off.
 */
#include "quiz/Logs.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
std::string withContext(const std::string& what, const engine::GameObject* ob) {
    if (!ob) return what;
    return what + " (object: " + ob->path() + ")";
}
}  // namespace

void Logs::info(const std::string& txt) {
    if (isDebug) engine::PlatformLog::info(txt);
}

void Logs::debug(const std::string& txt) {
    // Shares the info channel, so debug lines carry no mark of their own.
    if (isDebug) engine::PlatformLog::info(txt);
}

void Logs::warn(const std::string& txt) {
    if (isDebug) engine::PlatformLog::warning("<color=orange>" + txt + "</color>");
}

void Logs::error(const std::string& txt) {
    if (isDebug) engine::PlatformLog::error("<color=red>" + txt + "</color>");
}

void Logs::exception(const std::exception& e, const engine::GameObject* ob) {
    if (isDebug) engine::PlatformLog::exception(withContext(e.what(), ob));
}

void Logs::exception(const std::string& what, const engine::GameObject* ob) {
    if (isDebug) engine::PlatformLog::exception(withContext(what, ob));
}
