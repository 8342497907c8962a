/*
 * Keeps one flag for each page of the lent screen, set while the page is known to be black. Black
 * fills set flags through noteBlackPages, and markScreenChanged clears them through
 * forgetBlackPages. The flags are made at the first noted fill; until then knownBlack answers
 * false.
 */
#include "host/gdi/black_pages.h"

#include <unistd.h>

#include <algorithm>

#include "host/gdi/gdi_objects.h"

namespace host::gdi {

namespace {

size_t pageBytes() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// The pages [first, past) of the lent screen that the bytes touch.
bool pagesOf(const GdiState& gdi, const void* from, size_t bytes, size_t* first, size_t* past) {
  // Pages are counted from the start of the lent screen, and a page touched in part counts. With
  // 4096-byte pages, 200 bytes at offset 4000 give first 0 and past 2.
  if (!gdi.lentScreen || bytes == 0) return false;
  const auto base = reinterpret_cast<uintptr_t>(gdi.lentScreen);
  const auto at = reinterpret_cast<uintptr_t>(from);
  if (at < base) return false;
  *first = (at - base) / pageBytes();
  *past = (at - base + bytes - 1) / pageBytes() + 1;
  // A span that runs beyond the flags is refused whole, which also covers flags not made yet.
  return *past <= gdi.blackPages.size();
}

}  // namespace

void noteBlackPages(const uint32_t* first, const uint32_t* past) {
  GdiState& gdi = gdiState();
  if (!gdi.screenReleasable || past <= first) return;
  if (gdi.blackPages.empty()) {
    // Rounded up, so a last page that the screen fills only in part has a flag too.
    const size_t bytes = static_cast<size_t>(gdi.screenPitch) * gdi.screenHeight * sizeof(uint32_t);
    gdi.blackPages.assign((bytes + pageBytes() - 1) / pageBytes(), false);
  }
  size_t from = 0;
  size_t to = 0;
  const size_t bytes = static_cast<size_t>(past - first) * sizeof(uint32_t);
  // pagesOf rounds outwards, so the caller must pass whole pages; otherwise a page that is black
  // only in part would be marked black.
  if (!pagesOf(gdi, first, bytes, &from, &to)) return;
  std::fill(gdi.blackPages.begin() + static_cast<std::ptrdiff_t>(from),
            gdi.blackPages.begin() + static_cast<std::ptrdiff_t>(to), true);
}

void forgetBlackPages(const Edges& box) {
  GdiState& gdi = gdiState();
  if (gdi.blackPages.empty() || box.empty()) return;
  const int top = std::max(box.top, 0);
  const int bottom = std::min(box.bottom, gdi.screenHeight);
  const int left = std::max(box.left, 0);
  const int right = std::min(box.right, gdi.screenWidth);
  if (top >= bottom || left >= right) return;
  // Rows lying end to end are one span.
  const bool wholeRows = left == 0 && right == gdi.screenPitch;
  // Whole rows are handled in one pass, as y jumps straight to bottom. Narrower boxes go row by
  // row, so that pages lying only between their rows keep their flags.
  for (int y = top; y < bottom; y = wholeRows ? bottom : y + 1) {
    const uint32_t* from = gdi.lentScreen + static_cast<size_t>(y) * gdi.screenPitch + left;
    const size_t pixels =
        wholeRows ? static_cast<size_t>(bottom - top) * gdi.screenPitch : size_t(right - left);
    size_t first = 0;
    size_t past = 0;
    if (!pagesOf(gdi, from, pixels * sizeof(uint32_t), &first, &past)) continue;
    // Rounding outwards is harmless here: a neighbour's flag lost with the box only costs a read
    // of a black page.
    std::fill(gdi.blackPages.begin() + static_cast<std::ptrdiff_t>(first),
              gdi.blackPages.begin() + static_cast<std::ptrdiff_t>(past), false);
  }
}

// False means not known, not that some pixel has a colour.
bool knownBlack(const uint32_t* from, size_t count) {
  const GdiState& gdi = gdiState();
  size_t first = 0;
  size_t past = 0;
  if (!pagesOf(gdi, from, count * sizeof(uint32_t), &first, &past)) return false;
  return std::all_of(gdi.blackPages.begin() + static_cast<std::ptrdiff_t>(first),
                     gdi.blackPages.begin() + static_cast<std::ptrdiff_t>(past),
                     [](bool black) { return black; });
}

}  // namespace host::gdi
