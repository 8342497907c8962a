/*
 * Picks the run mode by looking the whole command line up in a short table; a line without a
 * match, an empty one included, gives ConfigureAlone.
 */
#include "module/shell/command_line.h"

namespace {

struct Switch {
  const char* text;
  RunMode mode;
};

// Compared whole: blanks or further arguments make a line unknown.
constexpr Switch kSwitches[] = {
    {"/s", RunMode::Saver},
    {"-s", RunMode::Saver},
    {"s", RunMode::Saver},
    {"/c", RunMode::ConfigureWithOwner},
    {"-c", RunMode::ConfigureWithOwner},
    {"c", RunMode::ConfigureWithOwner},
};

}  // namespace

RunMode ClassifyCommandLine(LPCSTR commandLine) {
  for (const Switch& candidate : kSwitches) {
    // Case is ignored, so "/S" matches "/s".
    if (lstrcmpi(commandLine, candidate.text) == 0) {
      return candidate.mode;
    }
  }
  return RunMode::ConfigureAlone;
}
