/*
 * Checks how virtualKeyFor turns an xkb symbol and a keycode into a Windows virtual key code. The
 * symbol is tried first, so letters follow the user's layout; if it names no Windows key, the
 * key's position on a US keyboard decides. If neither helps, the result is 0.
 */
#include "host/present/display/virtual_keys.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "winapi/host.h"

namespace host::display {
namespace {

// X and xkb keycodes are the evdev codes plus 8.
constexpr uint32_t kKeyA = 30 + 8;
// Named after the US key at that position, whatever the user's layout types there.
constexpr uint32_t kKeyY = 21 + 8;
constexpr uint32_t kKey2 = 3 + 8;
constexpr uint32_t kKeyLeftBracket = 26 + 8;
constexpr uint32_t kKeyReturn = 28 + 8;

TEST(VirtualKeys, VirtualKeysFollowTheLayoutThenThePosition) {
  struct Case {
    const char* name;
    uint32_t keysym;
    uint32_t keycode;
    int expected;
  };
  // A z typed at evdev code 21 gives 'Z', although a US keyboard has Y there. An e-acute has no
  // virtual key of its own, so evdev code 3 decides and gives '2'. Shift makes no difference: a
  // and A both give 'A', semicolon and colon both 0xBA.
  const Case cases[] = {
      {"letter", XKB_KEY_a, kKeyA, 'A'},
      {"shifted letter", XKB_KEY_A, kKeyA, 'A'},
      {"German Z on the US Y key", XKB_KEY_z, kKeyY, 'Z'},
      {"digit", XKB_KEY_2, kKey2, '2'},
      {"shifted digit on a US keyboard", XKB_KEY_at, kKey2, '2'},
      {"French e-acute on the 2 key", XKB_KEY_eacute, kKey2, '2'},
      {"German u-umlaut on the [ key", XKB_KEY_udiaeresis, kKeyLeftBracket, 0xDB},
      {"Return", XKB_KEY_Return, kKeyReturn, VK_RETURN},
      {"keypad Enter", XKB_KEY_KP_Enter, 104 + 8, VK_RETURN},
      {"Escape", XKB_KEY_Escape, 1 + 8, VK_ESCAPE},
      {"Backspace", XKB_KEY_BackSpace, 14 + 8, VK_BACK},
      {"Shift+Tab", XKB_KEY_ISO_Left_Tab, 15 + 8, VK_TAB},
      {"F1", XKB_KEY_F1, 59 + 8, VK_F1},
      {"F12", XKB_KEY_F12, 88 + 8, VK_F12},
      {"right Shift", XKB_KEY_Shift_R, 54 + 8, VK_SHIFT},
      {"left Alt", XKB_KEY_Alt_L, 56 + 8, VK_MENU},
      {"right Ctrl", XKB_KEY_Control_R, 97 + 8, VK_CONTROL},
      {"Page Up", XKB_KEY_Prior, 104 + 8, VK_PRIOR},
      {"keypad 0", XKB_KEY_KP_0, 82 + 8, VK_NUMPAD0},
      {"keypad 9", XKB_KEY_KP_9, 73 + 8, VK_NUMPAD0 + 9},
      {"semicolon", XKB_KEY_semicolon, 39 + 8, 0xBA},
      {"colon", XKB_KEY_colon, 39 + 8, 0xBA},
      {"quote", XKB_KEY_apostrophe, 40 + 8, 0xDE},
      {"no Windows key code", XKB_KEY_XF86AudioRaiseVolume, 115 + 8, 0},
      {"no symbol and no US key", XKB_KEY_NoSymbol, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(virtualKeyFor(c.keysym, c.keycode), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace host::display
