// The companions of the control: an odd width and a value stepped by codes.
#include "module/spin/spin_arrow.h"

int16_t MakeSpinWidthOdd(HWND control) {
  RECT window;
  GetWindowRect(control, &window);
  int16_t remainder = static_cast<int16_t>(static_cast<int16_t>(window.right - window.left) % 2);
  if (remainder != 0) return remainder;

  // One pixel wider to the right, so the arrow tips fall on a middle column.
  window.right = static_cast<int16_t>(window.right + 1);
  POINT topLeft = {window.left, window.top};
  POINT bottomRight = {window.right, window.bottom};
  HWND parent = GetParent(control);
  if (parent) {
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
  }
  MoveWindow(control, topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
             FALSE);
  return 0;
}

int16_t StepSpinValue(UINT code, int16_t value, SpinRange& range) {
  int16_t start = value;
  int16_t step = 0;
  bool known = true;
  switch (code) {
    case SB_LINEUP:
      step = range.lineUpStep;
      break;
    case SB_LINEDOWN:
      step = range.lineDownStep;
      break;
    case SB_PAGEUP:
      step = range.pageUpStep;
      break;
    case SB_PAGEDOWN:
      step = range.pageDownStep;
      break;
    case SB_THUMBPOSITION:
      start = range.upperPreset;
      break;
    case SB_THUMBTRACK:
      start = range.lowerPreset;
      break;
    case SB_TOP:
      start = range.maximum;
      break;
    case SB_BOTTOM:
      start = range.minimum;
      break;
    case SB_ENDSCROLL:
      break;
    default:
      known = false;
      break;
  }
  // Summed wider than 16 bits, so a step past the end of the 16-bit range
  // is held at the limit instead of wrapping round to the other end.
  int32_t candidate = static_cast<int32_t>(start) + step;
  if (candidate > range.maximum) {
    range.status = 2;
    return range.maximum;
  }
  if (candidate < range.minimum) {
    range.status = 4;
    return range.minimum;
  }
  // A code outside the table keeps its mark when nothing was held at a limit.
  range.status = known ? 0 : kSpinStatusUnknownCode;
  return static_cast<int16_t>(candidate);
}
