/*
 * Reads the runner's command line into a SimOptions and builds the help text, both from the table
 * kOptions. parseSimOptions looks each name up there to learn whether it takes a value, finds the
 * value after '=' or in the next argument, and then converts and stores it in a chain of
 * comparisons. A new option therefore needs a row in the table and a branch in the chain. On an
 * error the options read before it stay stored, so the result is only for use after true.
 */
#include "host/present/headless/sim_options.h"

#include <charconv>
#include <cstring>

#include "host/present/common/screen_layout.h"
#include "host/seam/machine.h"

namespace host {

namespace {

// True only if the whole text is a number that fits the type. After false `value` may still have
// changed: '12x' stores 12 before the x is noticed.
template <class Number>
bool readNumber(const std::string& text, Number* value) {
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return problem == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool readSnapshot(const std::string& text, SimOptions* options) {
  // The first colon parts time and name: '2500:after.png' gives 2500 and 'after.png', and later
  // colons belong to the name.
  size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  uint32_t at;
  std::string file = text.substr(colon + 1);
  if (!readNumber(text.substr(0, colon), &at)) return false;
  if (file.size() < 5 || strcasecmp(file.c_str() + file.size() - 4, ".png") != 0) return false;
  options->snapshots.push_back(SimOptions::Snapshot{at, file});
  return true;
}

bool readFailure(const std::string& text, SimOptions* options, std::string* error) {
  size_t colon = text.find(':');
  // 'NAME' alone leaves nth at 0, which means every call; that is why a written N of 0 is refused
  // below.
  SimOptions::Failure failure{text.substr(0, colon)};
  if (colon != std::string::npos &&
      (!readNumber(text.substr(colon + 1), &failure.nth) || failure.nth < 1)) {
    // The comma operator sets the message first and then returns false; the other errors here use
    // the same form.
    return *error = "--fail needs NAME or NAME:N with N from 1, got '" + text + "'", false;
  }
  if (!isFailableOperation(failure.operation)) {
    return *error = "--fail: '" + failure.operation +
                    "' is no host function that can fail (--help lists them)",
           false;
  }
  options->failures.push_back(failure);
  return true;
}

// A null `value` steers the parser as well as the help: such an option is refused if it is given a
// value.
struct OptionHelp {
  const char* name;
  const char* value;  // null: takes none
  const char* meaning;
};

const OptionHelp kOptions[] = {
    {"--screen", "WxH", "the screen size, 64 to 8192 a side (default 640x480)"},
    {"--profile-dir", "DIR", "where control.ini and the running-copy lock live"},
    {"--clock", "SECONDS", "the calendar time at the start (default: now)"},
    {"--uptime", "MS", "the host's millisecond counter at the start (default 0)"},
    {"--realtime", nullptr, "run on the real clock instead of the virtual one"},
    {"--script", "FILE", "timed input, one event a line (a file, a pipe, - for stdin)"},
    {"--duration", "MS", "the time limit (default 60000); then exit 124"},
    {"--snapshot", "MS:FILE.png", "write the screen at that time (repeatable)"},
    {"--trace", "FILE", "JSON lines of the module's host calls and dispatches"},
    {"--fail", "NAME[:N]",
     "the Nth call of host function NAME fails, every call without :N "
     "(repeatable)"},
    {"--help", nullptr, "this text"},
    {"--version", nullptr, "the version"},
};

const OptionHelp* findOption(const std::string& name) {
  for (const OptionHelp& option : kOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

}  // namespace

std::string simUsage() {
  std::string text =
      "Usage: keldoran-sim [OPTIONS] [--] MODULE COMMAND LINE\n"
      "Runs the module headless, on a virtual clock; its exit code is the status.\n\n";
  // Built up in place: GCC 12 misreads the temporaries of `a + b` here.
  for (const OptionHelp& option : kOptions) {
    const size_t start = text.size();
    text.append("  ").append(option.name);
    if (option.value) text.append(" ").append(option.value);
    // Pads so that the meanings start at column 26, with at least two blanks: '  --screen WxH' is
    // 14 long and gets 12. The inner min keeps the unsigned subtraction from wrapping on a longer
    // entry.
    text.append(std::max<size_t>(2, 26 - std::min<size_t>(26, text.size() - start)), ' ');
    text.append(option.meaning).append("\n");
  }
  text.append("\nHost functions --fail accepts:\n");
  size_t lineStart = text.size();
  text.append(" ");
  for (const char* name : failableOperations()) {
    // Counts the blank and the name about to be added, so a line ends at column 78 at most unless
    // a single name is longer.
    if (text.size() - lineStart + std::strlen(name) + 1 > 78) {
      text.append("\n");
      lineStart = text.size();
      text.append(" ");
    }
    text.append(" ").append(name);
  }
  return text.append("\n");
}

bool parseSimOptions(int argc, const char* const* argv, SimOptions* options, std::string* error) {
  int i = 1;
  for (; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--") {
      ++i;
      break;
    }
    // The module's command line may begin without "--" when it cannot be taken for an option.
    if (option.rfind("--", 0) != 0) break;
    std::string value;
    bool hasValue = false;
    // Split at the first '=', so a value may hold more of them. '--trace=' counts as having a
    // value, an empty one, which is refused further down.
    size_t equals = option.find('=');
    if (equals != std::string::npos) {
      value = option.substr(equals + 1);
      option = option.substr(0, equals);
      hasValue = true;
    }
    const OptionHelp* known = findOption(option);
    if (!known) return *error = "unknown option '" + option + "'", false;
    if (!known->value) {
      if (hasValue) return *error = option + " takes no value", false;
      if (option == "--realtime") options->realtime = true;
      if (option == "--help") options->help = true;
      if (option == "--version") options->version = true;
      // Asking for help or the version reads nothing more.
      if (options->help || options->version) return true;
      continue;
    }
    if (!hasValue) {
      if (i + 1 >= argc) return *error = option + " needs a value", false;
      // The next argument is taken whatever it looks like, even if it begins with '--'.
      value = argv[++i];
    }
    if (option == "--screen") {
      std::optional<Size> size = parseScreenSize(value);
      if (!size) {
        return *error = "--screen needs WxH, " + std::to_string(kMinScreenSide) + " to " +
                        std::to_string(kMaxScreenSide) + " a side, such as 640x480, got '" + value +
                        "'",
               false;
      }
      options->screenWidth = size->width;
      options->screenHeight = size->height;
    } else if (option == "--profile-dir") {
      if (value.empty()) return *error = "--profile-dir needs a folder", false;
      options->profileDirectory = value;
    } else if (option == "--clock") {
      // Read into a local first, so clockSeconds stays unset when the value is refused.
      int64_t seconds;
      if (!readNumber(value, &seconds) || seconds < 0 || seconds > 0x7FFFFFFF)
        return *error = "--clock needs a time in seconds, got '" + value + "'", false;
      options->clockSeconds = seconds;
    } else if (option == "--uptime") {
      // The range in the message is that of uint32_t: readNumber refuses a minus sign and anything
      // larger.
      if (!readNumber(value, &options->uptimeMs))
        return *error = "--uptime needs milliseconds, 0 to 4294967295, got '" + value + "'", false;
    } else if (option == "--script") {
      if (value.empty()) return *error = "--script needs a file", false;
      options->scriptPath = value;
    } else if (option == "--duration") {
      uint32_t ms;
      if (!readNumber(value, &ms) || ms == 0)
        return *error = "--duration needs milliseconds above 0, got '" + value + "'", false;
      options->durationMs = ms;
    } else if (option == "--snapshot") {
      // --snapshot and --fail add to a list each time; for the other options with a value, the
      // last one given wins.
      if (!readSnapshot(value, options))
        return *error = "--snapshot needs MS:FILE.png, got '" + value + "'", false;
    } else if (option == "--trace") {
      if (value.empty()) return *error = "--trace needs a file", false;
      options->tracePath = value;
    } else if (option == "--fail") {
      if (!readFailure(value, options, error)) return false;
    }
  }
  // What is left goes to the module unchanged, even words that look like options.
  for (; i < argc; ++i) options->moduleArguments.push_back(argv[i]);
  return true;
}

}  // namespace host
