// One surface's picture in shared memory the compositor reads (wl_shm, no
// GPU): a memfd whose untouched pages are black and cost nothing, written
// in place, with what changed since the last commit kept as damage. Pixels
// are the host's 0x00RRGGBB words, as XRGB8888 takes them; each logical
// pixel is `scale` by `scale` buffer pixels.
#pragma once

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/present/display/display_link.h"

namespace host::wayland {

class ShmCanvas {
 public:
  ShmCanvas() = default;
  ~ShmCanvas();
  ShmCanvas(const ShmCanvas&) = delete;
  ShmCanvas& operator=(const ShmCanvas&) = delete;

  // A black picture of `width` by `height` logical pixels (what was held
  // before goes); false when the memory cannot be had.
  bool allocate(wl_shm* shm, int width, int height, int scale,
                uint32_t format = WL_SHM_FORMAT_XRGB8888);
  // The pixels themselves, for a picture drawn whole (a cursor's).
  uint32_t* pixels() const { return pixels_; }
  void release();
  bool ready() const { return buffer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  int scale() const { return scale_; }

  // Rows of `rect.width` pixels at a logical rectangle inside the picture;
  // null: black. Cut to the picture.
  void put(const Box& rect, const uint32_t* pixels);
  // All of it black, again.
  void clear();
  bool damaged() const { return !damage_.empty(); }
  // Attaches the buffer with what changed as damage and commits.
  void commit(wl_surface* surface);
  // Attaches the buffer whole (a surface's first picture), and commits.
  void commitAll(wl_surface* surface);

 private:
  void addDamage(const Box& logical);
  // Rows first to last (logical), whole, are black again: their pages go
  // back to the system, the compositor's mapping of them too.
  void dropRows(int first, int last);

  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;
  uint32_t* pixels_ = nullptr;  // (width_ * scale_) pixels a row
  size_t bytes_ = 0;
  int fd_ = -1;  // the memory, for handing pages back
  wl_buffer* buffer_ = nullptr;
  // Where anything but black may be: a clear outside it writes nothing.
  Box drawn_;
  std::vector<Box> damage_;  // logical
};

}  // namespace host::wayland
