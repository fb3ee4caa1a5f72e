#pragma once
// Dispatches the calls that pages make through the bridge.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "access_rule.h"
#include "launcher.h"
#include "result.h"

namespace korvant {

struct OpenPdfArgs {
  std::vector<uint8_t> bytes;
  std::string fileName;
};

// Decodes `bytes`, then `fileName`; the first failure names its argument.
Result<OpenPdfArgs> decodeOpenPdfArgs(std::string_view argsJson);

class Dispatcher {
 public:
  Dispatcher(AccessRule rule, Launcher& launcher) : rule_(std::move(rule)), launcher_(launcher) {}

  // `page_uri` is the main frame's address at the moment of the call.
  // On success the result is the command's value as JSON text; on failure
  // the text the page's promise is rejected with.
  Result<std::string> call(std::string_view pageUri, std::string_view command, std::string_view argsJson) const;

 private:
  AccessRule rule_;
  Launcher& launcher_;
};

}  // namespace korvant
