// Mouse tracking: presses, drags, releases, double clicks and the repeat
// timer, all sharing the one SpinTracking record.
#include "module/spin/spin_arrow.h"

SpinTrackingRecord SpinTracking = {0, NULL, {}, {}, SpinHalf::Neither, nullptr, NULL, 0};

namespace {

constexpr UINT kFirstRepeatMs = 200;
constexpr UINT kRepeatMs = 50;

UINT ControlId(HWND control) {
  return GetWindowWord(control, GWW_ID);
}

// The halves in screen coordinates; the row at the middle belongs to neither.
void TakeSpinHalves(HWND control) {
  RECT window;
  GetWindowRect(control, &window);
  int16_t middle = static_cast<int16_t>(static_cast<int16_t>(window.top + window.bottom) / 2);
  CopyRect(&SpinTracking.upperHalf, &window);
  SpinTracking.upperHalf.bottom = middle;
  CopyRect(&SpinTracking.lowerHalf, &window);
  SpinTracking.lowerHalf.top = static_cast<int16_t>(middle + 1);
}

UINT HalfCode(UINT base, SpinHalf half) {
  return base + static_cast<UINT>(half);
}

void RestoreInvertedHalf(HWND control) {
  if (SpinTracking.invertedHalf != SpinHalf::Neither) {
    InvertSpinHalf(control, SpinTracking.invertedHalf);
    SpinTracking.invertedHalf = SpinHalf::Neither;
  }
}

void StopRepeating(HWND control) {
  if (SpinTracking.repeatCallback) {
    KillTimer(control, ControlId(control));
    FreeProcInstance(reinterpret_cast<FARPROC>(SpinTracking.repeatCallback));
    SpinTracking.repeatCallback = nullptr;
  }
}

// Ends the press under way; `tellParent` sends the SB_ENDSCROLL that closes a
// plain press's run of codes.
void EndSpinPress(HWND control, bool tellParent) {
  bool plain = SpinTracking.plainPress != 0;
  SpinTracking.pressMessage = 0;
  SpinTracking.plainPress = 0;
  SpinTracking.control = NULL;
  if (GetCapture() == control) ReleaseCapture();
  RestoreInvertedHalf(control);
  StopRepeating(control);
  if (plain && tellParent) SendSpinCode(control, SB_ENDSCROLL);
}

}  // namespace

SpinHalf SpinHitTest() {
  DWORD position = GetMessagePos();
  POINT point = {GET_MESSAGEPOS_X(position), GET_MESSAGEPOS_Y(position)};
  if (PtInRect(&SpinTracking.upperHalf, point)) return SpinHalf::Upper;
  if (PtInRect(&SpinTracking.lowerHalf, point)) return SpinHalf::Lower;
  return SpinHalf::Neither;
}

