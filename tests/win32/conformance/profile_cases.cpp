// Profile files: lookups, defaults, truncation and the form of the file.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/win32/conformance/conformance.h"

namespace {

// The profile calls take this bare name and place the file themselves; code that opens the file
// directly must go through context.profilePath.
constexpr char kFile[] = "kconform.ini";

// Binary mode keeps each CR LF as it is on disk, which the form checks depend on. A file that
// cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void StartFresh(const ConformanceContext& context) {
  // The result is ignored, as a file that is not there is already a fresh start.
  std::remove(context.profilePath(kFile).c_str());
}

}  // namespace

CONFORMANCE_CASE(ProfileEntriesReadBackIgnoringCase) {
  StartFresh(context);
  checks.expect(WritePrivateProfileString("ScreenSaver.Keldoran", "PWProtected", "1", kFile),
                "a first write succeeds");
  // This section's name is the start of the other one's, so a lookup that matched only a prefix
  // would mix the two up.
  WritePrivateProfileString("ScreenSaver", "Password", "K3LD", kFile);
  WritePrivateProfileString("Numbers", "Trailing", "12abc", kFile);
  WritePrivateProfileString("Numbers", "Word", "abc", kFile);
  // 65536 has its low 16 bits all zero, and 4294967296 its low 32 bits, so a plain cut to the word
  // size would read either as 0.
  WritePrivateProfileString("Numbers", "Big", "65536", kFile);
  WritePrivateProfileString("Numbers", "Huge", "4294967296", kFile);

  char text[32];
  // The default of 7 differs from every stored number here, so a 7 can only mean that the entry
  // was not found.
  checks.expectEqual(GetPrivateProfileInt("screensaver.KELDORAN", "pwprotected", 7, kFile), 1,
                     "section and key in another case");
  // The returned length leaves out the terminating zero.
  checks.expectEqual(
      GetPrivateProfileString("SCREENSAVER", "password", "", text, sizeof text, kFile), 4,
      "length of a stored text");
  checks.expectText(text, "K3LD", "stored text");
  // Reading stops at the first character that is not a digit, so "12abc" gives 12.
  checks.expectEqual(GetPrivateProfileInt("Numbers", "Trailing", 7, kFile), 12,
                     "leading digits of a number");
  checks.expectEqual(GetPrivateProfileInt("Numbers", "Word", 7, kFile), 0,
                     "a text with no digits reads as 0, not the default");
  // A switch stored as a number beyond 16 bits must not read as off.
  checks.expectEqual(GetPrivateProfileInt("Numbers", "Big", 7, kFile), 65535,
                     "a number beyond 16 bits reads as the largest");
  checks.expectEqual(GetPrivateProfileInt("Numbers", "Huge", 7, kFile), 65535,
                     "a number beyond 32 bits reads as the largest");
  checks.expectEqual(GetPrivateProfileInt("Numbers", "Missing", 7, kFile), 7,
                     "missing key gives the default");
  checks.expectEqual(GetPrivateProfileInt("Nowhere", "Missing", 7, kFile), 7,
                     "missing section gives the default");
  checks.expectEqual(
      GetPrivateProfileString("Nowhere", "Missing", "dflt", text, sizeof text, kFile), 4,
      "length of the default");
  checks.expectText(text, "dflt", "default text");
  // A buffer of 3 holds two characters and the zero, so "K3LD" comes back as "K3" with a result of
  // 2.
  checks.expectEqual(GetPrivateProfileString("ScreenSaver", "Password", "", text, 3, kFile), 2,
                     "a text cut to the buffer counts what was copied");
  checks.expectText(text, "K3", "a text cut to the buffer, zero-terminated");
}

CONFORMANCE_CASE(ProfileFileForm) {
  StartFresh(context);
  WritePrivateProfileString("ScreenSaver.Keldoran", "PWProtected", "0", kFile);
  WritePrivateProfileString("ScreenSaver", "Password", "K3LD", kFile);
  // Replaces the value where it stands: the entry stays in the first section although another
  // section has been written since.
  WritePrivateProfileString("ScreenSaver.Keldoran", "PWProtected", "1", kFile);
  // The section is found in spite of its case and keeps its first spelling; the new key goes in
  // after PWProtected, not at the end of the file.
  WritePrivateProfileString("screensaver.keldoran", "Extra", "x", kFile);
  // Lines end in CR LF; a section added to a file that has one already is
  // set off by a blank line; a key added to a section goes after its last.
  checks.expectText(FileBytes(context.profilePath(kFile)),
                    "[ScreenSaver.Keldoran]\r\nPWProtected=1\r\nExtra=x\r\n"
                    "\r\n[ScreenSaver]\r\nPassword=K3LD\r\n",
                    "file after four writes");

  // A null value removes the key, a null key the whole section.
  WritePrivateProfileString("ScreenSaver.Keldoran", "Extra", nullptr, kFile);
  WritePrivateProfileString("ScreenSaver", nullptr, nullptr, kFile);
  // The blank line that set off the removed section stays behind, hence the second CR LF at the
  // end.
  checks.expectText(FileBytes(context.profilePath(kFile)),
                    "[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n\r\n", "file after two removals");
}

CONFORMANCE_CASE(ProfileEditKeepsOtherLines) {
  StartFresh(context);
  {
    // The stream lives in a block of its own, so the text is flushed and the file closed before
    // the profile call opens it. Binary mode writes the line ends just as given.
    std::ofstream out(context.profilePath(kFile), std::ios::binary);
    out << "; made by hand\r\n[Other]\r\nkeep = this \r\n\r\n[ScreenSaver]\r\nPassword=OLD\r\n";
  }
  // Only the Password line may change: the comment, the blank line and the blanks around "keep =
  // this " must come through byte for byte.
  WritePrivateProfileString("ScreenSaver", "Password", "NEW", kFile);
  checks.expectText(
      FileBytes(context.profilePath(kFile)),
      "; made by hand\r\n[Other]\r\nkeep = this \r\n\r\n[ScreenSaver]\r\nPassword=NEW\r\n",
      "hand-made file after one write");
  char text[32];
  // The blanks that stayed in the file are dropped on reading, so the same line yields "this".
  GetPrivateProfileString("Other", "keep", "", text, sizeof text, kFile);
  checks.expectText(text, "this", "blanks around the key and the value are not part of them");
}
