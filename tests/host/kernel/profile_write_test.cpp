/*
 * Checks which bytes WritePrivateProfileString changes in a profile file, what it refuses, and
 * that written values read back the same. Table rows compare the whole file and the directory
 * listing, so a stray edit or a leftover file shows up. Null arguments turn the same call into a
 * deletion, of one key or of a whole section. Further tests cover file modes, names that would
 * leave the directory, oversized files and injected failures. The last test works without the
 * fixture, since it checks how the directory itself is derived from environment variables, which
 * it must put back afterwards.
 */
#include <string>

#include "profile_fixture.h"
#include "winapi/host.h"

using namespace std::string_literals;

namespace {

using ProfileWrite = ProfileFiles;

// One write with the file before and after it. No value in after means that the file must not
// exist. Refused rows spell out FALSE and repeat their before text, because a refusal must leave
// the bytes alone.
struct WriteRow {
  const char* what;
  std::optional<std::string> before;  // nothing: no file
  const char* section;
  const char* key;
  const char* value;
  std::optional<std::string> after;
  BOOL result = TRUE;
};

// A written line ends in CR LF even in an LF file, keeps the key's spelling from the file and
// drops the blanks around it: "  A = 1 " becomes "A=7". A new key goes before the blank line that
// ends its section. A new section gets one blank line ahead of it, unless one is already there or
// the file is new. Deleting a section takes its trailing blank line along, and deleting something
// that is not there still returns TRUE.
TEST_F(ProfileWrite, ChangesOnlyWhatItMust) {
  const WriteRow rows[] = {
      {"replaces only its own line", "; top\r\n[S]\r\na=1\r\nb=2\r\n[T]\r\nb=9\r\n"s, "S", "b", "5",
       "; top\r\n[S]\r\na=1\r\nb=5\r\n[T]\r\nb=9\r\n"s},
      {"keeps the key's spelling and the other lines' bytes", "[S]\n  A = 1 \nB=2\n"s, "s", "a",
       "7", "[S]\nA=7\r\nB=2\n"s},
      {"a new key follows the section's last key", "[S]\r\na=1\r\n\r\n[T]\r\nx=1\r\n"s, "S", "b",
       "2", "[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\nx=1\r\n"s},
      {"a new key in an empty section", "[S]\r\n[T]\r\n"s, "S", "b", "2", "[S]\r\nb=2\r\n[T]\r\n"s},
      {"a new key after an unterminated last line", "[S]\r\na=1"s, "S", "b", "2",
       "[S]\r\na=1\r\nb=2\r\n"s},
      {"a new key under an unterminated header", "[S]"s, "S", "b", "2", "[S]\r\nb=2\r\n"s},
      {"a new section goes at the end", "[T]\r\nx=1\r\n"s, "S", "b", "2",
       "[T]\r\nx=1\r\n\r\n[S]\r\nb=2\r\n"s},
      {"a new section after an unterminated line", "[T]\nx=1"s, "S", "b", "2",
       "[T]\nx=1\r\n\r\n[S]\r\nb=2\r\n"s},
      {"a new section after an empty line", "[T]\r\nx=1\r\n\r\n"s, "S", "b", "2",
       "[T]\r\nx=1\r\n\r\n[S]\r\nb=2\r\n"s},
      {"a missing file is created", std::nullopt, "S", "b", "2", "[S]\r\nb=2\r\n"s},
      {"an empty value", "[S]\r\nb=1\r\n"s, "S", "b", "", "[S]\r\nb=\r\n"s},
      {"names compare ignoring case", "[SCREENSAVER]\r\nPASSWORD=old\r\n"s, "ScreenSaver",
       "Password", "new", "[SCREENSAVER]\r\nPASSWORD=new\r\n"s},
      {"only the first of two same-named sections", "[S]\r\na=1\r\n[S]\r\nb=1\r\n"s, "S", "b", "2",
       "[S]\r\na=1\r\nb=2\r\n[S]\r\nb=1\r\n"s},
      {"binary bytes elsewhere survive", "\xff\0junk\r\n[S]\r\nb=1\r\n\x01"s, "S", "b", "2",
       "\xff\0junk\r\n[S]\r\nb=2\r\n\x01"s},
      {"the same value again", "[S]\r\nb=2\r\n"s, "S", "b", "2", "[S]\r\nb=2\r\n"s},
      {"a null value deletes the key", "[S]\r\na=1\r\nb=2\r\nc=3\r\n"s, "S", "B", nullptr,
       "[S]\r\na=1\r\nc=3\r\n"s},
      {"a null key deletes the section", "[R]\r\nr=1\r\n[S]\r\na=1\r\n\r\n[T]\r\nt=1\r\n"s, "s",
       nullptr, nullptr, "[R]\r\nr=1\r\n[T]\r\nt=1\r\n"s},
      {"deleting the last section", "[R]\r\nr=1\r\n[S]\r\na=1"s, "S", nullptr, nullptr,
       "[R]\r\nr=1\r\n"s},
      {"deleting a missing key creates no file", std::nullopt, "S", "b", nullptr, std::nullopt},
      {"deleting a missing section changes nothing", "[T]\nx=1"s, "S", nullptr, nullptr,
       "[T]\nx=1"s},
      {"a line break in the value is refused", "[S]\r\nb=1\r\n"s, "S", "b", "x\r\n[Evil]",
       "[S]\r\nb=1\r\n"s, FALSE},
      {"= in the key is refused", "[S]\r\nb=1\r\n"s, "S", "b=c", "x", "[S]\r\nb=1\r\n"s, FALSE},
      {"] in the section is refused", "[S]\r\nb=1\r\n"s, "S]x", "b", "x", "[S]\r\nb=1\r\n"s, FALSE},
      {"an empty key is refused", "[S]\r\nb=1\r\n"s, "S", "  ", "x", "[S]\r\nb=1\r\n"s, FALSE},
      {"a key like a header is refused", "[S]\r\nb=1\r\n"s, "S", "[T]", "x", "[S]\r\nb=1\r\n"s,
       FALSE},
      {"a null section is refused", "[S]\r\nb=1\r\n"s, nullptr, "b", "x", "[S]\r\nb=1\r\n"s, FALSE},
  };
  for (const WriteRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Rows without a before text need the file to be absent, not left over from the previous row.
    std::filesystem::remove(pathOf("control.ini"));
    if (row.before) putFile("control.ini", *row.before);
    EXPECT_EQ(WritePrivateProfileString(row.section, row.key, row.value, "control.ini"),
              row.result);
    // Both sides are optional, so a missing file equals a row without an after text, and zero
    // bytes take part in the comparison.
    EXPECT_EQ(fileBytes("control.ini"), row.after);
    // The listing skips names ending in .lock, so any other file that a write leaves behind fails
    // the row.
    std::vector<std::string> expectedFiles;
    if (row.after) expectedFiles.push_back("control.ini");
    EXPECT_EQ(visibleOrTemporaryFiles(), expectedFiles) << "no temporary file is left";
  }
}

TEST_F(ProfileWrite, WhatIsWrittenReadsBack) {
  EXPECT_TRUE(WritePrivateProfileString("ScreenSaver.Keldoran", "PWProtected", "1", "control.ini"));
  EXPECT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "\xC9!#~", "control.ini"));
  EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Keldoran", "PWProtected", 0, "control.ini"), 1u);
  // Room for 20 characters and the closing zero. The byte 0xC9 has to pass through the file
  // unchanged, with no conversion to another encoding.
  char buffer[21];
  GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "control.ini");
  EXPECT_STREQ(buffer, "\xC9!#~");
  EXPECT_EQ(fileBytes("control.ini"),
            "[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n\r\n[ScreenSaver]\r\nPassword=\xC9!#~\r\n");
}

