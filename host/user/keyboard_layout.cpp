/*
 * Holds the US keyboard as constant tables and the lookups over them: name to virtual key, key to
 * character, character to key stroke, and key to scan code. The functions keep no state; shift,
 * caps lock and control are passed in by the caller. Letters and digits are handled by arithmetic,
 * since their virtual-key codes equal their uppercase ASCII codes, and the tables cover the rest.
 * A result of 0 means no such key, character or scan code, while keyStrokeForCharacter returns an
 * empty optional.
 */
#include "host/user/keyboard_layout.h"

#include <cctype>
#include <cstring>

#include "host/seam/windows_charset.h"
#include "winapi/host.h"

namespace host::user {

namespace {

// A key may appear under two names, as CONTROL and CTRL do; both rows must then agree, because
// scanCodeForKey takes the first row for the key. A scan code of 0 means none.
struct NamedKey {
  const char* name;
  int virtualKey;
  int scanCode;
};

constexpr NamedKey kNamedKeys[] = {
    {"LBUTTON", VK_LBUTTON, 0},
    {"RBUTTON", VK_RBUTTON, 0},
    {"CANCEL", VK_CANCEL, 0x46},
    {"MBUTTON", VK_MBUTTON, 0},
    {"BACK", VK_BACK, 0x0E},
    {"TAB", VK_TAB, 0x0F},
    {"CLEAR", VK_CLEAR, 0x4C},
    {"RETURN", VK_RETURN, 0x1C},
    {"SHIFT", VK_SHIFT, 0x2A},
    {"CONTROL", VK_CONTROL, 0x1D},
    {"CTRL", VK_CONTROL, 0x1D},
    {"MENU", VK_MENU, 0x38},
    {"ALT", VK_MENU, 0x38},
    {"PAUSE", VK_PAUSE, 0x45},
    {"CAPITAL", VK_CAPITAL, 0x3A},
    {"ESCAPE", VK_ESCAPE, 0x01},
    {"SPACE", VK_SPACE, 0x39},
    {"PRIOR", VK_PRIOR, 0x49},
    {"NEXT", VK_NEXT, 0x51},
    {"END", VK_END, 0x4F},
    {"HOME", VK_HOME, 0x47},
    {"LEFT", VK_LEFT, 0x4B},
    {"UP", VK_UP, 0x48},
    {"RIGHT", VK_RIGHT, 0x4D},
    {"DOWN", VK_DOWN, 0x50},
    {"SELECT", VK_SELECT, 0},
    {"PRINT", VK_PRINT, 0},
    {"EXECUTE", VK_EXECUTE, 0},
    {"SNAPSHOT", VK_SNAPSHOT, 0x37},
    {"INSERT", VK_INSERT, 0x52},
    {"DELETE", VK_DELETE, 0x53},
    {"HELP", VK_HELP, 0},
    {"MULTIPLY", VK_MULTIPLY, 0x37},
    {"ADD", VK_ADD, 0x4E},
    {"SEPARATOR", VK_SEPARATOR, 0},
    {"SUBTRACT", VK_SUBTRACT, 0x4A},
    {"DECIMAL", VK_DECIMAL, 0x53},
    {"DIVIDE", VK_DIVIDE, 0x35},
    {"NUMLOCK", VK_NUMLOCK, 0x45},
    {"SCROLL", VK_SCROLL, 0x46},
    {"OEM_1", VK_OEM_1, 0x27},
    {"OEM_PLUS", VK_OEM_PLUS, 0x0D},
    {"OEM_COMMA", VK_OEM_COMMA, 0x33},
    {"OEM_MINUS", VK_OEM_MINUS, 0x0C},
    {"OEM_PERIOD", VK_OEM_PERIOD, 0x34},
    {"OEM_2", VK_OEM_2, 0x35},
    {"OEM_3", VK_OEM_3, 0x29},
    {"OEM_4", VK_OEM_4, 0x1A},
    {"OEM_5", VK_OEM_5, 0x2B},
    {"OEM_6", VK_OEM_6, 0x1B},
    {"OEM_7", VK_OEM_7, 0x28},
};

// Scan codes of the letter and digit rows.
constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
// Indexed by key - VK_F1. A table is needed because F11 and F12 (0x57, 0x58) do not follow on from
// F10 (0x44).
constexpr int kFunctionScanCodes[] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                      0x41, 0x42, 0x43, 0x44, 0x57, 0x58};

// Punctuation of the US layout: the key, unshifted and shifted.
struct PunctuationKey {
  int virtualKey;
  char plain;
  char shifted;
};
constexpr PunctuationKey kPunctuation[] = {
    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
};
// Indexed by the digit's value, so '0' comes first: index 2 is '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

int virtualKeyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (equalIgnoringCase(name, key.name)) return key.virtualKey;
  }
  // F1 to F24. A lone "F" was already taken as the letter above.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int number = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return 0;
      number = number * 10 + (c - '0');
      // Stops inside the loop, so a long run of digits cannot overflow the number.
      if (number > 24) return 0;
    }
    // Refuses F0 and leading zeros such as "F05"; "F12" gives VK_F1 + 11.
    if (number >= 1 && name[1] != '0') return VK_F1 + number - 1;
  }
  if (name.size() == 7 && equalIgnoringCase(name.substr(0, 6), "NUMPAD") && name[6] >= '0' &&
      name[6] <= '9')
    return VK_NUMPAD0 + (name[6] - '0');
  return 0;
}

