/*
 * Reads the message server's address from the settings, logs once when it is empty, and
 * percent-encodes text for a URL path.
 */
#include "remote/MessageServer.h"

#include "engine/Log.h"
#include "platform/Settings.h"

std::string MessageServer::base() { return platform::Settings::current().links.messageServer; }

bool MessageServer::isConfigured() {
    if (!base().empty()) return true;
    if (!saidNotConfigured) engine::PlatformLog::info(NOT_CONFIGURED);
    saidNotConfigured = true;
    return false;
}

std::string MessageServer::pathSegment(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    // "." and ".." are steps in a URL path, so text of dots alone is encoded: ".." gives "%2E%2E",
    // while "a.png" keeps its dot.
    bool onlyDots = text.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned keeps the HEX index from going negative for bytes above 0x7F.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '~' || (c == '.' && !onlyDots);
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}
