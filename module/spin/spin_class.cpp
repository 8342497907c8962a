// The "cpArrow" window class and its window procedure.
#include "module/spin/spin_arrow.h"

UINT RegisterSpinArrowClass(HINSTANCE instance) {
  WNDCLASS windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = ARROWCONTROLPROC;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = NULL;
  windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
  windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = "cpArrow";
  return RegisterClass(&windowClass);
}

LRESULT CALLBACK ARROWCONTROLPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      return PaintSpinArrows(control);
    case WM_MOUSEMOVE:
      return MoveOverSpin(control);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return PressSpin(control, message, wParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      return ReleaseSpin(control, message);
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      return DoubleClickSpin(control, message);
    case WM_DESTROY:
      // A control destroyed while pressed must not leave the shared record
      // pressed, or every other spin control would ignore its presses.
      AbandonSpinPress(control);
      break;
  }
  return DefWindowProc(control, message, wParam, lParam);
}
