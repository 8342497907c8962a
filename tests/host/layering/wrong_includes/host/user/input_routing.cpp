#include "host/gdi/gdi_internal.h"
#include "host/seam/input.h"
