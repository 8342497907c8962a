#include "host/present/headless/headless_run.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"
#include "host/present/common/instance_lock.h"
#include "host/present/headless/headless_presenter.h"
#include "host/present/headless/input_script.h"
#include "host/present/headless/sim_options.h"

namespace host {

namespace {

constexpr const char* kProgram = "keldoran-sim";

int badInput(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return kStatusBadInput;
}

bool readFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

void snapshotOrComplain(const std::string& file) {
  if (!gdi::writeScreenPng(file))
    std::fprintf(stderr, "%s: cannot write %s\n", kProgram, file.c_str());
}

}  // namespace

int runHeadless(int argc, const char* const* argv, WinMainFunction winMain,
                const unsigned char* resources, size_t size, StartCheck check) {
  SimOptions options;
  std::string error;
  if (!parseSimOptions(argc, argv, &options, &error)) return badInput(error);

  std::vector<ScriptStep> steps;
  if (!options.scriptPath.empty()) {
    std::string text;
    if (!readFile(options.scriptPath, &text)) return badInput("cannot read " + options.scriptPath);
    ScriptError scriptError;
    if (!parseInputScript(text, &steps, &scriptError)) {
      return badInput(options.scriptPath + ":" + std::to_string(scriptError.line) + ": " +
                      scriptError.message);
    }
  }
  if (!options.tracePath.empty() && !current().trace.open(options.tracePath))
    return badInput("cannot write " + options.tracePath);

  int64_t calendar = options.clockSeconds.value_or(static_cast<int64_t>(std::time(nullptr)));
  HeadlessPresenter presenter(
      options.realtime ? HeadlessPresenter::Clock::Real : HeadlessPresenter::Clock::Virtual,
      calendar);
  for (const ScriptStep& step : steps) {
    presenter.schedule(step.atMs, [step] {
      if (step.kind == ScriptStep::Kind::Snapshot) {
        snapshotOrComplain(step.file);
      } else {
        playScriptStep(step);
      }
    });
  }
  for (const SimOptions::Snapshot& snapshot : options.snapshots) {
    presenter.schedule(snapshot.atMs, [file = snapshot.file] { snapshotOrComplain(file); });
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
  current().presenter = nullptr;
  return status;
}

}  // namespace host
