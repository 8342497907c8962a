/*
 * Turns a profile's bytes into searchable text and back again. decodeProfile chooses the encoding
 * by the leading mark and records it in ProfileText, which encodeProfile needs to rebuild the
 * file. In between, toProfileText and fromProfileText convert names and values, and must be given
 * the encoding that was decoded. UTF-16 passes through code points both ways, with unpaired
 * surrogates let through on purpose.
 */
#include "host/kernel/profile_encoding.h"

#include <cstdint>

#include "host/seam/windows_charset.h"

namespace host {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Surrogate codes are not refused: a lone 0xD800 becomes ED A0 80, which takeUtf8 reads back as
// 0xD800. An ordinary three-byte case is 0x20AC, giving E2 82 AC.
void putUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool isHighSurrogate(uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The next code point of UTF-8 text, lone surrogates included; a byte that
// starts no sequence is taken alone, as U+FFFD.
uint32_t takeUtf8(std::string_view text, size_t* at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t first = byte(*at);
  size_t length = 0;
  if (first < 0x80) {
    length = 1;
  } else if (first >= 0xC2 && first < 0xE0) {
    length = 2;
  } else if (first >= 0xE0 && first < 0xF0) {
    length = 3;
  } else if (first >= 0xF0 && first < 0xF5) {
    length = 4;
  }
  // Also covers a sequence cut off by the end of the text; moving on by one byte keeps the
  // caller's loop advancing.
  if (length == 0 || *at + length > text.size()) {
    ++*at;
    return first < 0x80 ? first : 0xFFFD;
  }
  // The shift leaves just the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
  // 0x07 for four.
  uint32_t code = length == 1 ? first : first & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(*at + i) & 0xC0) != 0x80) {
      // Only the first byte is used up, so the one that broke the sequence is read again as a
      // possible start.
      ++*at;
      return 0xFFFD;
    }
    code = code << 6 | (byte(*at + i) & 0x3F);
  }
  *at += length;
  return code > 0x10FFFF ? 0xFFFD : code;
}

std::u16string utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    uint32_t code = takeUtf8(text, &at);
    if (code >= 0x10000) {
      // Leaves 20 bits, ten for each surrogate: 0x1F600 becomes 0xF600, then 0xD83D and 0xDE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 | (code >> 10));
      out += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

}  // namespace

ProfileText decodeProfile(std::string_view bytes) {
  ProfileText profile;
  if (bytes.starts_with(kUtf8Mark)) {
    profile.encoding = ProfileEncoding::Utf8;
    profile.text = bytes.substr(kUtf8Mark.size());
    return profile;
  }
  const bool little = bytes.starts_with(kUtf16LeMark);
  if (!little && !bytes.starts_with(kUtf16BeMark)) {
    // The encoding stays at its default, Ansi, and the bytes are kept unconverted.
    profile.text = bytes;
    return profile;
  }
  profile.encoding = little ? ProfileEncoding::Utf16Le : ProfileEncoding::Utf16Be;
  bytes.remove_prefix(2);
  // Set aside before units are counted, so that encodeProfile can put it back at the very end.
  if (bytes.size() % 2 != 0) {
    profile.oddByte = bytes.back();
    bytes.remove_suffix(1);
  }
  const auto unitAt = [&](size_t i) -> uint32_t {
    const auto a = static_cast<uint8_t>(bytes[2 * i]);
    const auto b = static_cast<uint8_t>(bytes[2 * i + 1]);
    return little ? (b << 8 | a) : (a << 8 | b);
  };
  const size_t units = bytes.size() / 2;
  profile.text.reserve(units);
  for (size_t i = 0; i < units; ++i) {
    uint32_t unit = unitAt(i);
    // Only a high unit directly followed by a low one is joined; any other surrogate goes on alone
    // as its own code.
    if (isHighSurrogate(unit) && i + 1 < units && isLowSurrogate(unitAt(i + 1))) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00);
      ++i;
    }
    putUtf8(profile.text, unit);
  }
  return profile;
}

// Ansi and UTF-8 text is already in file form, so only the UTF-16 cases are converted below.
std::string encodeProfile(const ProfileText& profile) {
  switch (profile.encoding) {
    case ProfileEncoding::Ansi:
      return profile.text;
    case ProfileEncoding::Utf8:
      return std::string(kUtf8Mark) + profile.text;
    case ProfileEncoding::Utf16Le:
    case ProfileEncoding::Utf16Be:
      break;
  }
  const bool little = profile.encoding == ProfileEncoding::Utf16Le;
  std::string out(little ? kUtf16LeMark : kUtf16BeMark);
  const std::u16string units = utf16FromUtf8(profile.text);
  out.reserve(2 + 2 * units.size() + profile.oddByte.size());
  for (char16_t unit : units) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    out += little ? low : high;
    out += little ? high : low;
  }
  return out + profile.oddByte;
}

std::string toProfileText(ProfileEncoding encoding, std::string_view ansi) {
  if (encoding == ProfileEncoding::Ansi) return std::string(ansi);
  std::string out;
  out.reserve(ansi.size());
  // Each Windows character is one byte, widened as unsigned so that those from 0x80 up are looked
  // up by their real code.
  for (char c : ansi) putUtf8(out, utf16FromAnsi(static_cast<uint8_t>(c)));
  return out;
}

std::string fromProfileText(ProfileEncoding encoding, std::string_view text) {
  if (encoding == ProfileEncoding::Ansi) return std::string(text);
  return ansiFromUtf16(utf16FromUtf8(text));
}

}  // namespace host
