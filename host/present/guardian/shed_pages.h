// The guardian is one program with the host, the module and every library
// they need (SDL2 and its sound and bus libraries among them), mapped in
// whole; it runs only its own small loop for hours. Once started, it lets
// go of the program's and libraries' pages it read while starting: they
// stay in the page cache (its child uses them) and come back on their own
// should the guardian touch them again.
#pragma once

namespace host::guardian {

// Drops from this process the pages of read-only private file mappings
// that hold no private copy (a written page would lose its writes, so
// mappings with any are left alone).
void shedStartupPages();

}  // namespace host::guardian
