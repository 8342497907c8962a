#include "win32/launch_switches.h"

#include <cstring>

namespace {

bool IsSwitch(const char* line, char letter) {
  return (line[0] == '/' || line[0] == '-') && (line[1] | 0x20) == letter;
}

}  // namespace

Launch AdaptCommandLine(const char* line, char* adapted) {
  if (IsSwitch(line, 'p') && (line[2] == 0 || line[2] == ' ' || line[2] == ':')) {
    adapted[0] = 0;
    return Launch::Preview;
  }
  // The settings page's window that follows the colon has no use here: the
  // module takes its owner from the active window.
  if (IsSwitch(line, 'c') && line[2] == ':') {
    std::memcpy(adapted, line, 2);
    adapted[2] = 0;
    return Launch::Run;
  }
  std::strcpy(adapted, line);
  return Launch::Run;
}
