// Block transfers between contexts: BitBlt and PatBlt.
#include <algorithm>
#include <cstring>

#include "host/base/call_scope.h"
#include "host/gdi/colors.h"
#include "host/gdi/mapping.h"
#include "host/gdi/raster_ops.h"

namespace host::gdi {

namespace {

// How a source pixel is turned into the destination's format first.
struct SourceConversion {
  // Same also covers two monochrome surfaces, whose pixels pass through unchanged.
  enum Kind { Same, MonoToColor, ColorToMono } kind = Same;
  uint32_t setColor = 0;    // MonoToColor: white (1) bits
  uint32_t clearColor = 0;  // MonoToColor: black (0) bits
  uint32_t bkPixel = 0;     // ColorToMono: source pixels of this colour become white

  uint32_t operator()(uint32_t s) const {
    switch (kind) {
      case MonoToColor:
        return s ? setColor : clearColor;
      case ColorToMono:
        return s == bkPixel ? kWhitePixel : 0;
      case Same:
        break;
    }
    return s;
  }
};

// Windows' rule: a monochrome source's 1 bits take the destination's
// background colour and its 0 bits the text colour; going the other way,
// the source's background colour becomes 1 and every other colour 0.
SourceConversion conversionFor(const DeviceContext& dest, const Canvas& destCanvas,
                               const DeviceContext& source, const Canvas& sourceCanvas) {
  SourceConversion c;
  if (sourceCanvas.monochrome && !destCanvas.monochrome) {
    c.kind = SourceConversion::MonoToColor;
    // The colours are resolved once here, through the destination's own palette, so the pixel loop
    // only has to choose between two ready values.
    c.setColor = drawingPixel(dest, dest.bkColor, false);
    c.clearColor = drawingPixel(dest, dest.textColor, false);
  } else if (!sourceCanvas.monochrome && destCanvas.monochrome) {
    c.kind = SourceConversion::ColorToMono;
    c.bkPixel = drawingPixel(source, source.bkColor, false);
  }
  return c;
}

// False means there is nothing to paint with, and *pattern is left as it was. Both callers take
// that as a finished call with no drawing, not as a failure.
bool brushPattern(const DeviceContext& dc, const Canvas& canvas, uint32_t* pattern) {
  const Brush* brush = findBrush(dc.brush);
  if (!brush || brush->hollow) return false;
  *pattern = drawingPixel(dc, brush->color, canvas.monochrome);
  return true;
}

// Clips the transfer on the source side first, then lets forEachPiece clip it on the destination
// side. The size comes from destBox alone, so pixels move one to one and are never stretched.
void blit(const DeviceContext& dest, const Canvas& destCanvas, const Edges& destBox,
          const DeviceContext& source, const Canvas& sourceCanvas, DevicePoint sourceAt,
          uint8_t code, uint32_t pattern) {
  SourceConversion convert = conversionFor(dest, destCanvas, source, sourceCanvas);
  // Source surface position of the destination box's top left corner.
  int sourceLeft = sourceAt.x + sourceCanvas.originX;
  int sourceTop = sourceAt.y + sourceCanvas.originY;
  // A source that starts off its surface shrinks the box. With sourceLeft -10, destBox 50 to 150
  // and a wide enough source, sourceBox is 0 to 90 and drawn becomes 60 to 150: the first ten
  // columns of the destination stay untouched.
  Edges sourceBox =
      intersect({sourceLeft, sourceTop, sourceLeft + destBox.width(), sourceTop + destBox.height()},
                {0, 0, sourceCanvas.width, sourceCanvas.height});
  if (sourceBox.empty()) return;
  // Only the part whose source lies on the source surface is drawn.
  Edges drawn = sourceBox.offset(destBox.left - sourceLeft, destBox.top - sourceTop);

  // Copying within one surface reads everything before writing anything.
  std::vector<uint32_t> copy;
  const uint32_t* sourcePixels = sourceCanvas.pixels;
  int sourceStride = sourceCanvas.pitch;
  int copyLeft = 0;
  int copyTop = 0;
  // The surfaces are compared, not the contexts, since two contexts can draw on the same screen or
  // bitmap. Without the copy, shifting a picture down by one row would read rows that this call
  // has just overwritten.
  if (sourceCanvas.pixels == destCanvas.pixels) {
    copy.resize(static_cast<size_t>(sourceBox.width()) * sourceBox.height());
    for (int y = 0; y < sourceBox.height(); ++y) {
      std::memcpy(&copy[static_cast<size_t>(y) * sourceBox.width()],
                  &sourceCanvas.at(sourceBox.left, sourceBox.top + y),
                  sizeof(uint32_t) * sourceBox.width());
    }
    sourcePixels = copy.data();
    sourceStride = sourceBox.width();
    // The copy starts at the corner of sourceBox, so this corner is taken off again when a source
    // position is looked up. Reading the surface directly leaves both offsets at 0.
    copyLeft = sourceBox.left;
    copyTop = sourceBox.top;
  }

  // Added to a destination surface position, dx and dy give the source surface position. With
  // sourceLeft 5, destBox.left 50 and originX 100, dx is -145, so surface column 150 reads source
  // column 5.
  int dx = sourceLeft - destBox.left - destCanvas.originX;
  int dy = sourceTop - destBox.top - destCanvas.originY;
  destCanvas.forEachPiece(drawn, [&](const Edges& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = &destCanvas.at(part.left, y);
      // The row cannot go negative: part lies inside drawn, and each point of drawn has its source
      // inside sourceBox.
      const uint32_t* from = sourcePixels + static_cast<size_t>(y + dy - copyTop) * sourceStride +
                             (part.left + dx - copyLeft);
      // 0xCC is the plain source copy, so a whole row can be moved at once. The rows never
      // overlap, because a shared surface is read from the copy.
      if (code == 0xCC && convert.kind == SourceConversion::Same) {
        std::memcpy(row, from, sizeof(uint32_t) * part.width());
        continue;
      }
      for (int x = 0; x < part.width(); ++x) {
        row[x] = applyRop(code, pattern, convert(from[x]), row[x]);
      }
    }
  });
}

}  // namespace

}  // namespace host::gdi

