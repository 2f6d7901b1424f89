/*
 * Hands an https address to SDL's URL opener after a check of its text, and only logs it when
 * there is no visible main window.
 */
#include "engine/platform/WebAddress.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace engine {

bool WebAddress::Open(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.find_first_of(" \t\r\n\"'") != std::string::npos) {
        Log::Warning("Not opening the web address \"{}\": only https addresses are opened", url);
        return false;
    }
    const Window* window = Window::main();
    // Counts as success, so callers behave the same in a headless run.
    if (!window || window->headless()) {
        Log::Info("Web address to open (headless: not opened): {}", url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("The web address {} cannot be opened: {}", url, SDL_GetError());
        return false;
    }
    Log::Info("Opened the web address {}", url);
    return true;
}

}  // namespace engine
