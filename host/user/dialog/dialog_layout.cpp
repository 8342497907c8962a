/*
 * Turns a parsed template into the pixel layout that buildDialog creates windows from. The font
 * comes first, because its average character width and height are the scale for every position and
 * size, which DialogUnits applies. Items keep their template order, which becomes the order of
 * creation. The font travels with the layout, and whoever takes the layout has to delete it.
 */
#include "host/user/dialog/dialog_layout.h"

#include "host/gdi/gdi_internal.h"
#include "host/user/controls/controls.h"

namespace host::dialog {

namespace {

// Dialog units scale to the nearest pixel, halves away from zero, as Windows'
// MulDiv rounds them.
int scaleRounded(int units, int base, int divisor) {
  // Half the divisor is added away from zero before the division, which cuts towards zero. For 6
  // units, base 7 and divisor 4: 42 + 2 = 44, giving 11 for 10.5, and -6 gives -11. The wide type
  // keeps the product from overflowing.
  long long product = static_cast<long long>(units) * base;
  long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

// A horizontal unit is a quarter of the average character width, a vertical one an eighth of the
// font height. With a font 7 wide and 16 high, 50 units across are 88 pixels and 14 down are 28.
struct DialogUnits {
  int averageCharWidth;
  int height;
  int x(int units) const { return scaleRounded(units, averageCharWidth, 4); }
  int y(int units) const { return scaleRounded(units, height, 8); }
};

HICON iconNamed(HINSTANCE instance, const NameOrOrdinal& name) {
  if (name.ordinal) return LoadIcon(instance, MAKEINTRESOURCE(*name.ordinal));
  if (name.text.empty()) return HICON();
  return LoadIcon(instance, name.text.c_str());
}

ControlLayout layoutItem(const DialogItemTemplate& item, const DialogUnits& units,
                         HINSTANCE instance) {
  ControlLayout control;
  control.className = item.className;
  control.style = item.style;
  control.exStyle = item.exStyle;
  control.x = units.x(item.x);
  control.y = units.y(item.y);
  control.width = units.x(item.cx);
  control.height = units.y(item.cy);
  control.id = item.id;
  bool isStatic = item.className == host::controls::kStaticClass;
  // For an icon control the title names the icon resource, so it is loaded and the text stays
  // empty.
  if (isStatic && host::controls::kindOfStyle(item.style) == SS_ICON) {
    control.icon = iconNamed(instance, item.title);
  } else {
    control.text = item.title.text;
  }
  return control;
}

}  // namespace

DialogLayout layoutFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance,
                                HWND owner) {
  DialogLayout layout;
  layout.style = dialogTemplate.style;
  layout.exStyle = dialogTemplate.exStyle;
  // Set before buildDialog measures the frame, so that AdjustWindowRectEx allows for the thicker
  // border.
  if (layout.style & DS_MODALFRAME) layout.exStyle |= WS_EX_DLGMODALFRAME;
  layout.caption = dialogTemplate.caption;
  layout.font = dialogTemplate.hasFont
                    ? host::gdi::createFont(dialogTemplate.faceName.c_str(),
                                            dialogTemplate.pointSize, dialogTemplate.boldFont)
                    : host::gdi::createFont("System", 10, true);
  host::gdi::FontMetrics metrics = host::gdi::fontMetrics(layout.font);
  DialogUnits units{metrics.averageCharWidth, metrics.height};
  POINT origin{static_cast<int16_t>(units.x(dialogTemplate.x)),
               static_cast<int16_t>(units.y(dialogTemplate.y))};
  // The origin is relative to the owner's client area, unless DS_ABSALIGN or the lack of an owner
  // makes it a screen position.
  if (owner && !(layout.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
  layout.clientOrigin = origin;
  layout.clientWidth = units.x(dialogTemplate.cx);
  layout.clientHeight = units.y(dialogTemplate.cy);
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    layout.controls.push_back(layoutItem(item, units, instance));
  }
  return layout;
}

}  // namespace host::dialog
