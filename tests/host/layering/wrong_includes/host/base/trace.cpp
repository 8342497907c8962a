#include "host/seam/presenter.h"
// The ground floor reaching a layer.
#include "host/user/trace_redaction.h"