using namespace host::gdi;

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
            int sourceY, DWORD rop) {
  HOST_OPERATION("BitBlt", destHandle, x, y, width, height, sourceHandle, sourceX, sourceY, rop);
  DeviceContext* dest = findDC(destHandle);
  uint8_t code = ropCode(rop);
  // An operation that needs no source ignores sourceHandle, so a null or stale handle there does
  // not make the call fail.
  DeviceContext* source = ropUsesSource(code) ? findDC(sourceHandle) : nullptr;
  if (hostCall.failing() || !dest || (ropUsesSource(code) && !source)) {
    return hostCall.result(BOOL{FALSE});
  }
  x = word16(x);
  y = word16(y);
  width = word16(width);
  height = word16(height);
  // This comes after the context checks, so a bad handle still fails when the size is zero.
  if (width <= 0 || height <= 0) return hostCall.result(BOOL{TRUE});
  Canvas destCanvas = canvasOf(*dest);
  uint32_t pattern = 0;
  if (ropUsesPattern(code) && !brushPattern(*dest, destCanvas, &pattern)) {
    return hostCall.result(BOOL{TRUE});
  }
  Edges destBox = toDeviceBox(*dest, x, y, x + width, y + height);
  // A null source here can only mean that the operation uses none; a needed but missing one has
  // returned above.
  if (!source) {
    paintBox(destCanvas, destBox, code, pattern);
    return hostCall.result(BOOL{TRUE});
  }
  Canvas sourceCanvas = canvasOf(*source);
  // The source corner goes through the source context's own mapping, while the size was mapped by
  // the destination.
  blit(*dest, destCanvas, destBox, *source, sourceCanvas,
       toDevice(*source, word16(sourceX), word16(sourceY)), code, pattern);
  return hostCall.result(BOOL{TRUE});
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  HOST_OPERATION("PatBlt", handle, x, y, width, height, rop);
  DeviceContext* dc = findDC(handle);
  uint8_t code = ropCode(rop);
  // There is no source context to read from here, so an operation that needs one is refused.
  if (hostCall.failing() || !dc || ropUsesSource(code)) return hostCall.result(BOOL{FALSE});
  Canvas canvas = canvasOf(*dc);
  uint32_t pattern = 0;
  if (ropUsesPattern(code) && !brushPattern(*dc, canvas, &pattern)) {
    return hostCall.result(BOOL{TRUE});
  }
  x = word16(x);
  y = word16(y);
  width = word16(width);
  height = word16(height);
  paintBox(canvas, toDeviceBox(*dc, x, y, x + width, y + height), code, pattern);
  return hostCall.result(BOOL{TRUE});
}
