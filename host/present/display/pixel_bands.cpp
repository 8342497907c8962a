#include "host/present/display/pixel_bands.h"

#include <algorithm>

namespace host::display {

namespace {

// Spans of a row are asked about page by page (4 kB of pixels): the page
// is what is known black or not.
constexpr size_t kSpanPixels = 1024;

struct Area {
  int left, top, right, bottom;
  bool empty() const { return left >= right || top >= bottom; }
};

// Division rounding down and up, for window positions left of or above a
// source's origin as well.
int floorDiv(int value, int by) {
  return value / by - (value % by != 0 && (value < 0) != (by < 0));
}
int ceilDiv(int value, int by) {
  return -floorDiv(-value, by);
}

const uint32_t* rowAt(const PixelSource& source, int windowX, int windowY) {
  return source.pixels + static_cast<size_t>(windowY + source.originY) * source.pitch + windowX +
         source.originX;
}

// Calls span(x, count, knownBlack) for the row's pixels [x, x + count),
// `width` of them from `row`, split where pages begin.
template <class Span>
void forEachSpan(const PixelSource& source, const uint32_t* row, int width, Span span) {
  for (int x = 0; x < width;) {
    const auto address = reinterpret_cast<uintptr_t>(row + x) / sizeof(uint32_t);
    const int count = static_cast<int>(
        std::min<size_t>(static_cast<size_t>(width - x), kSpanPixels - address % kSpanPixels));
    span(x, count, source.knownBlack && source.knownBlack(row + x, static_cast<size_t>(count)));
    x += count;
  }
}

// The smallest area holding every pixel of `area` that is not black.
Area notBlackIn(const PixelSource& source, const Area& area) {
  Area found{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    forEachSpan(
        source, rowAt(source, area.left, y), area.right - area.left,
        [&](int x, int count, bool black) {
          if (black) return;
          // The first and the last pixel that is not black are all
          // that count.
          const uint32_t* pixels = rowAt(source, area.left + x, y);
          auto lit = [](uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; };
          const uint32_t* first = std::find_if(pixels, pixels + count, lit);
          if (first == pixels + count) return;
          const uint32_t* last = pixels + count - 1;
          while (!lit(*last)) --last;
          found.left = std::min(found.left, area.left + x + static_cast<int>(first - pixels));
          found.right = std::max(found.right, area.left + x + static_cast<int>(last - pixels) + 1);
          found.top = std::min(found.top, y);
          found.bottom = y + 1;
        });
  }
  return found;
}

}  // namespace

void forEachBand(const PixelSource& source, const Box& windowRect, int windowWidth,
                 int windowHeight, std::vector<uint32_t>* band,
                 const std::function<void(const Box&, const uint32_t*)>& put) {
  if (!source.pixels) return;
  const int m = std::max(1, source.magnify);
  const Area all{
      std::max({windowRect.x, 0, -source.originX * m}),
      std::max({windowRect.y, 0, -source.originY * m}),
      std::min({windowRect.x + windowRect.width, windowWidth, (source.width - source.originX) * m}),
      std::min(
          {windowRect.y + windowRect.height, windowHeight, (source.height - source.originY) * m})};
  if (all.empty()) return;
  auto putBlack = [&](int left, int top, int right, int bottom) {
    if (left < right && top < bottom) put({left, top, right - left, bottom - top}, nullptr);
  };
  // Black around what is drawn is cleared, not sent: a board on a black
  // screen goes as the board. The clears go first, so a board that moved
  // never shows twice, not even between two requests. What is drawn is
  // looked for in the source's own pixels, before they are magnified.
  const Area found = notBlackIn(source, {floorDiv(all.left, m), floorDiv(all.top, m),
                                         ceilDiv(all.right, m), ceilDiv(all.bottom, m)});
  if (found.empty()) {
    putBlack(all.left, all.top, all.right, all.bottom);
    return;
  }
  const Area drawn{std::max(all.left, found.left * m), std::max(all.top, found.top * m),
                   std::min(all.right, found.right * m), std::min(all.bottom, found.bottom * m)};
  putBlack(all.left, all.top, all.right, drawn.top);
  putBlack(all.left, drawn.top, drawn.left, drawn.bottom);
  putBlack(drawn.right, drawn.top, all.right, drawn.bottom);
  putBlack(all.left, drawn.bottom, all.right, all.bottom);

  const int width = drawn.right - drawn.left;
  const int rowsPerBand = std::max(1, kBandPixels / width);
  band->resize(static_cast<size_t>(width) * std::min(rowsPerBand, drawn.bottom - drawn.top));
  // The source columns the band's columns show, and where each begins.
  const int firstColumn = floorDiv(drawn.left, m);
  const int columns = ceilDiv(drawn.right, m) - firstColumn;
  auto windowColumn = [&](int column) {
    return std::clamp((firstColumn + column) * m, drawn.left, drawn.right) - drawn.left;
  };
  int blackFrom = drawn.top;  // the black rows not yet put, from here to y
  for (int y = drawn.top; y < drawn.bottom; y += rowsPerBand) {
    const int rows = std::min(rowsPerBand, drawn.bottom - y);
    uint32_t any = 0;
    for (int row = 0; row < rows; ++row) {
      uint32_t* to = band->data() + static_cast<size_t>(row) * width;
      const int sourceRow = floorDiv(y + row, m);
      if (row > 0 && floorDiv(y + row - 1, m) == sourceRow) {
        std::copy_n(to - width, width, to);  // the same source row again
        continue;
      }
      const uint32_t* from = rowAt(source, firstColumn, sourceRow);
      if (m == 1) {
        forEachSpan(source, from, width, [&](int x, int count, bool black) {
          if (black) {
            std::fill(to + x, to + x + count, 0u);
            return;
          }
          for (int i = x; i < x + count; ++i) any |= (to[i] = from[i]);
        });
        continue;
      }
      forEachSpan(source, from, columns, [&](int x, int count, bool black) {
        if (black) {
          std::fill(to + windowColumn(x), to + windowColumn(x + count), 0u);
          return;
        }
        for (int i = x; i < x + count; ++i) {
          any |= from[i];
          std::fill(to + windowColumn(i), to + windowColumn(i + 1), from[i]);
        }
      });
    }
    if ((any & 0xFFFFFF) == 0) continue;
    putBlack(drawn.left, blackFrom, drawn.right, y);
    put({drawn.left, y, width, rows}, band->data());
    blackFrom = y + rows;
  }
  putBlack(drawn.left, blackFrom, drawn.right, drawn.bottom);
}

}  // namespace host::display
