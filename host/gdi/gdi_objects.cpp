/*
 * Keeps the table from 16-bit GDI handles to their records, fills it with the stock objects, and
 * creates and ends memory contexts. Lookups go through gdiState(), which makes the stock objects
 * on first use, while addObject and removeObject go straight to the machine's record, so stock
 * creation can itself call addObject. A context stores the handles of what it holds, not pointers,
 * so ending one erases its own entry and leaves those objects in the table.
 */
#include "host/gdi/gdi_objects.h"

#include "host/base/machine.h"
#include "host/gdi/font_library.h"
#include "host/gdi/gdi_internal.h"

namespace host {

// Defined here because the unique_ptr members need GdiObject and FontLibrary as complete types,
// which gdi_state.h only declares.
GdiState::GdiState() = default;
// Fonts hold FreeType faces, which must go before the library they came from.
GdiState::~GdiState() {
  objects.clear();
  fonts.reset();
}

}  // namespace host

namespace host::gdi {

namespace {

constexpr uint16_t kFirstHandle = 0x100;

// The twenty colours every palette device reserves; DEFAULT_PALETTE holds them.
constexpr PALETTEENTRY kStaticColors[20] = {
    {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
    {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
    {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
    {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
};

void makeStockObjects(GdiState& gdi) {
  // Set before anything is added, so that a gdiState() call during stock creation would return at
  // once instead of starting a second round.
  gdi.stockMade = true;
  auto solid = [](COLORREF color) { return addObject(Brush{false, color}, true); };
  gdi.stock[WHITE_BRUSH] = solid(RGB(255, 255, 255));
  gdi.stock[LTGRAY_BRUSH] = solid(RGB(192, 192, 192));
  gdi.stock[GRAY_BRUSH] = solid(RGB(128, 128, 128));
  gdi.stock[DKGRAY_BRUSH] = solid(RGB(64, 64, 64));
  gdi.stock[BLACK_BRUSH] = solid(RGB(0, 0, 0));
  gdi.stock[NULL_BRUSH] = addObject(Brush{true, 0}, true);
  gdi.stock[WHITE_PEN] = addObject(Pen{PS_SOLID, 0, RGB(255, 255, 255)}, true);
  gdi.stock[BLACK_PEN] = addObject(Pen{PS_SOLID, 0, RGB(0, 0, 0)}, true);
  gdi.stock[NULL_PEN] = addObject(Pen{PS_NULL, 0, 0}, true);
  for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                    DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
    gdi.stock[index] = addObject(stockFontRequest(index), true);
  }
  gdi.stock[DEFAULT_PALETTE] = addObject(
      Palette{std::vector<PALETTEENTRY>(std::begin(kStaticColors), std::end(kStaticColors))}, true);
  // A default Bitmap is 1 by 1 and monochrome, so a single pixel of 0 (black) matches its size.
  Bitmap one;
  one.pixels.assign(1, 0);
  gdi.defaultBitmap = addObject(std::move(one), true);
}

}  // namespace

GdiState& gdiState() {
  GdiState& gdi = machine().record<GdiState>();
  if (!gdi.stockMade) makeStockObjects(gdi);
  return gdi;
}

uint16_t addObject(ObjectData data, bool stock) {
  GdiState& gdi = machine().record<GdiState>();
  // There are 0x10000 - 0x100 = 65280 values to give out. Refusing when all are taken also
  // guarantees that the search below ends.
  constexpr int kHandleValues = 0x10000 - kFirstHandle;
  if (gdi.objects.size() >= static_cast<size_t>(kHandleValues)) return 0;
  // Handles are not reused at once, so a stale handle rarely finds a new object.
  while (gdi.objects.count(gdi.nextHandle)) {
    gdi.nextHandle = gdi.nextHandle == 0xFFFF ? kFirstHandle : gdi.nextHandle + 1;
  }
  uint16_t handle = gdi.nextHandle;
  gdi.nextHandle = gdi.nextHandle == 0xFFFF ? kFirstHandle : gdi.nextHandle + 1;
  // Each object has its own allocation, so a pointer from findObject stays valid while other
  // handles come and go, until its own is removed.
  gdi.objects[handle] = std::make_unique<GdiObject>(GdiObject{std::move(data), stock});
  return handle;
}

void removeObject(uint16_t handle) {
  machine().record<GdiState>().objects.erase(handle);
}

GdiObject* findObject(uint16_t handle) {
  GdiState& gdi = gdiState();
  auto found = gdi.objects.find(handle);
  return found == gdi.objects.end() ? nullptr : found->second.get();
}

HDC newMemoryDC() {
  GdiState& gdi = gdiState();
  DeviceContext dc;
  dc.type = DcType::Memory;
  dc.bitmap = HBITMAP(gdi.defaultBitmap);
  dc.brush = HBRUSH(gdi.stock[WHITE_BRUSH]);
  dc.pen = HPEN(gdi.stock[BLACK_PEN]);
  dc.font = HFONT(gdi.stock[SYSTEM_FONT]);
  dc.palette = HPALETTE(gdi.stock[DEFAULT_PALETTE]);
  return HDC(addObject(std::move(dc)));
}

void endDC(HDC handle) {
  DeviceContext* dc = findDC(handle);
  if (!dc) return;
  // Many memory contexts can hold the default bitmap at once, and newMemoryDC does not mark it, so
  // the mark is cleared only where it names this context.
  if (Bitmap* bitmap = findBitmap(dc->bitmap); bitmap && bitmap->selectedIn == handle.value()) {
    bitmap->selectedIn = 0;
  }
  // This frees the record dc points to, so it has to come last.
  removeObject(handle.value());
}

ObjectCounts liveObjects() {
  ObjectCounts counts;
  for (const auto& [handle, object] : gdiState().objects) {
    if (object->stock) continue;
    std::visit(
        [&](const auto& record) {
          using T = std::decay_t<decltype(record)>;
          // A type added to ObjectData needs its own line here, or its objects go uncounted.
          if constexpr (std::is_same_v<T, DeviceContext>) ++counts.dcs;
          if constexpr (std::is_same_v<T, Bitmap>) ++counts.bitmaps;
          if constexpr (std::is_same_v<T, Brush>) ++counts.brushes;
          if constexpr (std::is_same_v<T, Pen>) ++counts.pens;
          if constexpr (std::is_same_v<T, Palette>) ++counts.palettes;
          if constexpr (std::is_same_v<T, Font>) ++counts.fonts;
          if constexpr (std::is_same_v<T, Icon>) ++counts.icons;
        },
        object->data);
  }
  return counts;
}

}  // namespace host::gdi
