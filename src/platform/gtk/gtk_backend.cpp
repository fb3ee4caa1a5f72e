// The WebKitGTK 4.1 backend: the only file that talks to GTK and WebKit.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "../backend.h"
#include "bridge.h"
#include "commands.h"
#include "launcher.h"
#include "window_icon.h"

namespace korvant {
namespace {

struct Desktop {
  Desktop(const HostConfig& config, std::function<void(pid_t)> adopt)
      : launcher(defaultLauncherProgram(), std::move(adopt)), dispatcher(config.access, launcher) {}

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
    const char* uri = webkit_web_view_get_uri(desktop.view);
    outcome = desktop.dispatcher.call(uri ? uri : "", takeString(message, "command"), takeString(message, "args"));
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
