/*
 * Keeps the latest text in process-wide memory; reset empties that copy and leaves SDL's system
 * clipboard as it was.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

namespace {
std::string last;
}

void Clipboard::setText(const std::string& text) {
    last = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

const std::string& Clipboard::lastText() { return last; }

void Clipboard::reset() { last.clear(); }

}  // namespace platform
