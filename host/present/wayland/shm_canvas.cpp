/*
 * Keeps a surface's picture in a memfd that is mapped here and shared with the compositor through
 * a wl_shm buffer. Drawing and clearing both go through put(), which cuts the rectangle, writes
 * each logical pixel as a scale by scale block and records damage; commit() then sends that damage
 * and empties the list. A box around everything that may be non-black lets clears skip untouched
 * memory, and whole-row clears give pages back instead of writing them. Nothing can be drawn until
 * allocate() has succeeded.
 */
#include "host/present/wayland/shm_canvas.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace host::wayland {

namespace {

// More damaged rectangles than this in one commit go as their bounds: the
// compositor's work grows with their number.
constexpr size_t kMostDamage = 32;

}  // namespace

ShmCanvas::~ShmCanvas() {
  release();
}

// The old picture is released first, so a refused size or a failed system call leaves the canvas
// empty rather than with its former picture.
bool ShmCanvas::allocate(wl_shm* shm, int width, int height, int scale, uint32_t format) {
  release();
  if (width <= 0 || height <= 0 || scale <= 0) return false;
  const size_t stride = static_cast<size_t>(width) * scale * sizeof(uint32_t);
  const size_t bytes = stride * static_cast<size_t>(height) * scale;
  // The protocol carries sizes as signed 32-bit numbers. 1920 by 1080 at scale 2 has a stride of
  // 15360 and takes 33177600 bytes, well within that.
  if (stride > INT32_MAX || bytes > INT32_MAX) return false;
  const int fd = memfd_create("keldoran-surface", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return false;
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    return false;
  }
  // The compositor may map it but never shrink it under us.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) {
    close(fd);
    return false;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, width * scale, height * scale,
                                      static_cast<int32_t>(stride), format);
  // The buffer keeps the pool's memory alive on the compositor's side, so the pool object is not
  // needed any longer.
  wl_shm_pool_destroy(pool);
  fd_ = fd;
  pixels_ = static_cast<uint32_t*>(mapped);
  bytes_ = bytes;
  width_ = width;
  height_ = height;
  scale_ = scale;
  drawn_ = {};
  damage_.clear();
  return buffer_ != nullptr;
}

// Can be called repeatedly: each handle is reset to its empty value, which also makes put() and
// commit() do nothing until the next allocate().
void ShmCanvas::release() {
  if (buffer_) wl_buffer_destroy(buffer_);
  if (pixels_) munmap(pixels_, bytes_);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  buffer_ = nullptr;
  pixels_ = nullptr;
  bytes_ = 0;
  width_ = height_ = 0;
  drawn_ = {};
  damage_.clear();
}

void ShmCanvas::put(const Box& rect, const uint32_t* pixels) {
  if (!pixels_) return;
  const Box inside = overlap(rect, {0, 0, width_, height_});
  if (inside.empty()) return;
  // Black where nothing was drawn is black already: no page is touched.
  const Box target = pixels ? inside : overlap(inside, drawn_);
  if (target.empty()) return;
  if (!pixels && inside.x == 0 && inside.width == width_) {
    // Whole rows go black (a cycle's wipe comes so, band by band): their
    // pages are handed back rather than written black, and what was drawn
    // shrinks by them.
    dropRows(target.y, target.y + target.height - 1);
    const int bottom = drawn_.y + drawn_.height;
    // Only a band at the top or bottom edge can shrink the box: with rows 100 to 299 drawn,
    // clearing 100 to 149 leaves 150 to 299, while clearing 200 to 219 changes nothing here.
    if (target.y == drawn_.y) {
      drawn_.y += target.height;
      drawn_.height -= target.height;
    } else if (target.y + target.height == bottom) {
      drawn_.height -= target.height;
    }
    if (drawn_.height <= 0) drawn_ = {};
    addDamage(target);
    return;
  }
  const size_t pitch = static_cast<size_t>(width_) * scale_;
  for (int y = target.y; y < target.y + target.height; ++y) {
    uint32_t* row =
        pixels_ + static_cast<size_t>(y) * scale_ * pitch + static_cast<size_t>(target.x) * scale_;
    if (!pixels) {
      std::memset(row, 0, static_cast<size_t>(target.width) * scale_ * sizeof(uint32_t));
    } else {
      // The source is indexed from the uncut rectangle: with rect.x at -3, each row's first three
      // pixels are skipped.
      const uint32_t* from =
          pixels + static_cast<size_t>(y - rect.y) * rect.width + (target.x - rect.x);
      if (scale_ == 1) {
        std::memcpy(row, from, static_cast<size_t>(target.width) * sizeof(uint32_t));
      } else {
        for (int x = 0; x < target.width; ++x) {
          std::fill_n(row + static_cast<size_t>(x) * scale_, scale_, from[x]);
        }
      }
    }
    // The first buffer row is complete by now; the other scale - 1 rows of the logical row are
    // copies of it.
    for (int copy = 1; copy < scale_; ++copy) {
      std::memcpy(row + copy * pitch, row,
                  static_cast<size_t>(target.width) * scale_ * sizeof(uint32_t));
    }
  }
  if (pixels) {
    drawn_ = bounds(drawn_, target);
  } else if (target == drawn_) {
    // A partial clear leaves the box too large, which costs later clears some writing but never
    // misses a drawn pixel.
    drawn_ = {};
  }
  addDamage(target);
}

