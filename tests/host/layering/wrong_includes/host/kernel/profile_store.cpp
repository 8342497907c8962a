#include "host/kernel/profile_store.h"
#include "host/base/machine.h"
#include "host/seam/machine.h"
// A layer reaching the Host that assembles the layers.
#include "host/core/host_object.h"
