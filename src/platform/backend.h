#pragma once
// The seam between the host and its window system. Each platform provides
// this one function in a file of its own (gtk/gtk_backend.cpp here; a macOS
// backend would be one more file beside it).
#include "embedded_files.h"
#include "host_config.h"
#include "result.h"

namespace korvant {

// Opens the window `config.window` on `config.start_url`, gives its top frame
// the bridge (calls checked against `config.access` with the main frame's
// address at each call), serves `files` under the private scheme, and runs
// the event loop until the user quits.
Status runDesktop(const HostConfig& config, const EmbeddedFileTable& files);

}  // namespace korvant
