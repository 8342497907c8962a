// The guardian's child: this same program started afresh (exec of
// /proc/self/exe with the same arguments), its end of the link named in
// its environment, dying with the guardian and deaf to the signals that
// end a saver, which only the guardian answers.
#pragma once

#include <sys/types.h>

#include <string>

namespace host::guardian {

// The environment variable that tells a child the descriptor of its link.
inline constexpr char kLinkVariable[] = "KELDORAN_GUARDIAN_LINK";

struct ChildProcess {
  pid_t pid = -1;
  int link = -1;  // the guardian's end
};

// Starts the child with `argv` (the guardian's own); pid -1, with a reason,
// when it cannot be started.
ChildProcess startChild(char** argv, std::string* error);

}  // namespace host::guardian
