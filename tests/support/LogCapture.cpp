/*
 * While an instance lives, platform log lines are stored with their channel for a test to search;
 * its destructor puts the earlier sink back.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    // setSink returns the sink it replaces. The lambda holds this, so the object must stay in
    // place.
    previous_ = engine::PlatformLog::setSink(
        [this](engine::LogChannel c, const std::string& line) { lines_.emplace_back(c, line); });
}

LogCapture::~LogCapture() { engine::PlatformLog::setSink(std::move(previous_)); }

bool LogCapture::contains(engine::LogChannel channel, const std::string& text) const {
    for (const auto& [c, line] : lines_)
        if (c == channel && line.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& [c, line] : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
