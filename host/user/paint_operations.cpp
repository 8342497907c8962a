// InvalidateRect, ValidateRect, BeginPaint/EndPaint, GetDC/ReleaseDC,
// UpdateWindow.
#include "host/base/call_scope.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/caret.h"
#include "host/user/painting.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

using namespace host::user;

// Without a window, rect and erase are not used: each top-level window is marked whole, frame
// included, and will be erased. An unknown handle changes nothing.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  HOST_OPERATION("InvalidateRect", window, rect, erase);
  if (hostCall.failing()) return hostCall.done();
  if (!window) {
    // No window: the whole screen is to be painted again.
    for (HWND top : state().topLevel) {
      if (WindowRecord* record = findWindow(top)) invalidateWhole(*record);
    }
    return hostCall.done();
  }
  if (WindowRecord* record = findWindow(window)) invalidateWindow(*record, rect, erase != 0);
  hostCall.done();
}

// Touches only the client update area: a window whose frameDirty is set still needs painting
// afterwards.
void ValidateRect(HWND window, const RECT* rect) {
  HOST_OPERATION("ValidateRect", window, rect);
  if (hostCall.failing()) return hostCall.done();
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.done();
  if (!rect) {
    record->update = RECT{};
    record->updateErase = false;
    return hostCall.done();
  }
  // The update area is kept as one rectangle: what stays is the bounds of the rest.
  std::vector<RECT> rest{record->update};
  if (rectEmpty(record->update)) rest.clear();
  // With an update area of 0, 0, 100, 100, validating 0, 60, 100, 100 leaves 0, 0, 100, 60, but
  // validating 40, 40, 60, 60 leaves the full area, since the bounds of the remaining pieces have
  // not shrunk.
  subtractRect(rest, *rect);
  RECT bounds{};
  for (const RECT& r : rest) bounds = unionRects(bounds, r);
  record->update = bounds;
  if (rectEmpty(bounds)) record->updateErase = false;
  hostCall.done();
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  HOST_OPERATION("BeginPaint", window, static_cast<const void*>(paint));
  if (hostCall.failing() || !paint) return hostCall.result(HDC());
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(HDC());
  *paint = PAINTSTRUCT{};
  if (record->frameDirty) {
    // Cleared before the call, so a frame marked dirty again by the window procedure stays marked.
    record->frameDirty = false;
    callWindowProcedure(window, WM_NCPAINT, 0, 0);
    // The window procedure may have destroyed the window, so the old pointer must not be used
    // after it.
    record = findWindow(window);
    if (!record) return hostCall.result(HDC());
  }
  // Read after WM_NCPAINT to include what that call invalidated, and cut to the client area, which
  // may have shrunk since the area was marked.
  RECT update = intersectRects(record->update, clientRectLocal(*record));
  bool erase = record->updateErase;
  // Emptied before the erase and the caller's drawing, so anything invalidated during them belongs
  // to the next paint.
  record->update = RECT{};
  record->updateErase = false;

  POINT origin = clientOrigin(*record);
  RECT updateScreen = offsetRect(update, origin.x, origin.y);
  // Whatever the parent paints there covers its children, which may have
  // painted themselves first: they paint again after it.
  invalidateChildrenUnder(*record, updateScreen, true);
  std::vector<RECT> clip;
  // Pieces are in screen coordinates: where the window is visible and also needs updating. The
  // list may end up empty.
  for (const RECT& r : visibleRegion(*record, true)) {
    RECT piece = intersectRects(r, updateScreen);
    if (!rectEmpty(piece)) clip.push_back(piece);
  }
  // Paired with showCaretAfterPaint in EndPaint.
  hideCaretForPaint(window);
  HDC dc = host::gdi::createDisplayDC(origin, clip, topLevelOf(window).value());
  paint->hdc = dc;
  paint->rcPaint = update;
  if (erase && !rectEmpty(update)) {
    // fErase is TRUE only if WM_ERASEBKGND returned 0, which leaves the background to the caller.
    // When no erase was due it keeps the FALSE it was cleared to.
    paint->fErase = callWindowProcedure(window, WM_ERASEBKGND, dc.value(), 0) ? FALSE : TRUE;
  }
  return hostCall.result(dc);
}

// The update area was already emptied by BeginPaint, so what remains is to free the DC and bring
// the caret back.
void EndPaint(HWND window, const PAINTSTRUCT* paint) {
  HOST_OPERATION("EndPaint", window, static_cast<const void*>(paint));
  if (hostCall.failing() || !paint) return hostCall.done();
  if (host::gdi::isDisplayDC(paint->hdc)) host::gdi::deleteDisplayDC(paint->hdc);
  showCaretAfterPaint(window);
  hostCall.done();
}

HDC GetDC(HWND window) {
  HOST_OPERATION("GetDC", window);
  if (hostCall.failing()) return hostCall.result(HDC());
  if (!window) {
    RECT screen{0, 0, static_cast<int16_t>(host::gdi::screenWidth()),
                static_cast<int16_t>(host::gdi::screenHeight())};
    return hostCall.result(host::gdi::createDisplayDC(POINT{0, 0}, {screen}));
  }
  WindowRecord* record = findWindow(window);
  if (!record) return hostCall.result(HDC());
  // Clipped to all that is visible of the client area, not to the update area as in BeginPaint.
  return hostCall.result(host::gdi::createDisplayDC(
      clientOrigin(*record), visibleRegion(*record, true), topLevelOf(window).value()));
}

int ReleaseDC(HWND window, HDC dc) {
  HOST_OPERATION("ReleaseDC", window, dc);
  if (hostCall.failing() || !host::gdi::isDisplayDC(dc)) return hostCall.result(0);
  host::gdi::deleteDisplayDC(dc);
  return hostCall.result(1);
}

namespace {

void updateTree(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record) return;
  // The parent goes first, because its BeginPaint may invalidate the children beneath, which are
  // then painted in the same pass.
  if (needsPaint(*record)) callWindowProcedure(window, WM_PAINT, 0, 0);
  record = findWindow(window);
  if (!record) return;
  // A copy, since a child's window procedure may create or destroy siblings during the loop;
  // handles that are gone are skipped by the lookup.
  std::vector<HWND> children = record->children;
  for (HWND child : children) updateTree(child);
}

}  // namespace

void UpdateWindow(HWND window) {
  HOST_OPERATION("UpdateWindow", window);
  if (hostCall.failing()) return hostCall.done();
  updateTree(window);
  hostCall.done();
}
