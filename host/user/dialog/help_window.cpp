#include "host/user/dialog/help_window.h"

#include <algorithm>
#include <string_view>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/controls/control_paint.h"
#include "host/user/controls/control_text.h"
#include "host/user/dialog/dialog_manager.h"

namespace host::dialog {

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 340;
constexpr int kMargin = 12;

HelpWindowRecord& helpRecord() {
  return current().dialogs.help;
}

int drawParagraphs(HDC dc, HFONT font, std::string_view text, int y, int width) {
  int lineHeight = host::gdi::fontMetrics(font).height;
  for (const host::controls::TextLine& line : host::controls::breakLines(font, text, width)) {
    host::gdi::drawTextLine(dc, font, kMargin, y, text.substr(line.start, line.length));
    y += lineHeight;
  }
  return y;
}

void paint(HWND window) {
  PAINTSTRUCT paintInfo{};
  HDC dc = BeginPaint(window, &paintInfo);
  if (!dc) return;
  RECT client = host::controls::clientRectOf(window);
  host::controls::fillSystemColor(dc, client, COLOR_WINDOW);
  const HelpWindowRecord& record = helpRecord();
  if (const HelpTopic* topic = findHelpTopic(record.file, record.topic)) {
    HFONT heading = host::gdi::createFont("MS Sans Serif", 12, true);
    HFONT body = host::gdi::createFont("MS Sans Serif", 10, false);
    int width = host::controls::rectWidth(client) - 2 * kMargin;
    COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int y = drawParagraphs(dc, heading, topic->title, kMargin, width);
    drawParagraphs(dc, body, topic->body, y + kMargin / 2, width);
    SetTextColor(dc, previous);
    DeleteObject(heading);
    DeleteObject(body);
  }
  EndPaint(window, &paintInfo);
}

}  // namespace

LRESULT CALLBACK helpWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCDESTROY:
      if (helpRecord().window == window) helpRecord() = HelpWindowRecord{};
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool showHelpTopic(const HelpTopic& topic) {
  registerHostClasses();
  HelpWindowRecord& record = helpRecord();
  if (!record.window || !IsWindow(record.window)) {
    int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - kWidth - kMargin);
    HWND window = CreateWindowEx(0, kHelpWindowClass, topic.fileTitle,
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, x,
                                 kMargin, kWidth, kHeight, HWND(), HMENU(), HINSTANCE(), nullptr);
    if (!window) return false;
    helpRecord().window = window;
  }
  HelpWindowRecord& shown = helpRecord();
  shown.file = topic.file;
  shown.topic = topic.context;
  SetWindowText(shown.window, topic.fileTitle);
  InvalidateRect(shown.window, nullptr, TRUE);
  ShowWindow(shown.window, SW_SHOWNORMAL);
  SetActiveWindow(shown.window);
  return true;
}

void closeHelpWindow() {
  HWND window = helpRecord().window;
  if (window && IsWindow(window)) DestroyWindow(window);
  helpRecord() = HelpWindowRecord{};
}

}  // namespace host::dialog
