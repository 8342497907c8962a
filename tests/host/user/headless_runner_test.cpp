// keldoran-sim's runner as a separate process, driving the probe program
// or the module itself: options, scripts, snapshots, the trace, exit
// statuses, the settings check and the previous-instance lock.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "host/present/common/instance_lock.h"
#include "tests/support/run_program.h"
#include "tests/support/text_file.h"

namespace {

namespace fs = std::filesystem;
using host::testing::readText;
using host::testing::writeText;
using runner::Folder;

// Runs the probe with `arguments`; its standard error goes to `errors`.
int runProbe(const std::vector<std::string>& arguments, const std::string& errors) {
  // Standard output lands beside the errors, in a file with ".out" added to the name, so the two
  // streams never mix.
  return runner::runProgram(KELDORAN_SIM_PROBE, arguments, errors + ".out", errors);
}

// The desktop program takes its profile folder from the environment and
// has no options of the runner's; it is left out where it is not built.
enum class Program { Probe, Sim, Desktop };

#ifndef KELDORAN_DESKTOP
// The empty path marks a program that was not built; the table test tests for it and skips those
// rows.
#define KELDORAN_DESKTOP ""
#endif

// Gives the executable for a row. The result can be the empty string but never null, so a caller
// may look at its first character without another check.
const char* pathOf(Program program) {
  switch (program) {
    case Program::Probe:
      return KELDORAN_SIM_PROBE;
    case Program::Sim:
      return KELDORAN_SIM;
    case Program::Desktop:
      return KELDORAN_DESKTOP;
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return "";
}

// One run of a program and what it must leave behind. The members after errorText have defaults,
// so a row lists only as many as it needs, but to set a late one such as launch it must spell out
// those before it.
struct RunCase {
  const char* name;
  std::vector<std::string> arguments;  // "DIR/" stands for the case's folder
  const char* script;                  // written to DIR/script.txt when not null, DIR/ replaced
  int status;
  // A text here also means that standard error must be exactly one line; an empty one means that
  // nothing at all may be written there.
  const char* errorText;        // part of standard error, "" for none
  // Only the beginning is compared, so a long help text can grow without touching the row. Empty
  // means that the program must print nothing.
  const char* outputText = "";  // the start of standard output, "" for none
  Program program = Program::Probe;
  // Runs after the script is written and just before the program starts, so it can change the
  // folder's contents and permissions last.
  std::function<void(const Folder&)> prepare = nullptr;
  runner::Launch launch = {};
};

void settingsAreAFolder(const Folder& folder) {
  // The name exists but cannot be read as a file, which is a different case from settings that are
  // simply absent.
  fs::create_directory(folder.file("control.ini"));
}

// Mode 000 keeps all but root out; the case runs as another user.
void settingsAreUnreadable(const Folder& folder) {
  writeText(folder.file("control.ini"), "[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n");
  fs::permissions(folder.file("control.ini"), fs::perms::none);
  // The folder itself is opened to everyone, so that the other user gets as far as control.ini and
  // is refused by the file, not by the folder above it.
  fs::permissions(folder.path(), fs::perms::all);
}

// Protected settings as Windows' editors save them, with a byte-order mark.
void settingsHaveAUtf8Mark(const Folder& folder) {
  // The three mark bytes sit directly before the bracket of the first section. A reader that took
  // them for text would miss the section name, and with it the switch that protects the saver.
  writeText(folder.file("control.ini"), "\xEF\xBB\xBF[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n");
}
void settingsAreUtf16(const Folder& folder) {
  // FF FE is the mark for little-endian UTF-16, low byte first. The text is plain ASCII, so each
  // character becomes its own byte and a zero: 'P' is written as 50 00.
  std::string bytes = "\xFF\xFE";
  for (char c : std::string("[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n")) {
    bytes += c;
    bytes += '\0';
  }
  writeText(folder.file("control.ini"), bytes);
}

// The switch lies past the first 16 MiB: a part read alone would say the
// saver is not protected.
void settingsAreTooLarge(const Folder& folder) {
  // 50 << 20 is 52,428,800 semicolons, a single comment line of 50 MiB in front of the section,
  // well over the 16 MiB that the expected message names.
  writeText(folder.file("control.ini"),
            std::string(50 << 20, ';') + "\r\n[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n");
}

// These launches fill three members in order: changes to the environment, whether to run as
// another user, and the text for standard input, where nullopt means none is given.
const runner::Launch kNoDisplay{
    {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, false, std::nullopt};
const runner::Launch kADisplay{{{"DISPLAY", ":0"}}, false, std::nullopt};
const runner::Launch kAsOtherUser{{}, true, std::nullopt};
// Three typed characters and then Return, the same input as the script file in the table, so both
// ways in must end with status 13.
const runner::Launch kScriptOnStandardInput{{}, false, "100 type abc\n200 key RETURN\n"};

// The statuses come from two sides. The probe's "previous" gives 41 when it is alone, and "window"
// gives 10 plus the characters typed before Return, so "abc" makes 13; a failed RegisterClass
// gives 3 and a failed CreateWindowEx 4. The runner gives 124 when the duration runs out and 2
// when it refuses an option, a script or the settings. An uptime of 4294966000 is 1296 ms short of
// 2^32, so a run of 5000 ms crosses the wrap.
const RunCase kRunCases[] = {
    {"the module's exit code", {"--", "previous"}, nullptr, 41, ""},
    {"a script types and presses Return",
     {"--script", "DIR/script.txt", "--", "window"},
     "# three characters, then Return\n100 type abc\n\n200 key RETURN\n",
     13,
     ""},
    {"the module's command line may follow the options without --",
     {"--duration", "1000", "window"},
     nullptr,
     124,
     "still running after 1000 ms"},
    {"the duration ends first",
     {"--duration", "500", "--", "forever"},
     nullptr,
     124,
     "keldoran-sim: the module was still running after 500 ms\n"},
    {"the real clock ends the run too",
     {"--realtime", "--duration", "300", "--", "forever"},
     nullptr,
     124,
     "still running after 300 ms"},
    {"an unknown option", {"--bogus", "--", "previous"}, nullptr, 2, "unknown option '--bogus'"},
    {"a bad screen size", {"--screen", "640by480", "--", "previous"}, nullptr, 2, "--screen"},
    {"a snapshot without its time",
     {"--snapshot", "x.png", "--", "previous"},
     nullptr,
     2,
     "--snapshot needs MS:FILE.png"},
    {"an unknown script event, with its line",
     {"--script", "DIR/script.txt", "--", "previous"},
     "100 key A\n# fine so far\n300 jump\n",
     2,
     "script.txt:3: unknown event 'jump'"},
    {"an unknown key name",
     {"--script", "DIR/script.txt", "--", "previous"},
     "10 key SHIFT+NOPE\n",
     2,
     "script.txt:1: unknown key 'NOPE'"},
    {"a time that is no number",
     {"--script", "DIR/script.txt", "--", "previous"},
     "soon key A\n",
     2,
     "script.txt:1: expected a time in milliseconds, got 'soon'"},
    {"a click without coordinates",
     {"--script", "DIR/script.txt", "--", "previous"},
     "10 click left 5\n",
     2,
     "script.txt:1: expected 'click BUTTON X Y'"},
    {"--help without a display",
     {"--help"},
     nullptr,
     0,
     "",
     "Usage: keldoran-sim",
     Program::Sim,
     nullptr,
     kNoDisplay},
    {"--help with a display",
     {"--help"},
     nullptr,
     0,
     "",
     "Usage: keldoran-sim",
     Program::Sim,
     nullptr,
     kADisplay},
    {"--help before other options runs nothing",
     {"--help", "--bogus", "--", "previous"},
     nullptr,
     0,
     "",
     "Usage:"},
    {"--version without a display",
     {"--version"},
     nullptr,
     0,
     "",
     "keldoran-sim " KELDORAN_VERSION "\n",
     Program::Sim,
     nullptr,
     kNoDisplay},
    {"--version with a display",
     {"--version"},
     nullptr,
     0,
     "",
     "keldoran-sim " KELDORAN_VERSION "\n",
     Program::Sim,
     nullptr,
     kADisplay},
    {"a snapshot that cannot be written",
     {"--snapshot", "50:DIR/missing/shot.png", "--", "window"},
     nullptr,
     2,
     "cannot write the snapshot "},
    {"a script's snapshot that cannot be written names its line",
     {"--script", "DIR/script.txt", "--", "window"},
     "# a folder that is not there\n50 snapshot DIR/missing/shot.png\n100 key RETURN\n",
     2,
     "script.txt:2: cannot write the snapshot "},
    {"a folder as the script", {"--script", "DIR/", "--", "previous"}, nullptr, 2, "/: a folder"},
    {"a script from standard input",
     {"--script", "-", "--", "window"},
     nullptr,
     13,
     "",
     "",
     Program::Probe,
     nullptr,
     kScriptOnStandardInput},
    {"a script from a pipe, as a process substitution gives it",
     {"--script", "/dev/stdin", "--", "window"},
     nullptr,
     13,
     "",
     "",
     Program::Probe,
     nullptr,
     kScriptOnStandardInput},
    {"a script that is not there",
     {"--script", "DIR/none.txt", "--", "previous"},
     nullptr,
     2,
     "cannot read the script "},
    {"a screen too small",
     {"--screen", "10x10", "--", "previous"},
     nullptr,
     2,
     "--screen needs WxH, 64 to 8192 a side"},
    {"a screen too large",
     {"--screen", "640x8193", "--", "previous"},
     nullptr,
     2,
     "--screen needs WxH, 64 to 8192 a side"},
    {"the smallest screen", {"--screen", "64X64", "--", "previous"}, nullptr, 41, ""},
    {"--fail makes every call fail", {"--fail", "CreateWindowEx", "--", "window"}, nullptr, 4, ""},
    {"--fail NAME:N fails only the Nth call",
     {"--fail", "RegisterClass:1", "--", "window"},
     nullptr,
     3,
     ""},
    {"a later call than there are fails nothing",
     {"--fail", "RegisterClass:2", "--fail", "CreateWindowEx:2", "--script", "DIR/script.txt", "--",
      "window"},
     "100 key RETURN\n",
     10,
     ""},
    {"--fail of a name the host does not have",
     {"--fail", "CreateWindow", "--", "window"},
     nullptr,
     2,
     "'CreateWindow' is no host function that can fail"},
    {"--fail with a count below 1",
     {"--fail", "GetDC:0", "--", "window"},
     nullptr,
     2,
     "--fail needs NAME or NAME:N"},
    {"--uptime crosses the counter's wrap and the run still ends",
     {"--uptime", "4294966000", "--duration", "5000", "--", "/s"},
     nullptr,
     124,
     "still running after 5000 ms",
     "",
     Program::Sim},
    {"--uptime is a 32-bit count",
     {"--uptime", "4294967296", "--", "previous"},
     nullptr,
     2,
     "--uptime needs milliseconds"},
    {"the longest duration, from a counter about to wrap",
     {"--uptime", "4294967295", "--duration", "4294967295", "--", "window"},
     nullptr,
     124,
     "still running after 4294967295 ms"},
    {"a GetMessage that always fails keeps the saver, waiting, to the end",
     {"--fail", "GetMessage", "--duration", "2000", "--", "/s"},
     nullptr,
     124,
     "still running after 2000 ms",
     "",
     Program::Sim},
    {"settings that are a folder stop the saver",
     {"--", "/s"},
     nullptr,
     2,
     "cannot read the settings ",
     "",
     Program::Sim,
     settingsAreAFolder},
    {"settings that cannot be read stop the saver",
     {"--", "/s"},
     nullptr,
     2,
     "control.ini: Permission denied",
     "",
     Program::Sim,
     settingsAreUnreadable,
     kAsOtherUser},
    {"settings with a UTF-8 mark keep a key from ending a protected saver",
     {"--script", "DIR/script.txt", "--duration", "3000", "--", "/s"},
     "1000 key A\n",
     124,
     "still running after 3000 ms",
     "",
     Program::Sim,
     settingsHaveAUtf8Mark},
    {"so do settings in UTF-16",
     {"--script", "DIR/script.txt", "--duration", "3000", "--", "/s"},
     "1000 key A\n",
     124,
     "still running after 3000 ms",
     "",
     Program::Sim,
     settingsAreUtf16},
    {"settings too large to read whole stop the saver",
     {"--", "/s"},
     nullptr,
     2,
     "control.ini: larger than the 16 MiB a settings file may be",
     "",
     Program::Sim,
     settingsAreTooLarge},
    {"the desktop program stops the saver too, before it looks for a display",
     {"/s"},
     nullptr,
     2,
     "keldoran: cannot read the settings ",
     "",
     Program::Desktop,
     settingsAreAFolder,
     kNoDisplay},
    {"the configure dialog still opens with them",
     {"--duration", "100", "--", "/c"},
     nullptr,
     124,
     "still running after 100 ms",
     "",
     Program::Sim,
     settingsAreAFolder},
};

// Takes each row through the same steps: skip it if it cannot run here, build a folder and an
// argument list, write the script, prepare the folder, run the program, then compare status,
// output and errors. The checks are EXPECTs, so one bad row does not hide those after it.
TEST(HeadlessRunner, ExitStatusesAndMessages) {
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.name);
    // An unbuilt program has an empty path, whose first character is the terminating zero.
    if (!*pathOf(c.program)) continue;
    // The reason is asked for on each row but counts only for rows that need another user. The
    // skip is printed, so a run that left a case out can be told from one that passed it.
    if (std::string why = runner::whyNoOtherUser(); c.launch.asOtherUser && !why.empty()) {
      std::printf("skipped \"%s\": it runs as another user, and %s\n", c.name, why.c_str());
      continue;
    }
    // A new folder for each row keeps one row's settings, script or permissions from reaching the
    // next.
    Folder folder;
    // Puts the row's folder in place of each "DIR/", so "DIR/none.txt" names a file in it and
    // "DIR/" alone names the folder. The search starts over from the front after each replacement,
    // so the folder's own path must not contain "DIR/" or the loop would not end.
    auto inFolder = [&](std::string text) {
      for (size_t at; (at = text.find("DIR/")) != std::string::npos;)
        text.replace(at, 4, folder.path() + "/");
      return text;
    };
    std::vector<std::string> arguments;
    // A copy, because the table is constant and the profile folder added below differs for each
    // row.
    runner::Launch launch = c.launch;
    if (c.program == Program::Desktop) {
      launch.environment.emplace_back("KELDORAN_PROFILE_DIR", folder.path());
    } else {
      // The runner's own option has to come before the row's arguments: whatever follows a row's
      // "--" belongs to the module and would no longer be read as the profile folder.
      arguments = {"--profile-dir", folder.path()};
    }
    for (const std::string& argument : c.arguments) arguments.push_back(inFolder(argument));
    // The script's text goes through the same replacement, which lets a snapshot line in it name a
    // path such as DIR/missing/shot.png.
    if (c.script) writeText(folder.file("script.txt"), inFolder(c.script));
    if (c.prepare) c.prepare(folder);
    int status = runner::runProgram(pathOf(c.program), arguments, folder.file("output.txt"),
                                    folder.file("errors.txt"), launch);
    EXPECT_EQ(status, c.status);
    std::string output = readText(folder.file("output.txt"));
    EXPECT_TRUE(output.starts_with(c.outputText)) << output;
    // Every string starts with the empty string, so the check above says nothing for a row that
    // expects no output; this one does.
    if (!*c.outputText) {
      EXPECT_EQ(output, "");
    }
    std::string errors = readText(folder.file("errors.txt"));
    if (*c.errorText) {
      EXPECT_NE(errors.find(c.errorText), std::string::npos) << errors;
      // Counting line ends catches a second message, or a usage text, printed after the expected
      // one.
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one line: " << errors;
    } else {
      EXPECT_EQ(errors, "");
    }
  }
}

// Reads one pixel of a PNG as 0xRRGGBB. A file that cannot be read gives 0xFFFFFFFF, which no
// 24-bit colour can equal, so a missing snapshot fails the comparison. The position is not checked
// and must lie inside the picture.
uint32_t pngPixel(const std::string& path, int x, int y) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return 0xFFFFFFFF;
  // The format has to be set between the two calls: the first fills in the header, and the second
  // converts to what is asked for here, three bytes a pixel whatever the file holds.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0xFFFFFFFF;
  // Rows follow each other without padding, as the row stride of 0 above asks. For x 55 and y 65
  // in a picture 320 wide this is (65 * 320 + 55) * 3 = 62565.
  size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
  return (pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2];
}

