#include "winapi/host.h"
// The seam is declarations only.
#include "host/core/ground/machine.h"
