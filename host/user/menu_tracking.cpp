/*
 * Runs the system menu as a modal loop over a pop-up window. trackSystemMenu creates the pop-up,
 * fills state().menu, captures the mouse and pulls messages itself; the key, character and mouse
 * handlers each turn one message into an Outcome that says whether to go on. The selection, items
 * and window handles live in state().menu, where painting and the public queries also find them.
 * On leaving the loop the state is cleared and the pop-up destroyed before a chosen command is
 * posted to the owner.
 */
#include "host/user/menu_tracking.h"

#include <cctype>

#include "host/base/machine.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/dialog_state.h"
#include "host/user/menu_popup.h"
#include "host/user/nonclient.h"
#include "host/user/system_menu.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// A second press on the box this soon after the one that opened the menu
// is a double click: it closes the window.
constexpr uint32_t kDoubleClickMs = 500;

MenuTracking& menu() {
  return state().menu;
}

// An entry with command 0 is passed over by arrows, mouse and mnemonics. A greyed item counts as
// selectable: it can be highlighted, and choose refuses it.
bool selectable(const SystemMenuItem& item) {
  return item.command != 0;
}

bool grayed(const SystemMenuItem& item) {
  return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
}

// An index of -1 clears the highlight. The early return spares a repaint on each mouse move within
// one item, and UpdateWindow paints at once instead of waiting for the loop.
void select(int index) {
  MenuTracking& m = menu();
  if (index == m.selected) return;
  m.selected = index;
  InvalidateRect(m.popup, nullptr, FALSE);
  UpdateWindow(m.popup);
}

// The next selectable item from the selection, forwards or backwards, round.
int stepSelection(int direction) {
  const MenuTracking& m = menu();
  int count = static_cast<int>(m.items.size());
  if (count == 0) return -1;
  int index = m.selected;
  for (int tries = 0; tries < count; ++tries) {
    // With no selection, going down starts at the first entry and going up at the last. Adding
    // count keeps the remainder non-negative: with 5 items, up from 0 is (0 - 1 + 5) % 5 = 4.
    index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
    if (selectable(m.items[index])) return index;
  }
  return -1;
}

// Takes a screen point, since trackedMenuItemRect works in screen coordinates; -1 when no
// selectable item lies there.
int itemAt(POINT screen) {
  const MenuTracking& m = menu();
  for (size_t i = 0; i < m.items.size(); ++i) {
    if (selectable(m.items[i]) && pointInRect(trackedMenuItemRect(static_cast<int>(i)), screen))
      return static_cast<int>(i);
  }
  return -1;
}

// Lowercased to match the typed character in `character`: "&Close" gives 'c'. 0 when the text is
// null or has no mnemonic.
char mnemonicOf(const SystemMenuItem& item) {
  for (const char* p = item.text; p && *p; ++p) {
    if (*p == '&' && p[1] && p[1] != '&') return static_cast<char>(std::tolower(p[1]));
  }
  return 0;
}

// What one message does to the menu: nothing, a choice, or the end.
struct Outcome {
  bool done = false;
  UINT command = 0;  // chosen, 0: none
};

Outcome choose(int index) {
  const MenuTracking& m = menu();
  // Also takes the -1 that itemAt and an empty selection give, so callers need not check.
  if (index < 0 || index >= static_cast<int>(m.items.size())) return {};
  const SystemMenuItem& item = m.items[index];
  // A greyed item is refused: the menu stays up.
  if (!selectable(item) || grayed(item)) return {};
  return {true, item.command};
}

// Other keys do nothing here; letters arrive afterwards as WM_CHAR or WM_SYSCHAR and go to
// `character`.
Outcome keyDown(WPARAM key) {
  switch (key) {
    case VK_UP:
      select(stepSelection(-1));
      return {};
    case VK_DOWN:
      select(stepSelection(1));
      return {};
    case VK_RETURN:
      return choose(menu().selected);
    case VK_ESCAPE:
    case VK_MENU:
      return {true, 0};
  }
  return {};
}

Outcome character(char typed) {
  const MenuTracking& m = menu();
  char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
  for (size_t i = 0; i < m.items.size(); ++i) {
    if (selectable(m.items[i]) && mnemonicOf(m.items[i]) == wanted) {
      // Selected before it is chosen, so a greyed item is highlighted even though the menu stays
      // up. The first matching item wins.
      select(static_cast<int>(i));
      return choose(static_cast<int>(i));
    }
  }
  return {};
}

struct MouseState {
  bool byMouse = false;  // opened by a press on the box
  uint32_t openedAt = 0;
};

bool isMouseMessage(UINT message) {
  return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

Outcome mouse(const MSG& msg, const MouseState& mouse) {
  const MenuTracking& m = menu();
  // Folds nonclient mouse messages onto the client ones so one switch serves both: 0x00A1 - 0x00A0
  // + 0x0200 = 0x0201, WM_LBUTTONDOWN. The position comes from msg.pt, which is in screen
  // coordinates for both kinds.
  UINT message = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK
                     ? msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE
                     : msg.message;
  POINT point = msg.pt;
  WindowRecord* popup = findWindow(m.popup);
  bool inside = popup && pointInRect(screenWindowRect(*popup), point);
  switch (message) {
    case WM_MOUSEMOVE:
      // Moving off the items gives -1 and so clears the highlight.
      select(itemAt(point));
      return {};
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      // A press inside only highlights; the release makes the choice.
      if (inside) {
        select(itemAt(point));
        return {};
      }
      if (pointInRect(systemMenuBox(m.owner), point)) {
        // For a menu opened at 1000, a press at 1500 still counts and one at 1501 does not. If the
        // close item is greyed, the second press merely dismisses the menu.
        bool twice = mouse.byMouse && msg.time - mouse.openedAt <= kDoubleClickMs;
        WindowRecord* owner = findWindow(m.owner);
        if (twice && owner && !closeItemGrayed(*owner)) return {true, SC_CLOSE};
      }
      return {true, 0};  // a press anywhere else puts the menu away
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // Released off the menu, the opening click's release included, it stays up.
      return inside ? choose(itemAt(point)) : Outcome{};
  }
  return {};
}

}  // namespace