// Places one snapshot on each side of a click: 50 ms from the command line, the click at 100 ms,
// 150 ms from the script. This also shows that both ways of asking for a snapshot work in a single
// run.
TEST(HeadlessRunner, ScriptedClicksShowInSnapshots) {
  Folder folder;
  writeText(folder.file("script.txt"),
            "100 click left 50 60\n"
            "150 snapshot " +
                folder.file("scripted.png") +
                "\n"
                "200 key RETURN\n");
  int status = runProbe(
      {"--profile-dir", folder.path(), "--screen", "320x200", "--script", folder.file("script.txt"),
       "--snapshot", "50:" + folder.file("before.png"), "--", "window"},
      folder.file("errors.txt"));
  // Return at 200 ms ends the probe, and with no characters typed the status is the bare 10.
  EXPECT_EQ(status, 10);
  EXPECT_EQ(pngPixel(folder.file("before.png"), 55, 65), 0xFF0000u) << "red before the click";
  EXPECT_EQ(pngPixel(folder.file("scripted.png"), 55, 65), 0x0000FFu) << "blue where it clicked";
  // Far from the click the window is still red, so the blue is a local mark and not a repaint of
  // the whole window.
  EXPECT_EQ(pngPixel(folder.file("scripted.png"), 5, 5), 0xFF0000u);
  EXPECT_EQ(pngPixel(folder.file("scripted.png"), 319, 199), 0xFF0000u) << "the screen is 320x200";
}