namespace {

// The half's stored screen rectangle in the control's client coordinates.
RECT HalfInClient(HWND control, SpinHalf half) {
  const RECT& stored = half == SpinHalf::Upper ? SpinTracking.upperHalf : SpinTracking.lowerHalf;
  POINT topLeft = {stored.left, stored.top};
  POINT bottomRight = {stored.right, stored.bottom};
  ScreenToClient(control, &topLeft);
  ScreenToClient(control, &bottomRight);
  RECT area;
  SetRect(&area, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  return area;
}

}  // namespace

void InvertSpinHalf(HWND control, SpinHalf half) {
  RECT area = HalfInClient(control, half);
  HDC dc = GetDC(control);
  if (dc) {
    InvertRect(dc, &area);
    ReleaseDC(control, dc);
  }
  // A repaint already pending must not draw over the inverted half.
  ValidateRect(control, &area);
}

void ShowPressedHalf(HWND control, HDC paintDC) {
  if (SpinTracking.pressMessage == 0 || SpinTracking.control != control ||
      SpinTracking.invertedHalf == SpinHalf::Neither) {
    return;
  }
  // The paint context is clipped to what was just drawn plain, so inverting
  // the whole half there shows it pressed again and nowhere twice.
  RECT area = HalfInClient(control, SpinTracking.invertedHalf);
  InvertRect(paintDC, &area);
}

void SendSpinCode(HWND control, UINT code) {
  UINT id = ControlId(control);
  SendMessage(SpinTracking.parent, WM_VSCROLL, GET_WM_VSCROLL_WPARAM(code, id, control),
              GET_WM_VSCROLL_LPARAM(code, id, control));
}

void CALLBACK SpinRepeatTick(HWND control, UINT, UINT id, DWORD) {
  // The capture went to another window without a release reaching us.
  if (SpinTracking.control != control || GetCapture() != control) {
    if (SpinTracking.control == control) {
      EndSpinPress(control, true);
    } else {
      KillTimer(control, id);
    }
    return;
  }
  SpinHalf hit = SpinHitTest();
  if (hit != SpinHalf::Neither) {
    UINT base = SpinTracking.pressMessage == WM_RBUTTONDOWN ? SB_PAGEUP : SB_LINEUP;
    SendSpinCode(control, HalfCode(base, hit));
  }
  // The first repeat waits longer; from then on the pace is quicker.
  if (SpinTracking.repeatCallback) SetTimer(control, id, kRepeatMs, SpinTracking.repeatCallback);
}

LRESULT PressSpin(HWND control, UINT message, WPARAM wParam) {
  if (SpinTracking.pressMessage != 0) {
    // A press whose control lost the capture never saw its release.
    if (SpinTracking.control && GetCapture() == SpinTracking.control) return 0;
    EndSpinPress(SpinTracking.control, true);
  }
  SpinTracking.pressMessage = message;
  SpinTracking.control = control;
  SetCapture(control);
  SpinTracking.parent = GetParent(control);
  TakeSpinHalves(control);

  SpinHalf hit = SpinHitTest();
  if (hit != SpinHalf::Neither) {
    InvertSpinHalf(control, hit);
    SpinTracking.invertedHalf = hit;
  }

  bool right = message == WM_RBUTTONDOWN;
  if (wParam & MK_SHIFT) {
    // Shift jumps to an end or a preset at once; the press is then only held.
    if (hit != SpinHalf::Neither)
      SendSpinCode(control, HalfCode(right ? SB_THUMBPOSITION : SB_TOP, hit));
    SendSpinCode(control, SB_ENDSCROLL);
    return 0;
  }

  SpinTracking.plainPress = 1;
  if (hit != SpinHalf::Neither) SendSpinCode(control, HalfCode(right ? SB_PAGEUP : SB_LINEUP, hit));
  SpinTracking.repeatCallback = reinterpret_cast<TIMERPROC>(MakeProcInstance(
      reinterpret_cast<FARPROC>(SpinRepeatTick), (HINSTANCE)GetWindowWord(control, GWW_HINSTANCE)));
  // Without a callback there is no repeat; the release still ends the run.
  if (SpinTracking.repeatCallback) {
    SetTimer(control, ControlId(control), kFirstRepeatMs, SpinTracking.repeatCallback);
  }
  return 0;
}

LRESULT MoveOverSpin(HWND control) {
  if (SpinTracking.pressMessage == 0 || SpinTracking.control != control) return 0;
  SpinHalf hit = SpinHitTest();
  if (hit == SpinTracking.invertedHalf) return 0;
  RestoreInvertedHalf(control);
  if (hit != SpinHalf::Neither) {
    InvertSpinHalf(control, hit);
    SpinTracking.invertedHalf = hit;
  }
  return 0;
}

LRESULT ReleaseSpin(HWND control, UINT message) {
  if (SpinTracking.pressMessage == 0 || message != SpinTracking.pressMessage + 1) return 0;
  EndSpinPress(control, true);
  return 0;
}

LRESULT DoubleClickSpin(HWND control, UINT message) {
  SpinHalf hit = SpinHitTest();
  UINT base = message == WM_RBUTTONDBLCLK ? SB_THUMBPOSITION : SB_TOP;
  if (hit != SpinHalf::Neither) SendSpinCode(control, HalfCode(base, hit));
  SendSpinCode(control, SB_ENDSCROLL);
  return 0;
}

void AbandonSpinPress(HWND control) {
  // The parent may be going too; it is not told.
  if (SpinTracking.pressMessage != 0 && SpinTracking.control == control) {
    EndSpinPress(control, false);
  }
}
