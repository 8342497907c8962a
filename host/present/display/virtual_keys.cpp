/*
 * Turns a key press into a Windows virtual-key code in two tries. The symbol the current layout
 * gives is looked up first, through ranges and then tables; only when that finds nothing is the
 * key's position turned into a US symbol and sent through the same lookup. Zero means "no code"
 * throughout, which is what lets the two tries chain.
 */
#include "host/present/display/virtual_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <string_view>

#include "winapi/host.h"

namespace host::display {

namespace {

// Keys that are not letters or digits, by symbol. The OEM codes are the ones
// Windows gives the punctuation keys of a US keyboard.
struct KeyPair {
  uint32_t keysym;
  int virtualKey;
};
// Both symbols of a US punctuation key share one code, so Shift does not change the result:
// semicolon and colon both give 0xBA. Each symbol appears once, so the order of the rows does not
// matter.
constexpr KeyPair kSymbolKeys[] = {
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_End, VK_END},
    {XKB_KEY_Prior, VK_PRIOR},
    {XKB_KEY_Next, VK_NEXT},
    {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_KP_Left, VK_LEFT},
    {XKB_KEY_KP_Right, VK_RIGHT},
    {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_KP_Down, VK_DOWN},
    {XKB_KEY_KP_Home, VK_HOME},
    {XKB_KEY_KP_End, VK_END},
    {XKB_KEY_KP_Prior, VK_PRIOR},
    {XKB_KEY_KP_Next, VK_NEXT},
    {XKB_KEY_KP_Insert, VK_INSERT},
    {XKB_KEY_KP_Delete, VK_DELETE},
    {XKB_KEY_Shift_L, VK_SHIFT},
    {XKB_KEY_Shift_R, VK_SHIFT},
    {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL},
    {XKB_KEY_Alt_L, VK_MENU},
    {XKB_KEY_Alt_R, VK_MENU},
    {XKB_KEY_ISO_Level3_Shift, VK_MENU},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Num_Lock, VK_NUMLOCK},
    {XKB_KEY_Scroll_Lock, VK_SCROLL},
    {XKB_KEY_Pause, VK_PAUSE},
    {XKB_KEY_Print, VK_SNAPSHOT},
    {XKB_KEY_Help, VK_HELP},
    {XKB_KEY_KP_Multiply, VK_MULTIPLY},
    {XKB_KEY_KP_Add, VK_ADD},
    {XKB_KEY_KP_Subtract, VK_SUBTRACT},
    {XKB_KEY_KP_Decimal, VK_DECIMAL},
    {XKB_KEY_KP_Divide, VK_DIVIDE},
    {XKB_KEY_Super_L, 0x5B},
    {XKB_KEY_Super_R, 0x5C},
    {XKB_KEY_Menu, 0x5D},
    {XKB_KEY_semicolon, 0xBA},
    {XKB_KEY_colon, 0xBA},
    {XKB_KEY_equal, 0xBB},
    {XKB_KEY_plus, 0xBB},
    {XKB_KEY_comma, 0xBC},
    {XKB_KEY_less, 0xBC},
    {XKB_KEY_minus, 0xBD},
    {XKB_KEY_underscore, 0xBD},
    {XKB_KEY_period, 0xBE},
    {XKB_KEY_greater, 0xBE},
    {XKB_KEY_slash, 0xBF},
    {XKB_KEY_question, 0xBF},
    {XKB_KEY_grave, 0xC0},
    {XKB_KEY_asciitilde, 0xC0},
    {XKB_KEY_bracketleft, 0xDB},
    {XKB_KEY_braceleft, 0xDB},
    {XKB_KEY_backslash, 0xDC},
    {XKB_KEY_bar, 0xDC},
    {XKB_KEY_bracketright, 0xDD},
    {XKB_KEY_braceright, 0xDD},
    {XKB_KEY_apostrophe, 0xDE},
    {XKB_KEY_quotedbl, 0xDE},
};

// The shifted symbols of a US keyboard's digit row, so a shifted digit key
// still gives its digit's code.
constexpr uint32_t kShiftedDigits[] = {
    XKB_KEY_parenright, XKB_KEY_exclam,    XKB_KEY_at,          XKB_KEY_numbersign,
    XKB_KEY_dollar,     XKB_KEY_percent,   XKB_KEY_asciicircum, XKB_KEY_ampersand,
    XKB_KEY_asterisk,   XKB_KEY_parenleft,
};

// Letters and digits need no table, because their virtual-key codes equal the ASCII codes of the
// capitals and digits. Both cases of a letter therefore give the same code: a and A both give
// 0x41.
int virtualKeyForSymbol(uint32_t keysym) {
  if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) return 'A' + static_cast<int>(keysym - XKB_KEY_a);
  if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) return 'A' + static_cast<int>(keysym - XKB_KEY_A);
  if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9) return '0' + static_cast<int>(keysym - XKB_KEY_0);
  if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F12) {
    return VK_F1 + static_cast<int>(keysym - XKB_KEY_F1);
  }
  // Keypad digits keep codes of their own, apart from the digit row; the keypad's navigation
  // symbols are in the table and share the codes of the ordinary navigation keys.
  if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9) {
    return VK_NUMPAD0 + static_cast<int>(keysym - XKB_KEY_KP_0);
  }
  // The index is the digit itself, so the table must start with the symbol over 0. The dollar sign
  // is at index 4 and gives '4'.
  for (int digit = 0; digit < 10; ++digit) {
    if (kShiftedDigits[digit] == keysym) return '0' + digit;
  }
  for (const KeyPair& pair : kSymbolKeys) {
    if (pair.keysym == keysym) return pair.virtualKey;
  }
  return 0;
}

// The symbol at a key's position on a US keyboard (X keycodes are the
// evdev codes plus 8), for layouts whose symbol there has no code (an
// accented letter, for instance).
uint32_t usSymbolAt(uint32_t keycode) {
  // Each string must list its keys without a gap, since a key's offset in the string is its evdev
  // code minus the row's start.
  static constexpr const char kRows[][14] = {
      "1234567890-=",  // evdev 2..13
      "qwertyuiop[]",  // evdev 16..27
      "asdfghjkl;'`",  // evdev 30..41
      "zxcvbnm,./",    // evdev 44..53
  };
  static constexpr uint32_t kRowStarts[] = {2, 16, 30, 44};
  // The subtraction below is unsigned and would wrap for smaller keycodes.
  if (keycode < 8) return 0;
  const uint32_t evdev = keycode - 8;
  // Neither code falls within the four rows: 43 lies past the end of the third and 86 past the
  // last.
  if (evdev == 43 || evdev == 86) return XKB_KEY_backslash;
  for (int row = 0; row < 4; ++row) {
    const uint32_t start = kRowStarts[row];
    // The view's length stops at the terminating zero, so the unused tail of the array never
    // matches a key.
    const std::string_view keys = kRows[row];
    if (evdev >= start && evdev < start + keys.size()) {
      return static_cast<unsigned char>(keys[evdev - start]);  // Latin-1 keysyms are ASCII
    }
  }
  return 0;
}

}  // namespace

// The symbol wins over the position: on a German layout the key at the US Y position gives z,
// hence 'Z'. On a French one, e-acute has no code, so keycode 11 becomes evdev 3, the second key
// of the first row, and gives '2'.
int virtualKeyFor(uint32_t keysym, uint32_t keycode) {
  int key = virtualKeyForSymbol(keysym);
  if (key == 0) key = virtualKeyForSymbol(usSymbolAt(keycode));
  return key;
}

}  // namespace host::display
