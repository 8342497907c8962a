// Where profile files live. The module names them by bare file names
// ("control.ini"); they all resolve in one profile directory, and a name
// that carries a path is refused, so nothing the module passes can reach a
// file outside that directory.
#pragma once

#include <optional>
#include <string>

#include "winapi/host.h"

namespace host {

// The file name itself when it is a bare name the host accepts.
std::optional<std::string> bareProfileFileName(LPCSTR file);

}  // namespace host
