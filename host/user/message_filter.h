// The window and message-number filters of GetMessage and PeekMessage.
#pragma once

#include "winapi/host.h"

namespace host::user {

// No filter window takes everything; a filter window takes its own and its
// descendants' messages.
bool windowMatchesFilter(HWND window, HWND filter);
// 0, 0 takes every message number.
bool messageMatchesRange(UINT message, UINT first, UINT last);

}  // namespace host::user