// Reading strips outer blanks and one matching pair of quotes, so a value that would lose
// something is written inside an extra pair. The value \"q\" with its quotes is stored with two on
// each side, and reading removes only the outer ones. A single quote mark or quotes in the middle
// form no outer pair and need no wrapping.
TEST_F(ProfileWrite, EveryValueReadsBackAsWritten) {
  struct Row {
    const char* value;
    const char* line;
  };
  const Row rows[] = {
      {"plain", "k=plain"},
      {" lead", "k=\" lead\""},
      {"trail\t", "k=\"trail\t\""},
      {"\"q\"", "k=\"\"q\"\""},
      {"'q'", "k=\"'q'\""},
      {"\"", "k=\""},
      {"in \"the\" middle", "k=in \"the\" middle"},
      {"", "k="},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    // Each row overwrites the same key, so the file holds exactly one line under its header,
    // whatever the previous row stored.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", row.value, "control.ini"));
    EXPECT_EQ(fileBytes("control.ini"), "[S]\r\n" + std::string(row.line) + "\r\n");
    char buffer[32];
    GetPrivateProfileString("S", "k", "<default>", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, row.value);
  }
}

// A new file is readable and writable by its owner alone, whereas a rewrite must keep the mode the
// file already had.
TEST_F(ProfileWrite, KeepsTheFileModeAndMakesNewFilesPrivate) {
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "1", "new.ini"));
  EXPECT_EQ(std::filesystem::status(pathOf("new.ini")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  putFile("shared.ini", "[S]\r\n");
  // Set explicitly so that the starting mode does not depend on the process's umask.
  std::filesystem::permissions(pathOf("shared.ini"), std::filesystem::perms(0644));
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "1", "shared.ini"));
  EXPECT_EQ(
      std::filesystem::status(pathOf("shared.ini")).permissions() & std::filesystem::perms::all,
      std::filesystem::perms(0644));
}

