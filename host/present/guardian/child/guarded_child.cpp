#include "host/present/guardian/child/guarded_child.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "host/present/common/exit_status.h"
#include "host/present/display/port_run.h"
#include "host/present/guardian/child/guardian_port.h"
#include "host/present/guardian/child_process.h"
#include "host/present/guardian/link_socket.h"

namespace host::guardian {

namespace {

// The guardian speaks at once; a child that hears nothing is no saver.
constexpr int kHelloTimeoutMs = 5000;

}  // namespace

std::optional<int> takeGuardianLink() {
  const char* value = std::getenv(kLinkVariable);
  if (!value) return std::nullopt;
  int fd = -1;
  const char* end = value + std::strlen(value);
  const auto parsed = std::from_chars(value, end, fd);
  unsetenv(kLinkVariable);  // nothing this process starts is a guardian's child
  struct stat status {};
  if (parsed.ec != std::errc() || parsed.ptr != end || fd < 0 || fstat(fd, &status) != 0 ||
      !S_ISSOCK(status.st_mode)) {
    return -1;
  }
  return fd;
}

int runGuardedChild(int link, WinMainFunction winMain, const unsigned char* resources, size_t size,
                    StartupSettings startup, const PresenterSettings& settings) {
  // Only the guardian decides when a saver ends.
  signal(SIGTERM, SIG_IGN);
  signal(SIGINT, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  bool linkLost = false;
  auto port = std::make_unique<GuardianPort>(link, &linkLost);
  std::string error;
  if (!port->receiveHello(kHelloTimeoutMs, &error)) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return kStatusNoDisplay;
  }
  // The guardian holds the lock: this copy is the first.
  startup.lock.reset();
  startup.lockPath.clear();
  bool moduleRan = false;
  const int code = display::runModuleOnPort(winMain, resources, size, std::move(startup), settings,
                                            std::move(port), &moduleRan);
  // Only the module's own end ends the guardian; a run cut short by a lost
  // link is no end of the lock.
  if (moduleRan && !linkLost) sendMessage(link, ExitMessage{code & 0xFF});
  close(link);
  return code;
}

}  // namespace host::guardian
