// Reading the headless runner's scripts and options.
#include "host/present/headless/input_script.h"

#include <gtest/gtest.h>

#include "host/present/headless/sim_options.h"

namespace {

using host::ScriptStep;

// Writes the steps as one line of text, so a row can state its expectation in a string and a
// failure shows both sides readably. A blank follows each step, the last one too, which is why the
// expected strings end in one.
std::string describe(const std::vector<ScriptStep>& steps) {
  std::string out;
  for (const ScriptStep& s : steps) {
    out += std::to_string(s.atMs) + ":";
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when a kind is added.
    switch (s.kind) {
      case ScriptStep::Kind::KeyDown:
        out += "down" + std::to_string(s.virtualKey);
        break;
      case ScriptStep::Kind::KeyUp:
        out += "up" + std::to_string(s.virtualKey);
        break;
      case ScriptStep::Kind::MouseMove:
        out += "move" + std::to_string(s.x) + "," + std::to_string(s.y);
        break;
      case ScriptStep::Kind::ButtonDown:
        // Buttons appear as their numbers; the rows below fix left as 0, right as 1 and middle as
        // 2.
        out += "press" + std::to_string(static_cast<int>(s.button));
        break;
      case ScriptStep::Kind::ButtonUp:
        out += "release" + std::to_string(static_cast<int>(s.button));
        break;
      case ScriptStep::Kind::FocusLost:
        out += "lost";
        break;
      case ScriptStep::Kind::FocusGained:
        out += "gained";
        break;
      case ScriptStep::Kind::Snapshot:
        out += "snap:" + s.file;
        break;
    }
    // Only steps that carry a character show it, in quotes after the key: typing a gives
    // down65'a', while "key A" gives a plain down65.
    if (s.character) out += {'\'', s.character, '\''};
    out += " ";
  }
  return out;
}

// Parses each line by itself and compares the steps it turns into. One line can give several
// steps, which then all bear the line's time.
TEST(InputScript, ReadsEveryEvent) {
  struct Row {
    const char* line;
    const char* steps;
  };
  // Modifiers go down in the order written and come up in reverse, so ALT+F4 is 18, 115, 115, 18.
  // "type" sends a down and an up for each character and wraps only the capital in Shift, 16. A
  // click is a move, a press and a release. Names are accepted in either case, but a file name
  // keeps its own. Blank lines and comments are valid and give no steps.
  const Row rows[] = {
      {"10 key A", "10:down65 10:up65 "},
      {"10 key ALT+F4", "10:down18 10:down115 10:up115 10:up18 "},
      {"10 key shift+ctrl+tab", "10:down16 10:down17 10:down9 10:up9 10:up17 10:up16 "},
      {"10 keydown CTRL+ESCAPE", "10:down17 10:down27 "},
      {"10 keyup F12", "10:up123 "},
      {"10 type aB c",
       "10:down65'a' 10:up65 10:down16 10:down66'B' 10:up66 10:up16 10:down32' ' "
       "10:up32 10:down67'c' 10:up67 "},
      {"10 move -3 700", "10:move-3,700 "},
      {"10 down right", "10:press1 "},
      {"10 up middle", "10:release2 "},
      {"10 click left 5 6", "10:move5,6 10:press0 10:release0 "},
      {"10 focus-lost", "10:lost "},
      {"10 focus-gained", "10:gained "},
      {"10 snapshot out.PNG", "10:snap:out.PNG "},
      {"   # a comment", ""},
      {"", ""},
      {"10 key NUMPAD7", "10:down103 10:up103 "},
      {"10 key OEM_COMMA", "10:down188 10:up188 "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    std::vector<ScriptStep> steps;
    host::ScriptError error;
    // An ASSERT, since the steps of a line that failed to parse are not worth comparing.
    ASSERT_TRUE(host::parseInputScript(row.line, &steps, &error)) << error.message;
    EXPECT_EQ(describe(steps), row.steps);
  }
}

// The message must match in full and the line number exactly, because a script's writer has only
// these two to find the fault.
TEST(InputScript, NamesTheLineAndTheFault) {
  struct Row {
    const char* script;
    int line;
    const char* message;
  };
  const Row rows[] = {
      {"10 key A\n\n# ok\nlater key B\n", 4, "expected a time in milliseconds, got 'later'"},
      {"-5 key A", 1, "expected a time in milliseconds, got '-5'"},
      {"10", 1, "expected an event after the time"},
      {"10 key", 1, "expected 'key NAME'"},
      {"10 key A B", 1, "expected 'key NAME'"},
      {"10 key VK_RETURN", 1, "unknown key 'VK_RETURN'"},
      {"10 key A+B", 1, "'A' is no modifier (SHIFT, CTRL or ALT)"},
      {"10 key SHIFT+", 1, "unknown key ''"},
      {"10 type", 1, "expected 'type TEXT'"},
      {"10 move 1", 1, "expected 'move X Y'"},
      {"10 move 1 y", 1, "expected X Y in pixels, got '1 y'"},
      {"10 down thumb", 1, "unknown button 'thumb' (left, right or middle)"},
      {"10 click left 5", 1, "expected 'click BUTTON X Y'"},
      {"10 focus-lost now", 1, "expected 'focus-lost'"},
      {"10 snapshot out.bmp", 1, "a snapshot is a .png file, got 'out.bmp'"},
      {"1\r\n2 jump\r\n", 1, "expected an event after the time"},
      {"1 key A\r\n2 jump\r\n", 2, "unknown event 'jump'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    std::vector<ScriptStep> steps;
    host::ScriptError error;
    EXPECT_FALSE(host::parseInputScript(row.script, &steps, &error));
    EXPECT_EQ(error.line, row.line);
    EXPECT_EQ(error.message, row.message);
  }
}

// One command line with the options in both spellings, "--name value" and "--name=value". Options
// that may be repeated are there more than once, to show that they add up in order and do not
// replace each other.
TEST(SimOptions, ReadsEachOptionAndTheModulesCommandLine) {
  const char* argv[] = {
      "keldoran-sim", "--screen",   "800x600", "--profile-dir=/p", "--clock", "86400",
      "--realtime",   "--script",   "s.txt",   "--duration",       "5",       "--snapshot",
      "7:a.png",      "--snapshot", "9:b.png", "--trace",          "t.jsonl", "--uptime",
      "4294967295",   "--fail",     "GetDC:3", "--fail=BitBlt",    "--fail",  "GetDC:5",
      "--",           "/s",         "--screen"};
  host::SimOptions options;
  std::string error;
  // The count includes the program's name at index 0. The array has no null at its end, so the
  // parser has to keep to the count.
  ASSERT_TRUE(host::parseSimOptions(sizeof argv / sizeof argv[0], argv, &options, &error)) << error;
  EXPECT_EQ(options.screenWidth, 800);
  EXPECT_EQ(options.screenHeight, 600);
  EXPECT_EQ(options.profileDirectory, "/p");
  EXPECT_EQ(options.clockSeconds, 86400);
  EXPECT_TRUE(options.realtime);
  EXPECT_EQ(options.scriptPath, "s.txt");
  EXPECT_EQ(options.durationMs, 5u);
  // The size is asserted before indexing, because reading past the end of a vector is undefined.
  // The same goes for the failures below.
  ASSERT_EQ(options.snapshots.size(), 2u);
  EXPECT_EQ(options.snapshots[1].atMs, 9u);
  EXPECT_EQ(options.snapshots[1].file, "b.png");
  EXPECT_EQ(options.tracePath, "t.jsonl");
  // The largest 32-bit value must come through whole; a signed 32-bit number on the way could not
  // hold it.
  EXPECT_EQ(options.uptimeMs, 4294967295u);
  // GetDC is named twice and keeps both entries, for its third and its fifth call, with BitBlt
  // between them as on the command line.
  ASSERT_EQ(options.failures.size(), 3u);
  EXPECT_EQ(options.failures[0].operation, "GetDC");
  EXPECT_EQ(options.failures[0].nth, 3);
  EXPECT_EQ(options.failures[1].operation, "BitBlt");
  EXPECT_EQ(options.failures[1].nth, 0) << "every call";
  EXPECT_EQ(options.failures[2].nth, 5);
  // "--screen" is an option before the separator and plain text after it. Here it has no value, so
  // reading it as an option would be refused.
  EXPECT_EQ(options.moduleArguments, (std::vector<std::string>{"/s", "--screen"}))
      << "after --, everything is the module's";
}

// First the values that hold when nothing is given, then command lines that must be refused, each
// with its exact message.
TEST(SimOptions, DefaultsAndRefusals) {
  {
    const char* argv[] = {"keldoran-sim"};
    host::SimOptions options;
    std::string error;
    ASSERT_TRUE(host::parseSimOptions(1, argv, &options, &error));
    EXPECT_EQ(options.screenWidth, 640);
    EXPECT_EQ(options.screenHeight, 480);
    // With no option the run is still limited, to 60000 ms or one minute, so a module that never
    // ends cannot hold up the caller for good.
    EXPECT_EQ(options.durationMs, 60000u);
    EXPECT_FALSE(options.realtime);
    EXPECT_EQ(options.uptimeMs, 0u);
    EXPECT_TRUE(options.failures.empty());
    EXPECT_TRUE(options.moduleArguments.empty());
  }
  struct Row {
    std::vector<const char*> arguments;
    const char* error;
  };
  // Many rows sit right at a limit: 63 is one below the smallest side, a duration of 0 is refused
  // while an uptime may be 0, and N counts from 1. A number must fill its whole value, so "1s" is
  // no duration. Host functions are matched by case, so "getdc" is not GetDC. The messages quote
  // what was given.
  const std::vector<Row> rows = {
      {{"--screen", "0x480"},
       "--screen needs WxH, 64 to 8192 a side, such as 640x480, got '0x480'"},
      {{"--screen", "640x"}, "--screen needs WxH, 64 to 8192 a side, such as 640x480, got '640x'"},
      {{"--screen", "63x480"},
       "--screen needs WxH, 64 to 8192 a side, such as 640x480, got '63x480'"},
      {{"--uptime", "-1"}, "--uptime needs milliseconds, 0 to 4294967295, got '-1'"},
      {{"--fail", "GetDC:x"}, "--fail needs NAME or NAME:N with N from 1, got 'GetDC:x'"},
      {{"--fail", "getdc"},
       "--fail: 'getdc' is no host function that can fail (--help lists them)"},
      {{"--help=me"}, "--help takes no value"},
      {{"--duration", "0"}, "--duration needs milliseconds above 0, got '0'"},
      {{"--duration", "1s"}, "--duration needs milliseconds above 0, got '1s'"},
      {{"--clock", "-1"}, "--clock needs a time in seconds, got '-1'"},
      {{"--snapshot", "5:shot.jpg"}, "--snapshot needs MS:FILE.png, got '5:shot.jpg'"},
      {{"--trace"}, "--trace needs a value"},
      {{"--realtime=yes"}, "--realtime takes no value"},
      {{"--fast"}, "unknown option '--fast'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    // The program's name goes first, since the parser does not read the first entry as an option.
    std::vector<const char*> argv{"keldoran-sim"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    // Options and error are new for each row, so no message can be left over from the row before.
    host::SimOptions options;
    std::string error;
    EXPECT_FALSE(
        host::parseSimOptions(static_cast<int>(argv.size()), argv.data(), &options, &error));
    EXPECT_EQ(error, row.error);
  }
}

}  // namespace
