/*
 * Paints the three button faces from a ButtonLook and a client rectangle, without asking the
 * window for anything. Each face starts by filling the whole client area, then adds frames and
 * marks, and draws the label last. Later strokes deliberately cover earlier ones, so the order of
 * the calls is part of the result.
 */
#include "host/user/controls/button_paint.h"

#include "host/gdi/gdi_internal.h"
#include "host/user/controls/control_paint.h"

namespace host::controls {

namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kCheckBoxGap = 5;

COLORREF labelColor(const ButtonLook& look) {
  return GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

int lineHeight(HFONT font) {
  return host::gdi::fontMetrics(font).height;
}

// Draws the label with its top left at (x, y) and the focus rectangle
// around it when the button has the focus.
void drawLabel(HDC dc, int x, int y, const ButtonLook& look) {
  drawLabelLine(dc, look.font, x, y, look.label, labelColor(look));
  if (look.focused && !look.label.empty()) {
    // Two pixels wider than the label at each side and one above and below: a label 30 wide at x =
    // 20 gets a rectangle from 18 to 52.
    RECT focus;
    SetRect(&focus, x - 2, y - 1, x + labelWidth(look.font, look.label) + 2,
            y + lineHeight(look.font) + 1);
    DrawFocusRect(dc, &focus);
  }
}

void drawCross(HDC dc, const RECT& box, COLORREF color) {
  // Keeps the cross two pixels inside the box. A box 13 wide gives 9 steps, with the diagonals
  // running from 2 to 10 and from 10 to 2 and meeting at 6.
  int size = rectWidth(box) - 4;
  for (int i = 0; i < size; ++i) {
    SetPixel(dc, box.left + 2 + i, box.top + 2 + i, color);
    SetPixel(dc, box.right - 3 - i, box.top + 2 + i, color);
  }
}

}  // namespace

// The outer border is drawn at coordinates counted from 0, so `client` must have its top left at
// (0, 0).
void paintPushButton(HDC dc, const RECT& client, const ButtonLook& look) {
  int width = rectWidth(client);
  int height = rectHeight(client);
  fillSystemColor(dc, client, COLOR_BTNFACE);
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  // The outer border leaves the corner pixels out: the rounded 3.1 corner.
  horizontalLine(dc, 1, 0, width - 2, frame);
  horizontalLine(dc, 1, height - 1, width - 2, frame);
  verticalLine(dc, 0, 1, height - 2, frame);
  verticalLine(dc, width - 1, 1, height - 2, frame);
  RECT inner = client;
  inflateRect(inner, -1);
  // The second frame makes the border thick and moves the bevel in by one pixel.
  if (look.isDefault) {
    frameSolid(dc, inner, frame);
    inflateRect(inner, -1);
  }
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  int innerWidth = rectWidth(inner);
  int innerHeight = rectHeight(inner);
  int shift = 0;
  // A pushed button has a shadow at the top and left only, and its label moves one pixel right and
  // down.
  if (look.pushed) {
    horizontalLine(dc, inner.left, inner.top, innerWidth, shadow);
    verticalLine(dc, inner.left, inner.top, innerHeight, shadow);
    shift = 1;
  } else {
    COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    horizontalLine(dc, inner.left, inner.top, innerWidth - 1, highlight);
    verticalLine(dc, inner.left, inner.top, innerHeight - 1, highlight);
    horizontalLine(dc, inner.left, inner.bottom - 1, innerWidth, shadow);
    // The second shadow line starts one pixel further in, which gives the bevel its slanted
    // corner.
    horizontalLine(dc, inner.left + 1, inner.bottom - 2, innerWidth - 1, shadow);
    verticalLine(dc, inner.right - 1, inner.top, innerHeight, shadow);
    verticalLine(dc, inner.right - 2, inner.top + 1, innerHeight - 1, shadow);
  }
  // Centres the label: width 80 and label 30 give x = 25, or 26 when pushed.
  int textX = (width - labelWidth(look.font, look.label)) / 2 + shift;
  int textY = (height - lineHeight(look.font)) / 2 + shift;
  drawLabel(dc, textX, textY, look);
}

void paintCheckBox(HDC dc, const RECT& client, const ButtonLook& look) {
  fillSystemColor(dc, client, COLOR_BTNFACE);
  RECT box;
  // The box sits at the left edge, centred vertically: a height of 20 puts its top at 3.
  int top = (rectHeight(client) - kCheckBoxSize) / 2;
  SetRect(&box, 0, top, kCheckBoxSize, top + kCheckBoxSize);
  fillSystemColor(dc, box, COLOR_WINDOW);
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  frameSolid(dc, box, frame);
  if (look.pushed) {
    RECT inner = box;
    inflateRect(inner, -1);
    frameSolid(dc, inner, frame);
  }
  if (look.check) drawCross(dc, box, GetSysColor(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  int textY = (rectHeight(client) - lineHeight(look.font)) / 2;
  drawLabel(dc, kCheckBoxSize + kCheckBoxGap, textY, look);
}

void paintGroupBox(HDC dc, const RECT& client, const ButtonLook& look) {
  fillSystemColor(dc, client, COLOR_BTNFACE);
  int textHeight = lineHeight(look.font);
  RECT frame = client;
  // The top line runs through the middle of the label's height: 8 for a font 16 high.
  frame.top = textHeight / 2;
  frameSolid(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
  if (look.label.empty()) return;
  constexpr int kTextLeft = 8;
  RECT behind;
  SetRect(&behind, kTextLeft - 2, 0, kTextLeft + labelWidth(look.font, look.label) + 2, textHeight);
  // Cuts a gap in the frame for the label, so it must follow the frame and precede the text.
  fillSystemColor(dc, behind, COLOR_BTNFACE);
  drawLabelLine(dc, look.font, kTextLeft, 0, look.label, labelColor(look));
}

}  // namespace host::controls
