#include "platform/IosBridge.h"

#include "platform/Clipboard.h"

namespace {
std::vector<std::string> shared;
}

extern "C" void _TAG_ShareSimpleText(const char* message) {
    std::string text = message ? message : "";
    shared.push_back(text);
    // The desktop has no share sheet; the clipboard is the nearest thing.
    platform::Clipboard::setText(text);
}

namespace platform::ios {

const std::vector<std::string>& IosBridge::sharedTexts() { return shared; }

void IosBridge::reset() { shared.clear(); }

}  // namespace platform::ios
