#include "host/present/guardian/shared_screen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace host::guardian {

namespace {

// As XSide sends them: one request's worth, small next to the limit.
constexpr int kBandPixels = 16384;

}  // namespace

bool SharedScreen::addRegion(const RegionMessage& region, int descriptor) {
  struct stat status {};
  // pread on anything but a file could block, and a blocked guardian
  // would answer no signal.
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (descriptor >= 0) close(descriptor);
    return false;
  }
  int& slot = regions_[region.id];
  if (slot >= 0) close(slot);
  slot = descriptor;
  return true;
}

bool SharedScreen::setSource(const SourceMessage& source) {
  if (source.region >= 0 && regions_[source.region] < 0) return false;
  source_ = source;
  return true;
}

void SharedScreen::forget() {
  for (int& fd : regions_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  source_ = {};
}

void SharedScreen::readRow(int windowX, int windowY, int width, uint32_t* to) const {
  std::fill(to, to + width, 0u);
  if (source_.region < 0) return;
  const int64_t sourceY = int64_t{windowY} + source_.originY;
  if (sourceY < 0 || sourceY >= source_.height) return;
  const int64_t first = std::max<int64_t>(int64_t{windowX} + source_.originX, 0);
  const int64_t end = std::min<int64_t>(int64_t{windowX} + source_.originX + width, source_.width);
  if (first >= end) return;
  const int64_t pixel = source_.offset + sourceY * source_.pitch + first;
  const int64_t skip = first - (int64_t{windowX} + source_.originX);
  // A short read (a file cut short) leaves the rest black.
  const ssize_t got = pread(regions_[source_.region], to + skip,
                            static_cast<size_t>(end - first) * sizeof(uint32_t),
                            static_cast<off_t>(pixel * static_cast<int64_t>(sizeof(uint32_t))));
  (void)got;
}

void SharedScreen::show(x11::XSide& x, const XRect& rect) {
  const XRect window = x.windowBox();
  const int left = std::max(rect.x, 0);
  const int top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.width, window.width);
  const int bottom = std::min(rect.y + rect.height, window.height);
  if (left >= right || top >= bottom) return;
  const int width = right - left;
  const int rowsPerBand = std::max(1, kBandPixels / width);
  band_.resize(static_cast<size_t>(width) * std::min(rowsPerBand, bottom - top));
  for (int y = top; y < bottom; y += rowsPerBand) {
    const int rows = std::min(rowsPerBand, bottom - y);
    for (int row = 0; row < rows; ++row) {
      readRow(left, y + row, width, band_.data() + static_cast<size_t>(row) * width);
    }
    x.setSource({band_.data(), width, rows, width, -left, -y});
    x.show({left, y, width, rows});
  }
  // With no source, what the server loses is reported for us to repaint.
  x.setSource({});
}

}  // namespace host::guardian
