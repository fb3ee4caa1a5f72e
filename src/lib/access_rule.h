#pragma once
// Which pages may call native commands. Origins are compared exactly after
// parsing: never by prefix or suffix of the URL text.
#include <string>
#include <string_view>

namespace korvant {

struct AccessRule {
  std::string companyHost;     // HTTPS and HTTP, default ports only
  std::string privateIp;       // HTTP, default port only
  std::string embeddedScheme;  // pages served from the built-in files

  bool admits(std::string_view pageUri) const;
};

}  // namespace korvant
