/*
 * Defines the display's one shared handle record, zero-initialised as a global.
 */
#include "module/display/display_handles.h"

DisplayHandlesRecord DisplayHandles;
