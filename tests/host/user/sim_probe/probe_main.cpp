// The probe's command line picks what it does:
//   previous   exits 42 when another copy runs, else 41
//   record ... writes its command line to probe.ini, exits 0
//   forever    a window and a timer, never ends by itself
//   window     a red full-screen window; a left press paints a blue square
//              where it is, typed characters are counted, Return quits with
//              10 + their count
#include <cstring>

#include "host/present/headless/headless_run.h"

namespace {

int typed = 0;

LRESULT CALLBACK probeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (wParam == '\r') {
        PostQuitMessage(10 + typed);
      } else {
        ++typed;
      }
      return 0;
    case WM_LBUTTONDOWN: {
      HDC dc = GetDC(window);
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      RECT square;
      SetRect(&square, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), GET_X_LPARAM(lParam) + 10,
              GET_Y_LPARAM(lParam) + 10);
      FillRect(dc, &square, blue);
      DeleteObject(blue);
      ReleaseDC(window, dc);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int runWindow(HINSTANCE instance, bool withTimer) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = probeProcedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = red;
  windowClass.lpszClassName = "Probe";
  if (!RegisterClass(&windowClass)) return 3;
  HWND window = CreateWindowEx(WS_EX_TOPMOST, "Probe", "", WS_POPUP | WS_VISIBLE, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), HWND(),
                               HMENU(), instance, nullptr);
  if (!window) return 4;
  if (withTimer) SetTimer(window, 1, 100, nullptr);
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  DeleteObject(red);
  return msg.wParam;
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int) {
  if (lstrcmpi(commandLine, "previous") == 0) return previousInstance ? 42 : 41;
  if (std::strncmp(commandLine, "record", 6) == 0) {
    WritePrivateProfileString("Probe", "CommandLine", commandLine, "probe.ini");
    return 0;
  }
  if (lstrcmpi(commandLine, "forever") == 0) return runWindow(instance, true);
  if (lstrcmpi(commandLine, "window") == 0) return runWindow(instance, false);
  return 1;
}

int main(int argc, char** argv) {
  return host::runHeadless(argc, argv, WinMain, nullptr, 0);
}