TEST_F(ProfileWrite, NamesWithAPathAreRefused) {
  // With the profile directory one level down, a write to "../outside.ini" would land in the
  // fixture's own folder, where the listing below would reveal it.
  std::filesystem::create_directory(pathOf("inner"));
  host::setProfileDirectory(pathOf("inner"));
  // Backslashes and colons are ordinary characters in POSIX file names, yet names holding them are
  // refused here like those with slashes. Names starting with a dot are refused too.
  const char* names[] = {"../outside.ini",
                         "/tmp/outside.ini",
                         "sub/x.ini",
                         "..\\outside.ini",
                         "C:\\WINDOWS\\x.ini",
                         "C:x.ini",
                         ".hidden",
                         ".",
                         "..",
                         ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "1", name), FALSE);
    // Reading under a refused name gives the default, as for a missing file.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, name), 9u);
  }
  EXPECT_EQ(WritePrivateProfileString("S", "k", "1", nullptr), FALSE);
  EXPECT_EQ(visibleOrTemporaryFiles(), std::vector<std::string>{"inner"});
  EXPECT_TRUE(std::filesystem::is_empty(pathOf("inner")));
}

TEST_F(ProfileWrite, TheDirectoryIsMadeWhenNeeded) {
  // None of the three levels exists yet, and the trailing slash is dropped from the stored path.
  // Only the write that has something to store may create them.
  host::setProfileDirectory(pathOf("a/b/c/"));
  EXPECT_EQ(host::profileDirectory(), pathOf("a/b/c"));
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 4, "control.ini"), 4u);
  EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, "control.ini"));
  EXPECT_FALSE(std::filesystem::exists(pathOf("a")))
      << "reading or deleting nothing creates nothing";
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "5", "control.ini"));
  EXPECT_EQ(fileBytes("a/b/c/control.ini"), "[S]\r\nk=5\r\n");
}

TEST_F(ProfileWrite, AFileTooLargeToRewriteIsLeftAlone) {
  // Ten bytes of valid profile text followed by 16 MiB of filler. The key stands at the very
  // start, so a reader that took only the first part would return 1 instead of the default.
  std::string huge = "[S]\r\nk=1\r\n" + std::string(16 * 1024 * 1024, 'x');
  putFile("control.ini", huge);
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u) << "not even its start is read";
  EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), FALSE);
  EXPECT_EQ(std::filesystem::file_size(pathOf("control.ini")), huge.size());
  EXPECT_EQ(visibleOrTemporaryFiles(), std::vector<std::string>{"control.ini"});
}

// A failed write reports FALSE and leaves the old value in place, so a caller can go on using the
// file.
TEST_F(ProfileWrite, AnInjectedFailureWritesNothing) {
  putFile("control.ini", "[S]\r\nk=1\r\n");
  host::current().faults.failOperation("WritePrivateProfileString");
  EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), FALSE);
  EXPECT_EQ(fileBytes("control.ini"), "[S]\r\nk=1\r\n");
}

// No fixture here, because ProfileFiles sets the directory itself and this test needs it worked
// out from the variables.
TEST(ProfileDirectory, ComesFromTheEnvironment) {
  struct Row {
    const char* what;
    // Null stands for an unset variable and "" for one that is set but empty; both are passed over
    // in favour of the next choice.
    const char* profileDir;
    const char* configHome;
    const char* home;
    std::string expected;
  };
  // The first variable names the directory itself, less a trailing slash. The other two are bases:
  // /c becomes /c/keldoran and /h becomes /h/.config/keldoran.
  const Row rows[] = {
      {"KELDORAN_PROFILE_DIR first", "/p/dir/", "/c", "/h", "/p/dir"},
      {"then XDG_CONFIG_HOME", nullptr, "/c", "/h", "/c/keldoran"},
      {"an empty variable does not count", "", "", "/h", "/h/.config/keldoran"},
      {"a relative XDG_CONFIG_HOME does not count", nullptr, "rel", "/h", "/h/.config/keldoran"},
      {"then HOME", nullptr, nullptr, "/h", "/h/.config/keldoran"},
  };
  // Copies the text, because the pointer from getenv may no longer be valid once the variable is
  // changed.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  auto put = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  auto savedProfile = saved("KELDORAN_PROFILE_DIR");
  auto savedConfig = saved("XDG_CONFIG_HOME");
  auto savedHome = saved("HOME");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Starts each row from a fresh host, so no directory from an earlier row can take part.
    host::resetHost();
    put("KELDORAN_PROFILE_DIR",
        row.profileDir ? std::optional<std::string>(row.profileDir) : std::nullopt);
    put("XDG_CONFIG_HOME",
        row.configHome ? std::optional<std::string>(row.configHome) : std::nullopt);
    put("HOME", row.home ? std::optional<std::string>(row.home) : std::nullopt);
    EXPECT_EQ(host::profileDirectory(), row.expected);
  }
  // The environment belongs to the whole process, so later tests would see these values. Variables
  // that were unset at the start are unset again. The loop uses EXPECT, not ASSERT, so this point
  // is reached even after a row fails.
  put("KELDORAN_PROFILE_DIR", savedProfile);
  put("XDG_CONFIG_HOME", savedConfig);
  put("HOME", savedHome);
  host::resetHost();
}

}  // namespace
