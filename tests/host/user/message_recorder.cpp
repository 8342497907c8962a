/*
 * Records every message that reaches a window of the two test classes and turns the record into
 * text that tests can compare. The window procedure appends to one list shared by the whole
 * program and then lets DefWindowProc act. Registering the classes also empties that list, and it
 * has to come before a recorder window is created. Received and expected messages go through the
 * same formatter, so equal sequences give equal strings.
 */
#include "message_recorder.h"

#include <algorithm>
#include <map>

namespace user_test {

// Created on the first call and handed out by reference, so a test can clear it to drop the
// messages of its own setup.
std::vector<Received>& received() {
  static std::vector<Received> list;
  return list;
}

namespace {

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recording comes before the default handling, so messages that DefWindowProc sends in turn are
  // listed after the one that caused them. lParam is kept as a bare number; what it points to may
  // be gone by the time a test looks at it.
  received().push_back(Received{window, message, wParam, lParam});
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void registerRecorderClasses(HINSTANCE instance) {
  received().clear();
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = recordingProcedure;
  windowClass.hInstance = instance;
  // A system color stands in for a brush as its index plus one, because color 0 would otherwise
  // look like no brush at all.
  windowClass.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "Recorder";
  RegisterClass(&windowClass);
  // The second class differs only in its name and in CS_DBLCLKS, so any difference in behavior
  // between the two comes from that style.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpszClassName = "DoubleClicker";
  RegisterClass(&windowClass);
}

// CreateWindowEx reads its menu argument as a control id when WS_CHILD is set, so children get the
// id 7 and other windows get no menu.
HWND createRecorder(DWORD style, int x, int y, int width, int height, HWND parent, DWORD exStyle,
                    const char* className) {
  return CreateWindowEx(exStyle, className, "", style, x, y, width, height, parent,
                        (style & WS_CHILD) ? HMENU(7) : HMENU(), HINSTANCE(), nullptr);
}

std::string messageName(UINT message) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "CREATE"},
      {WM_DESTROY, "DESTROY"},
      {WM_MOVE, "MOVE"},
      {WM_SIZE, "SIZE"},
      {WM_ACTIVATE, "ACTIVATE"},
      {WM_SETFOCUS, "SETFOCUS"},
      {WM_KILLFOCUS, "KILLFOCUS"},
      {WM_ENABLE, "ENABLE"},
      {WM_PAINT, "PAINT"},
      {WM_CLOSE, "CLOSE"},
      {WM_ERASEBKGND, "ERASEBKGND"},
      {WM_SHOWWINDOW, "SHOWWINDOW"},
      {WM_ACTIVATEAPP, "ACTIVATEAPP"},
      {WM_SETCURSOR, "SETCURSOR"},
      {WM_MOUSEACTIVATE, "MOUSEACTIVATE"},
      {WM_NCCREATE, "NCCREATE"},
      {WM_NCDESTROY, "NCDESTROY"},
      {WM_NCHITTEST, "NCHITTEST"},
      {WM_NCPAINT, "NCPAINT"},
      {WM_NCACTIVATE, "NCACTIVATE"},
      {WM_KEYDOWN, "KEYDOWN"},
      {WM_KEYUP, "KEYUP"},
      {WM_CHAR, "CHAR"},
      {WM_SYSKEYDOWN, "SYSKEYDOWN"},
      {WM_SYSKEYUP, "SYSKEYUP"},
      {WM_SYSCHAR, "SYSCHAR"},
      {WM_SYSCOMMAND, "SYSCOMMAND"},
      {WM_TIMER, "TIMER"},
      {WM_MOUSEMOVE, "MOUSEMOVE"},
      {WM_LBUTTONDOWN, "LBUTTONDOWN"},
      {WM_LBUTTONUP, "LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "RBUTTONDOWN"},
      {WM_RBUTTONUP, "RBUTTONUP"},
      {WM_GETTEXT, "GETTEXT"},
      {WM_SETTEXT, "SETTEXT"},
      {WM_NCLBUTTONDOWN, "NCLBUTTONDOWN"},
  };
  auto it = names.find(message);
  return it == names.end() ? "0x" + std::to_string(message) : it->second;
}

namespace {

// Messages whose wParam is a handle or a DC: their value is not compared.
bool wParamIsHandle(UINT message) {
  return message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_ERASEBKGND ||
         message == WM_SETCURSOR || message == WM_MOUSEACTIVATE || message == WM_NCPAINT;
}

// Writes one message as "index:NAME(wParam) ". A dash replaces a wParam that is a handle, on the
// expected side as well, so a test may give any value there.
std::string describeOne(int window, UINT message, WPARAM wParam) {
  return std::to_string(window) + ":" + messageName(message) + "(" +
         (wParamIsHandle(message) ? std::string("-") : std::to_string(wParam)) + ") ";
}

}  // namespace

// A window is named by its place in the list, since handle values mean nothing to a test: with two
// windows listed, a message to the second begins with "1:". Messages of other kinds or to unlisted
// windows are dropped without notice, and an empty list of kinds gives an empty string.
std::string describeReceived(const std::vector<HWND>& windows,
                             const std::vector<UINT>& interesting) {
  std::string out;
  for (const Received& r : received()) {
    if (std::find(interesting.begin(), interesting.end(), r.message) == interesting.end()) continue;
    auto it = std::find(windows.begin(), windows.end(), r.window);
    if (it == windows.end()) continue;
    out += describeOne(static_cast<int>(it - windows.begin()), r.message, r.wParam);
  }
  return out;
}

// Nothing is filtered here, so an expected message whose kind is not among the interesting ones
// can never match. The window number is the index into the list given to describeReceived.
std::string describeExpected(const std::vector<Expected>& expected) {
  std::string out;
  for (const Expected& e : expected) {
    out += describeOne(e.window, e.message, e.wParam);
  }
  return out;
}

}  // namespace user_test
