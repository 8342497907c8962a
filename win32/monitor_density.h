// The density, in dots per inch, of the monitor the saver covers (the
// primary), as this density-aware program sees it.
#pragma once

int PrimaryMonitorDpi();
