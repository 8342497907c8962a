// Activation and the focus passing from one window to another.
#include <vector>

#include "tests/win32/conformance/conformance.h"

namespace {

constexpr char kClass[] = "KeldoranConformanceInput";

struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
};
// Filled by RecordingProc while other calls run; a case clears it just before the step it wants to
// look at.
std::vector<Seen> seen;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCACTIVATE:
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Recorded before DefWindowProc runs, because its handling of WM_ACTIVATE sets the focus and
      // so sends further messages from inside this call. Recording afterwards would list the inner
      // ones first.
      seen.push_back({window, message, wParam});
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

HWND MakeWindow(HINSTANCE instance, int x) {
  return CreateWindowEx(0, kClass, "", WS_POPUP | WS_VISIBLE, x, 0, 50, 50, nullptr, nullptr,
                        instance, nullptr);
}

// A null handle shows as '-', a window that is neither of the two as '?'.
char Letter(HWND window, HWND a, HWND b) {
  return window == a ? 'A' : window == b ? 'B' : window ? '?' : '-';
}

// "A:0006(0) B:0007(A)": window, message and its wParam; for the focus
// messages, the other window.
std::string Describe(HWND a, HWND b) {
  std::string text;
  for (const Seen& s : seen) {
    char item[32];
    if (s.message == WM_SETFOCUS || s.message == WM_KILLFOCUS) {
      wsprintf(item, "%c:%04X(%c) ", Letter(s.window, a, b), static_cast<unsigned>(s.message),
               Letter(WordToHandle<HWND>(s.wParam), a, b));
    } else {
      // Only the low word is shown, since the high word of WM_ACTIVATE's wParam holds the
      // minimized state.
      wsprintf(item, "%c:%04X(%u) ", Letter(s.window, a, b), static_cast<unsigned>(s.message),
               static_cast<unsigned>(LOWORD(s.wParam)));
    }
    text += item;
  }
  return text;
}

void RegisterOnce(HINSTANCE instance) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClass;
  RegisterClass(&windowClass);
}

}  // namespace

CONFORMANCE_CASE(ActivationPassesFromOneWindowToAnother) {
  RegisterOnce(context.instance);
  HWND a = MakeWindow(context.instance, 0);
  HWND b = MakeWindow(context.instance, 60);
  // Making A active first gives a known start whichever window creation left active; the clear
  // then drops all messages of the setup.
  SetActiveWindow(a);
  seen.clear();
  // Expected below: A gets WM_NCACTIVATE (0086) and WM_ACTIVATE (0006) with 0, B gets both with 1,
  // then WM_KILLFOCUS (0008) at A names B and WM_SETFOCUS (0007) at B names A.
  SetActiveWindow(b);
  // The old window hears first that it lost; the focus moves last.
  checks.expectText(Describe(a, b), "A:0086(0) A:0006(0) B:0086(1) B:0006(1) A:0008(B) B:0007(A) ",
                    "messages when B is made active");
  checks.expect(GetActiveWindow() == b, "B is active");
  checks.expect(GetFocus() == b, "B has the focus");
  DestroyWindow(b);
  DestroyWindow(a);
  // The class can be unregistered only once its windows are gone.
  UnregisterClass(kClass, context.instance);
}
