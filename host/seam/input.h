// Input into the host, as a presenter or a script feeds it: the pointer and
// keys in screen coordinates and virtual-key codes, the focus of the window
// shown. Declarations only: USER defines them.
#pragma once

#include <optional>
#include <string_view>

namespace host::user {

enum class MouseButton { Left, Right, Middle };
void inputMouseMove(int x, int y);
void inputMouseButton(MouseButton button, bool down);
// What a key typed on the real keyboard: a Windows character (0: none, or
// let TranslateMessage make it from a US layout), or one the Windows
// character set has no code for (a Cyrillic letter, say). That one reaches
// windows as '?', as the system's conversion makes it, marked in WM_CHAR's
// lParam so that a password field can refuse it rather than keep a '?' for it.
struct TypedCharacter {
  char code = 0;
  bool outsideCharset = false;
  bool any() const { return code != 0 || outsideCharset; }
};
// A key, as a virtual-key code, and what it typed.
void inputKey(int virtualKey, bool down, TypedCharacter character = {});
inline void inputKey(int virtualKey, bool down, char character) {
  inputKey(virtualKey, down, TypedCharacter{character});
}
void inputFocus(bool gained);

// The US keyboard, for scripts that name keys or type text.
// A virtual-key name as Windows spells it, without "VK_", letters of any
// case; 0 when the name is unknown.
int virtualKeyFromName(std::string_view name);
struct KeyStroke {
  int virtualKey = 0;
  bool shift = false;
};
// The key (and Shift) that types a character; none for characters the US
// keyboard has no key for.
std::optional<KeyStroke> keyStrokeForCharacter(char character);

}  // namespace host::user
