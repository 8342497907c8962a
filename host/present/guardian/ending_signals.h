// The signals that would end the guardian without a word: every one whose
// default action is to end the process (with or without a core), but for
// SIGKILL and SIGSTOP, which cannot be caught, and SIGPIPE, which the
// guardian ignores (a dead display or child is noticed by its connection).
// The guardian answers each of them as it answers SIGTERM.
#pragma once

#include <vector>

namespace host::guardian {

std::vector<int> endingSignals();

}  // namespace host::guardian
