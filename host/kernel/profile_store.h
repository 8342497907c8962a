// Profile files on disk. Reads take the file as it is now (nothing is
// cached, so another program's change is seen at once). A write is a
// read-modify-write under an advisory lock on a lock file beside it, and
// replaces the file atomically: a temporary file in the same directory is
// written, flushed to disk and renamed over it. Two writers never lose each
// other's entries, and a crash leaves the old file or the new one.
// Anything but a regular file (a FIFO, a device, a folder) is unreadable and
// never waited on; a symbolic link is followed, and a write replaces the
// file it names, in that file's own folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/seam/machine.h"

namespace host {

// Larger files are not the module's: they cannot be read (a part of one
// could lack the very entry that protects the saver) and are never written.
constexpr size_t kLargestProfileFile = 16 * 1024 * 1024;

// The file's contents, whole; nothing when it does not exist or cannot be
// read whole.
std::optional<std::string> readProfileFile(const std::string& directory, const std::string& name);

// Locks, reads (an absent file reads as empty), asks `edit` for the new
// contents and writes them unless `edit` gives nothing. False when the file
// could not be read or written, or has no write permission bits (a
// read-only file); the file is then as it was.
using ProfileEdit = std::function<std::optional<std::string>(std::string_view current)>;
bool rewriteProfileFile(const std::string& directory, const std::string& name,
                        const ProfileEdit& edit);

}  // namespace host
