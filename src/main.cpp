// Korvant desktop host. Takes no options and reads no environment of its own:
// its configuration is fixed when it is built.
#include "build_settings.h"
#include "platform/backend.h"
#include "startup.h"

int main() {
    return korvant::start_host(korvant::build_settings(), korvant::embedded_entries(), korvant::run_desktop);
}
