// WinHelp on today's Windows: there is no WinHelp program and no
// control.hlp, so the module's help requests open a window of ours with
// the same topic texts our host shows (host/user/dialog/help_texts.h): the
// heading and its paragraphs on a white page, in the system's message font,
// wrapped to the window and scrolled when they do not fit.
#include <algorithm>
#include <string>

#include "host/user/dialog/help_texts.h"
#include "winapi/host.h"

namespace {

constexpr char kHelpClass[] = "KeldoranHelp";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL;
constexpr int kWidth = 440;  // at 96 dots per inch
constexpr int kMargin = 12;
constexpr int kLineStep = 16;  // pixels a scroll arrow moves, at 96 dots per inch

struct HelpRecord {
  HWND window = nullptr;
  const host::dialog::HelpTopic* topic = nullptr;
  HFONT heading = nullptr;
  HFONT body = nullptr;
  int dpi = 96;
  int scroll = 0;  // pixels of the page above the window's top
};

HelpRecord Help;

int Scaled(int pixels) {
  return MulDiv(pixels, Help.dpi, 96);
}

void MakeFonts() {
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = sizeof metrics;
  LOGFONTA font = {};
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font = metrics.lfMessageFont;
  } else {
    font.lfHeight = -Scaled(12);
    lstrcpyA(font.lfFaceName, "MS Shell Dlg");
  }
  Help.body = CreateFontIndirectA(&font);
  font.lfWeight = FW_BOLD;
  font.lfHeight = font.lfHeight * 5 / 4;
  Help.heading = CreateFontIndirectA(&font);
}

void DeleteFonts() {
  for (HFONT* font : {&Help.heading, &Help.body}) {
    if (*font) DeleteObject(*font);
    *font = nullptr;
  }
}

// Lays the topic out `width` pixels wide from `top`, drawing it when asked;
// gives the bottom of the last paragraph.
int LayOut(HDC dc, int top, int width, bool draw) {
  int y = top;
  for (auto [font, text] :
       {std::pair{Help.heading, Help.topic->title}, std::pair{Help.body, Help.topic->body}}) {
    HGDIOBJ previous = SelectObject(dc, font);
    RECT area{kMargin, y, kMargin + width, y};
    std::string all(text);
    UINT flags = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
    DrawTextA(dc, all.c_str(), -1, &area, flags | DT_CALCRECT);
    if (draw) {
      area.right = kMargin + width;
      DrawTextA(dc, all.c_str(), -1, &area, flags);
    }
    SelectObject(dc, previous);
    y = area.bottom + kMargin;
  }
  return y;
}

int PageHeight(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
  int height = dc ? LayOut(dc, 0, client.right - 2 * kMargin, false) + kMargin : 0;
  if (dc) ReleaseDC(window, dc);
  return height;
}

void UpdateScrollBar(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  int page = PageHeight(window);
  Help.scroll = std::clamp(Help.scroll, 0, std::max(0, page - static_cast<int>(client.bottom)));
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMax = page - 1;
  info.nPage = static_cast<UINT>(client.bottom);
  info.nPos = Help.scroll;
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void ScrollTo(HWND window, int position) {
  Help.scroll = position;
  UpdateScrollBar(window);
  InvalidateRect(window, nullptr, TRUE);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  if (Help.topic) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    LayOut(dc, kMargin - Help.scroll, client.right - 2 * kMargin, true);
  }
  EndPaint(window, &paint);
}

int ScrollPosition(HWND window, WPARAM wParam) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, SB_VERT, &info);
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      return info.nPos - Scaled(kLineStep);
    case SB_LINEDOWN:
      return info.nPos + Scaled(kLineStep);
    case SB_PAGEUP:
      return info.nPos - static_cast<int>(info.nPage);
    case SB_PAGEDOWN:
      return info.nPos + static_cast<int>(info.nPage);
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return info.nMax;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return info.nTrackPos;
  }
  return info.nPos;
}

