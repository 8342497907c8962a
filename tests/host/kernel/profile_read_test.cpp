/*
 * Looks up values in INI-style profile files through GetPrivateProfileString and
 * GetPrivateProfileInt and checks the text, length or number that comes back. Tests put byte-exact
 * files into the fixture's temporary directory and then pass bare file names, which resolve there
 * because the fixture's SetUp has set that directory. Tables drive the lookup, integer and
 * truncation rules, with a trace naming the row that fails. The remaining tests cover name
 * listing, rereading after a change, the letter case of file names, and injected failures.
 */
#include <cstring>
#include <string>

#include "profile_fixture.h"
#include "winapi/host.h"

using namespace std::string_literals;

namespace {

using ProfileRead = ProfileFiles;

// One lookup. The file text is a std::string built with the s suffix, so a row can hold zero bytes
// that a plain C string would cut off. The "<default>" marker separates a key that was found
// empty, which expects "", from a key that was not found.
struct ReadRow {
  const char* what;
  std::optional<std::string> file;  // nothing: there is no file
  const char* section;
  const char* key;
  std::string expected;  // "<default>" when the default comes back
};

TEST_F(ProfileRead, FindsValuesAsWindowsDoes) {
  // Far longer than the 64-byte result buffer. The wanted key sits between two such lines, so a
  // reader that split long lines into pieces could miss it or find a false one.
  const std::string longLine(100000, 'x');
  const ReadRow rows[] = {
      {"section and key ignore case", "[Sec]\r\nKey=value\r\n"s, "sEC", "kEY", "value"},
      {"blanks around names and values", "  [  Sec  ]  \r\n  Key  =  some value  \r\n"s, "Sec",
       "Key", "some value"},
      {"tabs are blanks", "[Sec]\r\n\tKey\t=\tv\t\r\n"s, "Sec", "Key", "v"},
      {"blanks in the caller's names", "[Sec]\r\nKey=v\r\n"s, " Sec ", " Key ", "v"},
      {"matching double quotes go", "[S]\r\nk=\"quoted \"\r\n"s, "S", "k", "quoted "},
      {"matching single quotes go", "[S]\r\nk='x'\r\n"s, "S", "k", "x"},
      {"unmatched quotes stay", "[S]\r\nk=\"x'\r\n"s, "S", "k", "\"x'"},
      {"a lone quote stays", "[S]\r\nk=\"\r\n"s, "S", "k", "\""},
      {"first section wins", "[S]\r\na=1\r\n[s]\r\na=2\r\nb=3\r\n"s, "S", "a", "1"},
      {"later same-named sections are not searched", "[S]\r\na=1\r\n[s]\r\nb=3\r\n"s, "S", "b",
       "<default>"},
      {"first key wins", "[S]\r\na=1\r\nA=2\r\n"s, "S", "a", "1"},
      {"a key of another section", "[T]\r\nk=1\r\n[S]\r\nx=1\r\n"s, "S", "k", "<default>"},
      {"a key before any section", "k=1\r\n[S]\r\n"s, "S", "k", "<default>"},
      {"missing file", std::nullopt, "S", "k", "<default>"},
      {"empty file", ""s, "S", "k", "<default>"},
      {"missing section", "[T]\r\nk=1\r\n"s, "S", "k", "<default>"},
      {"missing key", "[S]\r\nj=1\r\n"s, "S", "k", "<default>"},
      {"LF only", "[S]\na=1\nb=2\n"s, "S", "b", "2"},
      {"CR only", "[S]\ra=1\rb=2"s, "S", "b", "2"},
      {"mixed line ends", "[S]\r\ra=1\n\nb=2\r\n"s, "S", "b", "2"},
      {"no final newline", "[S]\r\nb=last"s, "S", "b", "last"},
      {"binary bytes", "\0\xff junk\r\n[S]\r\nk=\x01\x02\xfe\r\n\x7f\0="s, "S", "k",
       "\x01\x02\xfe"},
      {"a zero byte ends the value", "[S]\r\nk=ab\0cd\r\n"s, "S", "k", "ab"},
      {"very long lines", "[S]\r\n" + longLine + "\r\nk=v\r\nz=" + longLine, "S", "k", "v"},
      {"empty value is a value", "[S]\r\nk=\r\n"s, "S", "k", ""},
      {"a line without = is no key", "[S]\r\nk\r\n"s, "S", "k", "<default>"},
      {"a header without ] is no section", "[S\r\nk=1\r\n"s, "S", "k", "<default>"},
      {"text after ] is ignored", "[S] ; note\r\nk=1\r\n"s, "S", "k", "1"},
      {"= inside the value", "[S]\r\nk=a=b\r\n"s, "S", "k", "a=b"},
      {"blanks kept inside quotes", "[S]\r\nk=\" a \"\r\n"s, "S", "k", " a "},
      {"Windows letters fold", "[Caf\xE9]\r\n\xC9t\xE9=1\r\n"s, "CAF\xC9", "\xE9T\xC9", "1"},
  };
  for (const ReadRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows share one file name. Without this, the "missing file" row would read what the row
    // before it left behind.
    std::filesystem::remove(pathOf("test.ini"));
    if (row.file) putFile("test.ini", *row.file);
    // Large enough for each expected value and its closing zero, so nothing is cut here;
    // CutsToTheCapacity covers that.
    char buffer[64];
    int length = GetPrivateProfileString(row.section, row.key, "<default>", buffer, sizeof buffer,
                                         "test.ini");
    // Building the string stops at the first zero, so the length is compared separately. For a
    // value stored as ab, zero, cd, both must say 2 characters, not 5.
    EXPECT_EQ(std::string(buffer), row.expected);
    EXPECT_EQ(length, static_cast<int>(row.expected.size()));
  }
}

// The result is a 16-bit quantity. A negative number wraps, so -5 gives 65536 - 5 = 65531 and
// -65535 gives 1, but a magnitude above 65535 gives 65535. A missing or empty value yields the
// default, while text without leading digits, such as B42, yields 0.
TEST_F(ProfileRead, IntegersTakeTheLeadingDigits) {
  struct Row {
    const char* value;  // null: no such key
    // Narrowed to 16 bits as well: -1 comes back as 0xFFFF.
    int defaultValue;
    UINT expected;
  };
  const Row rows[] = {{"42A9", 7, 42},
                      {"B42", 7, 0},
                      {"", 7, 7},
                      {nullptr, 7, 7},
                      {nullptr, -1, 0xFFFF},
                      {"  12", 7, 12},
                      {"+3", 7, 3},
                      {"-5", 7, 65531},
                      {"\"12\"", 7, 12},
                      {"007", 7, 7},
                      {"2", 0, 2},
                      {"0", 9, 0},
                      {"-", 7, 0},
                      {"1 2", 7, 1},
                      {"65535", 0, 65535},
                      {"-65535", 0, 1},
                      // Too large for 16 bits: the largest, never a wrapped 0.
                      {"65536", 0, 65535},
                      {"70000", 7, 65535},
                      {"4294967296", 0, 65535},
                      {"-65536", 0, 65535},
                      {"-65537", 0, 65535},
                      {"-0", 7, 0},
                      {"99999999999999999999", 0, 65535}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value ? row.value : "(no key)");
    // A null value writes the header alone, so the key is absent; an empty one writes the key with
    // nothing after the equals sign. Both must lead to the default.
    putFile("control.ini", row.value
                               ? "[ScreenSaver.Keldoran]\r\nPWProtected="s + row.value + "\r\n"
                               : "[ScreenSaver.Keldoran]\r\n"s);
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Keldoran", "PWProtected", row.defaultValue,
                                   "control.ini"),
              row.expected);
  }
}

