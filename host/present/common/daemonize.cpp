#include "host/present/common/daemonize.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "host/present/common/exit_status.h"

namespace host {

namespace {

// The saver's end of the pipe to the started process; -1 when there is
// none. One per program, as the started process is.
int toStarter = -1;

}  // namespace

void daemonizeUntilHeld() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    std::perror("keldoran: cannot daemonize");
    std::exit(kStatusNoDisplay);
  }
  const pid_t saver = fork();
  if (saver < 0) {
    std::perror("keldoran: cannot daemonize");
    std::exit(kStatusNoDisplay);
  }
  if (saver == 0) {
    close(ends[0]);
    toStarter = ends[1];
    setsid();  // the starter's terminal and process group are not the saver's
    return;
  }
  close(ends[1]);
  char held = 0;
  ssize_t got;
  do {
    got = read(ends[0], &held, 1);
  } while (got < 0 && errno == EINTR);
  if (got == 1) _exit(0);
  // The saver ended before it held the screen: its status is ours.
  int status = 0;
  while (waitpid(saver, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(WIFEXITED(status)     ? WEXITSTATUS(status)
        : WIFSIGNALED(status) ? kStatusSignalBase + WTERMSIG(status)
                              : kStatusNoDisplay);
}

void tellStarterScreenHeld() {
  if (toStarter < 0) return;
  const char held = 1;
  while (write(toStarter, &held, 1) < 0 && errno == EINTR) {
  }
  close(toStarter);
  toStarter = -1;
}

}  // namespace host
