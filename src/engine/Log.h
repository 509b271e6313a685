#pragma once
// The platform log: what a phone's system log would be. Everything goes to
// standard error, and tests may capture the lines.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogChannel { Info, Warning, Error, Exception };

const char* logChannelName(LogChannel c);

class PlatformLog {
public:
    static void info(std::string_view text) { write(LogChannel::Info, text); }
    static void warning(std::string_view text) { write(LogChannel::Warning, text); }
    static void error(std::string_view text) { write(LogChannel::Error, text); }
    static void exception(std::string_view text) { write(LogChannel::Exception, text); }
    static void write(LogChannel channel, std::string_view text);

    // A sink sees every line; returns the previous sink. With no sink the
    // lines go to standard error (unless quiet).
    using Sink = std::function<void(LogChannel, const std::string&)>;
    static Sink setSink(Sink sink);
    // Headless runs keep standard error for real failures only.
    static void setQuiet(bool quiet);
};

}  // namespace engine