char characterForKey(int virtualKey, bool shift, bool capsLock, bool control) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    // Ctrl with a letter makes control codes 1 to 26 whatever shift and caps lock are: Ctrl+C is
    // 3.
    if (control) return static_cast<char>(virtualKey - 'A' + 1);
    // Shift and caps lock cancel each other, so both together give lowercase.
    bool upper = shift != capsLock;
    return static_cast<char>(upper ? virtualKey : virtualKey - 'A' + 'a');
  }
  // Keys whose character changes under control. Others go on to the next switch, so Ctrl+Tab still
  // makes 0x09; whatever is left after that makes nothing.
  if (control) {
    switch (virtualKey) {
      case VK_OEM_4:
        return 0x1B;
      case VK_OEM_5:
        return 0x1C;
      case VK_OEM_6:
        return 0x1D;
      case VK_RETURN:
        return 0x0A;
      case VK_BACK:
        return 0x7F;
      default:
        break;
    }
  }
  switch (virtualKey) {
    case VK_BACK:
      return 0x08;
    case VK_TAB:
      return 0x09;
    case VK_RETURN:
      return 0x0D;
    case VK_ESCAPE:
      return 0x1B;
    case VK_SPACE:
      return ' ';
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DECIMAL:
      return '.';
    case VK_DIVIDE:
      return '/';
    default:
      break;
  }
  if (control) return 0;
  if (virtualKey >= '0' && virtualKey <= '9') {
    // Caps lock does not affect digits or punctuation; only shift picks the second character.
    return shift ? kShiftedDigits[virtualKey - '0'] : static_cast<char>(virtualKey);
  }
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) {
    return static_cast<char>('0' + virtualKey - VK_NUMPAD0);
  }
  for (const PunctuationKey& key : kPunctuation) {
    if (key.virtualKey == virtualKey) return shift ? key.shifted : key.plain;
  }
  return 0;
}

// Letter strokes assume caps lock is off. The digit row is tried before anything else that could
// make a symbol and the keypad is not consulted, so '*' is Shift+8.
std::optional<KeyStroke> keyStrokeForCharacter(char character) {
  if (character >= 'a' && character <= 'z') return KeyStroke{character - 'a' + 'A', false};
  if (character >= 'A' && character <= 'Z') return KeyStroke{character, true};
  if (character >= '0' && character <= '9') return KeyStroke{character, false};
  for (int digit = 0; digit < 10; ++digit) {
    if (kShiftedDigits[digit] == character) return KeyStroke{'0' + digit, true};
  }
  for (const PunctuationKey& key : kPunctuation) {
    if (key.plain == character) return KeyStroke{key.virtualKey, false};
    if (key.shifted == character) return KeyStroke{key.virtualKey, true};
  }
  switch (character) {
    case ' ':
      return KeyStroke{VK_SPACE, false};
    case '\t':
      return KeyStroke{VK_TAB, false};
    // Both line ends map to Return, although characterForKey gives '\r' for it unless control is
    // held.
    case '\r':
    case '\n':
      return KeyStroke{VK_RETURN, false};
    case '\b':
      return KeyStroke{VK_BACK, false};
    case 0x1B:
      return KeyStroke{VK_ESCAPE, false};
    default:
      return std::nullopt;
  }
}

int scanCodeForKey(int virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    for (size_t i = 0; i < sizeof kLetterRows; ++i) {
      // The position in the string is the offset from Q's scan code 0x10, and the zero bytes fill
      // the codes between the rows. A is at index 14, giving 0x1E, and Z at 28, giving 0x2C.
      if (kLetterRows[i] == virtualKey) return 0x10 + static_cast<int>(i);
    }
  }
  if (virtualKey >= '1' && virtualKey <= '9') return 0x02 + (virtualKey - '1');
  // The 0 key lies after 9 on the row: 9 is 0x0A and 0 is 0x0B.
  if (virtualKey == '0') return 0x0B;
  if (virtualKey >= VK_F1 && virtualKey <= VK_F12) return kFunctionScanCodes[virtualKey - VK_F1];
  for (const NamedKey& key : kNamedKeys) {
    if (key.virtualKey == virtualKey) return key.scanCode;
  }
  // Keys in none of the tables, such as the keypad digits and F13 to F24, end here.
  return 0;
}

}  // namespace host::user
