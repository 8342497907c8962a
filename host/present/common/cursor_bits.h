// The host's cursor pictures as monochrome bits, the form the X server
// takes them in (and the Wayland side makes its picture from).
#pragma once

#include <cstdint>
#include <vector>

#include "host/seam/presenter.h"

namespace host {

// Rows padded to whole bytes, most significant bit first; data 1 with mask
// 1 is black, data 0 with mask 1 white, mask 0 clear.
struct CursorBits {
  int width = 0;  // a multiple of 8
  int height = 0;
  std::vector<uint8_t> data;
  std::vector<uint8_t> mask;
};
CursorBits cursorBits(const CursorShape& shape);

}  // namespace host
