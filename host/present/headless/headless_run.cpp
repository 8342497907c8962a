#include "host/present/headless/headless_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "host/present/common/exit_status.h"
#include "host/present/common/instance_lock.h"
#include "host/present/headless/headless_presenter.h"
#include "host/present/headless/input_script.h"
#include "host/present/headless/sim_options.h"
#include "host/seam/machine.h"
#include "host/seam/screen.h"

namespace host {

namespace {

constexpr const char* kProgram = "keldoran-sim";
constexpr const char* kVersionLine = "keldoran-sim " KELDORAN_VERSION "\n";

int badInput(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return kStatusRefused;
}

// Longer scripts are no one's: a device without end must not fill memory.
constexpr size_t kLongestScript = 64 * 1024 * 1024;

// A script is any stream that can be read to its end: a file, a pipe, a
// process substitution, "-" for standard input; not a folder. Gives what
// is wrong, or "" with the text read.
std::string readScript(const std::string& path, std::string* text) {
  const bool standardInput = path == "-";
  int fd = standardInput ? 0 : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat status;
  std::string problem;
  if (::fstat(fd, &status) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(status.st_mode)) {
    problem = "a folder";
  } else {
    char chunk[65536];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)) {
      if (got <= 0) continue;
      if (text->size() + static_cast<size_t>(got) > kLongestScript) {
        problem = "longer than " + std::to_string(kLongestScript >> 20) + " MiB";
        break;
      }
      text->append(chunk, static_cast<size_t>(got));
    }
    if (got < 0) problem = std::strerror(errno);
  }
  if (!standardInput) ::close(fd);
  return problem;
}

// A snapshot that cannot be written ends the run: what it was to show is lost.
// `where` names the script line that asked for it, if one did.
void snapshotOrEnd(const std::string& file, const std::string& where) {
  if (gdi::writeScreenPng(file)) return;
  std::fprintf(stderr, "%s: %scannot write the snapshot %s\n", kProgram, where.c_str(),
               file.c_str());
  traceExit(kStatusRefused, "snapshot");
  std::fflush(nullptr);
  // The module's loops cannot be unwound from here; the run is over.
  std::exit(kStatusRefused);
}

}  // namespace

int runHeadless(int argc, const char* const* argv, WinMainFunction winMain,
                const unsigned char* resources, size_t size, StartCheck check) {
  SimOptions options;
  std::string error;
  if (!parseSimOptions(argc, argv, &options, &error)) return badInput(error);
  if (options.help || options.version) {
    std::fputs(options.help ? simUsage().c_str() : kVersionLine, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  std::vector<ScriptStep> steps;
  if (!options.scriptPath.empty()) {
    std::string text;
    std::string problem = readScript(options.scriptPath, &text);
    if (!problem.empty())
      return badInput("cannot read the script " + options.scriptPath + ": " + problem);
    ScriptError scriptError;
    if (!parseInputScript(text, &steps, &scriptError)) {
      return badInput(options.scriptPath + ":" + std::to_string(scriptError.line) + ": " +
                      scriptError.message);
    }
  }
  if (!options.tracePath.empty() && !openTrace(options.tracePath))
    return badInput("cannot write " + options.tracePath);

  int64_t calendar = options.clockSeconds.value_or(static_cast<int64_t>(std::time(nullptr)));
  HeadlessPresenter presenter(
      options.realtime ? HeadlessPresenter::Clock::Real : HeadlessPresenter::Clock::Virtual,
      calendar, options.uptimeMs);
  for (const ScriptStep& step : steps) {
    presenter.schedule(step.atMs, [step, script = options.scriptPath] {
      if (step.kind == ScriptStep::Kind::Snapshot) {
        snapshotOrEnd(step.file, script + ":" + std::to_string(step.line) + ": ");
      } else {
        playScriptStep(step);
      }
    });
  }
  for (const SimOptions::Snapshot& snapshot : options.snapshots) {
    presenter.schedule(snapshot.atMs, [file = snapshot.file] { snapshotOrEnd(file, ""); });
  }
  for (const SimOptions::Failure& failure : options.failures) {
    failOperation(failure.operation, failure.nth);
  }
  uint32_t duration = options.durationMs;
  presenter.setEnd(duration, [duration] {
    std::fprintf(stderr, "%s: the module was still running after %u ms\n", kProgram, duration);
    traceExit(kStatusDurationEnded, "duration");
    std::fflush(nullptr);
    // The module's loops cannot be unwound from here; the run is over.
    std::exit(kStatusDurationEnded);
  });

  StartupSettings settings;
  settings.screenWidth = options.screenWidth;
  settings.screenHeight = options.screenHeight;
  settings.profileDirectory = options.profileDirectory;
  if (!settings.profileDirectory.empty()) setProfileDirectory(settings.profileDirectory);
  settings.lockPath = profileLockPath(profileDirectory());
  settings.commandLine = joinCommandLine(options.moduleArguments);
  if (check) {
    if (int refused = check(kProgram, settings.commandLine)) return refused;
  }
  int status = runModule(winMain, resources, size, settings, presenter);
  detachPresenter();
  return status;
}

}  // namespace host
