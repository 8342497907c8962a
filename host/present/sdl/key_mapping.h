// SDL keys as Windows sees them: virtual-key codes.
#pragma once

#include <SDL.h>

#include "host/present/common/typed_characters.h"

namespace host::sdl {

// The virtual-key code of a key: from the key's symbol in the current
// layout (so letters and digits follow the layout, as on Windows), else from
// its position on a US keyboard; 0 for keys Windows has no code for.
int virtualKeyFor(SDL_Keycode symbol, SDL_Scancode position);

}  // namespace host::sdl