RECT systemMenuBox(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record || !hasCaption(record->style) || !(record->style & WS_SYSMENU)) return RECT{};
  RECT outer = screenWindowRect(*record);
  FrameInsets insets = frameInsets(record->style, record->exStyle);
  int left = outer.left + insets.left;
  // The left inset is the frame's thickness and serves for the top edge too, as insets.top also
  // spans the caption. For a window at (100, 50) with insets left 4 and top 24, the box runs from
  // (104, 54) to bottom 73, and its width equals its height: right is 104 + 19 = 123.
  int top = outer.top + insets.left;
  int bottom = outer.top + insets.top - 1;  // the caption's lower line is not the box's
  return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top),
              static_cast<int16_t>(left + (bottom - top)), static_cast<int16_t>(bottom)};
}

HWND trackedMenuWindow() {
  return menu().popup;
}

// Laid out afresh on each call from the tracked items. Empty when no menu is up or the index is
// out of range.
RECT trackedMenuItemRect(int index) {
  const MenuTracking& m = menu();
  WindowRecord* popup = findWindow(m.popup);
  if (!popup) return RECT{};
  MenuLayout layout = layoutMenu(m.items);
  if (index < 0 || index >= static_cast<int>(layout.items.size())) return RECT{};
  POINT origin = clientOrigin(*popup);
  return offsetRect(layout.items[index], origin.x, origin.y);
}

void trackSystemMenu(HWND window, bool byMouse) {
  WindowRecord* record = findWindow(window);
  // state().menu holds a single menu, so a second one is refused while the first is up.
  if (!record || menu().popup || !(record->style & WS_SYSMENU) || isChildWindow(*record)) return;
  HMENU handle = GetSystemMenu(window, FALSE);
  // Sent before the items are read, so the window's handler can still change them. That handler
  // may also destroy the window, hence the new lookup.
  SendMessage(window, WM_INITMENU, handle.value(), 0);
  record = findWindow(window);
  if (!record) return;
  std::vector<SystemMenuItem> items = systemMenuItems(*record);
  MenuLayout layout = layoutMenu(items);
  if (items.empty() || layout.items.empty()) return;

  // Below the box, kept on the screen; a one-pixel border round the items.
  RECT box = systemMenuBox(window);
  int width = layout.width + 2;
  int height = layout.height + 2;
  int x = std::max(0, std::min<int>(box.left, gdi::screenWidth() - width));
  int y = box.bottom;
  // Flips above the box when there is no room below: on a 480-line screen, with the box from 400
  // to 419 and a menu 120 high, 539 is too far and y becomes 280.
  if (y + height > gdi::screenHeight()) y = std::max(0, box.top - height);
  registerMenuClass();
  HWND popup = CreateWindowEx(WS_EX_TOPMOST, kMenuClass, "", WS_POPUP | WS_BORDER, x, y, width,
                              height, window, HMENU(), HINSTANCE(), nullptr);
  if (!popup) return;
  MenuTracking& m = menu();
  // Filled in before the window is shown, because painting reads the items and the selection from
  // here.
  m.popup = popup;
  m.owner = window;
  m.items = items;
  m.selected = -1;
  // Opened from the keyboard, the menu starts on its first selectable item; from the mouse it
  // starts with none.
  if (!byMouse) m.selected = stepSelection(1);
  ShowWindow(popup, SW_SHOWNA);
  UpdateWindow(popup);
  // With the capture, routeMouse sends every mouse event to the pop-up without hit testing or
  // activation, so a press elsewhere reaches this loop and activates no other window.
  SetCapture(popup);

  MouseState mouseState{byMouse, machine().nowMs()};
  Outcome outcome;
  // Dispatched messages can destroy either window, so both are checked on each round.
  while (!outcome.done && IsWindow(popup) && IsWindow(window)) {
    MSG msg{};
    if (!GetMessage(&msg, HWND(), 0, 0)) {
      PostQuitMessage(msg.wParam);  // the task's own loop ends; so does the menu
      break;
    }
    // A message the hook claims is handled no further.
    if (CallMsgFilter(&msg, MSGF_MENU)) continue;
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Queues the character message that `character` needs to find mnemonics.
        TranslateMessage(&msg);
        outcome = keyDown(msg.wParam);
        break;
      case WM_CHAR:
      case WM_SYSCHAR:
        outcome = character(static_cast<char>(msg.wParam));
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        break;  // keys belong to the menu while it is up
      default:
        if (isMouseMessage(msg.message)) {
          outcome = mouse(msg, mouseState);
        } else {
          TranslateMessage(&msg);
          DispatchMessage(&msg);
        }
        break;
    }
  }
  if (GetCapture() == popup) ReleaseCapture();
  // Cleared before DestroyWindow, so handlers run by the destruction already see no tracked menu;
  // a new menu could not open while this stood.
  menu() = MenuTracking{};
  if (IsWindow(popup)) DestroyWindow(popup);
  // Posted rather than sent, so the command is handled after this function has cleaned up.
  if (outcome.command && IsWindow(window)) PostMessage(window, WM_SYSCOMMAND, outcome.command, 0);
}

}  // namespace host::user
