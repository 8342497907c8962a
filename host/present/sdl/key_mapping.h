// SDL keys as Windows sees them: virtual-key codes, and the characters of
// SDL's text input in the Windows character set.
#pragma once

#include <SDL.h>

namespace host::sdl {

// The virtual-key code of a key: from the key's symbol in the current
// layout (so letters and digits follow the layout, as on Windows), else from
// its position on a US keyboard; 0 for keys Windows has no code for.
int virtualKeyFor(SDL_Keycode symbol, SDL_Scancode position);

// Windows' code for a character that comes without a key of its own (from
// an input method, or a key the table above does not know).
inline constexpr int kTextOnlyKey = 0xE7;

// The first character of UTF-8 text as one Windows-1252 byte; '?' when the
// character set has no such character; 0 for empty or malformed text. With
// `rest`, where the next character starts (the end of the text after the
// last one or a malformed one).
char windowsCharacterOf(const char* utf8, const char** rest = nullptr);

}  // namespace host::sdl
