#include "module/display/saver_window.h"
#include "module/shell/shell_state.h"
#include "module/shell/start_up.h"

namespace {

constexpr char kSaverClassName[] = "WindowsScreenSaverClass";
// No icon group of the module has this id, so the class ends up without an
// icon; the saver never shows one.
constexpr UINT kClassIconId = 100;

}  // namespace

UINT CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance) {
  // One saver on the screen at a time.
  if (previousInstance) {
    return 0;
  }
  WNDCLASS windowClass = {};
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
  windowClass.lpfnWndProc = SCREENSAVERPROC;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIcon(instance, MAKEINTRESOURCE(kClassIconId));
  windowClass.hCursor = NULL;
  windowClass.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = kSaverClassName;
  if (!RegisterClass(&windowClass)) {
    return 0;
  }
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  ShellState.mainWindow = CreateWindowEx(WS_EX_TOPMOST, kSaverClassName, "", WS_POPUP | WS_VISIBLE,
                                         0, 0, width, height, NULL, NULL, instance, nullptr);
  return ShellState.mainWindow ? 1 : 0;
}

int RunMessageLoop() {
  MSG msg = {};
  for (;;) {
    BOOL got = GetMessage(&msg, NULL, 0, 0);
    if (got == 0) {
      return msg.wParam;
    }
    // An error is no quit: the saver (locked, perhaps) stays, and waits for
    // the next message rather than asking again at once.
    if (got == -1) {
      WaitMessage();
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}
