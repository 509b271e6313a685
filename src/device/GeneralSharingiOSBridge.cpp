/*
 * Forwards the text to native code as a borrowed C string.
 */
#include "device/GeneralSharingiOSBridge.h"

#include "platform/IosBridge.h"

void GeneralSharingiOSBridge::ShareSimpleText(const std::string& message) { _TAG_ShareSimpleText(message.c_str()); }
