/*
 * Keeps one caret in the shared user state and shows it by inverting its rectangle, with `drawn`
 * recording whether the inversion is on the screen. Hides are counted: a new caret starts at 1,
 * and the screen changes when the count reaches or leaves 0. While it is 0, a timer on the owning
 * window toggles the rectangle. Moving or destroying the caret erases it first, because the second
 * inversion must cover the same pixels as the first.
 */
#include "host/user/caret.h"

#include "host/gdi/gdi_internal.h"
#include "host/user/painting.h"
#include "host/user/user_internal.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// The blink timer's id on the caret's window (a host window, whose own
// timers never use it).
constexpr UINT kCaretTimerId = 0xCA7E;

CaretState& caret() {
  return state().caret;
}

// Inverts the caret's rectangle where its window is visible.
void invertCaret() {
  CaretState& c = caret();
  WindowRecord* record = findWindow(c.window);
  if (!record) return;
  HDC dc = gdi::createDisplayDC(clientOrigin(*record), visibleRegion(*record, true),
                                topLevelOf(c.window).value());
  RECT area{static_cast<int16_t>(c.position.x), static_cast<int16_t>(c.position.y),
            static_cast<int16_t>(c.position.x + c.width),
            static_cast<int16_t>(c.position.y + c.height)};
  InvertRect(dc, &area);
  gdi::deleteDisplayDC(dc);
  c.drawn = !c.drawn;
}

void eraseCaret() {
  if (caret().drawn) invertCaret();
}

void CALLBACK blinkCaret(HWND window, UINT, UINT, DWORD) {
  CaretState& c = caret();
  // A tick while hidden must not invert, or the caret would appear despite its hide count.
  if (c.window != window || c.hideCount > 0) return;
  invertCaret();
}

// A caret that moves or shows again is drawn at once and stays a whole
// blink time before it goes out.
void drawAndRestartBlink() {
  CaretState& c = caret();
  if (c.hideCount > 0 || !findWindow(c.window)) return;
  if (!c.drawn) invertCaret();
  setHostTimer(c.window, kCaretTimerId, kCaretBlinkMs, blinkCaret);
}

}  // namespace

void createCaret(HWND window, int width, int height) {
  destroyCaret();
  if (!findWindow(window)) return;
  CaretState& c = caret();
  c.window = window;
  c.width = width > 0 ? width : 1;
  c.height = height > 0 ? height : 1;
  c.position = POINT{0, 0};
  // One showCaret brings this to 0 and draws; two hides after that need two shows.
  c.hideCount = 1;
  c.paintHides = 0;
  c.drawn = false;
  setHostTimer(window, kCaretTimerId, kCaretBlinkMs, blinkCaret);
}

void destroyCaret() {
  CaretState& c = caret();
  if (!c.window) return;
  // Erasing needs the old position and size, so it comes before the record is reset.
  eraseCaret();
  if (findWindow(c.window)) KillTimer(c.window, kCaretTimerId);
  c = CaretState{};
}

void showCaret(HWND window) {
  CaretState& c = caret();
  if (!c.window || c.window != window || c.hideCount == 0) return;
  if (--c.hideCount == 0) drawAndRestartBlink();
}

void hideCaret(HWND window) {
  CaretState& c = caret();
  if (!c.window || c.window != window) return;
  if (c.hideCount++ == 0) eraseCaret();
}

void setCaretPos(int x, int y) {
  CaretState& c = caret();
  if (!c.window) return;
  // Repainting an edit field sets the same position again; returning here leaves the blink
  // undisturbed.
  if (c.position.x == x && c.position.y == y) return;
  eraseCaret();
  c.position = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  drawAndRestartBlink();
}

HWND caretWindow() {
  return caret().window;
}

void hideCaretForPaint(HWND window) {
  CaretState& c = caret();
  if (!c.window || c.window != window) return;
  hideCaret(window);
  ++c.paintHides;
}

void showCaretAfterPaint(HWND window) {
  CaretState& c = caret();
  // A caret created between BeginPaint and EndPaint has no paint hide to undo, so its own count
  // stays as it is.
  if (!c.window || c.window != window || c.paintHides == 0) return;
  --c.paintHides;
  showCaret(window);
}

}  // namespace host::user
