#include "host/gdi/gdi_internal.h"
#include "host/core/seam/input.h"
