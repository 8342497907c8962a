// MessageBox: a modal box made by the host, with an icon, the text (line
// feeds kept, long lines wrapped, "&" shown as it is) and its buttons, in
// the middle of the screen. Escape and Close give Cancel where there is a
// Cancel button, and OK in a box that has only OK.
#include <algorithm>
#include <array>
#include <string>

#include "host/base/call_scope.h"
#include "host/gdi/gdi_internal.h"
#include "host/user/controls/control_text.h"
#include "host/user/controls/controls.h"
#include "host/user/dialog/dialog_manager.h"

namespace host::dialog {

namespace {

constexpr int kIconSize = 32;

struct ButtonChoice {
  int id;
  const char* label;
};

// The order here is the order on screen from left to right, the tab order, and the order that the
// MB_DEFBUTTON flags count in. The list is never empty: an unknown type gives a lone OK.
std::vector<ButtonChoice> buttonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

LPCSTR iconFor(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

BOOL CALLBACK messageBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    // The default button has the focus.
    LRESULT defaultId = SendMessage(box, DM_GETDEFID, 0, 0);
    // The focus is set here, and FALSE tells the dialog manager not to place it again.
    if (HWND button = GetDlgItem(box, LOWORD(defaultId))) focusControl(box, button);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  int id = wParam;
  // Escape sends IDCANCEL whether or not the button exists. A Yes/No or Abort/Retry/Ignore box has
  // neither Cancel nor OK, so it stays open; a box with only OK ends with IDOK.
  if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL)) {
    // Without a Cancel button only a lone OK answers Escape and Close.
    if (!GetDlgItem(box, IDOK) || GetDlgItem(box, IDNO)) return TRUE;
    id = IDOK;
  }
  // Only the id of a control that is really in the box can end it, so the caller gets back one of
  // the buttons it asked for.
  if (GetDlgItem(box, id)) EndDialog(box, id);
  return TRUE;
}

struct Measures {
  int margin, gap, buttonWidth, buttonHeight, buttonGap;
};

