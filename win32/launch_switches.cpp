#include "win32/launch_switches.h"

#include <cstring>

namespace {

bool IsSwitch(const char* line, char letter) {
  return (line[0] == '/' || line[0] == '-') && (line[1] | 0x20) == letter;
}

// A window handle as the settings page writes it: decimal digits only. Any
// other text, or a number past 64 bits, names no window.
std::uint64_t ParseWindow(const char* text) {
  if (*text == 0) {
    return 0;
  }
  std::uint64_t value = 0;
  for (; *text; ++text) {
    if (*text < '0' || *text > '9') {
      return 0;
    }
    unsigned digit = static_cast<unsigned>(*text - '0');
    if (value > (UINT64_MAX - digit) / 10) {
      return 0;
    }
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

LaunchRequest AdaptCommandLine(const char* line, char* adapted) {
  if (IsSwitch(line, 'p') && (line[2] == 0 || line[2] == ' ' || line[2] == ':')) {
    adapted[0] = 0;
    return {Launch::Preview, line[2] ? ParseWindow(line + 3) : 0};
  }
  // The module takes the dialog's owner from the active window; the window
  // after the colon is handed to it that way, not on the line.
  if (IsSwitch(line, 'c') && line[2] == ':') {
    std::memcpy(adapted, line, 2);
    adapted[2] = 0;
    return {Launch::Run, ParseWindow(line + 3)};
  }
  std::strcpy(adapted, line);
  return {Launch::Run, 0};
}
