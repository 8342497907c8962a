// The US keyboard: the characters keys make and their scan codes; the names
// of keys and the keys that make a character are in host/seam/input.h.
#pragma once

#include "host/seam/input.h"

namespace host::user {

// The character a key makes on the US layout, 0 for none.
char characterForKey(int virtualKey, bool shift, bool capsLock, bool control);

// The set-1 scan code of a key, for the lParam of key messages.
int scanCodeForKey(int virtualKey);

}  // namespace host::user
