/*
 * Fills a polygon row by row: it collects the columns where the edges cross a row, sorts them and
 * paints between successive pairs. The outline is closed by joining the last point to the first.
 */
#include "host/gdi/polygon_fill.h"

#include <algorithm>

namespace host::gdi {

namespace {

// ceil(n / d) for d > 0.
long long ceilDiv(long long n, long long d) {
  // Division truncates towards zero, which already rounds negatives up: ceilDiv(7, 2) is 4 and
  // ceilDiv(-7, 2) is -3.
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

}  // namespace

void fillPolygon(const Canvas& canvas, const std::vector<DevicePoint>& points, uint32_t color) {
  if (points.size() < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (const DevicePoint& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Only the rows that can show anything are scanned.
  int firstRow = std::max(top, -canvas.originY);
  int lastRow = std::min(bottom, canvas.height - canvas.originY);
  std::vector<long long> crossings;
  for (int y = firstRow; y < lastRow; ++y) {
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      DevicePoint a = points[i];
      DevicePoint b = points[(i + 1) % points.size()];
      // A horizontal edge has no single crossing and would make the divisor below zero.
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      // The lower end is left out, so a vertex joining two edges is not counted twice and the
      // crossings stay even in number.
      if (y < a.y || y >= b.y) continue;
      // The first pixel column at or right of where the edge crosses row y.
      long long num =
          static_cast<long long>(a.x) * (b.y - a.y) + static_cast<long long>(y - a.y) * (b.x - a.x);
      crossings.push_back(ceilDiv(num, b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Clamped while still 64-bit, before the casts to int.
      long long from = std::max<long long>(crossings[i], -canvas.originX);
      long long to = std::min<long long>(crossings[i + 1], canvas.width - canvas.originX);
      if (from >= to) continue;
      Edges span{static_cast<int>(from), y, static_cast<int>(to), y + 1};
      canvas.forEachPiece(span, [&](const Edges& part) {
        std::fill(&canvas.at(part.left, part.top), &canvas.at(part.left, part.top) + part.width(),
                  color);
      });
    }
  }
}

}  // namespace host::gdi
