// Settings files in the encodings Windows reads them in: a UTF-8 mark is
// skipped, UTF-16 of either byte order is told by its mark, and a write
// keeps the file's encoding, its mark and every byte it does not change.
// A file too large to read whole cannot be read at all.
#include "host/kernel/profile_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "host/kernel/profile_store.h"
#include "profile_fixture.h"
#include "winapi/host.h"

using namespace std::string_literals;

namespace {

using ProfileEncodings = ProfileFiles;

// UTF-16 bytes of UTF-16 text, in either byte order.
std::string utf16(std::u16string_view text, bool little) {
  // Each unit is split by arithmetic, so the result does not depend on the machine's byte order:
  // U+20AC gives AC 20 in little-endian and 20 AC in big-endian. Surrogates pass through unit by
  // unit, which lets the tests build unpaired ones.
  std::string bytes;
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}
std::string le(std::u16string_view text) {
  return utf16(text, true);
}
std::string be(std::u16string_view text) {
  return utf16(text, false);
}

// One file before and after the same write. switchBefore is the number read before it, 0 where the
// key is missing and the default comes back.
struct EncodedRow {
  const char* what;
  std::string before;
  UINT switchBefore;
  std::string after;  // once PWProtected is set to 1
};

TEST_F(ProfileEncodings, AMarkedFileIsReadAndWrittenInItsOwnEncoding) {
  // Some rows expect more than a changed digit. A last line without a line end gains one, an odd
  // last byte stays at the very end, and a new section is set off by an empty line.
  const EncodedRow rows[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF[ScreenSaver.Keldoran]\r\nPWProtected=2\r\n"s, 2,
       "\xEF\xBB\xBF[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n"s},
      {"UTF-16, little-endian", le(u"\uFEFF[ScreenSaver.Keldoran]\r\nPWProtected=2\r\n"), 2,
       le(u"\uFEFF[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n")},
      {"UTF-16, big-endian", be(u"\uFEFF[ScreenSaver.Keldoran]\r\nPWProtected=2\r\n"), 2,
       be(u"\uFEFF[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n")},
      {"UTF-16 whose other lines are no Windows characters, a lone surrogate among them",
       le(u"\uFEFF; \u00e9\u20ac\u4e2d\U0001D11E "
          u"\xD800!\r\n[ScreenSaver.Keldoran]\r\nPWProtected=2"),
       2,
       le(u"\uFEFF; \u00e9\u20ac\u4e2d\U0001D11E \xD800!\r\n[ScreenSaver.Keldoran]\r\nPWProtected=1"
          u"\r\n")},
      {"UTF-16 with an odd last byte",
       le(u"\uFEFF[ScreenSaver.Keldoran]\r\nPWProtected=2\r\n") + "x", 2,
       le(u"\uFEFF[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n") + "x"},
      {"a new section in UTF-16", le(u"\uFEFF[Other]\r\nk=v\r\n"), 0,
       le(u"\uFEFF[Other]\r\nk=v\r\n\r\n[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n")},
  };
  for (const EncodedRow& row : rows) {
    SCOPED_TRACE(row.what);
    putFile("control.ini", row.before);
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Keldoran", "PWProtected", 0, "control.ini"),
              row.switchBefore);
    EXPECT_TRUE(
        WritePrivateProfileString("ScreenSaver.Keldoran", "PWProtected", "1", "control.ini"));
    EXPECT_EQ(fileBytes("control.ini"), row.after);
    char sections[64];
    // With no section given, the names come back one after another, each ended by a zero. The
    // string is built from the returned length because those zeros would otherwise cut it after
    // the first name.
    int length =
        GetPrivateProfileString(nullptr, nullptr, "", sections, sizeof sections, "control.ini");
    std::string names(sections, static_cast<size_t>(length));
    EXPECT_NE(names.find("ScreenSaver.Keldoran"), std::string::npos) << "one section of that name";
    // The first and last match being the same means the name occurs once. Had the write failed to
    // recognise the existing section, it would have added a second.
    EXPECT_EQ(names.find("ScreenSaver.Keldoran"), names.rfind("ScreenSaver.Keldoran"));
  }
}

TEST_F(ProfileEncodings, ValuesCrossAsWindowsCharacters) {
  putFile("control.ini", le(u"\uFEFF[Caf\u00e9]\r\nk=\u20ac \u00c9 \u4e2d\r\n"));
  char value[32];
  // The section is found by its Windows-1252 byte E9 although the file holds U+00E9, and the key
  // "K" finds "k", since case does not matter.
  GetPrivateProfileString("Caf\xE9", "K", "", value, sizeof value, "control.ini");
  EXPECT_STREQ(value, "\x80 \xC9 ?") << "what the set lacks reads as ?";
  EXPECT_TRUE(WritePrivateProfileString("Caf\xE9", "n", "\x80\xFF", "control.ini"));
  // The line for k keeps U+4E2D although it was read as "?", so a write must not rebuild untouched
  // lines from their converted values. The new value goes the other way: byte 80 is stored as
  // U+20AC.
  EXPECT_EQ(fileBytes("control.ini"),
            le(u"\uFEFF[Caf\u00e9]\r\nk=\u20ac \u00c9 \u4e2d\r\nn=\u20ac\u00ff\r\n"));
}

// Any bytes: what a marked file decodes to encodes back to the same bytes.
TEST(ProfileEncoding, EveryFileComesBackByteForByte) {
  // Marks with nothing after them, a second mark as content, an odd byte, a lone surrogate, a
  // reversed pair, a proper pair and a zero unit. The s suffix keeps the embedded zeros, which a
  // plain literal would end at.
  const std::string files[] = {
      ""s,
      "plain\r\n"s,
      "\xEF\xBB\xBF"s,
      "\xEF\xBB\xBF\xFF\xFE\x80"s,
      "\xFF\xFE"s,
      "\xFF\xFE\x00"s,
      "\xFF\xFE\x00\xD8"s,
      "\xFE\xFF\xDC\x00\xD8\x00"s,
      "\xFF\xFE\x3D\xD8\x00\xDE"s,
      "\xFE\xFF\x00\x00\xFF\xFF"s,
  };
  for (const std::string& bytes : files) {
    EXPECT_EQ(host::encodeProfile(host::decodeProfile(bytes)), bytes);
  }
}

TEST_F(ProfileEncodings, AFileTooLargeToReadWholeIsNotReadAtAll) {
  // The filler alone reaches the limit, so the section lies wholly beyond it.
  std::string large(host::kLargestProfileFile, ';');
  large += "\r\n[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n";
  putFile("control.ini", large);
  // Reading just the first part would also give the default 7, so this alone does not prove the
  // refusal. The reported problem and the failed write do, and a write based on a partial read
  // would have lost the tail.
  EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Keldoran", "PWProtected", 7, "control.ini"), 7u);
  EXPECT_NE(host::profileFileProblem(directory, "control.ini").find("larger than the 16 MiB"),
            std::string::npos);
  EXPECT_FALSE(
      WritePrivateProfileString("ScreenSaver.Keldoran", "PWProtected", "0", "control.ini"));
  EXPECT_EQ(fileBytes("control.ini"), large) << "nor written";
}

}  // namespace
