#include "launcher.h"

#include <spawn.h>

#include "os_error.h"

extern char** environ;

namespace korvant {

SpawnLauncher::SpawnLauncher(std::string program, std::function<void(pid_t)> adopt)
    : program_(std::move(program)), adopt_(std::move(adopt)) {}

Status SpawnLauncher::open(const std::string& absolutePath) {
  if (absolutePath.empty() || absolutePath.front() != '/') return Error{"not an absolute path"};
  char* argv[] = {program_.data(), const_cast<char*>(absolutePath.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp reports a program that cannot be executed (ENOENT, EACCES)
  // through its result, so a missing launcher becomes an error text here.
  const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) return osError(error);
  adopt_(pid);
  return okStatus();
}

const char* defaultLauncherProgram() {
#ifdef __APPLE__
  return "open";
#else
  return "xdg-open";
#endif
}

}  // namespace korvant
