// The task's message queue: retrieval in Windows' order (posted messages,
// input, the quit message, paints, timers) and waiting on the clock.
#pragma once

#include "winapi/host.h"

namespace host::user {

struct MessageFilter {
  HWND window;
  UINT first = 0;
  UINT last = 0;
};

// Finds the next message; with `wait`, waits on the clock until one comes.
// False only without `wait` when nothing is there.
bool retrieveMessage(MSG* msg, const MessageFilter& filter, bool remove, bool wait);

}  // namespace host::user
