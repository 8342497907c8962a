// Small windows the module's dialogs can be owned by, made by the tests.
#pragma once

#include "module/shell/saver_input.h"
#include "winapi/host.h"

namespace keldoran::testing {

// A plain top-level window, standing in for whatever owns a dialog.
inline HWND MakePlainWindow(HINSTANCE instance) {
  static const char kClass[] = "KeldoranTestOwner";
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kClass;
  RegisterClass(&windowClass);
  return CreateWindowEx(0, kClass, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL,
                        instance, nullptr);
}

// A full-screen, top-most window with the saver's input rules and nothing
// of the display: SaverDefaultProc on its own.
inline LRESULT CALLBACK BareSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 0;
  return SaverDefaultProc(window, message, wParam, lParam);
}

inline HWND MakeBareSaverWindow(HINSTANCE instance) {
  static const char kClass[] = "KeldoranTestSaver";
  WNDCLASS windowClass = {};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = BareSaverProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClass;
  RegisterClass(&windowClass);
  return CreateWindowEx(WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0,
                        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), NULL, NULL,
                        instance, nullptr);
}

}  // namespace keldoran::testing
