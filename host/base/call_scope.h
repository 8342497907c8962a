// Every public host operation opens a CallScope. A call made directly by the
// module (not by the host itself on the module's behalf) is counted by the
// fault injector, may be made to fail, and is written to the trace.
//
//   HDC GetDC(HWND window) {
//     HOST_OPERATION("GetDC", window);
//     if (hostCall.failing()) return hostCall.result(HDC());
//     ...
//     return hostCall.result(dc);
//   }
#pragma once

#include <string>

#include "host/base/trace.h"

namespace host {

class CallScope {
 public:
  explicit CallScope(const char* name);
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  bool failing() const { return failing_; }

  template <class... A>
  void args(const A&... values) {
    if (!tracing_) return;
    bool first = true;
    ((appendSeparator(first), appendTraceValue(args_, values)), ...);
    (void)first;  // unused when there are no arguments
  }

  template <class R>
  R result(R value) {
    if (tracing_) {
      std::string text;
      appendTraceValue(text, value);
      finish(&text);
    }
    return value;
  }
  // The value is returned, the trace shows "***" (a password's length).
  template <class R>
  R result(R value, bool hidden) {
    if (!hidden) return result(value);
    if (tracing_) {
      std::string text = "\"***\"";
      finish(&text);
    }
    return value;
  }
  void done() {
    if (tracing_) finish(nullptr);
  }

 private:
  void appendSeparator(bool& first) {
    if (!first) args_ += ',';
    first = false;
  }
  void finish(const std::string* resultText);

  const char* name_;
  bool fromModule_ = false;
  bool failing_ = false;
  bool tracing_ = false;
  bool finished_ = false;
  std::string args_;
};

// Runs a module procedure (window, dialog, hook or timer procedure) from
// inside the host: the calls it makes count as module calls again, and the
// delivery itself is traced.
class ModuleProcedureScope {
 public:
  ModuleProcedureScope(const char* kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  ~ModuleProcedureScope();
  ModuleProcedureScope(const ModuleProcedureScope&) = delete;
  ModuleProcedureScope& operator=(const ModuleProcedureScope&) = delete;

 private:
  int savedDepth_;
};

}  // namespace host

#define HOST_OPERATION(name, ...)   \
  ::host::CallScope hostCall(name); \
  hostCall.args(__VA_ARGS__)
