#include "winapi/host.h"
// The seam is declarations only.
#include "host/base/machine.h"
