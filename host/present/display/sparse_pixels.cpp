/*
 * Owns one anonymous mapping, which the kernel hands over zero-filled, and lends it out as screen
 * memory.
 */
#include "host/present/display/sparse_pixels.h"

#include <sys/mman.h>
#include <unistd.h>

namespace host::display {

SparsePixels::~SparsePixels() {
  release();
}

bool SparsePixels::allocate(int width, int height) {
  // The old mapping goes first, so a failed call leaves the object empty.
  release();
  if (width <= 0 || height <= 0) return false;
  // Widened before multiplying, so the product is not computed in int; 1920 by 1080 gives 8294400
  // bytes.
  const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return false;
  pixels_ = static_cast<uint32_t*>(memory);
  bytes_ = bytes;
  width_ = width;
  height_ = height;
  return true;
}

void SparsePixels::release() {
  if (pixels_) munmap(pixels_, bytes_);
  pixels_ = nullptr;
  bytes_ = 0;
  width_ = height_ = 0;
}

ScreenMemory SparsePixels::screenMemory() const {
  ScreenMemory memory;
  memory.pixels = pixels_;
  memory.width = width_;
  memory.height = height_;
  memory.pitchPixels = width_;
  memory.releasable = true;
  return memory;
}

}  // namespace host::display
