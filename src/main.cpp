// Korvant desktop host. Takes no options and reads no environment of its own:
// its configuration is fixed when it is built.
#include "build_settings.h"
#include "platform/backend.h"
#include "startup.h"

int main() { return korvant::startHost(korvant::buildSettings(), korvant::embeddedEntries(), korvant::runDesktop); }
