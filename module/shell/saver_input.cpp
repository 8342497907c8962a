#include "module/shell/saver_input.h"

#include "module/password/unlock_prompt.h"
#include "module/shell/shell_state.h"

namespace {

// Movement up to this many pixels (horizontal plus vertical distance from
// where the mouse was first seen) is a jiggle, not a user.
constexpr int16_t kMouseThreshold = 3;

int16_t Distance(int16_t a, int16_t b) {
  int16_t d = static_cast<int16_t>(a - b);
  return d < 0 ? static_cast<int16_t>(-d) : d;
}

LRESULT ApplyMouseRule(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message's own position is not trusted: deactivation carries none.
  POINT position;
  GetCursorPos(&position);
  if (!ShellState.mouseSeen) {
    ShellState.mouseReference = position;
    ShellState.mouseSeen = 1;
    return DefWindowProc(window, message, wParam, lParam);
  }
  int16_t moved = static_cast<int16_t>(Distance(position.x, ShellState.mouseReference.x) +
                                       Distance(position.y, ShellState.mouseReference.y));
  if (moved > kMouseThreshold) {
    return TryDismiss(window, message, wParam, lParam);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

LRESULT SaverDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP: {
      // Losing the screen is judged like the mouse moving away.
      UINT active = message == WM_ACTIVATE ? GET_WM_ACTIVATE_STATE(wParam, lParam) : wParam;
      if (active == WA_INACTIVE) {
        return ApplyMouseRule(window, message, wParam, lParam);
      }
      break;
    }

    case WM_SETCURSOR:
      SetCursor(NULL);
      break;

    case WM_NCACTIVATE:
      // Keep the frame active unless the unlock prompt is taking over.
      if (wParam == 0 && !ShellState.dismissInProgress) {
        return 0;
      }
      break;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return TryDismiss(window, message, wParam, lParam);

    case WM_SYSCOMMAND:
      if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE) {
        return 0;
      }
      break;

    case WM_MOUSEMOVE:
      return ApplyMouseRule(window, message, wParam, lParam);

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      NudgeCursor();
      return TryDismiss(window, message, wParam, lParam);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void NudgeCursor() {
  // Jogs the cursor so that the click shows a fresh position; a move that
  // the screen edge clips on both axes goes the other way horizontally.
  POINT requested;
  GetCursorPos(&requested);
  requested.x = static_cast<int16_t>(requested.x + 1);
  requested.y = static_cast<int16_t>(requested.y + 1);
  SetCursorPos(requested.x, requested.y);
  POINT actual;
  GetCursorPos(&actual);
  if (actual.x != requested.x && actual.y != requested.y) {
    requested.x = static_cast<int16_t>(requested.x - 2);
  }
  requested.y = static_cast<int16_t>(requested.y - 2);
  SetCursorPos(requested.x, requested.y);
}

LRESULT TryDismiss(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Input that arrives while the gate runs (its dialog keeps dispatching
  // to this window) must not open a second prompt.
  if (ShellState.dismissInProgress) {
    return 0;
  }
  ShellState.dismissInProgress = 1;
  if (CheckUnlock(ShellState.mainWindow)) {
    PostMessage(window, WM_CLOSE, 0, 0);
  } else {
    ShellState.dismissInProgress = 0;
    SetFocus(window);
    if (message == WM_MOUSEMOVE) {
      ShellState.mouseSeen = 0;
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}
