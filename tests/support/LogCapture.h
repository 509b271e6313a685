#pragma once
// Captures the platform log for one test and restores the previous sink.

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<engine::LogChannel, std::string>>& lines() const { return lines_; }
    // True when some line of that channel contains `text`.
    bool contains(engine::LogChannel channel, const std::string& text) const;
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::pair<engine::LogChannel, std::string>> lines_;
    engine::PlatformLog::Sink previous_;
};

}  // namespace testing_support
