// lstrcmpi, lstrcmp, lstrlen, lstrcpy, AnsiUpper over the Windows
// character set. A missing text (null) reads as an empty one. Texts may hold
// a typed password, so none of them is written to the trace, nor a length.
#include <cstring>
#include <string_view>

#include "host/base/call_scope.h"
#include "host/seam/windows_charset.h"

namespace {

std::string_view textOrEmpty(LPCSTR text) {
  return text ? std::string_view(text) : std::string_view();
}

int ordinalCompare(std::string_view a, std::string_view b) {
  int order = a.compare(b);  // char_traits<char> compares as unsigned char
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

// Whether two texts are equal shows on the screen anyway (the prompt closes
// or not); which of them comes first would tell something of a password.
int lstrcmpi(LPCSTR a, LPCSTR b) {
  HOST_OPERATION("lstrcmpi", host::SecretText{a}, host::SecretText{b});
  int order = host::compareIgnoringCase(textOrEmpty(a), textOrEmpty(b));
  return hostCall.result(order, order != 0);
}

int lstrcmp(LPCSTR a, LPCSTR b) {
  HOST_OPERATION("lstrcmp", host::SecretText{a}, host::SecretText{b});
  int order = ordinalCompare(textOrEmpty(a), textOrEmpty(b));
  return hostCall.result(order, order != 0);
}

int lstrlen(LPCSTR text) {
  HOST_OPERATION("lstrlen", host::SecretText{text});
  return hostCall.result(static_cast<int>(textOrEmpty(text).size()), true);
}

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
  HOST_OPERATION("lstrcpy", static_cast<const void*>(destination), host::SecretText{source});
  if (hostCall.failing() || destination == nullptr) {
    return static_cast<LPSTR>(hostCall.result<void*>(nullptr));
  }
  std::string_view text = textOrEmpty(source);
  if (!text.empty()) std::memmove(destination, text.data(), text.size());
  destination[text.size()] = '\0';
  return static_cast<LPSTR>(hostCall.result<void*>(destination));
}

// Upper-cases the text in place and returns it. Given a single character
// instead (in the low word of a pointer, as the system allows), returns that
// character upper-cased the same way.
LPSTR AnsiUpper(LPSTR text) {
  HOST_OPERATION("AnsiUpper", host::SecretText{text});
  if (IS_INTRESOURCE(text)) {
    uint8_t character = static_cast<uint8_t>(reinterpret_cast<uintptr_t>(text));
    return static_cast<LPSTR>(hostCall.result<void*>(
        reinterpret_cast<void*>(static_cast<uintptr_t>(host::ansiUpperChar(character)))));
  }
  for (char* p = text; *p; ++p)
    *p = static_cast<char>(host::ansiUpperChar(static_cast<uint8_t>(*p)));
  return static_cast<LPSTR>(hostCall.result<void*>(text));
}
