/*
 * Turns the values of host calls into JSON text and writes finished lines to the trace file. The
 * appendTraceValue overloads add to a string the caller owns, in a form chosen by the argument's
 * type, and the caller passes the whole line to writeLine. The parameters of keyboard messages and
 * hidden texts are replaced by a fixed mark before they reach that string.
 */
#include "host/base/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>

namespace host {

namespace {

// A JSON array of numbers, appended piece by piece.
void appendNumbers(std::string& out, std::initializer_list<int> numbers) {
  out += '[';
  bool first = true;
  for (int number : numbers) {
    if (!first) out += ',';
    first = false;
    out += std::to_string(number);
  }
  out += ']';
}

}  // namespace

TraceWriter::~TraceWriter() {
  close();
}

bool TraceWriter::open(const std::string& path) {
  close();
  // The trace tells when keys were typed (if not which): for this user's
  // eyes only, a file that was there before included.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The mode given to open counts only for a new file, so fchmod sets it on an existing one. Until
  // fdopen succeeds nothing else owns the descriptor, so a failure must close it here; file_ is
  // then null.
  if (::fchmod(fd, 0600) != 0 || !(file_ = ::fdopen(fd, "w"))) {
    ::close(fd);
    return false;
  }
  return true;
}

void TraceWriter::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void TraceWriter::writeLine(const std::string& json) {
  if (!enabled()) return;
  std::fputs(json.c_str(), file_);
  std::fputc('\n', file_);
  // Flushed line by line, so that a crash of the process does not lose lines already written.
  std::fflush(file_);
}

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

bool hidesMessageParameters(UINT message) {
  constexpr UINT kLastKeyboardMessage = 0x0107;  // WM_SYSDEADCHAR
  // The range is 0x0100 to 0x0107: WM_CHAR, 0x0102, is hidden, and WM_TIMER, 0x0113, is not.
  return message >= WM_KEYDOWN && message <= kLastKeyboardMessage;
}

void appendTraceValue(std::string& out, long long value) {
  out += std::to_string(value);
}
void appendTraceValue(std::string& out, unsigned long long value) {
  out += std::to_string(value);
}

void appendTraceValue(std::string& out, const char* text) {
  if (text == nullptr) {
    out += "null";
  } else if (IS_INTRESOURCE(text)) {
    // The pointer itself holds a resource number here and must not be read as a string; number 5
    // is written as 5.
    out += std::to_string(reinterpret_cast<uintptr_t>(text));
  } else {
    appendJsonString(out, text);
  }
}

void appendTraceValue(std::string& out, SecretText secret) {
  if (secret.hidden) {
    out += "\"***\"";
  } else {
    appendTraceValue(out, secret.text);
  }
}

// One argument becomes three array elements, hidden or not, so the message number stays readable.
void appendTraceValue(std::string& out, MessageParameters parameters) {
  appendTraceValue(out, parameters.message);
  if (hidesMessageParameters(parameters.message)) {
    out += ",\"***\",\"***\"";
    return;
  }
  out += ',';
  appendTraceValue(out, parameters.wParam);
  out += ',';
  appendTraceValue(out, parameters.lParam);
}

void appendTraceValue(std::string& out, const RECT* rect) {
  if (!rect) {
    out += "null";
    return;
  }
  appendNumbers(out, {rect->left, rect->top, rect->right, rect->bottom});
}

void appendTraceValue(std::string& out, POINT point) {
  appendNumbers(out, {point.x, point.y});
}

void appendTraceValue(std::string& out, const POINT* point) {
  if (!point) {
    out += "null";
    return;
  }
  appendTraceValue(out, *point);
}

void appendTraceValue(std::string& out, const void* pointer) {
  // An address can differ from run to run, so only null or not null is recorded.
  out += pointer ? "\"ptr\"" : "null";
}

}  // namespace host
