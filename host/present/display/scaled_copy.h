// The emulated screen scaled into the picture a window shows, when the
// window is not the screen's size (KELDORAN_SCREEN, a windowed saver).
#pragma once

#include <cstdint>
#include <vector>

#include "host/present/common/screen_layout.h"

namespace host::display {

class ScaledCopy {
 public:
  // Copies the screen box (screen pixels, rows `screenPitch` apart) into the
  // window picture (rows `windowPitch` apart) as the view scales it; returns
  // the window pixels it covers, empty when none. Pixels that already hold
  // the value are not written (black pages stay free).
  Box copy(const ScreenView& view, const uint32_t* screen, int screenPitch, const Box& screenBox,
           uint32_t* window, int windowPitch);

 private:
  std::vector<int> columns_;  // screen column of each window column
};

}  // namespace host::display