TEST(HeadlessRunner, TheSaverDrawsTheSameWhenTheCounterWrapsMidCycle) {
  // The wrap comes 1.3 s in, while the first fact is being written.
  Folder folder;
  // Both runs get the same clock, so the counter's start is all that differs in what they are
  // told. The second starts 1296 ms before the 32-bit count returns to 0.
  for (const char* uptime : {"0", "4294966000"}) {
    SCOPED_TRACE(uptime);
    // Each run has its own profile, so nothing the first one stores can change what the second one
    // draws.
    Folder profile;
    // The snapshot at 3900 ms falls about 2.6 s after the wrap and 100 ms before the duration ends
    // the run, so the saver is still drawing when it is taken.
    int status = runner::runProgram(
        KELDORAN_SIM,
        {"--profile-dir", profile.path(), "--clock", "86400", "--uptime", uptime, "--duration",
         "4000", "--snapshot", "3900:" + folder.file(std::string(uptime) + ".png"), "--", "/s"},
        folder.file("output.txt"), folder.file("errors.txt"));
    EXPECT_EQ(status, 124) << readText(folder.file("errors.txt"));
  }
  std::string unwrapped = readText(folder.file("0.png"));
  // Two empty files would be equal as well, so the first must be shown to hold a picture before
  // the comparison means anything.
  EXPECT_GT(unwrapped.size(), 100u);
  // The files are compared byte for byte; the pictures need no decoding, since the same program
  // writes both.
  EXPECT_EQ(readText(folder.file("4294966000.png")), unwrapped);
}

