// A saver starts once and then runs the same small loop for hours: the
// guardian its own, the host the module's cycle. Once running, each lets go
// of the program's and libraries' pages it read while starting (loading
// libraries, resources, fonts, the keymap): they stay in the page cache
// and come back on their own should they be touched again.
#pragma once

namespace host {

// Drops from this process the pages of read-only private file mappings
// that hold no private copy (a written page would lose its writes, so
// mappings with any are left alone).
void shedStartupPages();

}  // namespace host
