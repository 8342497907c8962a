/*
 * Derives frame, caption and menu sizes from window styles and tells which part of a window a
 * screen point hits. frameKind picks the kind of frame, frameInsets turns it into a width for each
 * side, and both hitTest and AdjustWindowRectEx use those widths, so they agree on where the frame
 * lies. GetSystemMetrics reports the same constants to programs that do their own layout.
 */
#include "host/user/nonclient.h"

#include "host/base/call_scope.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// Windows 3.1 at VGA resolution.
constexpr int kBorder = 1;
constexpr int kDialogFrame = 4;
constexpr int kThickFrame = 4;
constexpr int kCaption = 20;
constexpr int kSizeBox = 18;
constexpr int kMenu = 18;

}  // namespace

FrameKind frameKind(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return FrameKind::Thick;
  // DS_MODALFRAME shares its bit with control styles, so only top-level
  // windows (dialogs) read it as a frame.
  bool modalFrame =
      (exStyle & WS_EX_DLGMODALFRAME) || (!(style & WS_CHILD) && (style & DS_MODALFRAME));
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this comparison holds only when the
  // border bit is off. A plain captioned window has both bits and gets the thin border below.
  if (modalFrame || (style & WS_CAPTION) == WS_DLGFRAME) return FrameKind::Dialog;
  if (style & WS_BORDER) return FrameKind::Border;
  return FrameKind::None;
}

bool hasCaption(DWORD style) {
  // Both bits must be set; a test for nonzero would take a window with just WS_BORDER as
  // captioned.
  return (style & WS_CAPTION) == WS_CAPTION;
}

// WS_CAPTION alone gives 1 on each side and 1 + 20 - 1 = 20 at the top; with WS_THICKFRAME added
// it is 4 and 4 + 20 - 1 = 23.
FrameInsets frameInsets(DWORD style, DWORD exStyle) {
  int width = 0;
  switch (frameKind(style, exStyle)) {
    case FrameKind::None:
      width = 0;
      break;
    case FrameKind::Border:
      width = kBorder;
      break;
    case FrameKind::Dialog:
      width = kDialogFrame;
      break;
    case FrameKind::Thick:
      width = kThickFrame;
      break;
  }
  FrameInsets insets{width, width, width, width};
  // The caption's lower line is the client's upper border.
  if (hasCaption(style)) insets.top += kCaption - kBorder;
  return insets;
}

int hitTest(const WindowRecord& window, POINT point) {
  RECT outer = screenWindowRect(window);
  if (!pointInRect(outer, point)) return HTNOWHERE;
  if (pointInRect(screenClientRect(window), point)) return HTCLIENT;
  FrameInsets insets = frameInsets(window.style, window.exStyle);
  if (hasCaption(window.style)) {
    // The left inset is the bare frame width, as the top inset already includes the caption. For a
    // thick frame at outer.top 100 the caption covers y from 104 up to, but not including, 123.
    int captionTop = outer.top + insets.left;
    int captionBottom = outer.top + insets.top;
    if (point.y >= captionTop && point.y < captionBottom && point.x >= outer.left + insets.left &&
        point.x < outer.right - insets.right) {
      // The box is the first kSizeBox pixels inside the frame: with outer.left 50 and a thick
      // frame, x from 54 to 71.
      if ((window.style & WS_SYSMENU) && point.x < outer.left + insets.left + kSizeBox)
        return HTSYSMENU;
      return HTCAPTION;
    }
  }
  return HTBORDER;
}

}  // namespace host::user

int GetSystemMetrics(int index) {
  HOST_OPERATION("GetSystemMetrics", index);
  if (hostCall.failing()) return hostCall.result(0);
  using namespace host::user;
  int value = 0;
  switch (index) {
    case SM_CXSCREEN:
      value = host::gdi::screenWidth();
      break;
    case SM_CYSCREEN:
      value = host::gdi::screenHeight();
      break;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      value = 17;
      break;
    case SM_CYCAPTION:
      value = kCaption;
      break;
    case SM_CXBORDER:
    case SM_CYBORDER:
      value = kBorder;
      break;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      value = kDialogFrame;
      break;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      value = 32;
      break;
    case SM_CYMENU:
      value = kMenu;
      break;
    case SM_CXFULLSCREEN:
      value = host::gdi::screenWidth();
      break;
    case SM_CYFULLSCREEN:
      // The caption is taken off the height: a screen 480 high gives 460.
      value = host::gdi::screenHeight() - kCaption;
      break;
    case SM_MOUSEPRESENT:
      value = 1;
      break;
    case SM_CXMIN:
      value = 100;
      break;
    case SM_CYMIN:
      value = 27;
      break;
    case SM_CXSIZE:
    case SM_CYSIZE:
      value = kSizeBox;
      break;
    case SM_CXFRAME:
    case SM_CYFRAME:
      value = kThickFrame;
      break;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      value = 4;
      break;
    case SM_PENWINDOWS:
      value = 0;
      break;  // no Pen Windows on this host
    // An unknown index gives 0, the same value as a failing call.
    default:
      value = 0;
      break;
  }
  return hostCall.result(value);
}

void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  HOST_OPERATION("AdjustWindowRectEx", static_cast<const RECT*>(rect), style, menu, exStyle);
  if (hostCall.failing() || !rect) return hostCall.done();
  host::user::FrameInsets insets = host::user::frameInsets(style, exStyle);
  // Grows a client rectangle to the outer one in place, keeping coordinates in 16 bits. For 0, 0,
  // 200, 100 with WS_CAPTION, no extended style and a menu, the result is -1, -38, 201, 101.
  rect->left = static_cast<int16_t>(rect->left - insets.left);
  // The insets leave the menu out, so one menu row is added here.
  rect->top = static_cast<int16_t>(rect->top - insets.top - (menu ? host::user::kMenu : 0));
  rect->right = static_cast<int16_t>(rect->right + insets.right);
  rect->bottom = static_cast<int16_t>(rect->bottom + insets.bottom);
  hostCall.done();
}
