#include "host/present/display/monitor_choice.h"

namespace host::display {

std::size_t chooseMonitor(const std::vector<Monitor>& monitors) {
  size_t chosen = 0;
  long long largest = -1;
  for (size_t i = 0; i < monitors.size(); ++i) {
    if (monitors[i].primary) return i;
    const long long area = static_cast<long long>(monitors[i].box.width) * monitors[i].box.height;
    // The first of equals: the order the display lists them in.
    if (area > largest) {
      largest = area;
      chosen = i;
    }
  }
  return chosen;
}

}  // namespace host::display
