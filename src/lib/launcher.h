#pragma once
// Opens a file with the desktop's default application.
#include <sys/types.h>

#include <functional>
#include <string>

#include "result.h"

namespace korvant {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // `absolute_path` starts with '/', so the launcher cannot read it as an option.
  virtual Status open(const std::string& absolutePath) = 0;
};

// Starts `program absolute_path` with the host's own standard streams and
// does not wait for it. The child's pid goes to `adopt`, which must make sure
// it is reaped (the GTK backend hands it to GLib's child watch), so finished
// viewers never pile up as zombies.
class SpawnLauncher : public Launcher {
 public:
  SpawnLauncher(std::string program, std::function<void(pid_t)> adopt);
  Status open(const std::string& absolutePath) override;

 private:
  std::string program_;
  std::function<void(pid_t)> adopt_;
};

// "open" on macOS, "xdg-open" on other systems.
const char* defaultLauncherProgram();

}  // namespace korvant
