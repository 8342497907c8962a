#include "host/present/headless/sim_options.h"

#include <charconv>
#include <cstring>

namespace host {

namespace {

template <class Number>
bool readNumber(const std::string& text, Number* value) {
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return problem == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool readScreen(const std::string& text, SimOptions* options) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int width, height;
  if (!readNumber(text.substr(0, x), &width) || !readNumber(text.substr(x + 1), &height))
    return false;
  // Coordinates are 16-bit; a screen must fit them.
  if (width < 1 || height < 1 || width > 16384 || height > 16384) return false;
  options->screenWidth = width;
  options->screenHeight = height;
  return true;
}

bool readSnapshot(const std::string& text, SimOptions* options) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  uint32_t at;
  std::string file = text.substr(colon + 1);
  if (!readNumber(text.substr(0, colon), &at)) return false;
  if (file.size() < 5 || strcasecmp(file.c_str() + file.size() - 4, ".png") != 0) return false;
  options->snapshots.push_back(SimOptions::Snapshot{at, file});
  return true;
}

}  // namespace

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
    size_t equals = option.find('=');
    if (equals != std::string::npos) {
      value = option.substr(equals + 1);
      option = option.substr(0, equals);
      hasValue = true;
    }
    if (option == "--realtime") {
      if (hasValue) return *error = "--realtime takes no value", false;
      options->realtime = true;
      continue;
    }
    static const char* const kWithValue[] = {"--screen",   "--profile-dir", "--clock", "--script",
                                             "--duration", "--snapshot",    "--trace"};
    bool known = false;
    for (const char* name : kWithValue) known = known || option == name;
    if (!known) return *error = "unknown option '" + option + "'", false;
    if (!hasValue) {
      if (i + 1 >= argc) return *error = option + " needs a value", false;
      value = argv[++i];
    }
    if (option == "--screen") {
      if (!readScreen(value, options))
        return *error = "--screen needs WxH, such as 640x480, got '" + value + "'", false;
    } else if (option == "--profile-dir") {
      if (value.empty()) return *error = "--profile-dir needs a folder", false;
      options->profileDirectory = value;
    } else if (option == "--clock") {
      int64_t seconds;
      if (!readNumber(value, &seconds) || seconds < 0 || seconds > 0x7FFFFFFF)
        return *error = "--clock needs a time in seconds, got '" + value + "'", false;
      options->clockSeconds = seconds;
    } else if (option == "--script") {
      if (value.empty()) return *error = "--script needs a file", false;
      options->scriptPath = value;
    } else if (option == "--duration") {
      uint32_t ms;
      if (!readNumber(value, &ms) || ms == 0)
        return *error = "--duration needs milliseconds above 0, got '" + value + "'", false;
      options->durationMs = ms;
    } else if (option == "--snapshot") {
      if (!readSnapshot(value, options))
        return *error = "--snapshot needs MS:FILE.png, got '" + value + "'", false;
    } else if (option == "--trace") {
      if (value.empty()) return *error = "--trace needs a file", false;
      options->tracePath = value;
    }
  }
  for (; i < argc; ++i) options->moduleArguments.push_back(argv[i]);
  return true;
}

}  // namespace host
