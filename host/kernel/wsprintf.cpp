// wsprintf: the system's own small formatter. Conversions d i u x X c s,
// with the flags '-', '0' and '#', a width, a precision and the 'l' prefix
// for 32-bit numbers; without it a number is the 16-bit int the caller
// pushed. The output stops at 1024 bytes, terminating zero included.
#include <cstdarg>
#include <cstdint>
#include <string>

#include "host/base/call_scope.h"

namespace {

constexpr size_t kLargestOutput = 1024;

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  bool alternate = false;
  size_t width = 0;
  bool hasPrecision = false;
  size_t precision = 0;
  bool isLong = false;
  char type = 0;
};

// Once the value reaches 1024, further digits are skipped without being counted, so a long number
// cannot overflow: "99999" gives 9999. No digits give 0.
size_t readNumber(const char*& p) {
  size_t value = 0;
  while (*p >= '0' && *p <= '9') {
    if (value < kLargestOutput) value = value * 10 + static_cast<size_t>(*p - '0');
    ++p;
  }
  return value;
}

// Takes flags, width, precision, size prefix and type in that order and leaves p after them.
// "-08lX" gives leftAlign, zeroPad, width 8, isLong and type 'X'.
Conversion readConversion(const char*& p) {
  Conversion c;
  for (;; ++p) {
    if (*p == '-')
      c.leftAlign = true;
    else if (*p == '0')
      c.zeroPad = true;
    else if (*p == '#')
      c.alternate = true;
    else
      break;
  }
  c.width = readNumber(p);
  if (*p == '.') {
    ++p;
    c.hasPrecision = true;
    c.precision = readNumber(p);
  }
  if (*p == 'l' || *p == 'L') {
    c.isLong = true;
    ++p;
  } else if (*p == 'h') {
    ++p;
  }
  c.type = *p;
  // When the format ends inside a conversion, p stays on the terminating zero so that the loop in
  // wsprintf stops there.
  if (*p) ++p;
  return c;
}

std::string digitsOf(uint32_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // The body runs once even for 0, which gives "0". Remainders come lowest digit first, hence the
  // insertion at the front.
  do {
    text.insert(text.begin(), digits[value % base]);
    value /= base;
  } while (value != 0);
  return text;
}

// Sign or prefix, then digits, padded as the conversion asks.
std::string padded(const Conversion& c, std::string prefix, std::string body, bool numeric) {
  // A precision is the least number of digits, and the sign is not counted: "%.5d" makes -42 into
  // "-00042".
  if (numeric && c.hasPrecision && body.size() < c.precision) {
    body.insert(0, c.precision - body.size(), '0');
  }
  size_t length = prefix.size() + body.size();
  if (length >= c.width) return prefix + body;
  size_t fill = c.width - length;
  if (c.leftAlign) return prefix + body + std::string(fill, ' ');
  // The zeros go between prefix and digits, so "%05d" makes -42 into "-0042". Left alignment,
  // tested above, wins over zero padding.
  if (c.zeroPad && numeric) return prefix + std::string(fill, '0') + body;
  return std::string(fill, ' ') + prefix + body;
}

// args is a reference so that each conversion goes on where the last one stopped. A conversion
// that does not fit the argument passed also spoils the reading of those after it.
std::string convert(const Conversion& c, va_list& args) {
  switch (c.type) {
    case 'd':
    case 'i': {
      // Without 'l' only the low 16 bits count, so 40000 prints as -25536.
      int32_t value = c.isLong ? va_arg(args, int32_t) : static_cast<int16_t>(va_arg(args, int));
      // Negated as unsigned because -2147483648 has no positive int32_t counterpart.
      uint32_t magnitude =
          value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
      return padded(c, value < 0 ? "-" : "", digitsOf(magnitude, 10, false), true);
    }
    case 'u':
    case 'x':
    case 'X': {
      uint32_t value =
          c.isLong ? va_arg(args, uint32_t) : static_cast<uint16_t>(va_arg(args, unsigned));
      unsigned base = c.type == 'u' ? 10 : 16;
      std::string prefix =
          (c.alternate && c.type != 'u' && value != 0) ? (c.type == 'X' ? "0X" : "0x") : "";
      return padded(c, prefix, digitsOf(value, base, c.type == 'X'), true);
    }
    case 'c':
      return padded(c, "", std::string(1, static_cast<char>(va_arg(args, int))), false);
    case 's': {
      const char* text = va_arg(args, const char*);
      std::string body = text ? text : "(null)";
      if (c.hasPrecision && body.size() > c.precision) body.resize(c.precision);
      return padded(c, "", body, false);
    }
    case 0:
      return "";
    default:
      // Anything else stands for itself ("%%" is a percent sign).
      return std::string(1, c.type);
  }
}

}  // namespace

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
  HOST_OPERATION("wsprintf", static_cast<const void*>(buffer), format);
  if (hostCall.failing() || buffer == nullptr || format == nullptr) return hostCall.result(0);
  std::string out;
  va_list args;
  va_start(args, format);
  // The length is checked only between conversions, so one of them may carry out past the limit;
  // the resize after the loop cuts it to 1023 bytes, leaving room for the zero.
  for (const char* p = format; *p && out.size() < kLargestOutput;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    ++p;
    Conversion conversion = readConversion(p);
    out += convert(conversion, args);
  }
  va_end(args);
  if (out.size() > kLargestOutput - 1) out.resize(kLargestOutput - 1);
  // The buffer's size is not known here: it must hold the whole result, up to 1024 bytes with the
  // zero.
  out.copy(buffer, out.size());
  buffer[out.size()] = '\0';
  return hostCall.result(static_cast<int>(out.size()));
}