TEST_F(ProfileRead, CutsToTheCapacity) {
  putFile("control.ini", "[S]\r\nk=value\r\n");
  struct Row {
    const char* key;
    const char* defaultValue;
    // Counts the closing zero: a capacity of 3 takes "va" from "value" and returns 2.
    int capacity;
    const char* expected;
  };
  // The default obeys the same limit, so "abcdef" into 4 gives "abc". It also loses its trailing
  // blanks, and a null default acts as an empty one.
  const Row rows[] = {
      {"k", "", 3, "va"},           {"k", "", 1, ""},
      {"k", "", 6, "value"},        {"none", "abcdef", 4, "abc"},
      {"none", "def  ", 10, "def"}, {"none", nullptr, 10, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " into " + std::to_string(row.capacity));
    char buffer[16];
    // The filler makes an overrun visible: the byte at index capacity must still be '#'.
    // Capacities have to stay below 16 for that index to lie inside the buffer.
    std::memset(buffer, '#', sizeof buffer);
    int length = GetPrivateProfileString("S", row.key, row.defaultValue, buffer, row.capacity,
                                         "control.ini");
    EXPECT_STREQ(buffer, row.expected);
    EXPECT_EQ(length, static_cast<int>(std::strlen(row.expected)));
    EXPECT_EQ(buffer[row.capacity], '#');
  }
  // With no room even for the closing zero, the buffer must stay untouched.
  char buffer[4] = "abc";
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, 0, "control.ini"), 0);
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(ProfileRead, NullSectionOrKeyListsNames) {
  putFile("test.ini", "[One]\r\na=1\r\nb=2\r\n[Two]\r\n");
  char buffer[32];
  // Each name ends in a zero and one more zero closes the list. The returned length leaves out
  // that last one: "One" and "Two" with their zeros make 8, and the ninth byte is the closing
  // zero.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "test.ini"), 8);
  EXPECT_EQ(std::string(buffer, 9), "One\0Two\0\0"s);
  EXPECT_EQ(GetPrivateProfileString("one", nullptr, "", buffer, sizeof buffer, "test.ini"), 4);
  EXPECT_EQ(std::string(buffer, 5), "a\0b\0\0"s);
  EXPECT_EQ(GetPrivateProfileString("two", nullptr, "", buffer, sizeof buffer, "test.ini"), 0);
  EXPECT_EQ(std::string(buffer, 2), "\0\0"s);
  // A list that does not fit returns the capacity less two, here 4: the first four bytes, "One"
  // and its zero, are followed by two closing zeros.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, 6, "test.ini"), 4);
  EXPECT_EQ(std::string(buffer, 6), "One\0\0\0"s) << "cut, and closed with two zeros";
}

