// CreateWindowEx and DestroyWindow.
#include "host/user/window_lifecycle.h"

#include <algorithm>

#include "host/base/call_scope.h"
#include "host/base/lent_pointers.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/activation.h"
#include "host/user/input_queue.h"
#include "host/user/painting.h"
#include "host/user/saved_bits.h"
#include "host/user/system_menu.h"
#include "host/user/timers.h"
#include "host/user/trace_redaction.h"
#include "host/user/window_class.h"
#include "host/user/window_procedure.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// Hands out even values from 0x0100 up and starts over after 0xFFF0, skipping those in use. A
// destroyed window's handle is thus not reused until the counter comes round again.
HWND allocateWindowHandle() {
  UserState& user = state();
  for (;;) {
    uint16_t value = user.nextWindowHandle;
    user.nextWindowHandle = static_cast<uint16_t>(value >= 0xFFF0 ? 0x0100 : value + 2);
    if (!user.windows.count(value)) return HWND(value);
  }
}

// Both values are read before the first message, because the WM_SIZE handler may destroy the
// window; after that only the handle is used.
void sendSizeAndMove(WindowRecord& window) {
  HWND handle = window.handle;
  RECT client = clientRectLocal(window);
  POINT origin = clientOriginInParent(window);
  callWindowProcedure(handle, WM_SIZE, SIZE_RESTORED, MAKELONG(client.right, client.bottom));
  callWindowProcedure(handle, WM_MOVE, 0, MAKELONG(origin.x, origin.y));
}

// Marks the whole subtree before any message goes out, so a DestroyWindow call from a handler on
// any of these windows returns FALSE instead of starting a second teardown.
void markDestroying(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record) return;
  record->destroying = true;
  for (HWND child : record->children) markDestroying(child);
}

// Drops what USER's state still holds about the window, so it runs only after WM_NCDESTROY: from
// here on the handle finds nothing.
void forgetWindow(HWND window) {
  UserState& user = state();
  killTimersOf(window);
  auto& posted = user.posted;
  posted.erase(std::remove_if(posted.begin(), posted.end(),
                              [&](const MSG& msg) { return msg.hwnd == window; }),
               posted.end());
  WindowRecord* record = findWindow(window);
  if (record) dropSavedBits(*record);
  if (record && record->systemMenu) user.menus.erase(record->systemMenu.value());
  removeFromZOrder(window);
  if (user.caret.window == window) user.caret = host::CaretState{};  // its pixels went with it
  if (user.focus == window) user.focus = HWND();
  if (user.active == window) user.active = HWND();
  if (user.capture == window) user.capture = HWND();
  if (user.activeBeforeFocusLoss == window) user.activeBeforeFocusLoss = HWND();
  if (user.windowUnderCursor == window) user.windowUnderCursor = HWND();
  if (user.clickWindow == window) user.clickValid = false;
  // Last, because the steps above still use the record.
  user.windows.erase(window.value());
}

// WM_DESTROY goes to a parent before its children, WM_NCDESTROY after them.
void destroyTree(HWND window) {
  callWindowProcedure(window, WM_DESTROY, 0, 0);
  WindowRecord* record = findWindow(window);
  if (!record) return;
  // A copy, since the list can change while the children are being destroyed.
  std::vector<HWND> children = record->children;
  for (HWND child : children) destroyTree(child);
  callWindowProcedure(window, WM_NCDESTROY, 0, 0);
  forgetWindow(window);
}

}  // namespace

BOOL destroyWindow(HWND window) {
  WindowRecord* record = findWindow(window);
  if (!record || record->destroying) return FALSE;
  markDestroying(window);
  UserState& user = state();

  // Owned windows go first.
  if (!isChildWindow(*record)) {
    // Collected first, because each destroyWindow changes topLevel and would upset a loop over it.
    std::vector<HWND> owned;
    for (HWND top : user.topLevel) {
      WindowRecord* candidate = findWindow(top);
      if (candidate && candidate->owner == window) owned.push_back(top);
    }
    for (HWND other : owned) destroyWindow(other);
  }

  // Handlers of the owned windows have run by now, so the record is looked up afresh.
  record = findWindow(window);
  if (!record) return TRUE;
  // What the window showed must be taken down before WS_VISIBLE is cleared, as all of it depends
  // on the window being visible.
  bool wasVisible = isReallyVisible(*record);
  RECT screenRect = screenWindowRect(*record);
  std::vector<RECT> shownOn = visibleRegion(*record, false);
  record->style &= ~WS_VISIBLE;
  // Back before the next active window draws over the same place.
  if (restoreBitsUnder(*record, shownOn)) wasVisible = false;
  if (!isChildWindow(*record) && user.active == window) activateSuccessor(window);
  if (user.capture && isWithin(user.capture, window)) user.capture = HWND();
  // Focus anywhere inside the window moves to this window's parent, not to the focused child's own
  // parent, which is going too. A top-level window leaves no focus.
  if (user.focus && isWithin(user.focus, window)) {
    record = findWindow(window);
    if (record && isChildWindow(*record) && findWindow(record->parent)) {
      changeFocus(record->parent);
    } else {
      changeFocus(HWND());
    }
  }
  if (wasVisible) exposeScreenRect(screenRect);
  destroyTree(window);
  // After the tree is gone, so the search for the window under the cursor cannot find it.
  layoutChanged();
  return TRUE;
}

}  // namespace host::user

