// What a program that runs the module does with the machine around it:
// prepare it for a presenter, load the module's image, point it at a
// profile folder, trace its calls and make some of them fail. Declarations
// only: the Host (host/core) and KERNEL define them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "host/seam/presenter.h"
#include "winapi/host.h"

namespace host {

struct MachineSetup {
  int screenWidth = 640;
  int screenHeight = 480;
  std::optional<POINT> cursor;  // where the pointer starts; default the screen's centre
  // False when the presenter cannot tell where the pointer is until it
  // reports it (Wayland): no window hears of a mouse before that report.
  bool pointerSeen = true;
};
// Readies the current machine for a run: the presenter that shows it (and
// gives it its clock), a black screen of the size asked (in the presenter's
// memory when it lends some) and the pointer's place.
void prepareMachine(Presenter& presenter, const MachineSetup& setup);
// The run is over: nothing shows the machine any more.
void detachPresenter();

// Throws the whole machine away and starts a fresh one (tests do this, and
// a program once the module has ended, before what showed it goes).
void resetHost();

// Registers a module (a program's image) and returns its instance handle.
// The resource bytes are copied; malformed records are ignored from the
// first bad one on.
HINSTANCE registerModule(const std::string& name, const unsigned char* resources, size_t size);

// Where profile files with bare names live (default: KELDORAN_PROFILE_DIR,
// else $XDG_CONFIG_HOME/keldoran, else ~/.config/keldoran).
void setProfileDirectory(const std::string& directory);
std::string profileDirectory();
// Why the file cannot be read ("Permission denied", "not a regular file"):
// empty when it reads or does not exist.
std::string profileFileProblem(const std::string& directory, const std::string& name);

// The trace of the module's calls, written to the file from now on; false
// when it cannot be written.
bool openTrace(const std::string& path);
// Writes the trace's last line: the exit status and, if given, why.
void traceExit(int status, const char* reason = nullptr);

// Every operation a fault can be injected into, sorted by name (made from
// the host's sources at build time).
std::span<const char* const> failableOperations();
bool isFailableOperation(const std::string& name);
// The nth module call (1-based) of the operation fails, as well as any set
// before; 0 fails every call.
void failOperation(const std::string& name, int nth);

}  // namespace host
