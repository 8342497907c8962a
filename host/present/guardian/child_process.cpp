/*
 * Forks and execs this program as the guardian's child, the two joined by a socket pair whose far
 * end the child finds through its environment. The caller then watches the returned pid and link,
 * and ends or reaps the child through ProcessChildren.
 */
#include "host/present/guardian/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace host::guardian {

ChildProcess startChild(char** argv, std::string* error) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
    *error = std::string("cannot make the link to the saver: ") + std::strerror(errno);
    return {};
  }
  // Everything the child needs is made before the fork: after it, only
  // calls that are safe there.
  const std::string variable = std::string(kLinkVariable) + "=" + std::to_string(ends[1]);
  const size_t nameLength = std::strlen(kLinkVariable);
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry) {
    // The '=' must follow at once, so a longer name that merely begins with kLinkVariable is kept.
    const bool ours =
        std::strncmp(*entry, kLinkVariable, nameLength) == 0 && (*entry)[nameLength] == '=';
    if (!ours) environment.push_back(*entry);
  }
  environment.push_back(const_cast<char*>(variable.c_str()));
  environment.push_back(nullptr);
  // Taken before the fork: a guardian that dies before prctl takes hold sends no death signal, but
  // getppid() then differs.
  const pid_t guardian = getpid();

  const pid_t pid = fork();
  if (pid < 0) {
    *error = std::string("cannot start the saver: ") + std::strerror(errno);
    close(ends[0]);
    close(ends[1]);
    return {};
  }
  if (pid == 0) {
    // Never a saver without its guardian: it would hold no grab.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != guardian) _exit(127);
    signal(SIGTERM, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    signal(SIGPIPE, SIG_DFL);  // the guardian's own choice, not the saver's
    // A blocked mask survives exec, and runGuardian blocks signals before it starts a child.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    fcntl(ends[1], F_SETFD, 0);  // the one descriptor the child keeps
    execve("/proc/self/exe", argv, environment.data());
    _exit(127);
  }
  // With this copy closed, the child's death closes the link's far end, and reads here notice it.
  close(ends[1]);
  return {pid, ends[0]};
}

void ProcessChildren::kill(pid_t pid) {
  ::kill(pid, SIGKILL);
}

std::optional<ChildEnd> ProcessChildren::reapIfEnded(pid_t pid) {
  int status = 0;
  // WNOHANG gives 0 while the child runs and -1 on failure; both count as not ended.
  if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
  if (WIFSIGNALED(status)) return ChildEnd{.killed = true, .number = WTERMSIG(status)};
  return ChildEnd{.killed = false, .number = WEXITSTATUS(status)};
}

void ProcessChildren::killAndReap(pid_t pid) {
  ::kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace host::guardian
