/*
 * Checks the host's text calls: capitals, comparison, length, copying and formatting, and after
 * them the procedure instances made by MakeProcInstance. Most tests are tables of inputs with
 * exact results, including bytes above 0x7F, null pointers and empty texts. Numbers passed to
 * wsprintf follow 16-bit rules unless the format has an l. Only the last test depends on state
 * kept between calls, the host's count of live procedure instances.
 */
#include <string>

#include "fresh_host.h"
#include "winapi/host.h"

namespace {

using Text = FreshHost;

TEST_F(Text, AnsiUpperUsesTheWindowsCapitals) {
  struct Row {
    const char* what;
    std::string in;
    std::string out;
  };
  const Row rows[] = {
      {"ascii", "abc xyz AZ 09 {}", "ABC XYZ AZ 09 {}"},
      {"accented", "\xE0\xE9\xFE", "\xC0\xC9\xDE"},
      {"division sign stays", "\xF7", "\xF7"},
      {"sharp s has no capital", "\xDF", "\xDF"},
      {"s caron, oe, z caron", "\x9A\x9C\x9E", "\x8A\x8C\x8E"},
      {"y diaeresis", "\xFF", "\x9F"},
      {"micro sign stays", "\xB5", "\xB5"},
      {"capitals stay", "\xC0\x8A\x9F", "\xC0\x8A\x9F"},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Works on a copy because AnsiUpper changes the text in place and returns the pointer it was
    // given.
    std::string text = row.in;
    EXPECT_EQ(AnsiUpper(text.data()), text.data());
    EXPECT_EQ(text, row.out);
  }
  // A character in the low word instead of a text.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t('q')))), 'Q');
  // The single character form uses the same capitals for accented letters, and the whole returned
  // value is compared, so no other bits may be set.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t(0xE9)))),
            0xC9u);
}

TEST_F(Text, Comparisons) {
  struct Row {
    const char* a;
    const char* b;
    // The exact return values are expected, -1, 0 or 1, and not just their sign. In the first row
    // 's' (0x73) sorts after 'S' (0x53), so the exact comparison gives 1 while the other gives 0.
    // A null pointer compares like an empty text.
    int ignoringCase;
    int exact;
  };
  const Row rows[] = {
      {"/s", "/S", 0, 1},           {"abc", "abd", -1, -1},
      {"abc", "ab", 1, 1},          {"", "", 0, 0},
      {nullptr, "", 0, 0},          {"a", nullptr, 1, 1},
      {"caf\xE9", "CAF\xC9", 0, 1}, {"\x9A", "\x8A", 0, 1},
      {"\xE9", "e", 1, 1},  // high bytes sort after ASCII
  };
  for (const Row& row : rows) {
    // Null is replaced before the text is built, since a std::string cannot be made from a null
    // pointer.
    SCOPED_TRACE(std::string(row.a ? row.a : "(null)") + " vs " + (row.b ? row.b : "(null)"));
    EXPECT_EQ(lstrcmpi(row.a, row.b), row.ignoringCase);
    // Swapping the arguments must flip the sign, which covers the opposite order without a second
    // row.
    EXPECT_EQ(lstrcmpi(row.b, row.a), -row.ignoringCase);
    EXPECT_EQ(lstrcmp(row.a, row.b), row.exact);
  }
}

