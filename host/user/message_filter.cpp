/*
 * Decides whether a message passes a caller's window and number filters.
 */
#include "host/user/message_filter.h"

#include "host/user/window_tree.h"

namespace host::user {

bool windowMatchesFilter(HWND window, HWND filter) {
  return !filter || isWithin(window, filter);
}

// Both ends are included.
bool messageMatchesRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

}  // namespace host::user
