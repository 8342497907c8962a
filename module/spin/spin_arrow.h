// The spin arrow control ("cpArrow"): an up arrow above a down arrow that
// reports presses to its parent as WM_VSCROLL codes, repeating while held.
#pragma once

#include "winapi/host.h"

enum class SpinHalf : int16_t { Upper = 0, Lower = 1, Neither = -1 };

// The one control being pressed; a single record serves every control,
// since the pressed control holds the capture and other presses are ignored.
struct SpinTrackingRecord {
  UINT pressMessage;  // WM_LBUTTONDOWN or WM_RBUTTONDOWN; 0 when idle
  HWND parent;        // receives the codes; kept after the press
  RECT upperHalf;     // screen coordinates, taken at the press
  RECT lowerHalf;
  SpinHalf invertedHalf;     // Neither when no half is shown inverted
  TIMERPROC repeatCallback;  // the running repeat timer's callback, or null
  HWND control;              // the control of the press under way
  int16_t plainPress;        // the press under way ends with SB_ENDSCROLL
};
extern SpinTrackingRecord SpinTracking;

// Steps and limits of a value driven by spin codes; owned by the caller.
struct SpinRange {
  int16_t lineUpStep;
  int16_t lineDownStep;
  int16_t pageUpStep;
  int16_t pageDownStep;
  int16_t maximum;
  int16_t minimum;
  int16_t upperPreset;  // taken for SB_THUMBPOSITION
  int16_t lowerPreset;  // taken for SB_THUMBTRACK
  uint8_t status;       // 0 within the limits, 2 held at maximum, 4 held at minimum
};

// Status of a code outside the table whose unchanged value lies within the limits.
constexpr uint8_t kSpinStatusUnknownCode = 1;

UINT RegisterSpinArrowClass(HINSTANCE instance);
LRESULT CALLBACK ARROWCONTROLPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
int16_t MakeSpinWidthOdd(HWND control);
int16_t StepSpinValue(UINT code, int16_t value, SpinRange& range);

// The control's inner steps.
SpinHalf SpinHitTest();
void InvertSpinHalf(HWND control, SpinHalf half);
// A repaint during a press draws the arrows plain; this inverts the pressed
// half again on the paint context, so the release finds what it inverted.
void ShowPressedHalf(HWND control, HDC paintDC);
void CALLBACK SpinRepeatTick(HWND control, UINT message, UINT id, DWORD time);
void SendSpinCode(HWND control, UINT code);
LRESULT PaintSpinArrows(HWND control);
LRESULT PressSpin(HWND control, UINT message, WPARAM wParam);
LRESULT MoveOverSpin(HWND control);
LRESULT ReleaseSpin(HWND control, UINT message);
LRESULT DoubleClickSpin(HWND control, UINT message);
void AbandonSpinPress(HWND control);
