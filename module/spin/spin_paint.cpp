// Painting: two arrows and a centre line in a 15 x 15 logical space
// stretched over the client area.
#include "module/spin/spin_arrow.h"

namespace {

// Both arrows lie in the 15 x 15 logical space. The down arrow mirrors the up arrow about row 7,
// each row y becoming 14 - y: the tip goes from 1 to 13, the base from 5 to 9.
const POINT kUpArrow[3] = {{7, 1}, {3, 5}, {11, 5}};
const POINT kDownArrow[3] = {{7, 13}, {3, 9}, {11, 9}};

}  // namespace

LRESULT PaintSpinArrows(HWND control) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  RECT client;
  GetClientRect(control, &client);

  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if (face) {
    FillRect(dc, &client, face);
    DeleteObject(face);
  }

  HBRUSH textBrush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ previousBrush = textBrush ? SelectObject(dc, textBrush) : HGDIOBJ();

  // The mode must come first, since MM_TEXT ignores extents. A 30 x 60 client then gets 2 pixels
  // per unit across and 4 down.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportOrg(dc, client.left, client.top);
  SetViewportExt(dc, client.right - client.left, client.bottom - client.top);
  SetWindowOrg(dc, 0, 0);
  SetWindowExt(dc, 15, 15);

  // The centre line uses the context's default pen.
  MoveTo(dc, 0, 7);
  LineTo(dc, 15, 7);

  HPEN textPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ previousPen = textPen ? SelectObject(dc, textPen) : HGDIOBJ();

  Polygon(dc, kUpArrow, 3);
  Polygon(dc, kDownArrow, 3);

  // GDI objects must be out of the context before they are deleted.
  if (previousBrush) SelectObject(dc, previousBrush);
  if (previousPen) SelectObject(dc, previousPen);
  if (textPen) DeleteObject(textPen);
  if (textBrush) DeleteObject(textBrush);
  // ShowPressedHalf inverts in client pixels, so the stretched mapping must be gone.
  SetMapMode(dc, MM_TEXT);
  SetViewportOrg(dc, 0, 0);
  ShowPressedHalf(control, dc);
  EndPaint(control, &paint);
  return 0;
}
