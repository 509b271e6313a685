/*
 * Sends each log line to an installed sink or, without one, to stderr unless quiet is set. Both
 * settings are function-local statics, so they are ready even for logging during static
 * initialisation.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
PlatformLog::Sink& sink() {
    static PlatformLog::Sink s;
    return s;
}
bool& quiet() {
    static bool q = false;
    return q;
}
}  // namespace

const char* logChannelName(LogChannel c) {
    switch (c) {
        case LogChannel::Info: return "info";
        case LogChannel::Warning: return "warning";
        case LogChannel::Error: return "error";
        case LogChannel::Exception: return "exception";
    }
    return "info";
}

void PlatformLog::write(LogChannel channel, std::string_view text) {
    if (sink()) {
        // A sink gets its own copy of the text, and gets it even when quiet is on.
        sink()(channel, std::string(text));
        return;
    }
    if (quiet()) return;
    std::fprintf(stderr, "[%s] %.*s\n", logChannelName(channel), static_cast<int>(text.size()), text.data());
}

PlatformLog::Sink PlatformLog::setSink(Sink s) {
    // The previous sink is handed back so a caller can restore it later.
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void PlatformLog::setQuiet(bool q) { quiet() = q; }

}  // namespace engine
