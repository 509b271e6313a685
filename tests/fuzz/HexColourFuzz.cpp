// Hexadecimal colour texts: any text gives a colour with channels in 0..1.

#include <cstdlib>

#include "FuzzSupport.h"
#include "ui/ColorUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();  // silences the log
    engine::Color c = ColorUtil::hexToColor(fuzz::text(data, size));
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0.0f && v <= 1.0f)) std::abort();
    return 0;
}
