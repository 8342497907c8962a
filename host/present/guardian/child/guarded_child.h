// The saver as a guardian's child: the host and the module, shown through
// the guardian over the link rather than a connection of its own. The
// guardian holds the single-copy lock, so the child is always the first
// copy; it ignores the signals that end a saver and reports the module's
// exit code, the one thing that ends the guardian.
#pragma once

#include <cstddef>
#include <optional>

#include "host/present/common/presenter_settings.h"
#include "host/present/common/startup.h"

namespace host::guardian {

// The link to this process's guardian, taken from the environment (and
// removed from it); nothing when this process is no guardian's child, -1
// when the variable names no socket.
std::optional<int> takeGuardianLink();

// Runs the module shown by the guardian; the exit status.
int runGuardedChild(int link, WinMainFunction winMain, const unsigned char* resources, size_t size,
                    StartupSettings startup, const PresenterSettings& settings);

}  // namespace host::guardian
