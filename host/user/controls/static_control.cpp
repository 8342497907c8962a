// "Static": a label (left, centred or right, words wrapped, "&" underlined)
// or an icon.
#include <string>

#include "host/base/machine.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/controls/control_paint.h"
#include "host/user/controls/control_text.h"
#include "host/user/controls/controls.h"
#include "host/user/dialog_state.h"

namespace host::controls {

namespace {

// Paints a label or an icon and keeps a small record (font and icon) per window in
// dialogState().statics, keyed by the window handle. recordOf looks the record up and makes a
// blank one when there is none, so WM_CREATE only has to call it, and WM_NCDESTROY drops the
// entry. The caption is not in the record: DefWindowProc stores it and paintText reads it back.
// Setters change the state first and then invalidate, so that the next WM_PAINT draws the new
// state.
StaticRecord& recordOf(HWND window) {
  return dialogState().statics[window.value()];
}

// Falls back to 32 when the metric is zero or negative, so sizeToIcon never shrinks the control to
// nothing.
int iconSize() {
  int size = GetSystemMetrics(SM_CXICON);
  return size > 0 ? size : 32;
}

// Icons keep their own size: the control grows or shrinks to fit them.
void sizeToIcon(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  POINT topLeft{rect.left, rect.top};
  // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's client
  // area. With that area starting at (100, 50), a control at screen (110, 70) becomes (10, 20);
  // without the conversion the control would jump each time an icon is set.
  if (HWND parent = GetParent(window)) ScreenToClient(parent, &topLeft);
  MoveWindow(window, topLeft.x, topLeft.y, iconSize(), iconSize(), TRUE);
}

void paintText(HWND window, HDC dc, const StaticRecord& record, LONG style) {
  RECT client = clientRectOf(window);
  HFONT font = fontOrSystem(record.font);
  std::string text(windowTextOf(window).view());  // a label, not typed
  PrefixedText label;
  if (style & SS_NOPREFIX) {
    label.shown = text;
  } else {
    label = stripPrefix(text);
  }
  int lineHeight = host::gdi::fontMetrics(font).height;
  COLORREF previous = SetTextColor(dc, controlTextColor(window));
  int y = 0;
  for (const TextLine& line : breakLines(font, label.shown, rectWidth(client))) {
    std::string_view shown = std::string_view(label.shown).substr(line.start, line.length);
    int width = host::gdi::textWidth(font, shown);
    int x = 0;
    // With a client width of 100 and a line of 60, centring starts at 20 and right alignment at
    // 40. A line wider than the client gets a negative x and sticks out on the left.
    if (kindOfStyle(style) == SS_CENTER) x = (rectWidth(client) - width) / 2;
    if (kindOfStyle(style) == SS_RIGHT) x = rectWidth(client) - width;
    int underline = -1;
    // The underline index counts from the start of the whole text, while drawTextLine gets one
    // line. Index 7 in a line that starts at 5 with length 6 becomes 2; the other lines keep -1.
    if (label.underline >= static_cast<int>(line.start) &&
        label.underline < static_cast<int>(line.start + line.length)) {
      underline = label.underline - static_cast<int>(line.start);
    }
    host::gdi::drawTextLine(dc, font, x, y, shown, underline);
    y += lineHeight;
  }
  SetTextColor(dc, previous);
}

void paint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  const StaticRecord& record = recordOf(window);
  LONG style = GetWindowLong(window, GWL_STYLE);
  // WM_ERASEBKGND reports the background as done without drawing, so this fill is what removes the
  // old text or icon.
  fillSystemColor(dc, clientRectOf(window), COLOR_BTNFACE);
  if (kindOfStyle(style) == SS_ICON) {
    if (record.icon) DrawIcon(dc, 0, 0, record.icon);
  } else {
    paintText(window, dc, record, style);
  }
  EndPaint(window, &paint);
}

}  // namespace

LRESULT CALLBACK staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      recordOf(window);
      return 0;
    case WM_NCDESTROY:
      dialogState().statics.erase(window.value());
      break;
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_SETTEXT: {
      // The new text must be stored before the window is invalidated, as paintText reads it from
      // the window.
      LRESULT result = DefWindowProc(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      recordOf(window).font = HFONT(wParam);
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return recordOf(window).font.value();
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // clicks on labels go to what lies beneath
    case STM_SETICON: {
      StaticRecord& record = recordOf(window);
      // The old handle is read before it is overwritten, because the caller gets it back. A null
      // icon clears the picture and leaves the control's size alone.
      HICON previous = record.icon;
      record.icon = HICON(wParam);
      if (record.icon) sizeToIcon(window);
      InvalidateRect(window, nullptr, TRUE);
      return previous.value();
    }
    case STM_GETICON:
      return recordOf(window).icon.value();
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace host::controls
