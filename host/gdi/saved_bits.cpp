// Screen bits saved under a window (CS_SAVEBITS), and the watch that makes
// them stale: drawing on the screen that lands beneath the window, inside
// its rectangle but clipped away by it, changed what the bits stand for.
#include <algorithm>
#include <cstring>

#include "host/gdi/black_fill.h"
#include "host/gdi/black_pages.h"
#include "host/gdi/canvas.h"
#include "host/gdi/gdi_internal.h"

namespace host::gdi {

namespace {

// `area` minus the clip boxes: true when some of it is left.
bool anythingOutside(const Edges& area, const std::vector<Edges>& clip) {
  std::vector<Edges> rest{area};
  for (const Edges& cut : clip) {
    std::vector<Edges> next;
    for (const Edges& piece : rest) {
      Edges overlap = intersect(piece, cut);
      if (overlap.empty()) {
        next.push_back(piece);
        continue;
      }
      // Up to four pieces around the overlap.
      if (piece.top < overlap.top)
        next.push_back({piece.left, piece.top, piece.right, overlap.top});
      if (overlap.bottom < piece.bottom)
        next.push_back({piece.left, overlap.bottom, piece.right, piece.bottom});
      if (piece.left < overlap.left)
        next.push_back({piece.left, overlap.top, overlap.left, overlap.bottom});
      if (overlap.right < piece.right)
        next.push_back({overlap.right, overlap.top, piece.right, overlap.bottom});
    }
    rest.swap(next);
    if (rest.empty()) return false;
  }
  return !rest.empty();
}

uint32_t* screenRow(GdiState& gdi, int y) {
  uint32_t* base = gdi.lentScreen ? gdi.lentScreen : gdi.screen.data();
  return base + static_cast<size_t>(y) * gdi.screenPitch;
}

}  // namespace

void noteScreenDrawing(const Edges& surface, const std::vector<Edges>& clip, int drawer) {
  GdiState& gdi = gdiState();
  if (gdi.savedBits.empty()) return;
  for (auto& [id, bits] : gdi.savedBits) {
    // A window's own drawing lands on it: what its frame clips of a child
    // is no drawing beneath it.
    if (bits.stale || (drawer != 0 && bits.owner == drawer)) continue;
    Edges beneath = intersect(surface, bits.area);
    if (!beneath.empty() && anythingOutside(beneath, clip)) bits.stale = true;
  }
}

int saveScreenBits(const RECT& screenRect, int owner) {
  GdiState& gdi = gdiState();
  Edges area = intersect(Edges::of(screenRect), {0, 0, gdi.screenWidth, gdi.screenHeight});
  if (area.empty()) return 0;
  SavedBits bits;
  bits.area = area;
  bits.owner = owner;
  bits.screenWidth = gdi.screenWidth;
  bits.screenHeight = gdi.screenHeight;
  // A saver's window over a black screen: a screen's worth of zeros would
  // cost what the sparse screen saves.
  bits.black = true;
  for (int y = area.top; y < area.bottom && bits.black; ++y) {
    const uint32_t* row = screenRow(gdi, y) + area.left;
    // Pages known black are not even read.
    bits.black = knownBlack(row, static_cast<size_t>(area.width())) ||
                 std::all_of(row, row + area.width(), [](uint32_t pixel) { return pixel == 0; });
  }
  if (!bits.black) bits.pixels.resize(static_cast<size_t>(area.width()) * area.height());
  for (int y = area.top; y < area.bottom && !bits.black; ++y) {
    std::memcpy(&bits.pixels[static_cast<size_t>(y - area.top) * area.width()],
                screenRow(gdi, y) + area.left, sizeof(uint32_t) * area.width());
  }
  int id = gdi.nextSavedBits++;
  if (gdi.nextSavedBits <= 0) gdi.nextSavedBits = 1;
  gdi.savedBits[id] = std::move(bits);
  return id;
}

bool restoreScreenBits(int id, const std::vector<RECT>& where) {
  GdiState& gdi = gdiState();
  auto found = gdi.savedBits.find(id);
  if (found == gdi.savedBits.end()) return false;
  SavedBits bits = std::move(found->second);
  gdi.savedBits.erase(found);
  // A new screen since the save leaves nothing the bits could go back to.
  if (bits.stale || bits.screenWidth != gdi.screenWidth || bits.screenHeight != gdi.screenHeight)
    return false;
  for (const RECT& r : where) {
    Edges part = intersect(Edges::of(r), bits.area);
    if (part.empty()) continue;
    // Marked first: the black a fill leaves is known black afterwards.
    markScreenChanged(part);
    for (int y = part.top; y < part.bottom && bits.black; ++y) {
      fillBlack(screenRow(gdi, y) + part.left, part.width(),
                gdi.lentScreen && gdi.screenReleasable);
    }
    for (int y = part.top; y < part.bottom && !bits.black; ++y) {
      std::memcpy(screenRow(gdi, y) + part.left,
                  &bits.pixels[static_cast<size_t>(y - bits.area.top) * bits.area.width() +
                               (part.left - bits.area.left)],
                  sizeof(uint32_t) * part.width());
    }
  }
  return true;
}

void discardScreenBits(int id) {
  gdiState().savedBits.erase(id);
}

}  // namespace host::gdi
