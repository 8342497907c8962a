// A fresh host whose profile directory is a temporary folder of its own,
// with helpers to put byte-exact fixtures there and read files back.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "fresh_host.h"

class ProfileFiles : public FreshHost {
 protected:
  void SetUp() override {
    FreshHost::SetUp();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "keldoran-kernel-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    host::setProfileDirectory(directory);
  }
  void TearDown() override {
    std::filesystem::remove_all(directory);
    FreshHost::TearDown();
  }

  std::string pathOf(const std::string& name) const { return directory + "/" + name; }

  void putFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(pathOf(name), std::ios::binary) << bytes;
  }

  std::optional<std::string> fileBytes(const std::string& name) const {
    std::ifstream in(pathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }

  // Files in the directory other than the host's own hidden lock files.
  std::vector<std::string> visibleOrTemporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      std::string name = entry.path().filename().string();
      if (!name.ends_with(".lock")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string directory;
};
