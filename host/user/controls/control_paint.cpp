/*
 * Supplies the small drawing steps that the control faces are built from. Lines and frames all
 * come down to fillSolid with rectangles one pixel thick, so pens are not involved. Labels are
 * drawn and measured through the same stripPrefix, which keeps the two in step.
 */
#include "host/user/controls/control_paint.h"

#include "host/gdi/gdi_internal.h"
#include "host/user/controls/control_text.h"

namespace host::controls {

void fillSolid(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  // Without a brush nothing is drawn.
  if (!brush) return;
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void fillSystemColor(HDC dc, const RECT& rect, int colorIndex) {
  fillSolid(dc, rect, GetSysColor(colorIndex));
}

void horizontalLine(HDC dc, int x, int y, int width, COLORREF color) {
  // Callers subtract insets from a size, which can leave nothing or less for a tiny control.
  if (width <= 0) return;
  RECT line;
  SetRect(&line, x, y, x + width, y + 1);
  fillSolid(dc, line, color);
}

void verticalLine(HDC dc, int x, int y, int height, COLORREF color) {
  if (height <= 0) return;
  RECT line;
  SetRect(&line, x, y, x + 1, y + height);
  fillSolid(dc, line, color);
}

void frameSolid(HDC dc, const RECT& rect, COLORREF color) {
  int width = rectWidth(rect);
  int height = rectHeight(rect);
  horizontalLine(dc, rect.left, rect.top, width, color);
  // Right and bottom lie just outside the rectangle: for 0 to 13 the lines fall at 0 and 12.
  horizontalLine(dc, rect.left, rect.bottom - 1, width, color);
  verticalLine(dc, rect.left, rect.top, height, color);
  verticalLine(dc, rect.right - 1, rect.top, height, color);
}

void drawLabelLine(HDC dc, HFONT font, int x, int y, std::string_view label, COLORREF color) {
  PrefixedText text = stripPrefix(label);
  COLORREF previous = SetTextColor(dc, color);
  host::gdi::drawTextLine(dc, font, x, y, text.shown, text.underline);
  // Puts back the caller's text colour.
  SetTextColor(dc, previous);
}

int labelWidth(HFONT font, std::string_view label) {
  // "&OK" is measured as "OK".
  return host::gdi::textWidth(font, stripPrefix(label).shown);
}

COLORREF controlTextColor(HWND control) {
  return GetSysColor(IsWindowEnabled(control) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
}

HFONT fontOrSystem(HFONT font) {
  return font ? font : HFONT(GetStockObject(SYSTEM_FONT));
}

RECT clientRectOf(HWND window) {
  // Starts empty, so the sizes are zero if the call fills nothing in.
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

int rectWidth(const RECT& rect) {
  return rect.right - rect.left;
}
int rectHeight(const RECT& rect) {
  return rect.bottom - rect.top;
}

// Results are kept to 16 bits. An amount of -1 turns 0 to 80 into 1 to 79.
void inflateRect(RECT& rect, int amount) {
  rect.left = static_cast<int16_t>(rect.left - amount);
  rect.top = static_cast<int16_t>(rect.top - amount);
  rect.right = static_cast<int16_t>(rect.right + amount);
  rect.bottom = static_cast<int16_t>(rect.bottom + amount);
}

}  // namespace host::controls
