#include "access_rule.h"

#include "url.h"

namespace korvant {

bool AccessRule::admits(std::string_view pageUri) const {
  const auto url = parseUrl(pageUri);
  if (!url) return false;
  // Only this program answers its private scheme, so every such page came
  // from the built-in files.
  if (url->scheme == embeddedScheme) return true;

  const bool http = url->scheme == "http";
  const bool https = url->scheme == "https";
  if (!url->hasAuthority || (!http && !https)) return false;  // file:, data:, blob:, about: ...

  const bool defaultPort = url->effectivePort() == (https ? 443 : 80);
  if (url->host == companyHost) return defaultPort;
  if (!http) return false;
  if (url->host == "localhost") return true;
  return url->host == privateIp && defaultPort;
}

}  // namespace korvant
