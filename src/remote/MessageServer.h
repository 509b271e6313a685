#pragma once
// Where the remote messages, the promotion pictures and the more-games list
// come from: the message server of the settings ("[links] message_server",
// scheme and host). An empty address means this build fetches nothing.
//
// Names that arrive in a message (a picture's file name) become one path
// segment of an address: escaped, so that "../../x" or "http://elsewhere/"
// stays a file name inside its folder on the configured server.

#include <string>
#include <string_view>

class MessageServer {
public:
    // The base address of the settings, "" when none is configured.
    static std::string base();
    // True when there is a server to ask. The first time it answers false in
    // a process it says so in the log, once.
    static bool isConfigured();
    // `text` as one escaped path segment: unreserved characters stay, every
    // other byte (UTF-8 included) is written as "%XX", and a segment made of
    // dots only is escaped whole, so it can never climb a folder.
    static std::string pathSegment(std::string_view text);

    // The log line of a build without a server (for tests), and a way to say it again.
    static constexpr const char* NOT_CONFIGURED =
        "Remote messages: no message server in the settings ([links] message_server is empty); nothing is fetched";
    static void resetStatics() { saidNotConfigured = false; }
    static bool hasSaidNotConfigured() { return saidNotConfigured; }

private:
    static inline bool saidNotConfigured = false;
};
