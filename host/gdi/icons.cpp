// Icons: colour pictures whose transparent pixels leave what is under them,
// as an icon's AND mask does.
#include "host/base/call_scope.h"
#include "host/gdi/canvas.h"
#include "host/gdi/colors.h"
#include "host/gdi/gdi_internal.h"
#include "host/gdi/mapping.h"

namespace host::gdi {

namespace {
// Icons of the era have a one-bit mask: a pixel is either shown or not.
constexpr uint32_t kOpaqueFrom = 0x80000000;
}  // namespace

HICON createIcon(int width, int height, const uint32_t* argb) {
  // Each side must be 1 to 256. The caller must supply width * height values, which are copied, so
  // its array may go afterwards.
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || !argb) return HICON();
  Icon icon;
  icon.width = width;
  icon.height = height;
  icon.argb.assign(argb, argb + static_cast<size_t>(width) * height);
  return HICON(addObject(std::move(icon)));
}

void drawIcon(HDC handle, int x, int y, HICON iconHandle) {
  DeviceContext* dc = findDC(handle);
  const Icon* icon = findAs<Icon>(iconHandle.value());
  if (!dc || !icon) return;
  Canvas canvas = canvasOf(*dc);
  DevicePoint at = toDevice(*dc, x, y);
  Edges box{at.x, at.y, at.x + icon->width, at.y + icon->height};
  // Pieces are in surface coordinates: taking off the canvas origin and then the box corner gives
  // the icon's own row and column. With originY 100 and box.top 10, surface row 112 reads icon row
  // 2.
  canvas.forEachPiece(box, [&](const Edges& part) {
    for (int sy = part.top; sy < part.bottom; ++sy) {
      const uint32_t* row =
          &icon->argb[static_cast<size_t>(sy - canvas.originY - box.top) * icon->width];
      for (int sx = part.left; sx < part.right; ++sx) {
        uint32_t pixel = row[sx - canvas.originX - box.left];
        // Alpha is the top byte, so comparing the whole value tests it alone: 0x7FFFFFFF is
        // skipped, 0x80000000 is drawn as black.
        if (pixel < kOpaqueFrom) continue;
        pixel &= kWhitePixel;
        canvas.at(sx, sy) = canvas.monochrome ? monochromeOf(pixel) : pixel;
      }
    }
  });
}

void destroyIcon(HICON icon) {
  // The type check keeps a handle of another kind, such as a brush, from being removed here.
  if (findAs<Icon>(icon.value())) removeObject(icon.value());
}

}  // namespace host::gdi

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  HOST_OPERATION("DrawIcon", dc, x, y, icon);
  if (hostCall.failing() || !host::gdi::findDC(dc) ||
      !host::gdi::findAs<host::gdi::Icon>(icon.value())) {
    return hostCall.result(BOOL{FALSE});
  }
  host::gdi::drawIcon(dc, host::gdi::word16(x), host::gdi::word16(y), icon);
  return hostCall.result(BOOL{TRUE});
}
