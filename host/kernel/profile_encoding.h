// The encodings a profile file may be saved in, told as Windows tells them:
// a UTF-16 byte-order mark (little- or big-endian) makes the file UTF-16, a
// UTF-8 mark makes it UTF-8, and a file without a mark is in the Windows
// character set. The text of a marked file is handled as UTF-8 (lines and
// names are found in it as in any other), and written back in the file's
// own encoding with its mark, every byte of it kept: UTF-16 that is no
// proper text (a lone surrogate, an odd last byte) comes back as it was.
#pragma once

#include <string>
#include <string_view>

namespace host {

enum class ProfileEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct ProfileText {
  ProfileEncoding encoding = ProfileEncoding::Ansi;
  // Ansi: the bytes as stored. Otherwise UTF-8 without the mark (a lone
  // surrogate of UTF-16 as the three bytes UTF-8 would give it).
  std::string text;
  std::string oddByte;  // UTF-16: a last byte of no whole unit
};

ProfileText decodeProfile(std::string_view bytes);
std::string encodeProfile(const ProfileText& profile);

// Between the module's Windows characters and a file's text: names to
// look for and values to write go in, values found come out. A character
// the Windows set lacks comes out as '?'.
std::string toProfileText(ProfileEncoding encoding, std::string_view ansi);
std::string fromProfileText(ProfileEncoding encoding, std::string_view text);

}  // namespace host
