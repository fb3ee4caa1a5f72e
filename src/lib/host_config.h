#pragma once
// The host's configuration. Its inputs are fixed when the program is built;
// nothing here is read from files, options or the environment.
#include <string>

#include "access_rule.h"
#include "result.h"

namespace korvant {

// What the build supplies.
struct BuildSettings {
  std::string serverHost;  // the company server, e.g. "erp.korvant.example"
  std::string privateIp;   // one IPv4 address of the company's private network
  std::string startUrl;    // the page the window opens
};

struct WindowConfig {
  std::string label = "main";
  std::string title = "Korvant ERP";
  int width = 1280;  // inner size, logical pixels
  int height = 720;
  bool resizable = true;
};

struct HostConfig {
  std::string productName = "Korvant";
  std::string version = "0.1.0";
  std::string identifier = "com.korvant.erp";
  WindowConfig window;
  std::string startUrl;
  AccessRule access;
};

// The private scheme under which the built-in files are served.
inline constexpr const char* kEmbeddedScheme = "korvant";

Result<HostConfig> makeHostConfig(const BuildSettings& settings);

}  // namespace korvant
