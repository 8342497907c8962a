// keldoran-sim's runner driving the probe program as a separate process:
// options, scripts, snapshots, the trace, exit statuses and the
// previous-instance lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/present/common/instance_lock.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "keldoran-sim-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs the probe with `arguments`; its standard error goes to `errors`.
int runProbe(const std::vector<std::string>& arguments, const std::string& errors) {
  std::vector<std::string> all{KELDORAN_SIM_PROBE};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RunCase {
  const char* name;
  std::vector<std::string> arguments;  // "DIR" stands for the case's folder
  const char* script;                  // written to DIR/script.txt when not null
  int status;
  const char* errorText;  // part of standard error, "" for none
};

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
};

TEST(HeadlessRunner, ExitStatusesAndMessages) {
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    std::vector<std::string> arguments = {"--profile-dir", folder.path()};
    for (std::string argument : c.arguments) {
      if (argument.rfind("DIR/", 0) == 0) argument = folder.file(argument.substr(4));
      arguments.push_back(argument);
    }
    if (c.script) writeText(folder.file("script.txt"), c.script);
    int status = runProbe(arguments, folder.file("errors.txt"));
    EXPECT_EQ(status, c.status);
    std::string errors = readText(folder.file("errors.txt"));
    if (*c.errorText) {
      EXPECT_NE(errors.find(c.errorText), std::string::npos) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one line: " << errors;
    } else {
      EXPECT_EQ(errors, "");
    }
  }
}

uint32_t pngPixel(const std::string& path, int x, int y) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return 0xFFFFFFFF;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0xFFFFFFFF;
  size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
  return (pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2];
}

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
  EXPECT_EQ(status, 10);
  EXPECT_EQ(pngPixel(folder.file("before.png"), 55, 65), 0xFF0000u) << "red before the click";
  EXPECT_EQ(pngPixel(folder.file("scripted.png"), 55, 65), 0x0000FFu) << "blue where it clicked";
  EXPECT_EQ(pngPixel(folder.file("scripted.png"), 5, 5), 0xFF0000u);
  EXPECT_EQ(pngPixel(folder.file("scripted.png"), 319, 199), 0xFF0000u) << "the screen is 320x200";
}

TEST(HeadlessRunner, TheTraceHasModuleCallsDispatchesAndEndsWithTheExit) {
  Folder folder;
  writeText(folder.file("script.txt"), "100 key RETURN\n");
  int status = runProbe({"--profile-dir", folder.path(), "--trace", folder.file("trace.jsonl"),
                         "--script", folder.file("script.txt"), "--", "window"},
                        folder.file("errors.txt"));
  EXPECT_EQ(status, 10);
  std::string trace = readText(folder.file("trace.jsonl"));
  EXPECT_NE(trace.find("\"call\":\"CreateWindowEx\""), std::string::npos);
  EXPECT_NE(trace.find("\"dispatch\":\"window\""), std::string::npos);
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.front(), '{');
    EXPECT_EQ(line.back(), '}');
  }
  EXPECT_NE(lines.back().find("\"exit\":10"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("\"t\":100"), std::string::npos) << "virtual time of the end";
}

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
    ASSERT_TRUE(first.held());
    EXPECT_EQ(runProbe({"--profile-dir", folder.path(), "--", "previous"}, folder.file("e.txt")),
              42);
    Folder other;
    EXPECT_EQ(runProbe({"--profile-dir", other.path(), "--", "previous"}, other.file("e.txt")), 41)
        << "a run with its own profile folder sees no other copy";
  }
  EXPECT_EQ(runProbe({"--profile-dir", folder.path(), "--", "previous"}, folder.file("e.txt")), 41)
      << "the lock goes with the process that held it";
}

}  // namespace
