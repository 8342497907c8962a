// Drawing pieces shared by the host's controls, dialogs and message boxes:
// the Windows 3.1 look of flat colours, one-pixel lines and labels.
#pragma once

#include <string_view>

#include "winapi/host.h"

namespace host::controls {

void fillSolid(HDC dc, const RECT& rect, COLORREF color);
void fillSystemColor(HDC dc, const RECT& rect, int colorIndex);
// A frame one pixel wide just inside `rect`.
void frameSolid(HDC dc, const RECT& rect, COLORREF color);
void horizontalLine(HDC dc, int x, int y, int width, COLORREF color);
void verticalLine(HDC dc, int x, int y, int height, COLORREF color);

// One line of a label at (x, y), "&" prefixes resolved, in `color`.
void drawLabelLine(HDC dc, HFONT font, int x, int y, std::string_view label, COLORREF color);
// The width a label takes once its "&" prefixes are resolved.
int labelWidth(HFONT font, std::string_view label);

// The text colour of a control: normal or greyed when disabled.
COLORREF controlTextColor(HWND control);

// The font a control draws with: its own (WM_SETFONT) or the system font.
HFONT fontOrSystem(HFONT font);

RECT clientRectOf(HWND window);
int rectWidth(const RECT& rect);
int rectHeight(const RECT& rect);
// Grows the rectangle by `amount` on every side (shrinks it when negative).
void inflateRect(RECT& rect, int amount);

}  // namespace host::controls
