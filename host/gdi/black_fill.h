// Black over the screen without touching memory that is black already: the
// saver clears the whole screen every cycle, and a page that is never
// written costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::gdi {

// Makes `count` pixels from `at` black. Pixels that are black already are
// not written; with `releasable` memory (see ScreenMemory) the whole pages
// inside the span are handed back to the system instead.
void fillBlack(uint32_t* at, size_t count, bool releasable);

}  // namespace host::gdi