TEST_F(Text, LengthAndCopy) {
  EXPECT_EQ(lstrlen("Keldoran"), 8);
  EXPECT_EQ(lstrlen(""), 0);
  EXPECT_EQ(lstrlen(nullptr), 0);
  // Filled with x so that writes past the copied text show. "chalk" and its terminator take
  // indexes 0 to 5, so index 6 must keep its x.
  char buffer[16] = "xxxxxxxxxxxxxxx";
  EXPECT_EQ(lstrcpy(buffer, "chalk"), buffer);
  EXPECT_STREQ(buffer, "chalk");
  EXPECT_EQ(buffer[6], 'x');
  // A null source empties the target instead of leaving the old text.
  EXPECT_EQ(lstrcpy(buffer, nullptr), buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
}

TEST_F(Text, Wsprintf) {
  char out[64];
  struct Row {
    const char* what;
    int length;
    const char* expected;
  };
  // The wsprintf call sits among the arguments that build the Row, so it has already filled out
  // when the body reads it. Each check overwrites the text of the one before. The returned length
  // must equal the length of the expected text, without the terminator.
  auto check = [&](const Row& row) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.length, static_cast<int>(std::string(row.expected).size()));
    EXPECT_STREQ(out, row.expected);
  };
  check({"%u", wsprintf(out, "%u", 0), "0"});
  check({"%u 1", wsprintf(out, "%u", 1), "1"});
  check({"%u 65535", wsprintf(out, "%u", UINT(65535)), "65535"});
  check({"%d negative", wsprintf(out, "%d", -42), "-42"});
  check({"%i", wsprintf(out, "%i", 7), "7"});
  // An argument without l is cut to its low 16 bits and, for %d, read as signed, so 0xFFFF becomes
  // -1.
  check({"%d takes the 16-bit int", wsprintf(out, "%d", 0xFFFF), "-1"});
  // 0x12345 loses its top digit and leaves 0x2345, which is 9029.
  check({"%u takes the 16-bit int", wsprintf(out, "%u", 0x12345), "9029"});
  check({"%ld", wsprintf(out, "%ld", LONG(-100000)), "-100000"});
  check({"%lu", wsprintf(out, "%lu", DWORD(4000000000u)), "4000000000"});
  check({"%lx", wsprintf(out, "%lx", DWORD(0xDEADBEEF)), "deadbeef"});
  check({"%x %X", wsprintf(out, "%x %X", 0xab, 0xcd), "ab CD"});
  check({"%#x", wsprintf(out, "%#x", 0x1f), "0x1f"});
  check({"%c", wsprintf(out, "[%c]", 'K'), "[K]"});
  check({"%s", wsprintf(out, "<%s>", "chalk"), "<chalk>"});
  check({"%s null", wsprintf(out, "%s", static_cast<const char*>(nullptr)), "(null)"});
  check({"width", wsprintf(out, "%5d|%5s", 42, "ab"), "   42|   ab"});
  check({"left", wsprintf(out, "%-5d|%-4s|", 42, "ab"), "42   |ab  |"});
  // The sign counts toward the width and comes before the zeros: -42 in five places is -0042.
  check({"zero", wsprintf(out, "%05d %05x", -42, 0xab), "-0042 000ab"});
  check({"left beats zero", wsprintf(out, "%-05d|", 7), "7    |"});
  // Precision cuts a text to its first characters but pads a number with zeros on the left.
  check({"precision", wsprintf(out, "%.3s %.4d", "abcdef", 7), "abc 0007"});
  check({"percent", wsprintf(out, "100%%"), "100%"});
  check({"lone percent at the end", wsprintf(out, "50%"), "50"});
  check({"minimum int", wsprintf(out, "%ld", LONG(INT32_MIN)), "-2147483648"});
}

TEST_F(Text, WsprintfStopsAt1024Bytes) {
  std::string big(2000, 'a');
  // Larger than the 4000 characters the format asks for, so output running past the limit would
  // still land inside the vector and be seen by the check on index 1024.
  std::vector<char> out(4096, 'x');
  // The limit of 1024 bytes includes the terminator, which leaves 1023 characters.
  EXPECT_EQ(wsprintf(out.data(), "%s%s", big.c_str(), big.c_str()), 1023);
  EXPECT_EQ(std::string(out.data()), std::string(1023, 'a'));
  EXPECT_EQ(out[1024], 'x');
  // Padding counts against the limit just like copied text.
  EXPECT_EQ(wsprintf(out.data(), "%2000d", 1), 1023);
}

TEST_F(Text, ProcedureInstancesAreCountedUntilFreed) {
  // lstrlen serves as the procedure because calling it through the returned pointer has an easily
  // checked result.
  FARPROC procedure = reinterpret_cast<FARPROC>(&lstrlen);
  HINSTANCE instance = loadSample();
  FARPROC first = MakeProcInstance(procedure, instance);
  // The same procedure and instance are passed twice, and each call adds its own entry to the
  // count, so each needs its own free.
  FARPROC second = MakeProcInstance(procedure, instance);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(reinterpret_cast<int (*)(LPCSTR)>(first)("abc"), 3) << "the thunk calls the procedure";
  EXPECT_EQ(host::liveProcInstances(), 2);
  FreeProcInstance(first);
  EXPECT_EQ(host::liveProcInstances(), 1);
  FreeProcInstance(second);
  FreeProcInstance(second);  // one too many changes nothing
  EXPECT_EQ(host::liveProcInstances(), 0);
  EXPECT_EQ(MakeProcInstance(nullptr, instance), nullptr);
  host::current().faults.failOperation("MakeProcInstance");
  EXPECT_EQ(MakeProcInstance(procedure, instance), nullptr);
  // A null procedure and an injected failure must both leave the count as it was.
  EXPECT_EQ(host::liveProcInstances(), 0);
  EXPECT_EQ(GetProcAddress(instance, "RegisterPenApp"), nullptr) << "no Pen Windows here";
}

}  // namespace
