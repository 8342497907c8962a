// A window someone else made (a screen-saver daemon's or a locker's), shown
// in through SDL: what SDL leaves to us on X is done here. Its owner takes
// the input and may destroy it at any time; we only draw.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace host::sdl {

// Wraps X window `window` (0: the screen's root window) in an SDL window;
// null, with a reason, when it does not exist. SDL must be initialised on
// its X11 driver.
SDL_Window* openForeignWindow(uint32_t window, std::string* error);
// Watches the window's size and its end, and none of its input.
void watchForeignWindow(SDL_Window* sdlWindow);
// True when this SDL event says the window is gone.
bool foreignWindowDestroyed(const SDL_Event& event, SDL_Window* sdlWindow);

}  // namespace host::sdl
