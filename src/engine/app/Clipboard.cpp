/*
 * Keeps its own copy of each text set and offers it to SDL as well, so reading falls back to that
 * copy when video is down or SDL returns null.
 */
#include "engine/app/Clipboard.h"

#include <SDL.h>

#include "core/log/Log.h"

namespace twinspot {

bool Clipboard::SystemAvailable() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Clipboard::SetText(std::string_view text) {
    _text = std::string(text);
    if (SystemAvailable() && SDL_SetClipboardText(_text.c_str()) != 0) {
        Log::Warning("Clipboard", std::string("The system clipboard refused the text: ") + SDL_GetError());
    }
}

std::string Clipboard::Text() const {
    if (!SystemAvailable()) {
        return _text;
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return _text;
    }
    std::string result(text);
    // SDL allocated this buffer, so SDL must free it, after the copy.
    SDL_free(text);
    return result;
}

} // namespace twinspot
