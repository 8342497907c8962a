#include "host/gdi/canvas.h"
#include "host/kernel/module_registry.h"
#include "host/base/call_scope.h"
#include <vector>
// One layer up: GDI must not see USER.
#include "host/user/window_tree.h"
