// The US keyboard: virtual-key names as Windows spells them (without
// "VK_"), the characters keys make, and the keys that make a character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::user {

// 0 when the name is unknown; letters of any case.
int virtualKeyFromName(std::string_view name);
std::string virtualKeyName(int virtualKey);

// The character a key makes on the US layout, 0 for none.
char characterForKey(int virtualKey, bool shift, bool capsLock, bool control);

struct KeyStroke {
  int virtualKey = 0;
  bool shift = false;
};
// The key (and Shift) that types a character; none for characters the US
// keyboard has no key for.
std::optional<KeyStroke> keyStrokeForCharacter(char character);

// The set-1 scan code of a key, for the lParam of key messages.
int scanCodeForKey(int virtualKey);

}  // namespace host::user
