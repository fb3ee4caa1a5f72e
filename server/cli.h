#pragma once

#include <boost/asio/ip/address.hpp>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace korvant {

struct ServeCommand {
  std::string host = "127.0.0.1";
  unsigned short port = 8080;
  std::filesystem::path dataDir;
  std::filesystem::path clientDir;
  // Pages besides the server's own that may call it, such as a development server.
  std::vector<std::string> allowedOrigins;
  std::size_t maxConnections = 512;
  // The code every /api/Wms/ request must carry in X-WMS-Auth: the build's
  // default (config/wms-access-code) unless --wms-code gives another.
  std::string wmsCode;
  // Who may do what: config/permissions unless --permissions gives another file.
  std::filesystem::path permissionsFile;
};

struct AddUserCommand {
  std::string username;
  std::string role;
  std::filesystem::path dataDir;
};

// Prints the permissions table that `serve` would use.
struct PermissionsCommand {
  std::filesystem::path permissionsFile;
};

struct HelpCommand {};

struct UsageError {
  std::string message;
};

using Command = std::variant<ServeCommand, AddUserCommand, PermissionsCommand, HelpCommand, UsageError>;

Command parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

// The client's address for a user to open on a server listening on
// `address`. On this machine that is localhost, as the host window and the
// docs use: 127.0.0.1 would be another origin, with a stored session of its
// own and no access to the host's bridge.
std::string clientAddress(const boost::asio::ip::address& address, unsigned short port);

}  // namespace korvant