DialogLayout layoutMessageBox(std::string_view text, std::string_view caption, UINT type) {
  DialogLayout layout;
  layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  layout.exStyle = WS_EX_DLGMODALFRAME;
  layout.caption = caption;
  // Everything below is measured with the font the box will use. The layout hands it on to the
  // dialog, which deletes it.
  layout.font = host::gdi::createFont("System", 10, true);
  host::gdi::FontMetrics metrics = host::gdi::fontMetrics(layout.font);
  int average = std::max(1, metrics.averageCharWidth);
  // With an average width of 8 and a height of 16, the margin and both gaps are 16, a button is at
  // least 80 wide, and its height is (16 * 14 + 4) / 8 = 28; the 4 rounds to the nearest pixel.
  Measures m{average * 2, average * 2, average * 10, (metrics.height * 14 + 4) / 8, average * 2};
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);

  LPCSTR iconName = iconFor(type);
  HICON icon = iconName ? LoadIcon(HINSTANCE(), iconName) : HICON();
  int iconSpace = icon ? kIconSize + m.gap : 0;
  // Text may take five eighths of the screen less icon and margins, but never less than 20 average
  // characters. On a 640 pixel screen with the values above and an icon, that is 400 - 48 - 32 =
  // 320.
  int widest = std::max(average * 20, screenWidth * 5 / 8 - iconSpace - 2 * m.margin);
  std::vector<host::controls::TextLine> lines =
      host::controls::breakLines(layout.font, text, widest);
  int textWidth = 0;
  for (const host::controls::TextLine& line : lines) {
    textWidth = std::max(textWidth,
                         host::gdi::textWidth(layout.font, text.substr(line.start, line.length)));
  }
  int textHeight = static_cast<int>(lines.size()) * metrics.height;
  int contentHeight = std::max(icon ? kIconSize : 0, textHeight);

  std::vector<ButtonChoice> buttons = buttonsFor(type);
  for (const ButtonChoice& button : buttons) {
    // All buttons share one width, that of the longest label plus padding when it exceeds the
    // minimum.
    m.buttonWidth =
        std::max(m.buttonWidth, host::gdi::textWidth(layout.font, button.label) + 2 * average);
  }
  // There is one gap fewer than there are buttons: three of 80 with gaps of 16 take 3 * 96 - 16 =
  // 272.
  int rowWidth = static_cast<int>(buttons.size()) * (m.buttonWidth + m.buttonGap) - m.buttonGap;
  int captionWidth = host::gdi::textWidth(layout.font, caption) + 4 * average;
  layout.clientWidth = std::max({iconSpace + textWidth, rowWidth, captionWidth}) + 2 * m.margin;
  // Margins go above the content, between content and buttons, and below the buttons. One line of
  // text beside an icon gives 16 + 32 + 16 + 28 + 16 = 108.
  layout.clientHeight = m.margin + contentHeight + m.margin + m.buttonHeight + m.margin;

  // Icon and text are each centred in the content height, so a 16 pixel line beside the 32 pixel
  // icon starts 8 pixels lower than the icon. Both carry the id 0xFFFF, which keeps them apart
  // from the button ids looked up with GetDlgItem.
  if (icon) {
    ControlLayout iconControl{host::controls::kStaticClass,
                              "",
                              WS_CHILD | WS_VISIBLE | SS_ICON,
                              0,
                              m.margin,
                              m.margin + (contentHeight - kIconSize) / 2,
                              kIconSize,
                              kIconSize,
                              0xFFFF,
                              icon};
    layout.controls.push_back(iconControl);
  }
  layout.controls.push_back({host::controls::kStaticClass, std::string(text),
                             WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, 0,
                             m.margin + iconSpace, m.margin + (contentHeight - textHeight) / 2,
                             textWidth + 1, textHeight, 0xFFFF, HICON()});
  // MB_DEFBUTTON2 is 0x100, which shifts down to index 1. An index past the end falls back to the
  // last button: MB_DEFBUTTON3 in an OK/Cancel box picks Cancel.
  size_t defaultIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
  int x = (layout.clientWidth - rowWidth) / 2;
  int y = layout.clientHeight - m.margin - m.buttonHeight;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Only the first button starts a group, so the arrow keys move among all the buttons and do
    // not reach the text.
    uint32_t style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                     (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    layout.controls.push_back({host::controls::kButtonClass, buttons[i].label, style, 0, x, y,
                               m.buttonWidth, m.buttonHeight, static_cast<uint16_t>(buttons[i].id),
                               HICON()});
    x += m.buttonWidth + m.buttonGap;
  }
  // The whole frame is centred, but the layout wants the client origin. AdjustWindowRectEx leaves
  // frame.left negative, so subtracting it steps inwards: a 300 pixel client with borders of 4 on
  // a 640 pixel screen gives (640 - 308) / 2 + 4 = 170.
  RECT frame;
  SetRect(&frame, 0, 0, layout.clientWidth, layout.clientHeight);
  AdjustWindowRectEx(&frame, layout.style, FALSE, layout.exStyle);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  layout.clientOrigin.x =
      static_cast<int16_t>((screenWidth - (frame.right - frame.left)) / 2 - frame.left);
  layout.clientOrigin.y =
      static_cast<int16_t>((screenHeight - (frame.bottom - frame.top)) / 2 - frame.top);
  return layout;
}

}  // namespace

}  // namespace host::dialog

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  HOST_OPERATION("MessageBox", owner, text, caption, type);
  if (hostCall.failing()) return hostCall.result(0);
  host::dialog::DialogLayout layout =
      host::dialog::layoutMessageBox(text ? text : "", caption ? caption : "Error", type);
  HINSTANCE instance = owner ? HINSTANCE(GetWindowWord(owner, GWW_HINSTANCE)) : HINSTANCE();
  HWND box = host::dialog::buildDialog(instance, std::move(layout), owner,
                                       host::dialog::messageBoxProcedure, false, 0);
  // 0 is no button's id, so the caller can tell a box that could not be made from an answer.
  if (!box) return hostCall.result(0);
  return hostCall.result(host::dialog::runModalLoop(box, MSGF_MESSAGEBOX));
}
