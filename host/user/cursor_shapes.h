// The host's own cursors (LoadCursor with no instance), drawn as small
// pictures the presenter shows.
#pragma once

#include "host/seam/presenter.h"
#include "winapi/host.h"

namespace host::user {

// The handle of a stock cursor by its IDC_ name, none for an unknown name.
HCURSOR stockCursor(LPCSTR name);
// The picture of a cursor handle, null for none or an unknown handle.
const CursorShape* cursorShape(HCURSOR cursor);

}  // namespace host::user
