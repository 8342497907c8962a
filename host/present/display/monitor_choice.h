// Which monitor the emulated screen is: the primary one, else the largest.
#pragma once

#include <cstddef>
#include <vector>

#include "host/present/display/display_link.h"

namespace host::display {

// The index of the chosen monitor; 0 for an empty list.
std::size_t chooseMonitor(const std::vector<Monitor>& monitors);

}  // namespace host::display
