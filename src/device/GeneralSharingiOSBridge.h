#pragma once
// Share requests on iOS go to a native entry point of the iOS build, which
// opens the system share sheet with the text.

#include <string>

class GeneralSharingiOSBridge {
public:
    static void ShareSimpleText(const std::string& message);
};
