// Timers and the order of messages around creation and destruction.
#include <algorithm>
#include <vector>

#include "tests/win32/conformance/conformance.h"

namespace {

constexpr char kClass[] = "KeldoranConformance";

// Every message RecordingProc gets, in order of arrival. It is shared by the cases here, so it is
// cleared before a step whose messages are judged.
std::vector<UINT> seen;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before DefWindowProc, so messages it sends in turn come after the one that caused them.
  seen.push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

void RegisterRecordingClass(HINSTANCE instance) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClass;
  RegisterClass(&windowClass);
}

// The messages the module answers, in the order they came; others (which
// differ between Windows versions) are left out.
std::vector<UINT> Relevant(const std::vector<UINT>& messages) {
  const UINT kept[] = {WM_NCCREATE,   WM_CREATE,   WM_SHOWWINDOW, WM_ACTIVATEAPP,
                       WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,   WM_ERASEBKGND,
                       WM_SIZE,       WM_MOVE,     WM_DESTROY,    WM_NCDESTROY};
  std::vector<UINT> out;
  for (UINT m : messages) {
    if (std::find(std::begin(kept), std::end(kept), m) != std::end(kept)) out.push_back(m);
  }
  return out;
}

// Turns a list into text such as "0081 0001 " for WM_NCCREATE and WM_CREATE, so that one text
// comparison judges both content and order and a failure shows the two sequences in full.
std::string Names(const std::vector<UINT>& messages) {
  std::string text;
  for (UINT m : messages) {
    char hex[16];
    wsprintf(hex, "%04X ", static_cast<unsigned>(m));
    text += hex;
  }
  return text;
}

}  // namespace

CONFORMANCE_CASE(MessagesOfAVisibleTopMostPopup) {
  RegisterRecordingClass(context.instance);
  // Drops what earlier windows left in the log; the class must be registered before the next call
  // can use it.
  seen.clear();
  HWND window = CreateWindowEx(WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48,
                               nullptr, nullptr, context.instance, nullptr);
  checks.expect(window != nullptr, "the window is made");
  // Creation with its first size and position, then showing activates the
  // new top-level window and erases it.
  const std::vector<UINT> created = {WM_NCCREATE,   WM_CREATE,      WM_SIZE,       WM_MOVE,
                                     WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
                                     WM_SETFOCUS,   WM_ERASEBKGND};
  // No message loop has run yet, so the log holds just what was sent to the window from inside
  // CreateWindowEx.
  checks.expectText(Names(Relevant(seen)), Names(created), "messages while CreateWindowEx runs");
  checks.expect(GetActiveWindow() == window, "the new window is active");
  checks.expect(GetFocus() == window, "and has the focus");

  seen.clear();
  DestroyWindow(window);
  // The check below tests the size first, because size() - 2 is unsigned and would wrap round on a
  // shorter list.
  std::vector<UINT> destroyed = Relevant(seen);
  // Deactivation comes first; the last two are always the same.
  checks.expect(destroyed.size() >= 2 && destroyed[destroyed.size() - 2] == WM_DESTROY &&
                    destroyed.back() == WM_NCDESTROY,
                "WM_DESTROY then WM_NCDESTROY end the window: " + Names(destroyed));
  UnregisterClass(kClass, context.instance);
}

CONFORMANCE_CASE(TimerMessagesComeWithTheirId) {
  RegisterRecordingClass(context.instance);
  HWND window = CreateWindowEx(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               context.instance, nullptr);
  // For a timer that belongs to a window, the caller's id is kept and returned, and it comes back
  // in each tick's wParam.
  checks.expectEqual(SetTimer(window, 200, 40, nullptr), 200, "SetTimer gives the id back");
  int ticks = 0;
  MSG msg;
  // Three ticks, then the timer stops; the loop ends on a posted message.
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (msg.message == WM_TIMER) {
      checks.expect(msg.hwnd == window, "the tick is for the window");
      checks.expectEqual(static_cast<long long>(msg.wParam), 200, "the tick carries the id");
      // Comparing with exactly 3 stops the timer and posts the end message once; a later tick
      // would still raise the count and fail the check after the loop.
      if (++ticks == 3) {
        checks.expect(KillTimer(window, 200), "KillTimer stops it");
        // Once the timer is stopped nothing else need arrive, and GetMessage would wait for ever
        // without this message.
        PostMessage(window, WM_USER + 7, 0, 0);
      }
      continue;
    }
    // Checked after the timer branch and before the dispatch, so the end message leaves the loop
    // without reaching the window.
    if (msg.message == WM_USER + 7) break;
    DispatchMessage(&msg);
  }
  checks.expectEqual(ticks, 3, "ticks before the timer was stopped");
  // Both filter bounds are WM_TIMER, so other messages still queued for the window do not count as
  // a tick.
  checks.expect(!PeekMessage(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE),
                "no tick is left once the timer is stopped");
  DestroyWindow(window);
  UnregisterClass(kClass, context.instance);
}
