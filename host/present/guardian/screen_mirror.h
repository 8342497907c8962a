// What the guardian shows of one of the child's pixel regions: a memfd the
// child writes the changed rectangles into and the guardian reads with
// pread. The child draws in private memory, where reading a page never
// drawn costs nothing; a shared page would be allocated by the first read.
// So the mirror holds only what was shown and is not black: black pages
// are holes, and a black rectangle over a hole writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host::guardian {

class ScreenMirror {
 public:
  ScreenMirror() = default;
  ~ScreenMirror() { close(); }
  ScreenMirror(const ScreenMirror&) = delete;
  ScreenMirror& operator=(const ScreenMirror&) = delete;

  // A black mirror of that many pixels; false when no memfd can be had.
  bool create(size_t pixels);
  void close();
  int descriptor() const { return fd_; }

  // Pixels [first, first + count) of the region become `from`'s.
  void copy(const uint32_t* from, size_t first, size_t count);

 private:
  // Writes (or punches out) the part of one page that the span covers.
  void copyWithinPage(const uint32_t* from, size_t firstByte, size_t bytes);

  int fd_ = -1;
  size_t bytes_ = 0;
  std::vector<bool> written_;  // a page that may hold non-black pixels
};

}  // namespace host::guardian
