// The calendar time the module seeds its shuffle from.
#include <ctime>

#include "winapi/host.h"

LONG GetCalendarTime() {
  return static_cast<LONG>(std::time(nullptr));
}
