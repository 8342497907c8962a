/*
 * Runs a program as a child process, with its output and errors sent to files, and returns its
 * exit code. When root asks for another user, the program is first copied to a folder open to
 * everyone, and the child gives up root before it starts the copy. whyNoOtherUser tells beforehand
 * whether the temporary directory allows this; an empty string means nothing stands in the way.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace runner {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// A copy of a program that every user may run, in a folder of its own;
// both go with it.
class ReachableCopy {
 public:
  explicit ReachableCopy(const std::string& program) {
    std::string pattern = (fs::temp_directory_path() / "keldoran-run-XXXXXX").string();
    // mkdtemp fills in the X's in place. On failure both strings stay empty, so path() reports it
    // and the destructor removes nothing.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    std::error_code failed;
    // mkdtemp makes the folder for its owner alone; without these bits another user could not
    // reach the copy.
    fs::permissions(folder_,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    failed);
    const fs::path copy = fs::path(folder_) / fs::path(program).filename();
    if (!failed) fs::copy_file(program, copy, failed);
    if (!failed) {
      fs::permissions(copy,
                      fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec,
                      failed);
    }
    // Set only once every step has worked; folder_ is set earlier, so a half-made copy is still
    // removed.
    if (!failed) path_ = copy.string();
  }
  ~ReachableCopy() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  ReachableCopy(const ReachableCopy&) = delete;
  ReachableCopy& operator=(const ReachableCopy&) = delete;
  // Empty when the copy could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace

std::string whyNoOtherUser() {
  if (::geteuid() != 0) return "";
  std::error_code failed;
  fs::path folder = fs::canonical(fs::temp_directory_path(), failed);
  if (failed) return "no temporary directory";
  // Every folder up to the root must let others pass: for /var/tmp that is /var/tmp, /var and /.
  for (fs::path at = folder;; at = at.parent_path()) {
    struct stat status;
    if (::stat(at.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0)
      return at.string() + " keeps other users out";
    if (at == at.root_path()) break;
  }
  return "";
}

Folder::Folder() {
  std::string pattern = (fs::temp_directory_path() / "keldoran-sim-XXXXXX").string();
  path_ = mkdtemp(pattern.data()) ? pattern : "";
}

Folder::~Folder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string Folder::file(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& output, const std::string& errors, const Launch& launch) {
  // Lives until the function returns, after waitpid, so the copy exists as long as the child runs.
  std::optional<ReachableCopy> copy;
  if (launch.asOtherUser && ::geteuid() == 0) {
    copy.emplace(program);
    if (copy->path().empty()) return -1;
  }
  std::vector<std::string> all{copy ? copy->path() : program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of `all`, which must not change before execv.
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  int input[2] = {-1, -1};
  if (launch.standardInput && ::pipe2(input, O_CLOEXEC) != 0) return -1;
  if (launch.standardInput) {
    const std::string& text = *launch.standardInput;
    if (::write(input[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) return -1;
    ::close(input[1]);
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (input[0] >= 0) ::dup2(input[0], 0);
    for (const auto& [name, value] : launch.environment) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    // The user id goes last: once it is given up, the process may no longer change its groups.
    if (launch.asOtherUser && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
  if (input[0] >= 0) ::close(input[0]);
  if (pid < 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // An exit with 3 gives 3; death by a signal gives -1, as a failed setup does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace runner
