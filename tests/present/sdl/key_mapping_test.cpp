/*
 * Checks the SDL key mapping with a table of layout symbols and physical positions, each with the
 * Windows virtual key code it must give. A symbol that has a code of its own decides; otherwise
 * the code comes from where the key sits on a US keyboard.
 */
#include "host/present/sdl/key_mapping.h"

#include <gtest/gtest.h>

#include "winapi/host.h"

namespace host::sdl {
namespace {

TEST(KeyMapping, VirtualKeysFollowTheLayoutThenThePosition) {
  struct Case {
    const char* name;
    SDL_Keycode symbol;
    SDL_Scancode position;
    int expected;
  };
  // The German Z row gives 'Z' although the key sits at US Y, so the symbol wins. E-acute (0xE9)
  // has no virtual key, so the position answers with '2'. Where neither the symbol nor the
  // position has a code, the result is 0.
  const Case cases[] = {
      {"letter", SDLK_a, SDL_SCANCODE_A, 'A'},
      {"German Z on the US Y key", SDLK_z, SDL_SCANCODE_Y, 'Z'},
      {"digit", SDLK_7, SDL_SCANCODE_7, '7'},
      {"French e-acute on the 2 key", 0xE9, SDL_SCANCODE_2, '2'},
      {"German u-umlaut on the [ key", 0xFC, SDL_SCANCODE_LEFTBRACKET, 0xDB},
      {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, VK_F1},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, VK_F12},
      {"right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
      {"left Alt", SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
      {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
      {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
      {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0},
      {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9},
      {"semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA},
      {"quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE},
      {"no Windows key code", SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(virtualKeyFor(c.symbol, c.position), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace host::sdl
