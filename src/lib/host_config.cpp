#include "host_config.h"

#include <algorithm>
#include <cctype>

#include "url.h"

namespace korvant {
namespace {

// Lower-case DNS name without a trailing dot, since the access rule compares
// host names exactly as the web view reports them.
bool validHostName(std::string_view host) {
  if (host.empty() || host.front() == '.' || host.back() == '.' || host.find("..") != std::string_view::npos)
    return false;
  return std::all_of(host.begin(), host.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; });
}

// Dotted decimal with four parts of 0..255 and no leading zeros: the only
// form in which a web view reports an IPv4 host.
bool validIpv4(std::string_view ip) {
  int parts = 0;
  while (true) {
    const size_t dot = ip.find('.');
    const std::string_view part = ip.substr(0, dot);
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0') ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(std::string(part)) > 255)
      return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    ip.remove_prefix(dot + 1);
  }
  return parts == 4;
}

}  // namespace

Result<HostConfig> makeHostConfig(const BuildSettings& settings) {
  if (!validHostName(settings.serverHost)) return Error{"invalid company server host \"" + settings.serverHost + "\""};
  if (!validIpv4(settings.privateIp)) return Error{"invalid private network address \"" + settings.privateIp + "\""};
  const auto start = parseUrl(settings.startUrl);
  if (!start || !start->hasAuthority ||
      (start->scheme != "https" && start->scheme != "http" && start->scheme != kEmbeddedScheme))
    return Error{"invalid start page \"" + settings.startUrl + "\""};

  HostConfig config;
  config.startUrl = settings.startUrl;
  config.access = AccessRule{settings.serverHost, settings.privateIp, kEmbeddedScheme};
  return config;
}

}  // namespace korvant
