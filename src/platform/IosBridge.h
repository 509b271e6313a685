#pragma once
// The native entry point of the iOS build that opens the share sheet,
// simulated here: the text is recorded and put on the clipboard.

#include <string>
#include <vector>

extern "C" void _TAG_ShareSimpleText(const char* message);

namespace platform::ios {

class IosBridge {
public:
    static const std::vector<std::string>& sharedTexts();
    static void reset();
};

}  // namespace platform::ios
