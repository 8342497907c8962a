#include "module/shell/settings.h"
#include "resources/resource_ids.h"
// The module sees the contract only.
#include "host/core/host_object.h"
