/*
 * Measures and paints the popup menu window and registers its window class. The items and the
 * selected index come from the shared menu state and are read anew at each paint, so a change
 * shows once the window is repainted. layoutMenu gives the size and the item rectangles, and
 * paintMenu calls it again for the same items, so drawing follows the same measurements. Both
 * split item texts with splitText and use the same font and margins, which must stay in step.
 */
#include "host/user/menu_popup.h"

#include <algorithm>
#include <string>

#include "host/gdi/gdi_internal.h"
#include "host/user/user_internal.h"
#include "host/user/window_class.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// Windows 3.1 menus at VGA resolution: the System font, room for a check
// mark on the left, the shortcut in a column of its own.
constexpr int kLeftMargin = 16;
constexpr int kRightMargin = 16;
constexpr int kShortcutGap = 24;
constexpr int kItemPadding = 3;  // above and below the text
constexpr int kSeparatorHeight = 8;

// Makes a new font at each call. The caller must delete it and must be ready for a null handle.
HFONT menuFont() {
  return gdi::createFont("System", 10, true);
}

// An item's label without its "&", the index of its mnemonic (-1: none),
// and its shortcut text.
struct ItemText {
  std::string label;
  int mnemonic = -1;
  std::string shortcut;
};

// "&Close\tAlt+F4" gives the label "Close", mnemonic 0 and the shortcut "Alt+F4". A null text
// gives empty strings.
ItemText splitText(const char* text) {
  ItemText out;
  std::string all = text ? text : "";
  size_t tab = all.find('\t');
  std::string label = all.substr(0, tab);
  if (tab != std::string::npos) out.shortcut = all.substr(tab + 1);
  for (size_t i = 0; i < label.size(); ++i) {
    // "&&" yields one literal "&" and no mnemonic, and a lone "&" at the end is kept as text. The
    // mnemonic is an index into the finished label, so it is taken before the letter is added.
    if (label[i] == '&' && i + 1 < label.size()) {
      if (label[i + 1] != '&') out.mnemonic = static_cast<int>(out.label.size());
      ++i;
    }
    out.label += label[i];
  }
  return out;
}

void fill(HDC dc, const RECT& rect, int colorIndex) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// EndPaint runs even when nothing could be drawn, as every BeginPaint needs it.
void paintMenu(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  const MenuTracking& menu = state().menu;
  WindowRecord* record = findWindow(window);
  HFONT font = menuFont();
  if (dc && record && font) {
    fill(dc, clientRectLocal(*record), COLOR_MENU);
    MenuLayout layout = layoutMenu(menu.items);
    int shortcutX = 0;
    for (size_t i = 0; i < menu.items.size(); ++i) {
      ItemText text = splitText(menu.items[i].text);
      shortcutX = std::max(shortcutX, kLeftMargin + gdi::textWidth(font, text.label));
    }
    // All shortcuts start in one column behind the widest label: a label 60 wide gives 16 + 60 +
    // 24 = 100. This must match the sum for the width in layoutMenu.
    shortcutX += kShortcutGap;
    int lineHeight = gdi::fontMetrics(font).height;
    // The second bound matters when layoutMenu could not get a font and returned no rectangles.
    for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
      const SystemMenuItem& item = menu.items[i];
      RECT r = layout.items[i];
      // Command 0 marks a separator: a one-pixel line halfway down its rectangle, never
      // highlighted.
      if (item.command == 0) {
        int middle = (r.top + r.bottom) / 2;
        fill(dc,
             RECT{r.left, static_cast<int16_t>(middle), r.right, static_cast<int16_t>(middle + 1)},
             COLOR_MENUTEXT);
        continue;
      }
      bool selected = static_cast<int>(i) == menu.selected;
      bool grayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
      if (selected) fill(dc, r, COLOR_HIGHLIGHT);
      // Gray wins over selected, so a disabled item keeps gray text on the highlight bar.
      int color = grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
      SetTextColor(dc, GetSysColor(color));
      ItemText text = splitText(item.text);
      int y = r.top + (r.bottom - r.top - lineHeight) / 2;
      gdi::drawTextLine(dc, font, r.left + kLeftMargin, y, text.label, text.mnemonic);
      if (!text.shortcut.empty()) gdi::drawTextLine(dc, font, r.left + shortcutX, y, text.shortcut);
    }
  }
  if (font) DeleteObject(font);
  EndPaint(window, &paint);
}

LRESULT CALLBACK menuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paintMenu(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_MOUSEACTIVATE:
      // A click on the menu must not take activation away from the active window; the press itself
      // is still delivered.
      return MA_NOACTIVATE;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

// May be called before each use, since a class already registered is left as it is.
void registerMenuClass() {
  if (findClassAtom(kMenuClass)) return;
  WNDCLASS windowClass{};
  windowClass.style = CS_SAVEBITS;  // menus come and go over the same picture
  windowClass.lpfnWndProc = menuProcedure;
  windowClass.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  windowClass.lpszClassName = kMenuClass;
  registerHostClass(windowClass);
}

// Without a font the layout comes back with no items.
MenuLayout layoutMenu(const std::vector<SystemMenuItem>& items) {
  MenuLayout layout;
  HFONT font = menuFont();
  if (!font) return layout;
  int lineHeight = gdi::fontMetrics(font).height;
  int labels = 0, shortcuts = 0;
  for (const SystemMenuItem& item : items) {
    ItemText text = splitText(item.text);
    labels = std::max(labels, gdi::textWidth(font, text.label));
    if (!text.shortcut.empty())
      shortcuts = std::max(shortcuts, gdi::textWidth(font, text.shortcut));
  }
  DeleteObject(font);
  // The shortcut column and its gap count only if some item has a shortcut. Labels up to 60 and
  // shortcuts up to 40 give 16 + 60 + 24 + 40 + 16 = 156.
  layout.width = kLeftMargin + labels + (shortcuts ? kShortcutGap + shortcuts : 0) + kRightMargin;
  int y = 0;
  for (const SystemMenuItem& item : items) {
    // Rectangles stack without gaps. With a line height of 16, a text item takes rows 0 to 21 and
    // a separator after it rows 22 to 29.
    int height = item.command == 0 ? kSeparatorHeight : lineHeight + 2 * kItemPadding;
    layout.items.push_back(RECT{0, static_cast<int16_t>(y), static_cast<int16_t>(layout.width),
                                static_cast<int16_t>(y + height)});
    y += height;
  }
  layout.height = y;
  return layout;
}

}  // namespace host::user
