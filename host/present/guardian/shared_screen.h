// The guardian's view of its child's screen: the shared pixel regions the
// child sent and where the window's pixels are in them. Pixels are read
// with pread into one small band at a time, never mapped, so the guardian
// stays small whatever the screen's size, and a child that shrinks or
// spoils its memory can make the window black but never fault the guardian.
#pragma once

#include <cstdint>
#include <vector>

#include "host/present/guardian/link_messages.h"
#include "host/present/x11/x_side.h"

namespace host::guardian {

class SharedScreen {
 public:
  SharedScreen() = default;
  ~SharedScreen() { forget(); }
  SharedScreen(const SharedScreen&) = delete;
  SharedScreen& operator=(const SharedScreen&) = delete;

  // Takes `descriptor` (closed here if it is no regular file).
  bool addRegion(const RegionMessage& region, int descriptor);
  // False when it names a region the child never sent.
  bool setSource(const SourceMessage& source);
  // No regions, no source: the window shows black.
  void forget();

  // Puts this part of the window on the screen from the source; black
  // where the source has no pixels.
  void show(x11::XSide& x, const XRect& rect);

 private:
  void readRow(int windowX, int windowY, int width, uint32_t* to) const;

  int regions_[kMaxRegions] = {-1, -1, -1, -1};
  SourceMessage source_;
  std::vector<uint32_t> band_;
};

}  // namespace host::guardian
