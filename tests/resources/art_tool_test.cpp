// keldoran-art's preview folder: made when missing, and a line when it
// cannot be.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// One run of the tool: errorText is matched as the start of stderr, while "" demands that stderr
// stay empty and the pictures be there.
struct PreviewCase {
  const char* what;
  const char* previewFolder;  // under the case's folder
  bool fileInTheWay;          // "in-the-way" is a plain file
  int status;
  const char* errorText;  // "" for none
};

TEST(ArtTool, MakesAMissingPreviewFolderOrSaysWhyItCannot) {
  const PreviewCase cases[] = {
      {"a missing folder and its parents are made", "previews/new", false, 0, ""},
      {"a file where a folder should be", "in-the-way/previews", true, 1,
       "keldoran-art: cannot make the preview folder "},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.what);
    // mkdtemp fills in the X's in place, so the pattern is a writable string and is read as the
    // folder only after the call.
    std::string pattern = (fs::temp_directory_path() / "keldoran-art-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    fs::create_directory(folder / "resources");
    // The file takes the place of the preview folder's parent, so the tool cannot make
    // "in-the-way/previews".
    if (c.fileInTheWay) std::ofstream(folder / "in-the-way") << "x";
    fs::path preview = folder / c.previewFolder;
    std::string command = std::string("'") + KELDORAN_ART + "' '" +
                          (folder / "resources").string() + "' '" + preview.string() + "' 2>'" +
                          (folder / "errors.txt").string() + "'";
    int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code, and WEXITSTATUS means something only
    // after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    std::ifstream in(folder / "errors.txt");
    std::stringstream read;
    read << in.rdbuf();
    const std::string errors = read.str();
    if (*c.errorText) {
      // Searching back from position 0 can match only there, so this tests the start; the rest of
      // the line is free.
      EXPECT_EQ(errors.rfind(c.errorText, 0), 0u) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    } else {
      EXPECT_EQ(errors, "");
      for (const char* name : {"chalk.png", "board-written.png", "icon.png"}) {
        EXPECT_TRUE(fs::is_regular_file(preview / name)) << name;
      }
    }
    fs::remove_all(folder);
  }
}

}  // namespace
