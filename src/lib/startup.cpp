/*
 * Starts the application in a fixed order: a helper thread builds the configuration and file
 * table, the caller waits for it, and the desktop then runs on the calling thread. A StartupWork
 * on startHost's stack carries inputs to the thread and results back. Joining before reading them
 * lets both threads use it without a lock.
 */
#include "startup.h"

#include <pthread.h>

#include <cstdio>
#include <optional>

#include "os_error.h"

namespace korvant {
namespace {

constexpr size_t kStartupStackSize = 8 * 1024 * 1024;

struct StartupWork {
  const BuildSettings& settings;
  std::span<const EmbeddedEntry> entries;
  // Empty until the thread fills it in; it then holds either a configuration or an error.
  std::optional<Result<HostConfig>> config;
  std::optional<EmbeddedFileTable> files;
};

void* buildHost(void* argument) {
  auto& work = *static_cast<StartupWork*>(argument);
  work.config.emplace(makeHostConfig(work.settings));
  work.files.emplace(work.entries);
  return nullptr;
}

}  // namespace

int startHost(const BuildSettings& settings, std::span<const EmbeddedEntry> entries, const RunDesktop& run) {
  StartupWork work{settings, entries, std::nullopt, std::nullopt};

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int error = pthread_attr_setstacksize(&attributes, kStartupStackSize);
  pthread_t thread;
  // pthread functions return their error number instead of setting errno, so `error` keeps the
  // first failure.
  if (error == 0) error = pthread_create(&thread, &attributes, buildHost, &work);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    std::fprintf(stderr, "fatal: unable to create thread with 8MiB stack: %s\n", osErrorText(error).c_str());
    return kExitStartupFailure;
  }
  pthread_join(thread, nullptr);

  // The join guarantees that both optionals are filled by now.
  if (!work.config->ok()) {
    std::fprintf(stderr, "error: creating the application's configuration failed: %s\n", work.config->error().c_str());
    return kExitStartupFailure;
  }
  if (auto ran = run(work.config->value(), *work.files); !ran) {
    std::fprintf(stderr, "fatal: running the application failed: %s\n", ran.error().c_str());
    return kExitStartupFailure;
  }
  return kExitOk;
}

}  // namespace korvant
