// Selecting, deleting and describing GDI objects; stock objects.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/base/call_scope.h"
#include "host/gdi/gdi_objects.h"

namespace host::gdi {

namespace {

// Walks the whole object table and looks only at the device contexts in it. Contexts keep no
// reverse links for brushes, pens, fonts or palettes, so the answer comes from comparing handle
// values.
bool selectedAnywhere(uint16_t handle) {
  for (const auto& [dcHandle, object] : gdiState().objects) {
    const DeviceContext* dc = std::get_if<DeviceContext>(&object->data);
    if (!dc) continue;
    if (dc->brush.value() == handle || dc->pen.value() == handle || dc->font.value() == handle ||
        dc->palette.value() == handle || dc->bitmap.value() == handle) {
      return true;
    }
  }
  return false;
}

// A bitmap goes into one memory context at a time, and only in a format
// the screen's contexts can draw on; the stock 1x1 bitmap goes anywhere.
uint16_t selectBitmap(DeviceContext& dc, uint16_t dcHandle, uint16_t handle) {
  GdiObject* object = findObject(handle);
  // std::get throws for another type, so the caller must have checked that the handle names a
  // bitmap, as SelectObject does.
  Bitmap& bitmap = std::get<Bitmap>(object->data);
  // Zero means refused, with the context left as it was; SelectObject passes it on as a null
  // handle.
  if (dc.type != DcType::Memory || !bitmap.drawable()) return 0;
  if (!object->stock && bitmap.selectedIn != 0 && bitmap.selectedIn != dcHandle) return 0;
  uint16_t previous = dc.bitmap.value();
  // The old bitmap is released before the new one is marked. When the same bitmap is selected
  // again, the opposite order would leave its selectedIn at 0 although the context still holds it.
  if (Bitmap* old = findBitmap(dc.bitmap); old && old->selectedIn == dcHandle) old->selectedIn = 0;
  // The stock bitmap carries no owner, which is what lets several contexts hold it at once.
  if (!object->stock) bitmap.selectedIn = dcHandle;
  dc.bitmap = HBITMAP(handle);
  return previous;
}

// A null buffer asks for the full size. Otherwise at most `size` bytes are copied, so a short
// buffer gets the leading part of the structure and the return value tells how much.
template <class T>
int copyOut(const T& value, int size, void* buffer) {
  if (!buffer) return sizeof(T);
  // A negative size would turn into a huge count once memcpy takes it as unsigned.
  if (size <= 0) return 0;
  int count = std::min<int>(size, sizeof(T));
  std::memcpy(buffer, &value, count);
  return count;
}

// A font as Windows describes it: the height in pixels at 96 dpi, negative
// as it counts no leading.
LOGFONT logicalFont(const Font& font) {
  LOGFONT info{};
  // Points are 1/72 inch, and the 36 rounds to the nearest pixel: 10 points give (960 + 36) / 72 =
  // 13, stored as -13.
  info.lfHeight = static_cast<int16_t>(-((font.pointSize * 96 + 36) / 72));
  info.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  info.lfCharSet = ANSI_CHARSET;
  info.lfPitchAndFamily = font.fixedPitch ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS;
  // snprintf cuts a long face name to the field and still ends it with a zero.
  std::snprintf(info.lfFaceName, sizeof info.lfFaceName, "%s", font.faceName.c_str());
  return info;
}

}  // namespace

}  // namespace host::gdi

using namespace host::gdi;

HGDIOBJ GetStockObject(int index) {
  HOST_OPERATION("GetStockObject", index);
  // SYSTEM_FIXED_FONT is the highest index accepted, and the index goes straight into the stock
  // table.
  if (hostCall.failing() || index < 0 || index > SYSTEM_FIXED_FONT) {
    return hostCall.result(HGDIOBJ());
  }
  return hostCall.result(HGDIOBJ(gdiState().stock[index]));
}

