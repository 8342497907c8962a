/*
 * Uses the call depth kept in the machine to tell the module's own calls from nested ones: a scope
 * opened at depth 0 consults the fault injector and the trace, while a deeper one only raises and
 * lowers the depth. A procedure scope sets the depth to 0 while a module procedure runs and
 * restores it afterwards. Scopes must therefore close in the reverse order of their opening.
 */
#include "host/base/call_scope.h"

#include <string_view>

#include "host/base/machine.h"

namespace host {

CallScope::CallScope(const char* name) : name_(name) {
  Machine& h = machine();
  fromModule_ = (h.callDepth == 0);
  ++h.callDepth;
  if (!fromModule_) return;
  failing_ = h.faults.shouldFail(name_);
  tracing_ = h.trace.enabled();
}

// A traced call left without result() or done() still gets its line, only with no result;
// finished_ keeps a line from being written twice.
CallScope::~CallScope() {
  if (tracing_ && !finished_) finish(nullptr);
  --machine().callDepth;
}

void CallScope::finish(const std::string* resultText) {
  finished_ = true;
  std::string line = "{\"t\":" + std::to_string(machine().nowMs()) + ",\"call\":";
  appendJsonString(line, name_);
  line += ",\"args\":[" + args_ + "]";
  if (resultText) line += ",\"result\":" + *resultText;
  if (failing_) line += ",\"injected\":true";
  line += "}";
  machine().trace.writeLine(line);
}

ModuleProcedureScope::ModuleProcedureScope(const char* kind, HWND window, UINT message,
                                           WPARAM wParam, LPARAM lParam)
    : savedDepth_(machine().callDepth) {
  machine().callDepth = 0;
  if (machine().trace.enabled()) {
    std::string line = "{\"t\":" + std::to_string(machine().nowMs()) + ",\"dispatch\":";
    appendJsonString(line, kind);
    line += ",\"hwnd\":" + std::to_string(window.value()) + ",\"msg\":" + std::to_string(message);
    // A hook's "message" is its code.
    if (std::string_view(kind) != "hook" && hidesMessageParameters(message)) {
      line += ",\"wParam\":\"***\",\"lParam\":\"***\"}";
    } else {
      line +=
          ",\"wParam\":" + std::to_string(wParam) + ",\"lParam\":" + std::to_string(lParam) + "}";
    }
    machine().trace.writeLine(line);
  }
}

ModuleProcedureScope::~ModuleProcedureScope() {
  machine().callDepth = savedDepth_;
}

}  // namespace host
