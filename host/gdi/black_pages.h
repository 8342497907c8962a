// Pages of lent, releasable screen memory known to hold only black: handed
// back to the system by a black fill and not drawn on since. Whoever shows
// the screen skips them: reading one would map a page only to find zeros,
// and the saver blackens the whole screen every cycle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/gdi/rect_math.h"
#include "host/seam/screen.h"

namespace host::gdi {

// A black fill handed back the whole pages [first, past) of the screen.
void noteBlackPages(const uint32_t* first, const uint32_t* past);
// Something may be drawn in the box (screen coordinates): its pages are
// black no longer as far as anyone knows.
void forgetBlackPages(const Edges& box);

}  // namespace host::gdi