// The file is changed behind the API's back, so each read has to go to the disk again; once the
// file is gone, the default returns.
TEST_F(ProfileRead, NothingIsCached) {
  putFile("control.ini", "[S]\r\nk=1\r\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 1u);
  putFile("control.ini", "[S]\r\nk=2\r\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 2u);
  std::filesystem::remove(pathOf("control.ini"));
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 0u);
}

TEST_F(ProfileRead, FileNamesIgnoreLetterCase) {
  putFile("control.ini", "[S]\r\nk=5\r\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "CONTROL.INI"), 5u);
  // On a file system that respects case, a write under another spelling could create a second
  // file. The listing below proves that the existing one was updated.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "6", "Control.Ini"));
  EXPECT_EQ(fileBytes("control.ini"), "[S]\r\nk=6\r\n");
  EXPECT_EQ(visibleOrTemporaryFiles(), std::vector<std::string>{"control.ini"});
}

// A failed read gives the caller's default, 3 and not the stored 5, so callers see no separate
// error. The string call still fills the buffer and returns the default's length.
TEST_F(ProfileRead, AnInjectedFailureReadsAsMissing) {
  putFile("control.ini", "[S]\r\nk=5\r\n");
  host::current().faults.failOperation("GetPrivateProfileInt");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 3, "control.ini"), 3u);
  host::current().faults.failOperation("GetPrivateProfileString");
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
  EXPECT_STREQ(buffer, "d");
}

}  // namespace
