// Rectangle arithmetic on plain ints (device and surface coordinates never
// wrap the way the module's 16-bit RECTs would).
#pragma once

#include <algorithm>
#include <vector>

#include "winapi/host.h"

namespace host::gdi {

// A rectangle by its edges, left and top inside, right and bottom outside,
// as RECT has them (host::Box gives a rectangle by its origin and size).
struct Edges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return left >= right || top >= bottom; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Edges offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  RECT toRect() const {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
  }
  static Edges of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
};

inline Edges intersect(const Edges& a, const Edges& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

inline Edges normalized(Edges b) {
  if (b.left > b.right) std::swap(b.left, b.right);
  if (b.top > b.bottom) std::swap(b.top, b.bottom);
  return b;
}

// a less b, as up to four disjoint pieces appended to `out`.
inline void subtract(const Edges& a, const Edges& b, std::vector<Edges>& out) {
  Edges cut = intersect(a, b);
  if (cut.empty()) {
    if (!a.empty()) out.push_back(a);
    return;
  }
  if (a.top < cut.top) out.push_back({a.left, a.top, a.right, cut.top});
  if (cut.bottom < a.bottom) out.push_back({a.left, cut.bottom, a.right, a.bottom});
  if (a.left < cut.left) out.push_back({a.left, cut.top, cut.left, cut.bottom});
  if (cut.right < a.right) out.push_back({cut.right, cut.top, a.right, cut.bottom});
}

// The union of the boxes as disjoint boxes, so that no pixel is drawn twice.
inline std::vector<Edges> disjoint(const std::vector<Edges>& boxes) {
  std::vector<Edges> result;
  for (const Edges& box : boxes) {
    std::vector<Edges> pieces{box};
    for (const Edges& taken : result) {
      std::vector<Edges> rest;
      for (const Edges& piece : pieces) subtract(piece, taken, rest);
      pieces.swap(rest);
    }
    for (const Edges& piece : pieces) {
      if (!piece.empty()) result.push_back(piece);
    }
  }
  return result;
}

}  // namespace host::gdi
