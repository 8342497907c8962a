// The calendar time the module seeds its shuffle from.
#include <ctime>

#include "shell/host.h"

LONG GetCalendarTime() {
  return static_cast<LONG>(std::time(nullptr));
}
