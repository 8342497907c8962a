/*
 * Defines the one DisplayHandles record, shared by all code using it.
 */
#include "display/display_handles.h"

DisplayHandlesRecord DisplayHandles;
