// The guardian's child: this same program started afresh (exec of
// /proc/self/exe with the same arguments), its end of the link named in
// its environment, dying with the guardian and deaf to the signals that
// end a saver, which only the guardian answers.
#pragma once

#include <sys/types.h>

#include <optional>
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

// How a child ended.
struct ChildEnd {
  bool killed = false;  // by a signal
  int number = 0;       // the signal, or else the exit status
};

// The guardian's children as it starts, kills and reaps them: processes,
// or a test's scripted stand-ins. A child's end is announced by SIGCHLD on
// the guardian's signal descriptor.
class Children {
 public:
  virtual ~Children() = default;
  // A new child and the guardian's end of its link (the caller's to
  // close); pid -1, with a reason, when it cannot be started.
  virtual ChildProcess start(std::string* error) = 0;
  // Ends it at once, with no chance to answer.
  virtual void kill(pid_t pid) = 0;
  // Its end if it has ended (and then it is reaped), else nothing.
  virtual std::optional<ChildEnd> reapIfEnded(pid_t pid) = 0;
  // Kills it and waits for its end.
  virtual void killAndReap(pid_t pid) = 0;
};

// Children that are this program started afresh with `argv`.
class ProcessChildren final : public Children {
 public:
  explicit ProcessChildren(char** argv) : argv_(argv) {}
  ChildProcess start(std::string* error) override { return startChild(argv_, error); }
  void kill(pid_t pid) override;
  std::optional<ChildEnd> reapIfEnded(pid_t pid) override;
  void killAndReap(pid_t pid) override;

 private:
  char** argv_;
};

}  // namespace host::guardian
