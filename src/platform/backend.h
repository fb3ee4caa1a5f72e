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
//
// The main page may open windows (window.open, target "_blank") while its
// address is admitted by `config.access`; otherwise it gets none (null). An
// opened window shares the main view's process and settings, so the opener
// can write a document into it; a bridge call from it counts only when its
// own address is admitted too, and it cannot open windows itself. Its document's print() shows the platform's print
// dialog, for that document and over that window, on the paper its @page rule names (print_page.h); its window.close()
// closes it once the print job has been handed over.
//
// On macOS the same contract falls to the WKUIDelegate:
// webView:createWebViewWithConfiguration:forNavigationAction:windowFeatures:
// returns nil unless the opener's URL is admitted, else a WKWebView built
// from the given configuration (it must be used, so the opener keeps its
// handle; it carries the bridge's scripts, so the message handler checks the
// sending frame's URL as well), in an NSWindow of its own; webViewDidClose: closes that window after any running
// print. window.print() reaches no public WKUIDelegate method on older macOS
// releases, so the backend catches it (a user script in the window that
// posts a message, or the delegate's print hook where there is one) and runs
// the view's printOperationWithPrintInfo: modally for that NSWindow, with an
// NSPrintInfo whose paper size and margins come from the @page rule.
Status runDesktop(const HostConfig& config, const EmbeddedFileTable& files);

}  // namespace korvant
