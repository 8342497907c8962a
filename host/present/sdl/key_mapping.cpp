/*
 * Turns an SDL key into a Windows virtual-key code in up to two passes of one lookup. The symbol
 * goes first; if it has no code, the scancode is turned into a US symbol and looked up the same
 * way. Runs of consecutive codes are computed by offset, the rest come from a table, and no state
 * is kept between calls.
 */
#include "host/present/sdl/key_mapping.h"

#include "winapi/host.h"

namespace host::sdl {

namespace {

// Keys that are not letters or digits, by symbol. The OEM codes are the ones
// Windows gives the punctuation keys of a US keyboard.
struct KeyPair {
  SDL_Keycode symbol;
  int virtualKey;
};
// Left and right Shift, Control and Alt share one code, and keypad Enter shares Return's, so which
// of the two was pressed is lost here.
constexpr KeyPair kSymbolKeys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_HELP, VK_HELP},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LGUI, 0x5B},
    {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

int virtualKeyForSymbol(SDL_Keycode symbol) {
  // SDL's letter symbols are lower-case ASCII, Windows' codes the capitals: SDLK_c gives 'A' + 2,
  // which is 'C'.
  if (symbol >= SDLK_a && symbol <= SDLK_z) return 'A' + (symbol - SDLK_a);
  if (symbol >= SDLK_0 && symbol <= SDLK_9) return '0' + (symbol - SDLK_0);
  if (symbol >= SDLK_F1 && symbol <= SDLK_F12) return VK_F1 + (symbol - SDLK_F1);
  // SDL orders the keypad 1 to 9 and then 0, Windows 0 to 9, so 0 cannot join this range.
  if (symbol >= SDLK_KP_1 && symbol <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (symbol - SDLK_KP_1);
  if (symbol == SDLK_KP_0) return VK_NUMPAD0;
  for (const KeyPair& pair : kSymbolKeys) {
    if (pair.symbol == symbol) return pair.virtualKey;
  }
  return 0;
}

// The symbol the key at this position has on a US keyboard, for layouts
// whose symbol there is no ASCII key (an accented letter, for instance).
SDL_Keycode usSymbolAt(SDL_Scancode position) {
  if (position >= SDL_SCANCODE_A && position <= SDL_SCANCODE_Z) {
    return SDLK_a + (position - SDL_SCANCODE_A);
  }
  // Zero comes after 9 among the scancodes but before 1 among the symbols, so the switch handles
  // it.
  if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_9) {
    return SDLK_1 + (position - SDL_SCANCODE_1);
  }
  switch (position) {
    case SDL_SCANCODE_0:
      return SDLK_0;
    case SDL_SCANCODE_MINUS:
      return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS:
      return SDLK_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET:
      return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET:
      return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH:
      return SDLK_BACKSLASH;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return SDLK_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON:
      return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE:
      return SDLK_QUOTE;
    case SDL_SCANCODE_GRAVE:
      return SDLK_BACKQUOTE;
    case SDL_SCANCODE_COMMA:
      return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD:
      return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH:
      return SDLK_SLASH;
    default:
      return SDLK_UNKNOWN;
  }
}

}  // namespace

int virtualKeyFor(SDL_Keycode symbol, SDL_Scancode position) {
  int key = virtualKeyForSymbol(symbol);
  // On a French layout the é key has no code by symbol; its position is SDL_SCANCODE_2, so it
  // becomes '2'. A position without a US symbol gives SDLK_UNKNOWN, which the lookup turns into 0
  // again.
  if (key == 0) key = virtualKeyForSymbol(usSymbolAt(position));
  return key;
}

}  // namespace host::sdl
