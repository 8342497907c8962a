// Scripted input for the headless runner: one event per line, a time in
// milliseconds from the start and what happens then.
//
//   # a comment
//   500 move 320 240
//   1000 key ALT+F4
//   1500 type secret
//   2000 click left 100 120
//   2500 snapshot after.png
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/seam/input.h"

namespace host {

// One step of input, as a person makes it.
struct ScriptStep {
  enum class Kind {
    KeyDown,
    KeyUp,
    MouseMove,
    ButtonDown,
    ButtonUp,
    FocusLost,
    FocusGained,
    Snapshot
  };
  uint32_t atMs = 0;
  int line = 0;
  Kind kind = Kind::KeyDown;
  int virtualKey = 0;
  char character = 0;  // for keys typed with `type`: the character itself
  int x = 0;
  int y = 0;
  user::MouseButton button = user::MouseButton::Left;
  std::string file;  // snapshot
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Reads a whole script; false, with the first line it cannot read, on error.
bool parseInputScript(std::string_view text, std::vector<ScriptStep>* steps, ScriptError* error);

// Feeds one step to USER (or writes the snapshot); false if a snapshot
// could not be written.
bool playScriptStep(const ScriptStep& step);

}  // namespace host
