// Runs keldoran-sim or its probe as a separate process, in a folder of its
// own, capturing what it writes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runner {

class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string file(const std::string& name) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Launch {
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;  // nothing: unset
  // As root, run as "nobody", to whom file modes apply. What runs is a copy
  // of the program in a folder of the temporary directory: the build tree
  // may lie where nobody cannot reach (a checkout under /root).
  bool asOtherUser = false;
  // Given through a pipe as standard input (small: it is written whole
  // before the program reads); nothing: the caller's own.
  std::optional<std::string> standardInput;
};

// Why a program cannot be run as another user here ("" when it can): the
// temporary directory, or a folder above it, keeps others out.
std::string whyNoOtherUser();

// Runs `program` with `arguments`; standard output goes to `output`,
// standard error to `errors`. The exit status, or -1 when it did not exit.
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& output, const std::string& errors, const Launch& launch = {});

}  // namespace runner
