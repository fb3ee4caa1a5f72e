/*
 * Gives tests a private directory, a launcher that starts nothing and a whole-file reader.
 * TemporaryFolder changes TMPDIR for the whole process and restores it on destruction, so its
 * objects must be destroyed in reverse order of creation.
 */
#pragma once
// Shared helpers for the unit tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher.h"

namespace korvant::testing_support {

// A fresh folder that TMPDIR points at for the length of a test.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvant-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    path_ = mkdtemp(pattern.data());
    const char* old = std::getenv("TMPDIR");
    had_old_ = old != nullptr;
    // Copied because a later setenv may invalidate the pointer from getenv.
    if (had_old_) old_ = old;
    setenv("TMPDIR", path_.c_str(), 1);
  }
  ~TemporaryFolder() {
    if (had_old_)
      setenv("TMPDIR", old_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    // A test may have taken away write permission, without which the contents could not be
    // deleted.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& item : std::filesystem::directory_iterator(path_)) out.push_back(item.path().filename());
    return out;
  }

 private:
  std::filesystem::path path_;
  std::string old_;
  bool had_old_ = false;
};

class RecordingLauncher : public Launcher {
 public:
  Status open(const std::string& path) override {
    // Recorded before the failure check, so a failed launch is listed too.
    opened.push_back(path);
    if (fail) return Error{"launcher failed"};
    return okStatus();
  }
  std::vector<std::string> opened;
  bool fail = false;
};

inline std::string readFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as "", the same as an empty one.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace korvant::testing_support
