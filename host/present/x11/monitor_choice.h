// Which monitor the emulated screen is: the primary one, else the largest.
#pragma once

#include <cstddef>
#include <vector>

#include "host/present/x11/x_link.h"

namespace host::x11 {

// The index of the chosen monitor; 0 for an empty list.
std::size_t chooseMonitor(const std::vector<XMonitor>& monitors);

}  // namespace host::x11
