#include "module/display/saver_window.h"

#include "module/display/board_picture.h"
#include "module/display/display_cycle.h"
#include "module/display/display_handles.h"
#include "module/display/fact_list.h"
#include "module/display/glyph_table.h"
#include "module/shell/saver_input.h"
#include "module/shell/settings.h"
#include "module/shell/shell_state.h"
#include "resources/resource_ids.h"

namespace {

constexpr UINT DisplayTimerId = 200;
constexpr UINT DisplayTimerPeriod = 40;  // ms per tick

// No piece is required: whatever is missing only changes what is shown.
void CreateDisplay(HWND window) {
  LoadSharedStrings();
  ReadProtectionFlag();
  DisplayHandles.boardBitmap =
      LoadBoardPicture(ShellState.instance, IDB_BOARD, &DisplayHandles.boardPalette);
  DisplayHandles.chalkStrip = LoadBitmap(ShellState.instance, MAKEINTRESOURCE(IDB_CHALK_STRIP));
  LoadGlyphTable();
  LoadFactList();
  DisplayHandles.timerStarted = SetTimer(window, DisplayTimerId, DisplayTimerPeriod, nullptr);
}

// The fact copies stay: they last as long as the module. The handles are
// cleared so that none is ever used or deleted again once it is gone.
void DestroyDisplay(HWND window) {
  if (DisplayHandles.boardBitmap) DeleteObject(DisplayHandles.boardBitmap);
  if (DisplayHandles.chalkStrip) DeleteObject(DisplayHandles.chalkStrip);
  if (DisplayHandles.boardPalette) DeleteObject(DisplayHandles.boardPalette);
  if (DisplayHandles.timerStarted) KillTimer(window, DisplayTimerId);
  DisplayHandles = DisplayHandlesRecord{};
}

void EraseBlack(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

}  // namespace

LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateDisplay(window);
      break;
    case WM_DESTROY:
      DestroyDisplay(window);
      break;
    case WM_ERASEBKGND:
      EraseBlack(window, WordToHandle<HDC>(wParam));
      return 0;
    case WM_TIMER:
      TickDisplay(window);  // whatever the timer id
      break;
  }
  return SaverDefaultProc(window, message, wParam, lParam);
}
