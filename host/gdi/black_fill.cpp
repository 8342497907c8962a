/*
 * Blackens a span of pixels, giving whole pages back to the system where the memory allows it and
 * writing the rest pixel by pixel. Pages handed back are reported to noteBlackPages, so later
 * readers can skip them.
 */
#include "host/gdi/black_fill.h"

#include <sys/mman.h>
#include <unistd.h>

#include "host/gdi/black_pages.h"

namespace host::gdi {

namespace {

void blackenWhereNot(uint32_t* at, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (at[i] != 0) at[i] = 0;
  }
}

size_t pageSize() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

}  // namespace

void fillBlack(uint32_t* at, size_t count, bool releasable) {
  if (!releasable || count == 0) {
    blackenWhereNot(at, count);
    return;
  }
  const uintptr_t start = reinterpret_cast<uintptr_t>(at);
  const uintptr_t end = reinterpret_cast<uintptr_t>(at + count);
  const uintptr_t page = pageSize();
  // Rounds the start up and the end down to page boundaries. With 4096-byte pages, a span from
  // 5000 to 20000 holds the whole pages from 8192 to 16384.
  const uintptr_t firstWhole = (start + page - 1) / page * page;
  const uintptr_t pastWhole = end / page * page;
  // A short span may hold no whole page; the rounded bounds then meet or cross.
  if (firstWhole >= pastWhole) {
    blackenWhereNot(at, count);
    return;
  }
  blackenWhereNot(at, (firstWhole - start) / sizeof(uint32_t));
  uint32_t* tail = reinterpret_cast<uint32_t*>(pastWhole);
  blackenWhereNot(tail, (end - pastWhole) / sizeof(uint32_t));
  // Private anonymous pages read back as zero once handed back; should the
  // system refuse, the pixels are written instead.
  if (madvise(reinterpret_cast<void*>(firstWhole), pastWhole - firstWhole, MADV_DONTNEED) != 0) {
    blackenWhereNot(reinterpret_cast<uint32_t*>(firstWhole),
                    (pastWhole - firstWhole) / sizeof(uint32_t));
    return;
  }
  // Reached only once the pages are really released; pixels blackened by writing are never noted.
  noteBlackPages(reinterpret_cast<uint32_t*>(firstWhole), reinterpret_cast<uint32_t*>(pastWhole));
}

}  // namespace host::gdi
