// The host exactly as the product starts it, except that the start page is
// the one argument: tests and benchmarks point it at pages they serve on a
// free port. Only the test tree builds this program.
#include <cstdio>

#include "build_settings.h"
#include "platform/backend.h"
#include "startup.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s START_URL\n", argv[0]);
    return 2;
  }
  korvant::BuildSettings settings = korvant::buildSettings();
  settings.startUrl = argv[1];
  return korvant::startHost(settings, korvant::embeddedEntries(), korvant::runDesktop);
}
