// The WebKitGTK 4.1 backend: the only file that talks to GTK and WebKit.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <functional>
#include <string>

#include "../backend.h"
#include "bridge.h"
#include "commands.h"
#include "launcher.h"
#include "print_page.h"
#include "window_icon.h"

namespace korvant {
namespace {

struct Desktop {
  Desktop(const HostConfig& config, std::function<void(pid_t)> adopt)
      : access(config.access),
        launcher(defaultLauncherProgram(), std::move(adopt)),
        dispatcher(config.access, launcher) {}

  const AccessRule& access;
  SpawnLauncher launcher;
  Dispatcher dispatcher;
  WebKitWebView* view = nullptr;
};

std::string takeString(JSCValue* object, const char* property) {
  JSCValue* value = jsc_value_object_get_property(object, property);
  std::string text;
  if (jsc_value_is_string(value)) {
    char* raw = jsc_value_to_string(value);
    text = raw;
    g_free(raw);
  }
  g_object_unref(value);
  return text;
}

gboolean onBridgeMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto& desktop = *static_cast<Desktop*>(data);
  Result<std::string> outcome = Error{"malformed bridge message"};
  if (jsc_value_is_object(message)) {
    // The rule is applied to the main frame's address now, not to the
    // frame that sent the message nor to the page the call began on.
    // Windows the page opened share this handler (WebKit gives an opened
    // view its opener's content manager), so the sending page's own address
    // must pass the rule as well.
    const char* uri = webkit_web_view_get_uri(desktop.view);
    const std::string sender = takeString(message, "page");
    const std::string judged = desktop.access.admits(sender) ? (uri ? uri : "") : sender;
    outcome = desktop.dispatcher.call(judged, takeString(message, "command"), takeString(message, "args"));
  }
  const std::string text = bridge::replyJson(outcome);
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(message), text.c_str());
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

void serveEmbeddedFile(WebKitURISchemeRequest* request, gpointer data) {
  auto& files = *static_cast<const EmbeddedFileTable*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto answer = files.answer(path ? path : "");
  if (!answer) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, answer.error().c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto* body = new std::string(std::move(answer->body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(g_bytes_get_size(bytes)),
                                   answer->mediaType.c_str());
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

Result<WebKitUserContentManager*> bridgeContent(Desktop& desktop) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* page = webkit_user_script_new(bridge::pageScript(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  WebKitUserScript* relay = webkit_user_script_new_for_world(
      bridge::relayScript(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      bridge::kIsolatedWorld, nullptr, nullptr);
  // Connected before the name is registered, so no message can go unheard.
  g_signal_connect(content, (std::string("script-message-with-reply-received::") + bridge::kHandlerName).c_str(),
                   G_CALLBACK(onBridgeMessage), &desktop);
  const bool registered = webkit_user_content_manager_register_script_message_handler_with_reply(
      content, bridge::kHandlerName, bridge::kIsolatedWorld);
  webkit_user_content_manager_add_script(content, relay);
  webkit_user_content_manager_add_script(content, page);
  webkit_user_script_unref(relay);
  webkit_user_script_unref(page);
  if (!registered) {
    g_object_unref(content);
    return Error{"cannot register the bridge's message handler"};
  }
  return content;
}

void setWindowIcon(GtkWindow* window) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (gdk_pixbuf_loader_write(loader, kWindowIconPng, kWindowIconPngSize, nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    gtk_window_set_icon(window, gdk_pixbuf_loader_get_pixbuf(loader));
  }
  g_object_unref(loader);
}

// --- Windows opened by the page, and their printing -------------------------

// The script world in which the host reads a printed document's styles, out
// of reach of the page's own scripts.
constexpr const char* kPrintWorld = "korvant-print";

// A window that the page opened (the client prints through one). It stays
// open while a print job of its document is underway: the page closes its
// print window a moment after calling print(), and destroying the view then
// would cut the job short.
struct OpenedWindow {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  int printsUnderway = 0;
  bool closeWanted = false;
};

void closeWhenIdle(OpenedWindow& opened) {
  if (opened.printsUnderway > 0) {
    opened.closeWanted = true;
    return;
  }
  gtk_widget_destroy(opened.window);  // its "destroy" handler frees `opened`
}

struct PrintJob {
  OpenedWindow& opened;
  WebKitPrintOperation* operation;  // a reference of our own
#ifdef KORVANT_PRINT_TO_PDF_DIR
  std::string pdfPath = {};  // where the test build writes the job
#endif
};

void endPrint(PrintJob* job) {
  OpenedWindow& opened = job->opened;
  g_signal_handlers_disconnect_by_data(job->operation, job);
  g_object_unref(job->operation);
  delete job;
  --opened.printsUnderway;
  if (opened.closeWanted) closeWhenIdle(opened);
}

void onPrintFailed(WebKitPrintOperation*, GError* error, gpointer) {
  std::fprintf(stderr, "printing failed: %s\n", error->message);  // "finished" follows
}

void onPrintFinished(WebKitPrintOperation*, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
#ifdef KORVANT_PRINT_TO_PDF_DIR
  // The file appears under its name only when it is complete.
  std::rename((job->pdfPath + ".part").c_str(), job->pdfPath.c_str());
#endif
  endPrint(job);
}

void applyPrintPage(WebKitPrintOperation* operation, const PrintPage& page) {
  GtkPageSetup* current = webkit_print_operation_get_page_setup(operation);
  GtkPageSetup* setup = current ? gtk_page_setup_copy(current) : gtk_page_setup_new();
  if (page.paper) {
    char* name = g_strdup_printf("%g × %g mm", page.paper->width, page.paper->height);
    GtkPaperSize* paper =
        gtk_paper_size_new_custom("korvant-page", name, page.paper->width, page.paper->height, GTK_UNIT_MM);
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
    gtk_paper_size_free(paper);
    g_free(name);
  }
  if (page.margins) {
    gtk_page_setup_set_top_margin(setup, page.margins->top, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(setup, page.margins->right, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(setup, page.margins->bottom, GTK_UNIT_MM);
    gtk_page_setup_set_left_margin(setup, page.margins->left, GTK_UNIT_MM);
  }
  webkit_print_operation_set_page_setup(operation, setup);
  g_object_unref(setup);
}

void startPrint(PrintJob& job) {
#ifdef KORVANT_PRINT_TO_PDF_DIR
  // Test build only: the job goes to a PDF file, without a dialog.
  static int printed = 0;
  const std::string folder = KORVANT_PRINT_TO_PDF_DIR;
  g_mkdir_with_parents(folder.c_str(), 0700);
  job.pdfPath = folder + "/print-" + std::to_string(++printed) + ".pdf";
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  char* uri = g_filename_to_uri((job.pdfPath + ".part").c_str(), nullptr, nullptr);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  webkit_print_operation_set_print_settings(job.operation, settings);
  g_object_unref(settings);
  webkit_print_operation_print(job.operation);
#else
  // The dialog belongs to the window whose document prints.
  if (webkit_print_operation_run_dialog(job.operation, GTK_WINDOW(job.opened.window)) ==
      WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL)
    endPrint(&job);
#endif
}

void onPageRule(GObject* view, GAsyncResult* result, gpointer data) {
  auto& job = *static_cast<PrintJob*>(data);
  PageRuleText rule;
  GError* error = nullptr;
  if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error)) {
    if (jsc_value_is_object(value)) {
      rule.size = takeString(value, "size");
      rule.marginTop = takeString(value, "marginTop");
      rule.marginRight = takeString(value, "marginRight");
      rule.marginBottom = takeString(value, "marginBottom");
      rule.marginLeft = takeString(value, "marginLeft");
    }
    g_object_unref(value);
  } else {
    g_error_free(error);  // printed on the operation's own paper
  }
  applyPrintPage(job.operation, printPageFromRule(rule));
  startPrint(job);
}

gboolean onPrint(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
  auto& opened = *static_cast<OpenedWindow*>(data);
  auto* job = new PrintJob{opened, WEBKIT_PRINT_OPERATION(g_object_ref(operation))};
  ++opened.printsUnderway;
  g_signal_connect(operation, "failed", G_CALLBACK(onPrintFailed), job);
  g_signal_connect(operation, "finished", G_CALLBACK(onPrintFinished), job);
  // WebKitGTK prints on the page setup's paper whatever the document's @page
  // rule says, so the rule is read first. The page's print() call waits for
  // this handler, so the script runs once it has returned.
  webkit_web_view_evaluate_javascript(view, kPageRuleScript, -1, kPrintWorld, nullptr, nullptr, onPageRule, job);
  return TRUE;
}

gboolean onOpenedWindowDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto& opened = *static_cast<OpenedWindow*>(data);
  closeWhenIdle(opened);
  return TRUE;  // closed by closeWhenIdle, now or once printing ends
}

void onReadyToShow(WebKitWebView* view, gpointer data) {
  auto& opened = *static_cast<OpenedWindow*>(data);
  GdkRectangle geometry{};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
  if (geometry.width > 0 && geometry.height > 0)
    gtk_window_set_default_size(GTK_WINDOW(opened.window), geometry.width, geometry.height);
  gtk_widget_show_all(opened.window);
}

// window.open() and target="_blank" from the main view. Only a page that the
// access rule admits gets a window. The new view is related to the main view,
// so it shares its process, settings and script worlds, and a document
// written into it from the opener works. WebKit also hands it the opener's
// content manager whatever the view was built with, so its pages see the
// bridge; onBridgeMessage judges their calls by their own address. Windows
// opened from these windows are refused (their views answer no "create"), so
// every window traces back to an admitted main page.
GtkWidget* onCreate(WebKitWebView* mainView, WebKitNavigationAction*, gpointer data) {
  auto& desktop = *static_cast<Desktop*>(data);
  const char* opener = webkit_web_view_get_uri(mainView);
  if (!desktop.access.admits(opener ? opener : "")) return nullptr;

  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(mainView));

  auto* opened = new OpenedWindow{gtk_window_new(GTK_WINDOW_TOPLEVEL), view};
  gtk_window_set_default_size(GTK_WINDOW(opened->window), 800, 600);
  setWindowIcon(GTK_WINDOW(opened->window));
  g_object_bind_property(view, "title", opened->window, "title", G_BINDING_DEFAULT);
  gtk_container_add(GTK_CONTAINER(opened->window), GTK_WIDGET(view));
  g_signal_connect(view, "ready-to-show", G_CALLBACK(onReadyToShow), opened);
  g_signal_connect_swapped(view, "close", G_CALLBACK(+[](OpenedWindow* asked) { closeWhenIdle(*asked); }), opened);
  g_signal_connect(view, "print", G_CALLBACK(onPrint), opened);
  g_signal_connect(opened->window, "delete-event", G_CALLBACK(onOpenedWindowDelete), opened);
  g_signal_connect_swapped(opened->window, "destroy", G_CALLBACK(+[](OpenedWindow* gone) { delete gone; }), opened);
  return GTK_WIDGET(view);
}

}  // namespace

Status runDesktop(const HostConfig& config, const EmbeddedFileTable& files) {
  g_set_prgname(config.identifier.c_str());
  g_set_application_name(config.productName.c_str());
  if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open the display"};

  // GLib reaps each viewer when it exits, alongside WebKit's own children,
  // without a process-wide SIGCHLD handler that would take theirs.
  auto adopt = [](pid_t pid) {
    g_child_watch_add(
        pid, [](GPid child, gint, gpointer) { g_spawn_close_pid(child); }, nullptr);
  };
  Desktop desktop(config, adopt);

  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, kEmbeddedScheme, serveEmbeddedFile,
                                         const_cast<EmbeddedFileTable*>(&files), nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context),
                                                        kEmbeddedScheme);

  auto content = bridgeContent(desktop);
  if (!content) return Error{content.error()};
  desktop.view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", *content, nullptr));
  g_object_unref(*content);
  g_signal_connect(desktop.view, "create", G_CALLBACK(onCreate), &desktop);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_role(GTK_WINDOW(window), config.window.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window), config.window.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), config.window.width, config.window.height);
  gtk_window_set_resizable(GTK_WINDOW(window), config.window.resizable);
  setWindowIcon(GTK_WINDOW(window));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(desktop.view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  webkit_web_view_load_uri(desktop.view, config.startUrl.c_str());
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(desktop.view));
  gtk_main();
  return okStatus();
}

}  // namespace korvant
