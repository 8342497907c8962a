/*
 * Runs a single reusable help window that shows one topic. The record in the dialog state holds
 * the window together with the file and context of its topic, and painting looks the topic up
 * again from those two values. Showing a topic therefore means creating the window if there is
 * none, updating the record and invalidating the page. The same layout routine measures the text
 * for the first window size and draws it later, so both agree on the line breaks for a given
 * width.
 */
#include "host/user/dialog/help_window.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "host/base/machine.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/controls/control_paint.h"
#include "host/user/controls/control_text.h"
#include "host/user/dialog/dialog_manager.h"
#include "host/user/dialog_state.h"

namespace host::dialog {

namespace {

constexpr int kWidth = 440;
constexpr int kMargin = 12;

HelpWindowRecord& helpRecord() {
  return dialogState().help;
}

// Lays out the topic in `width` pixels, drawing it when there is a DC;
// gives the height it takes.
int layOutTopic(HDC dc, const HelpTopic& topic, int width) {
  HFONT heading = host::gdi::createFont("MS Sans Serif", 12, true);
  HFONT body = host::gdi::createFont("MS Sans Serif", 10, false);
  int y = kMargin;
  for (auto [font, text] : {std::pair{heading, topic.title}, std::pair{body, topic.body}}) {
    std::string_view all(text);
    int lineHeight = host::gdi::fontMetrics(font).height;
    for (const host::controls::TextLine& line : host::controls::breakLines(font, all, width)) {
      if (dc) host::gdi::drawTextLine(dc, font, kMargin, y, all.substr(line.start, line.length));
      y += lineHeight;
    }
    // Half a margin follows each text and another half is added at the end: one heading line of 20
    // and three body lines of 16 take 12 + 20 + 6 + 48 + 6 + 6 = 98 pixels.
    y += kMargin / 2;
  }
  DeleteObject(heading);
  DeleteObject(body);
  return y + kMargin / 2;
}

void paint(HWND window) {
  PAINTSTRUCT paintInfo{};
  HDC dc = BeginPaint(window, &paintInfo);
  if (!dc) return;
  RECT client = host::controls::clientRectOf(window);
  host::controls::fillSystemColor(dc, client, COLOR_WINDOW);
  const HelpWindowRecord& record = helpRecord();
  if (const HelpTopic* topic = findHelpTopic(record.file, record.topic)) {
    COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    layOutTopic(dc, *topic, host::controls::rectWidth(client) - 2 * kMargin);
    SetTextColor(dc, previous);
  }
  EndPaint(window, &paintInfo);
}

// A window whose page holds the whole topic, as far as the screen allows.
RECT helpWindowRect(const HelpTopic& topic) {
  // Must match the style given to CreateWindowEx, or the frame measured here is not the one the
  // window gets.
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  RECT frame;
  SetRect(&frame, 0, 0, kWidth, 0);
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  // AdjustWindowRectEx grows the rectangle outwards, and the excess is the two side borders. With
  // borders of 4 the frame is 448 wide, so a 440 pixel window keeps 432 for its client area.
  int clientWidth = kWidth - (frame.right - frame.left - kWidth);
  int height = layOutTopic(HDC(), topic, clientWidth - 2 * kMargin) + (frame.bottom - frame.top);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  height = std::min(height, screenHeight - 2 * kMargin);
  // Near the top right corner, one margin in: on a 640 pixel screen x is 640 - 440 - 12 = 188. A
  // narrower screen stops at 0.
  int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - kWidth - kMargin);
  SetRect(&frame, x, kMargin, x + kWidth, kMargin + height);
  return frame;
}

}  // namespace

LRESULT CALLBACK helpWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, because paint fills the whole client area itself.
      return 1;
    case WM_NCDESTROY:
      // Clears the record however the window was closed, so the next topic opens a new one.
      if (helpRecord().window == window) helpRecord() = HelpWindowRecord{};
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool showHelpTopic(const HelpTopic& topic) {
  registerHostClasses();
  HelpWindowRecord& record = helpRecord();
  if (!record.window || !IsWindow(record.window)) {
    RECT frame = helpWindowRect(topic);
    // Created without WS_VISIBLE, so the record names the topic before ShowWindow brings up the
    // page.
    HWND window = CreateWindowEx(0, kHelpWindowClass, topic.fileTitle,
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                 frame.left, frame.top, frame.right - frame.left,
                                 frame.bottom - frame.top, HWND(), HMENU(), HINSTANCE(), nullptr);
    if (!window) return false;
    helpRecord().window = window;
  }
  HelpWindowRecord& shown = helpRecord();
  shown.file = topic.file;
  shown.topic = topic.context;
  SetWindowText(shown.window, topic.fileTitle);
  // A window already on screen would otherwise keep showing the previous topic.
  InvalidateRect(shown.window, nullptr, TRUE);
  ShowWindow(shown.window, SW_SHOWNORMAL);
  SetActiveWindow(shown.window);
  return true;
}

void closeHelpWindow() {
  // The handle is copied first, since destroying the window clears the record through
  // WM_NCDESTROY.
  HWND window = helpRecord().window;
  if (window && IsWindow(window)) DestroyWindow(window);
  helpRecord() = HelpWindowRecord{};
}

}  // namespace host::dialog