TEST(HeadlessRunner, TheTraceHasModuleCallsDispatchesAndEndsWithTheExit) {
  Folder folder;
  writeText(folder.file("script.txt"), "100 key RETURN\n");
  int status = runProbe({"--profile-dir", folder.path(), "--trace", folder.file("trace.jsonl"),
                         "--script", folder.file("script.txt"), "--", "window"},
                        folder.file("errors.txt"));
  EXPECT_EQ(status, 10);
  std::string trace = readText(folder.file("trace.jsonl"));
  // One record of each kind is enough here: a call the module made into the host, and a message
  // the host handed to a window.
  EXPECT_NE(trace.find("\"call\":\"CreateWindowEx\""), std::string::npos);
  EXPECT_NE(trace.find("\"dispatch\":\"window\""), std::string::npos);
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // An ASSERT, because back() below is undefined on an empty list.
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    // Each line must be a whole object by itself, so that the trace can be read line by line.
    EXPECT_EQ(line.front(), '{');
    EXPECT_EQ(line.back(), '}');
  }
  // The last record carries the probe's status and the time of the Return key, 100 ms, so nothing
  // may be written after the exit.
  EXPECT_NE(lines.back().find("\"exit\":10"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("\"t\":100"), std::string::npos) << "virtual time of the end";
}

