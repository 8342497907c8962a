#include <ctime>

#include "host/base/call_scope.h"
#include "host/base/machine.h"

// The presenter's calendar (a headless run may fix it); the real one otherwise.
LONG GetCalendarTime() {
  HOST_OPERATION("GetCalendarTime");
  if (hostCall.failing()) return hostCall.result<LONG>(-1);  // as time() fails
  host::Presenter* presenter = host::machine().presenter;
  int64_t seconds =
      presenter ? presenter->calendarSeconds() : static_cast<int64_t>(std::time(nullptr));
  return hostCall.result(static_cast<LONG>(seconds));
}
