/*
 * Keeps a picture in a sparse memfd, where pages that were not written read as zero, which is
 * black. A copied span is cut at page borders, and each piece is written, skipped or punched out,
 * guided by one flag per page in written_. Until create succeeds, copying does nothing.
 */
#include "host/present/guardian/screen_mirror.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace host::guardian {

namespace {

size_t pageSize() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

bool allBlack(const uint32_t* pixels, size_t count) {
  return std::all_of(pixels, pixels + count, [](uint32_t pixel) { return pixel == 0; });
}

}  // namespace

bool ScreenMirror::create(size_t pixels) {
  close();
  const int fd = memfd_create("keldoran-screen", MFD_CLOEXEC);
  if (fd < 0) return false;
  const size_t bytes = pixels * sizeof(uint32_t);
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  bytes_ = bytes;
  // Rounded up so that a last, partly used page has a flag too: with 4096-byte pages, 1025 pixels
  // are 4100 bytes and need two.
  written_.assign((bytes + pageSize() - 1) / pageSize(), false);
  return true;
}

void ScreenMirror::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  bytes_ = 0;
  written_.clear();
}

void ScreenMirror::copy(const uint32_t* from, size_t first, size_t count) {
  if (fd_ < 0) return;
  size_t at = first * sizeof(uint32_t);
  const size_t end = std::min(bytes_, (first + count) * sizeof(uint32_t));
  while (at < end) {
    // With 4096-byte pages, bytes 4000 to 5000 go as 4000 to 4096 and then 4096 to 5000.
    const size_t pageEnd = std::min(end, (at / pageSize() + 1) * pageSize());
    copyWithinPage(from, at, pageEnd - at);
    from += (pageEnd - at) / sizeof(uint32_t);
    at = pageEnd;
  }
}

void ScreenMirror::copyWithinPage(const uint32_t* from, size_t firstByte, size_t bytes) {
  const size_t page = firstByte / pageSize();
  if (allBlack(from, bytes / sizeof(uint32_t))) {
    if (!written_[page]) return;  // a hole reads as black already
    // Only a whole black page becomes a hole again; a smaller span says nothing about the rest of
    // its page. If punching fails, the zeros are written below and the flag stays set.
    if (bytes == pageSize() &&
        fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(firstByte),
                  static_cast<off_t>(bytes)) == 0) {
      written_[page] = false;
      return;
    }
  } else {
    written_[page] = true;
  }
  // A short write leaves old pixels the guardian shows until the next
  // change there: nothing is lost but a moment's picture.
  const ssize_t wrote = pwrite(fd_, from, bytes, static_cast<off_t>(firstByte));
  (void)wrote;
}

}  // namespace host::guardian
