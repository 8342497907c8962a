// Profile files on disk. Reads take the file as it is now (nothing is
// cached, so another program's change is seen at once). A write is a
// read-modify-write under an advisory lock on a lock file beside it, and
// replaces the file atomically: a temporary file in the same directory is
// written, flushed to disk and renamed over it. Two writers never lose each
// other's entries, and a crash leaves the old file or the new one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Larger files are not the module's: they are read only this far and never rewritten.
constexpr size_t kLargestProfileFile = 16 * 1024 * 1024;

// The file's contents; nothing when it does not exist or cannot be read.
std::optional<std::string> readProfileFile(const std::string& directory, const std::string& name);

// Locks, reads (an absent file reads as empty), asks `edit` for the new
// contents and writes them unless `edit` gives nothing. False when the file
// could not be read or written; the file is then as it was.
using ProfileEdit = std::function<std::optional<std::string>(std::string_view current)>;
bool rewriteProfileFile(const std::string& directory, const std::string& name,
                        const ProfileEdit& edit);

}  // namespace host
