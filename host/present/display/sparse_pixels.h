// Pixels in private anonymous memory: a page costs nothing until something
// other than black is written in it, and black fills may hand pages back.
// The emulated screen lives here, so its cost follows what is drawn, not
// the screen's size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/seam/presenter.h"

namespace host::display {

class SparsePixels {
 public:
  SparsePixels() = default;
  ~SparsePixels();
  SparsePixels(const SparsePixels&) = delete;
  SparsePixels& operator=(const SparsePixels&) = delete;

  // A black picture of this size (what was held before goes); false when
  // the memory cannot be had.
  bool allocate(int width, int height);
  void release();

  uint32_t* pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // As screen memory GDI may draw in (pages releasable).
  ScreenMemory screenMemory() const;

 private:
  uint32_t* pixels_ = nullptr;
  size_t bytes_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace host::display