HGDIOBJ SelectObject(HDC dcHandle, HGDIOBJ handle) {
  HOST_OPERATION("SelectObject", dcHandle, handle);
  DeviceContext* dc = findDC(dcHandle);
  GdiObject* object = findObject(handle.value());
  if (hostCall.failing() || !dc || !object) return hostCall.result(HGDIOBJ());
  // Stays 0, returned as a null handle, for object types that no branch below handles.
  uint16_t previous = 0;
  // The type stored in the object, not the handle's, decides which slot of the context is
  // replaced.
  if (std::holds_alternative<Brush>(object->data)) {
    previous = dc->brush.value();
    dc->brush = HBRUSH(handle.value());
  } else if (std::holds_alternative<Pen>(object->data)) {
    previous = dc->pen.value();
    dc->pen = HPEN(handle.value());
  } else if (std::holds_alternative<Font>(object->data)) {
    previous = dc->font.value();
    dc->font = HFONT(handle.value());
  } else if (std::holds_alternative<Bitmap>(object->data)) {
    previous = selectBitmap(*dc, dcHandle.value(), handle.value());
  }
  // Palettes go in through SelectPalette only.
  return hostCall.result(HGDIOBJ(previous));
}

BOOL DeleteObject(HGDIOBJ handle) {
  HOST_OPERATION("DeleteObject", handle);
  GdiObject* object = findObject(handle.value());
  // Device contexts and icons share the object table but are not deleted through this call.
  if (hostCall.failing() || !object || std::holds_alternative<DeviceContext>(object->data) ||
      std::holds_alternative<Icon>(object->data)) {
    return hostCall.result(BOOL{FALSE});
  }
  // Stock objects stay in the table, yet the caller is told the deletion succeeded.
  if (object->stock) return hostCall.result(BOOL{TRUE});
  // Contexts refer to their objects by handle value, so removing a selected one would leave a
  // context naming an entry that is gone.
  if (selectedAnywhere(handle.value())) return hostCall.result(BOOL{FALSE});
  removeObject(handle.value());
  return hostCall.result(BOOL{TRUE});
}

int GetObject(HGDIOBJ handle, int size, void* buffer) {
  HOST_OPERATION("GetObject", handle, size, buffer);
  GdiObject* object = findObject(handle.value());
  if (hostCall.failing() || !object) return hostCall.result(0);
  // Remains 0 for types without a description here, such as device contexts and icons.
  int copied = 0;
  if (const Bitmap* bitmap = std::get_if<Bitmap>(&object->data)) {
    BITMAP info{};
    info.bmWidth = static_cast<int16_t>(bitmap->width);
    info.bmHeight = static_cast<int16_t>(bitmap->height);
    // Device-bitmap rows are padded to 16 bits, as on the 16-bit platform.
    info.bmWidthBytes = static_cast<int16_t>((bitmap->width * bitmap->bitsPixel + 15) / 16 * 2);
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<BYTE>(bitmap->bitsPixel);
    copied = copyOut(info, size, buffer);
  } else if (const Palette* palette = std::get_if<Palette>(&object->data)) {
    // For a palette only the number of entries is reported, as one WORD, not the entries
    // themselves.
    copied = copyOut(static_cast<WORD>(palette->entries.size()), size, buffer);
  } else if (const Brush* brush = std::get_if<Brush>(&object->data)) {
    LOGBRUSH info{static_cast<UINT>(brush->hollow ? BS_NULL : BS_SOLID), brush->color, 0};
    copied = copyOut(info, size, buffer);
  } else if (const Font* font = std::get_if<Font>(&object->data)) {
    copied = copyOut(logicalFont(*font), size, buffer);
  } else if (const Pen* pen = std::get_if<Pen>(&object->data)) {
    // The width is a point of which only x carries the value; y is set to 0.
    LOGPEN info{static_cast<UINT>(pen->style), {static_cast<int16_t>(pen->width), 0}, pen->color};
    copied = copyOut(info, size, buffer);
  }
  return hostCall.result(copied);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  HOST_OPERATION("CreateSolidBrush", color);
  if (hostCall.failing()) return hostCall.result(HBRUSH());
  return hostCall.result(HBRUSH(addObject(Brush{false, color})));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  HOST_OPERATION("CreatePen", style, width, color);
  // The style constants are consecutive, so the two bounds admit just the known styles.
  if (hostCall.failing() || style < PS_SOLID || style > PS_INSIDEFRAME) {
    return hostCall.result(HPEN());
  }
  // A negative width becomes 0, which strokeOf draws as one pixel in any mapping mode.
  return hostCall.result(HPEN(addObject(Pen{style, std::max(width, 0), color})));
}
