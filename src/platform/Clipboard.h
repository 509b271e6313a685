#pragma once
// The system clipboard. A shared text is put there so that on this desktop
// build it can be pasted somewhere real; the last text is also kept for tests.

#include <string>

namespace platform {

class Clipboard {
public:
    // Sets the system clipboard when a window system is up; always remembered.
    static void setText(const std::string& text);
    static const std::string& lastText();
    static void reset();
};

}  // namespace platform