using namespace host::user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* createParam) {
  HOST_OPERATION("CreateWindowEx", exStyle, className,
                 host::SecretText{title, isPasswordField(className, style)}, style, x, y, width,
                 height, parent, menu, instance, static_cast<const void*>(createParam));
  if (hostCall.failing()) return hostCall.result(HWND());
  ATOM atom = findClassAtom(className);
  if (!atom) return hostCall.result(HWND());
  UserState& user = state();
  WindowClassRecord& windowClassRecord = user.classes[atom];

  bool child = (style & WS_CHILD) != 0;
  WindowRecord* parentRecord = findWindow(parent);
  // A child needs a living parent. A top-level window may have none, but a handle that is given
  // must be valid.
  if (child && !parentRecord) return hostCall.result(HWND());
  if (parent && !parentRecord) return hostCall.result(HWND());

  // An overlapped window always has a caption; top-level windows clip each other.
  if (!child && !(style & WS_POPUP)) style |= WS_CAPTION;
  if (!child) style |= WS_CLIPSIBLINGS;
  if (!child && !(style & WS_POPUP) && x == CW_USEDEFAULT) {
    // Default positions step down the diagonal: 16 with no top-level window yet, 128 with seven,
    // and 16 again with eight. The caller's y is ignored.
    x = 16 * static_cast<int>(user.topLevel.size() % 8 + 1);
    y = x;
  }
  if (!child && !(style & WS_POPUP) && width == CW_USEDEFAULT) {
    width = host::gdi::screenWidth() * 3 / 4;
    height = host::gdi::screenHeight() * 3 / 4;
  }
  // Children and pop-ups have no default place or size, so the marker becomes 0 for both values of
  // the pair.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;
  width = std::max(width, 0);
  height = std::max(height, 0);

  HWND handle = allocateWindowHandle();
  // Inserting into a std::map moves no other element, so parentRecord stays valid.
  WindowRecord& record = user.windows[handle.value()];
  record.handle = handle;
  record.classAtom = atom;
  record.procedure = windowClassRecord.procedure;
  // The window stays hidden until the creation messages have succeeded; showWindow at the end
  // makes it visible.
  record.style = style & ~WS_VISIBLE;
  record.exStyle = exStyle;
  // Coordinates are cut to 16 bits, so an x of 40000 is stored as -25536. CREATESTRUCT below gets
  // the same cut.
  record.rect = RECT{static_cast<int16_t>(x), static_cast<int16_t>(y),
                     static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
  record.instance = instance;
  record.extra.assign(static_cast<size_t>(windowClassRecord.windowExtra), 0);
  if (child) {
    record.parent = parent;
    // For a child the menu argument carries its control id.
    record.id = menu.value();
    parentRecord->children.push_back(handle);  // new children go below their siblings
  } else {
    // If the given parent is itself a child, its top-level window becomes the owner.
    record.owner = topLevelOf(parent);
    // Windows owned by a top-most window are top-most too.
    if (WindowRecord* owner = findWindow(record.owner)) {
      if (owner->exStyle & WS_EX_TOPMOST) record.exStyle |= WS_EX_TOPMOST;
    }
    user.topLevel.push_back(handle);
    bringToTop(handle);
  }
  // Before the first message, so that handlers can already ask for the menu, and after the handle
  // and style are set, which it reads.
  if (style & WS_SYSMENU) createSystemMenu(record);

  CREATESTRUCT create{};
  create.lpCreateParams = createParam;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cy = static_cast<int16_t>(height);
  create.cx = static_cast<int16_t>(width);
  create.y = static_cast<int16_t>(y);
  create.x = static_cast<int16_t>(x);
  // Handlers see the adjusted style, with WS_VISIBLE still in it if it was asked for, though the
  // record lacks it.
  create.style = static_cast<LONG>(style);
  create.lpszName = title;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  host::LentPointer lent(&create);

  // A zero answer refuses the window. WM_CREATE was never sent, so only WM_NCDESTROY follows,
  // without WM_DESTROY. The handler may have destroyed the window already, hence the lookup.
  if (!callWindowProcedure(handle, WM_NCCREATE, 0, lent.token())) {
    if (findWindow(handle)) {
      markDestroying(handle);
      callWindowProcedure(handle, WM_NCDESTROY, 0, 0);
      forgetWindow(handle);
    }
    return hostCall.result(HWND());
  }
  // From WM_CREATE on, a refusal takes the full path, WM_DESTROY included. If the window is
  // already gone, destroyWindow just returns FALSE.
  if (callWindowProcedure(handle, WM_CREATE, 0, lent.token()) == -1) {
    destroyWindow(handle);
    return hostCall.result(HWND());
  }
  // The handlers may have destroyed the window, which would leave the earlier reference dangling,
  // so it is found again by handle.
  WindowRecord* made = findWindow(handle);
  if (!made) return hostCall.result(HWND());
  sendSizeAndMove(*made);
  if ((style & WS_VISIBLE) && findWindow(handle)) showWindow(handle, SW_SHOW);
  return hostCall.result(handle);
}

BOOL DestroyWindow(HWND window) {
  HOST_OPERATION("DestroyWindow", window);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  return hostCall.result(destroyWindow(window));
}
