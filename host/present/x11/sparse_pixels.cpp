/*
 * Holds a screen's pixels in mapped memory that starts out zero, either private to the process or
 * backed by a memory file that can be shared. Both ways of allocating first release the old
 * mapping and set the fields only on success, so a failure leaves the object empty. Pointers given
 * out by screenMemory() end with the next allocation or release.
 */
#include "host/present/x11/sparse_pixels.h"

#include <sys/mman.h>
#include <unistd.h>

namespace host::x11 {

SparsePixels::~SparsePixels() {
  release();
}

bool SparsePixels::allocate(int width, int height) {
  release();
  if (width <= 0 || height <= 0) return false;
  // The cast comes first so that the product is computed in size_t, not int.
  const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return false;
  pixels_ = static_cast<uint32_t*>(memory);
  bytes_ = bytes;
  width_ = width;
  height_ = height;
  return true;
}

bool SparsePixels::allocateShared(int width, int height) {
  release();
  if (width <= 0 || height <= 0) return false;
  const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
  // A hole in the file reads as black, as an untouched private page does.
  const int fd = memfd_create("keldoran-screen", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* memory = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) {
    memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  // Reached with MAP_FAILED when either ftruncate or mmap fails, so one branch closes the
  // descriptor for both.
  if (memory == MAP_FAILED) {
    close(fd);
    return false;
  }
  pixels_ = static_cast<uint32_t*>(memory);
  bytes_ = bytes;
  width_ = width;
  height_ = height;
  fd_ = fd;
  return true;
}

void SparsePixels::release() {
  // Each resource is reset after it is given up, so a second call, as from the destructor, does
  // nothing.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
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
  // Handing a shared page back keeps its pixels in the file.
  memory.releasable = fd_ < 0;
  return memory;
}

}  // namespace host::x11
