// State of this host subsystem, a member of the one Host object.
#pragma once

namespace host {

struct UserState {};

}  // namespace host
