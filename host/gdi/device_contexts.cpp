// Display contexts (made by USER for windows and the screen) and memory
// contexts.
#include "host/base/call_scope.h"
#include "host/gdi/canvas.h"
#include "host/gdi/gdi_internal.h"

namespace host::gdi {

// The new context starts with the stock brush, pen, font and palette and leaves its bitmap handle
// unset, since only memory contexts hold one. When the handle table is full, addObject gives 0 and
// so does this.
HDC createDisplayDC(POINT origin, const std::vector<RECT>& visibleScreenRects, int drawer) {
  GdiState& gdi = gdiState();
  DeviceContext dc;
  dc.type = DcType::Display;
  dc.origin = origin;
  dc.drawer = drawer;
  std::vector<Edges> boxes;
  for (const RECT& r : visibleScreenRects) boxes.push_back(normalized(Edges::of(r)));
  for (const Edges& box : disjoint(boxes)) dc.visible.push_back(box.toRect());
  dc.brush = HBRUSH(gdi.stock[WHITE_BRUSH]);
  dc.pen = HPEN(gdi.stock[BLACK_PEN]);
  dc.font = HFONT(gdi.stock[SYSTEM_FONT]);
  dc.palette = HPALETTE(gdi.stock[DEFAULT_PALETTE]);
  return HDC(addObject(std::move(dc)));
}

void deleteDisplayDC(HDC dc) {
  // endDC ends either kind of context, so this check is what spares memory contexts; an unknown
  // handle is ignored.
  if (isDisplayDC(dc)) endDC(dc);
}

bool isDisplayDC(HDC handle) {
  DeviceContext* dc = findDC(handle);
  return dc && dc->type == DcType::Display;
}

}  // namespace host::gdi

using namespace host::gdi;

HDC CreateCompatibleDC(HDC dc) {
  HOST_OPERATION("CreateCompatibleDC", dc);
  // A null dc is accepted, but a handle that names no context fails. Nothing is copied from dc:
  // the result has the defaults of newMemoryDC.
  if (hostCall.failing() || (dc && !findDC(dc))) return hostCall.result(HDC());
  return hostCall.result(newMemoryDC());
}

// Display contexts belong to USER and end with ReleaseDC or EndPaint.
BOOL DeleteDC(HDC handle) {
  HOST_OPERATION("DeleteDC", handle);
  DeviceContext* dc = findDC(handle);
  if (hostCall.failing() || !dc || dc->type != DcType::Memory) return hostCall.result(BOOL{FALSE});
  endDC(handle);
  return hostCall.result(BOOL{TRUE});
}
