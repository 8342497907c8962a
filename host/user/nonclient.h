// The non-client area of Windows 3.1 windows: frame and caption sizes, hit
// testing and drawing.
#pragma once

#include "winapi/host.h"

namespace host {
struct WindowRecord;
}

namespace host::user {

struct FrameInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

enum class FrameKind { None, Border, Dialog, Thick };
FrameKind frameKind(DWORD style, DWORD exStyle);
bool hasCaption(DWORD style);
FrameInsets frameInsets(DWORD style, DWORD exStyle);

// The hit-test code (HT*) of a screen point for a window.
int hitTest(const WindowRecord& window, POINT screenPoint);

// Draws the frame, the caption and the system-menu box (WM_NCPAINT).
void paintFrame(const WindowRecord& window);

}  // namespace host::user
