/*
 * Tells the module's own calls from those the host makes while serving them, by a depth kept in
 * the current Host. A CallScope raises the depth for its lifetime, and only one opened at depth 0
 * asks the fault injector and may write a trace line. A ModuleProcedureScope sets the depth to 0
 * while a module procedure runs, then restores it, so scopes must close in reverse order.
 */
#include "host/core/call_scope.h"

#include <string_view>

#include "host/core/host_object.h"
#include "host/user/trace_redaction.h"

namespace host {

int currentCallDepth() {
  return current().callDepth;
}

CallScope::CallScope(const char* name) : name_(name) {
  Host& h = current();
  // Read before the increment, or no call would ever count as the module's.
  fromModule_ = (h.callDepth == 0);
  ++h.callDepth;
  if (!fromModule_) return;
  failing_ = h.faults.shouldFail(name_);
  tracing_ = h.trace.enabled();
}

CallScope::~CallScope() {
  // An operation that ends without result() or done() still gets its line, without a result.
  if (tracing_ && !finished_) finish(nullptr);
  --current().callDepth;
}

void CallScope::finish(const std::string* resultText) {
  finished_ = true;
  std::string line = "{\"t\":" + std::to_string(current().nowMs()) + ",\"call\":";
  appendJsonString(line, name_);
  line += ",\"args\":[" + args_ + "]";
  if (resultText) line += ",\"result\":" + *resultText;
  if (failing_) line += ",\"injected\":true";
  line += "}";
  current().trace.writeLine(line);
}

ModuleProcedureScope::ModuleProcedureScope(const char* kind, HWND window, UINT message,
                                           WPARAM wParam, LPARAM lParam)
    : savedDepth_(current().callDepth) {
  current().callDepth = 0;
  if (current().trace.enabled()) {
    std::string line = "{\"t\":" + std::to_string(current().nowMs()) + ",\"dispatch\":";
    appendJsonString(line, kind);
    line += ",\"hwnd\":" + std::to_string(window.value()) + ",\"msg\":" + std::to_string(message);
    // A hook's "message" is its code.
    if (std::string_view(kind) != "hook" && user::hidesMessageParameters(message)) {
      line += ",\"wParam\":\"***\",\"lParam\":\"***\"}";
    } else {
      line +=
          ",\"wParam\":" + std::to_string(wParam) + ",\"lParam\":" + std::to_string(lParam) + "}";
    }
    current().trace.writeLine(line);
  }
}

ModuleProcedureScope::~ModuleProcedureScope() {
  current().callDepth = savedDepth_;
}

}  // namespace host
