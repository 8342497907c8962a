/*
 * Turns a StartupSettings into one run of WinMain. The machine is prepared first, then the profile
 * folder, the module's registration and the lock, so all are in place when the module's code
 * starts.
 */
#include "host/present/common/startup.h"

#include "host/present/common/instance_lock.h"
#include "host/seam/machine.h"

namespace host {

std::string joinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
}

int runModule(WinMainFunction winMain, const unsigned char* resources, size_t size,
              const StartupSettings& settings, Presenter& presenter) {
  prepareMachine(presenter, {settings.screenWidth, settings.screenHeight, settings.cursor,
                             settings.pointerSeen});
  if (!settings.profileDirectory.empty()) setProfileDirectory(settings.profileDirectory);
  HINSTANCE instance = registerModule(settings.moduleName, resources, size);

  // Declared out here so that an InstanceLock made below outlives the WinMain call; one the caller
  // brings is used instead of lockPath.
  std::optional<InstanceLock> ownLock;
  const InstanceLock* lock = settings.lock.get();
  if (!lock && !settings.lockPath.empty()) lock = &ownLock.emplace(settings.lockPath);
  // Copies of one module share its instance number on this host.
  HINSTANCE previous = lock && lock->otherCopyRunning() ? instance : HINSTANCE();

  // WinMain takes a writable LPSTR, so it gets a copy ending in a zero.
  std::vector<char> commandLine(settings.commandLine.begin(), settings.commandLine.end());
  commandLine.push_back(0);
  int result = winMain(instance, previous, commandLine.data(), SW_SHOWNORMAL);
  traceExit(result);
  return result;
}

}  // namespace host
