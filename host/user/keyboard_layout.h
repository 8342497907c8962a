// The US keyboard: virtual-key names as Windows spells them (without
// "VK_"), the characters keys make, and the keys that make a character.
#pragma once

#include <string>

#include "host/seam/input.h"

namespace host::user {

std::string virtualKeyName(int virtualKey);

// The character a key makes on the US layout, 0 for none.
char characterForKey(int virtualKey, bool shift, bool capsLock, bool control);

// The set-1 scan code of a key, for the lParam of key messages.
int scanCodeForKey(int virtualKey);

}  // namespace host::user
