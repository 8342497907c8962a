// Keys as Windows sees them: virtual-key codes from the key's symbol in the
// current layout (xkb's symbols, X's and Wayland's alike), else from its
// position on a US keyboard.
#pragma once

#include <cstdint>

namespace host::display {

// 0 for keys Windows has no code for.
int virtualKeyFor(uint32_t keysym, uint32_t keycode);

}  // namespace host::display