// The probe's "record" stores the command line it was given in the profile folder, where the test
// reads it back. The two blanks inside "two  three" must survive: arguments are joined with one
// blank between them, and their own text is left alone.
TEST(HeadlessRunner, PassesTheArgumentsAfterTheOptionsJoinedByBlanks) {
  Folder folder;
  int status = runProbe({"--profile-dir", folder.path(), "--", "record", "one", "two  three"},
                        folder.file("errors.txt"));
  EXPECT_EQ(status, 0);
  EXPECT_NE(readText(folder.file("probe.ini")).find("CommandLine=record one two  three"),
            std::string::npos)
      << readText(folder.file("probe.ini"));
}

TEST(HeadlessRunner, ASecondProcessSeesTheFirstAsAPreviousInstance) {
  Folder folder;
  {
    // This test process is the first copy for the folder.
    host::InstanceLock first(host::profileLockPath(folder.path()));
    // Without the lock in hand the probe would be the first copy, and the 42 expected below would
    // have nothing to do with the folder.
    ASSERT_TRUE(first.held());
    // The same command gives 42 here and 41 at the end of the test; only the lock held in this
    // block makes the difference.
    EXPECT_EQ(runProbe({"--profile-dir", folder.path(), "--", "previous"}, folder.file("e.txt")),
              42);
    Folder other;
    EXPECT_EQ(runProbe({"--profile-dir", other.path(), "--", "previous"}, other.file("e.txt")), 41)
        << "a run with its own profile folder sees no other copy";
  }
  // The lock object ended with the block above, while this process goes on, so the folder must be
  // free again at that point. A lock file left lying there must not count as a running copy.
  EXPECT_EQ(runProbe({"--profile-dir", folder.path(), "--", "previous"}, folder.file("e.txt")), 41)
      << "the lock goes with the process that held it";
}

}  // namespace
