// Mouse input: moving the cursor reaches the window under it as one
// WM_MOUSEMOVE in client coordinates.
#include <vector>

#include "tests/win32/conformance/conformance.h"

namespace {

constexpr char kClass[] = "KeldoranConformanceMouse";

std::vector<POINT> moves;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    POINT p{};
    p.x = GET_X_LPARAM(lParam);
    p.y = GET_Y_LPARAM(lParam);
    moves.push_back(p);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Dispatches what is queued now, and what the cursor move brings soon after.
void Settle() {
  MSG msg;
  for (int round = 0; round < 20; ++round) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    UINT id = SetTimer(nullptr, 0, 10, nullptr);
    while (GetMessage(&msg, nullptr, 0, 0)) {
      if (msg.message == WM_TIMER && msg.hwnd == nullptr) break;
      DispatchMessage(&msg);
    }
    KillTimer(nullptr, id);
  }
}

std::string Describe(const std::vector<POINT>& points) {
  std::string text;
  for (const POINT& p : points) text += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
  return text;
}

}  // namespace

CONFORMANCE_CASE(CursorMovesBecomeMouseMoves) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.hInstance = context.instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClass;
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 150,
                               nullptr, nullptr, context.instance, nullptr);
  SetCursorPos(150, 100);
  Settle();
  POINT at{};
  GetCursorPos(&at);
  checks.expect(at.x == 150 && at.y == 100, "the cursor is where it was set");
  checks.expect(!moves.empty() && moves.back().x == 50 && moves.back().y == 50,
                "the window hears the cursor in client coordinates: " + Describe(moves));

  moves.clear();
  SetCursorPos(150, 100);
  Settle();
  // Our host sends nothing here, Wine one message; which Windows does is
  // not settled by this case, so it is shown, not judged.
  checks.note("a move to the same place brings: [" + Describe(moves) + "]");

  moves.clear();
  SetCursorPos(160, 103);
  Settle();
  checks.expectText(Describe(moves), "60,53 ", "one move, one message");

  DestroyWindow(window);
  UnregisterClass(kClass, context.instance);
}
