#pragma once
// The host's start-up order, independent of the window system.
#include <functional>
#include <span>

#include "embedded_files.h"
#include "host_config.h"
#include "result.h"

namespace korvant {

// Runs the window until the user quits; an error carries the platform's text.
using RunDesktop = std::function<Status(const HostConfig&, const EmbeddedFileTable&)>;

inline constexpr int kExitOk = 0;
inline constexpr int kExitStartupFailure = 101;

// Builds the configuration and the file table on a thread with an 8 MiB
// stack, waits for it, then hands over to `run`. Returns the exit status and
// writes a one-line message to standard error on failure.
int startHost(const BuildSettings& settings, std::span<const EmbeddedEntry> entries, const RunDesktop& run);

}  // namespace korvant
