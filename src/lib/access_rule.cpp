#include "access_rule.h"

#include "url.h"

namespace korvant {

bool AccessRule::admits(std::string_view page_uri) const {
    const auto url = parse_url(page_uri);
    if (!url) return false;
    // Only this program answers its private scheme, so every such page came
    // from the built-in files.
    if (url->scheme == embedded_scheme) return true;

    const bool http = url->scheme == "http";
    const bool https = url->scheme == "https";
    if (!url->has_authority || (!http && !https)) return false;  // file:, data:, blob:, about: ...

    const bool default_port = url->effective_port() == (https ? 443 : 80);
    if (url->host == company_host) return default_port;
    if (!http) return false;
    if (url->host == "localhost") return true;
    return url->host == private_ip && default_port;
}

}  // namespace korvant