void ShmCanvas::dropRows(int first, int last) {
  const size_t rowBytes = static_cast<size_t>(width_) * scale_ * scale_ * sizeof(uint32_t);
  const size_t from = static_cast<size_t>(first) * rowBytes;
  const size_t to = static_cast<size_t>(last + 1) * rowBytes;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Rounded inwards, since a page on the edge also holds neighbouring rows. With 4000-byte rows
  // and 4096-byte pages, rows 1 to 3 span 4000 to 16000; 4096 to 12288 is punched out, and 96 and
  // 3712 bytes are zeroed by hand.
  const size_t pageFrom = (from + page - 1) / page * page;
  const size_t pageTo = to / page * page;
  auto* bytes = reinterpret_cast<unsigned char*>(pixels_);
  if (pageFrom >= pageTo ||
      fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(pageFrom),
                static_cast<off_t>(pageTo - pageFrom)) != 0) {
    // With no whole page inside, or when the hole is refused, zeroing gives the same black
    // picture.
    std::memset(bytes + from, 0, to - from);
    return;
  }
  // The parts of pages at either end are written black.
  std::memset(bytes + from, 0, pageFrom - from);
  std::memset(bytes + pageTo, 0, to - pageTo);
}

void ShmCanvas::clear() {
  put({0, 0, width_, height_}, nullptr);
}

// A box already covered by a known one adds nothing; the 33rd entry folds the list into a single
// bounding box.
void ShmCanvas::addDamage(const Box& logical) {
  for (Box& known : damage_) {
    if (overlap(known, logical) == logical) return;
  }
  damage_.push_back(logical);
  if (damage_.size() > kMostDamage) {
    Box all;
    for (const Box& known : damage_) all = bounds(all, known);
    damage_.assign(1, all);
  }
}

void ShmCanvas::commit(wl_surface* surface) {
  // Without damage nothing is attached or committed, which is why commitAll() first marks the
  // whole picture.
  if (!buffer_ || damage_.empty()) return;
  wl_surface_attach(surface, buffer_, 0, 0);
  // Buffer damage from version 4 on; before it, surface (logical) damage.
  const bool inBuffer = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= 4;
  for (const Box& r : damage_) {
    if (inBuffer) {
      wl_surface_damage_buffer(surface, r.x * scale_, r.y * scale_, r.width * scale_,
                               r.height * scale_);
    } else {
      wl_surface_damage(surface, r.x, r.y, r.width, r.height);
    }
  }
  damage_.clear();
  wl_surface_commit(surface);
}

void ShmCanvas::commitAll(wl_surface* surface) {
  if (!buffer_) return;
  damage_.assign(1, {0, 0, width_, height_});
  commit(surface);
}

}  // namespace host::wayland