LRESULT CALLBACK HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills the page
    case WM_SIZE:
      UpdateScrollBar(window);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_VSCROLL:
      ScrollTo(window, ScrollPosition(window, wParam));
      return 0;
    case WM_MOUSEWHEEL:
      ScrollTo(window,
               Help.scroll - GET_WHEEL_DELTA_WPARAM(wParam) * Scaled(3 * kLineStep) / WHEEL_DELTA);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        DestroyWindow(window);
        return 0;
      }
      if (wParam == VK_DOWN || wParam == VK_UP || wParam == VK_NEXT || wParam == VK_PRIOR) {
        WPARAM code = wParam == VK_DOWN   ? SB_LINEDOWN
                      : wParam == VK_UP   ? SB_LINEUP
                      : wParam == VK_NEXT ? SB_PAGEDOWN
                                          : SB_PAGEUP;
        ScrollTo(window, ScrollPosition(window, code));
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another density: the fonts and the size the
      // system proposes follow it.
      Help.dpi = HIWORD(wParam);
      DeleteFonts();
      MakeFonts();
      const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                   proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NCDESTROY:
      DeleteFonts();
      Help = HelpRecord{};
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The density of the monitor `window` is on, where Windows can tell it
// (Windows 10 1607 on), else the system's.
int DensityNear(HWND window) {
  using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
  auto forWindow = reinterpret_cast<GetDpiForWindowProc>(
      GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow"));
  if (window && forWindow) {
    if (UINT dpi = forWindow(window)) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

bool Open(HINSTANCE instance, HWND asker) {
  WNDCLASSA helpClass = {};
  helpClass.lpfnWndProc = HelpProc;
  helpClass.hInstance = instance;
  helpClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  helpClass.hIcon = LoadIcon(nullptr, IDI_QUESTION);
  helpClass.lpszClassName = kHelpClass;
  if (!RegisterClassA(&helpClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  Help.dpi = DensityNear(asker);
  MakeFonts();
  // Beside the dialog that asked, on its monitor's work area; as tall as the
  // topic needs, as far as the work area allows.
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(asker, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT work = monitor.rcWork;
  const int width = std::min<int>(Scaled(kWidth), work.right - work.left);
  Help.window = CreateWindowExA(0, kHelpClass, Help.topic->fileTitle, kStyle, work.left, work.top,
                                width, Scaled(200), nullptr, nullptr, instance, nullptr);
  if (!Help.window) {
    DeleteFonts();
    return false;
  }
  RECT client;
  GetClientRect(Help.window, &client);
  RECT frame;
  GetWindowRect(Help.window, &frame);
  const int chrome = (frame.bottom - frame.top) - client.bottom;
  const int height = std::min<int>(PageHeight(Help.window) + chrome, work.bottom - work.top);
  RECT beside{};
  if (asker) GetWindowRect(asker, &beside);
  int x = beside.right + Scaled(kMargin);
  if (x + width > work.right) x = work.right - width;
  const int y = std::clamp<int>(beside.top, work.top, work.bottom - height);
  SetWindowPos(Help.window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

}  // namespace

BOOL KeldoranWinHelp(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data) {
  const host::dialog::HelpTopic* topic = nullptr;
  switch (command) {
    case HELP_QUIT:
      if (Help.window) DestroyWindow(Help.window);
      return TRUE;
    case HELP_CONTEXT:
      if (helpFile) topic = host::dialog::findHelpTopic(helpFile, static_cast<uint32_t>(data));
      break;
    case HELP_INDEX:
      if (helpFile) topic = host::dialog::firstHelpTopic(helpFile);
      break;
  }
  // No text for it: as when help cannot be started.
  if (!topic) return FALSE;
  Help.topic = topic;
  if (!Help.window) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!Open(instance, window ? GetAncestor(window, GA_ROOT) : nullptr)) return FALSE;
  }
  SetWindowTextA(Help.window, topic->fileTitle);
  Help.scroll = 0;
  UpdateScrollBar(Help.window);
  InvalidateRect(Help.window, nullptr, TRUE);
  ShowWindow(Help.window, SW_SHOWNORMAL);
  SetForegroundWindow(Help.window);
  return TRUE;
}
