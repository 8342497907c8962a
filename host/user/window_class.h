// Window classes: lookup by name, ignoring case, as Windows does.
#pragma once

#include "winapi/host.h"

namespace host {
struct WindowClassRecord;
}

namespace host::user {

ATOM findClassAtom(LPCSTR name);

}  // namespace host::user
