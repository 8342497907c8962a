// The trace of a run: one JSON object per line for every host operation the
// module calls and every message delivered to a module procedure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "winapi/host.h"

namespace host {

// A text argument that must never appear in the trace (a typed password).
struct SecretText {
  const char* text;
  bool hidden = true;  // false: shown as any text is
};

// A message and its parameters as an operation's arguments: three values,
// a keyboard message's parameters hidden (see hidesMessageParameters).
struct MessageParameters {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// WM_KEYDOWN to WM_SYSDEADCHAR: the trace shows the message, not its
// parameters, at any window (the key that brings up a prompt may be a
// password's first letter). The rest of what the trace leaves out is USER's
// to decide: host/user/trace_redaction.h.
bool hidesMessageParameters(UINT message);

class TraceWriter {
 public:
  ~TraceWriter();
  bool open(const std::string& path);
  void close();
  bool enabled() const { return file_ != nullptr && muted_ == 0; }
  void writeLine(const std::string& json);

 private:
  friend class TraceMute;
  FILE* file_ = nullptr;
  int muted_ = 0;
};

// Nothing reaches the trace while one of these lives (secret typing).
class TraceMute {
 public:
  explicit TraceMute(TraceWriter& trace, bool mute = true) : trace_(mute ? &trace : nullptr) {
    if (trace_) ++trace_->muted_;
  }
  ~TraceMute() {
    if (trace_) --trace_->muted_;
  }
  TraceMute(const TraceMute&) = delete;
  TraceMute& operator=(const TraceMute&) = delete;

 private:
  TraceWriter* trace_;
};

// JSON formatting of argument and result values.
void appendJsonString(std::string& out, std::string_view text);
void appendTraceValue(std::string& out, long long value);
void appendTraceValue(std::string& out, unsigned long long value);
inline void appendTraceValue(std::string& out, int value) {
  appendTraceValue(out, (long long)value);
}
inline void appendTraceValue(std::string& out, long value) {
  appendTraceValue(out, (long long)value);
}
inline void appendTraceValue(std::string& out, short value) {
  appendTraceValue(out, (long long)value);
}
inline void appendTraceValue(std::string& out, signed char value) {
  appendTraceValue(out, (long long)value);
}
inline void appendTraceValue(std::string& out, unsigned value) {
  appendTraceValue(out, (unsigned long long)value);
}
inline void appendTraceValue(std::string& out, unsigned long value) {
  appendTraceValue(out, (unsigned long long)value);
}
inline void appendTraceValue(std::string& out, unsigned short value) {
  appendTraceValue(out, (unsigned long long)value);
}
inline void appendTraceValue(std::string& out, unsigned char value) {
  appendTraceValue(out, (unsigned long long)value);
}
inline void appendTraceValue(std::string& out, bool value) {
  out += value ? "true" : "false";
}
void appendTraceValue(std::string& out, const char* text);  // resource ids print as numbers
void appendTraceValue(std::string& out, SecretText);
void appendTraceValue(std::string& out, MessageParameters parameters);
void appendTraceValue(std::string& out, const RECT* rect);
void appendTraceValue(std::string& out, const POINT* point);
void appendTraceValue(std::string& out, POINT point);
void appendTraceValue(std::string& out, const void* pointer);
template <class Kind>
void appendTraceValue(std::string& out, Handle16<Kind> handle) {
  appendTraceValue(out, (unsigned long long)handle.value());
}
template <class R, class... A>
void appendTraceValue(std::string& out, R (*function)(A...)) {
  appendTraceValue(out, reinterpret_cast<const void*>(function));
}

}  // namespace host
