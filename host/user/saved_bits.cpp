/*
 * Tracks at most one saved screen image for each window by its id in savedBits, where 0 means
 * none.
 */
#include "host/user/saved_bits.h"

#include "host/gdi/gdi_internal.h"
#include "host/user/window_tree.h"

namespace host::user {

void saveBitsUnder(WindowRecord& window) {
  // An earlier image is discarded first, or its id would be overwritten and lost.
  dropSavedBits(window);
  WindowClassRecord* windowClassRecord = windowClass(window);
  if (!windowClassRecord || !(windowClassRecord->style & CS_SAVEBITS)) return;
  if (isChildWindow(window)) return;
  window.savedBits = gdi::saveScreenBits(screenWindowRect(window), window.handle.value());
}

bool restoreBitsUnder(WindowRecord& window, const std::vector<RECT>& shownOn) {
  int id = window.savedBits;
  // Cleared whatever the outcome, so an id is used for one restore at most.
  window.savedBits = 0;
  return id && gdi::restoreScreenBits(id, shownOn);
}

void dropSavedBits(WindowRecord& window) {
  if (window.savedBits) gdi::discardScreenBits(window.savedBits);
  window.savedBits = 0;
}

}  // namespace host::user
