// Where a context's drawing lands: a surface (the screen or a bitmap) and the
// disjoint rectangles of it that drawing may touch. Every drawing operation
// goes through a Canvas, so nothing is ever written outside the surface or
// the context's clip.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/gdi/gdi_objects.h"
#include "host/gdi/rect_math.h"

namespace host::gdi {

// Drawing aimed at a screen box with the given clip, by the top-level
// window `drawer` (0: none): saved bits beneath another window that the
// clip leaves out go stale (saved_bits.cpp).
void noteScreenDrawing(const Edges& surface, const std::vector<Edges>& clip, int drawer);

struct Canvas {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels from one row to the next
  bool monochrome = false;
  bool screen = false;
  bool releasable = false;  // black may free pages (see ScreenMemory)
  int originX = 0;          // device (0, 0) on the surface
  int originY = 0;
  std::vector<Edges> clip;  // surface coordinates, disjoint, inside the surface
  int drawer = 0;           // the screen's: the top-level window drawing, 0 for none

  uint32_t& at(int x, int y) const { return pixels[static_cast<size_t>(y) * pitch + x]; }
  bool mayTouch(int x, int y) const;  // surface coordinates

  // Calls piece(Edges) for each part of the device box that may be drawn, in
  // surface coordinates; on the screen those parts are marked changed,
  // before they are drawn, so the black a fill leaves is known black.
  template <class F>
  void forEachPiece(const Edges& device, F piece) const {
    Edges surface = device.offset(originX, originY);
    if (screen) noteScreenDrawing(surface, clip, drawer);
    for (const Edges& c : clip) {
      Edges part = intersect(surface, c);
      if (part.empty()) continue;
      if (screen) markChanged(part);
      piece(part);
    }
  }
  void markChanged(const Edges& surfaceBox) const;
};

// The canvas of a context; none when the handle is not a context.
std::optional<Canvas> canvasOf(HDC dc);
Canvas canvasOf(const DeviceContext& dc);

// Notes a changed screen rectangle for the presenter.
void markScreenChanged(const Edges& screenBox);

}  // namespace host::gdi
