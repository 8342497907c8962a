/*
 * Turns a device context into the surface and clip that drawing works on, and gathers the changed
 * screen rectangles for the presenter. A Canvas is built afresh from the context and borrows its
 * pixels, so it must not outlive the surface behind it.
 */
#include "host/gdi/canvas.h"

#include "host/gdi/black_pages.h"

namespace host::gdi {

namespace {
// Past this many separate rectangles the presenter gets their bounding box.
constexpr size_t kMaxDirtyRects = 32;
}  // namespace

bool Canvas::mayTouch(int x, int y) const {
  for (const Edges& c : clip) {
    if (c.contains(x, y)) return true;
  }
  return false;
}

void Canvas::markChanged(const Edges& surfaceBox) const {
  markScreenChanged(surfaceBox);
}

void markScreenChanged(const Edges& box) {
  // This must come before the early return below: a box already listed as dirty may have been
  // blackened since, and its pages would still count as black.
  forgetBlackPages(box);
  std::vector<RECT>& dirty = gdiState().dirty;
  for (const RECT& r : dirty) {
    Edges known = Edges::of(r);
    // The box lies wholly inside a known rectangle when the intersection keeps its full size.
    if (intersect(known, box).width() == box.width() &&
        intersect(known, box).height() == box.height()) {
      return;
    }
  }
  dirty.push_back(box.toRect());
  if (dirty.size() > kMaxDirtyRects) {
    // The 33rd rectangle folds the list into one. Boxes from (0, 0) to (10, 10) and from (90, 90)
    // to (100, 100) become (0, 0) to (100, 100): more is shown again than changed, but never less.
    Edges all = Edges::of(dirty.front());
    for (const RECT& r : dirty) {
      all = {std::min(all.left, int{r.left}), std::min(all.top, int{r.top}),
             std::max(all.right, int{r.right}), std::max(all.bottom, int{r.bottom})};
    }
    dirty.assign(1, all.toRect());
  }
}

Canvas canvasOf(const DeviceContext& dc) {
  GdiState& gdi = gdiState();
  Canvas canvas;
  if (dc.type == DcType::Display) {
    canvas.pixels = gdi.lentScreen ? gdi.lentScreen : gdi.screen.data();
    canvas.width = gdi.screenWidth;
    canvas.height = gdi.screenHeight;
    canvas.pitch = gdi.screenPitch;
    canvas.screen = true;
    canvas.releasable = gdi.lentScreen && gdi.screenReleasable;
    canvas.originX = dc.origin.x;
    canvas.originY = dc.origin.y;
    canvas.drawer = dc.drawer;
    Edges bounds{0, 0, canvas.width, canvas.height};
    for (const RECT& r : dc.visible) {
      // Visible parts are cut to the screen, since Canvas::at checks no bounds and relies on the
      // clip.
      Edges part = intersect(Edges::of(r), bounds);
      if (!part.empty()) canvas.clip.push_back(part);
    }
    return canvas;
  }
  Bitmap* bitmap = findBitmap(dc.bitmap);
  // The clip is still empty here, so mayTouch refuses every point and the null pixels are never
  // reached.
  if (!bitmap || bitmap->pixels.empty()) return canvas;
  canvas.pixels = bitmap->pixels.data();
  canvas.width = bitmap->width;
  canvas.height = bitmap->height;
  canvas.pitch = bitmap->width;
  canvas.monochrome = bitmap->monochrome();
  canvas.clip.push_back({0, 0, bitmap->width, bitmap->height});
  return canvas;
}

std::optional<Canvas> canvasOf(HDC handle) {
  DeviceContext* dc = findDC(handle);
  if (!dc) return std::nullopt;
  return canvasOf(*dc);
}

}  // namespace host::gdi
