/*
 * Turns the command-line arguments into one Command value and builds the texts shown to the user.
 * Nothing is opened or started here: mistakes come back as a UsageError for the caller to print.
 * One loop reads the options of all three forms (serve, add-user, permissions), with each option
 * guarded by the form it belongs to, and the required ones are checked after the loop.
 */
#include "cli.h"

#include <charconv>
#include <optional>

#include "wms/warehouse_code.h"

// The build compiles in config/wms-access-code as the default.
#ifndef KORVANT_DEFAULT_WMS_CODE
#error "KORVANT_DEFAULT_WMS_CODE must be defined by the build"
#endif
// And the path of config/permissions, which is read at start.
#ifndef KORVANT_DEFAULT_PERMISSIONS_FILE
#error "KORVANT_DEFAULT_PERMISSIONS_FILE must be defined by the build"
#endif

namespace korvant {

namespace {

// HOST:PORT, with [v6-address]:PORT for IPv6.
bool parseListen(const std::string& text, ServeCommand& out) {
  // Splitting at the last colon leaves those inside an IPv6 address alone: "[::1]:8080" gives
  // "[::1]" and "8080". The brackets are then removed from the host.
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  std::string portText = text.substr(colon + 1);
  unsigned port = 0;
  auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  // Checking `end` refuses trailing characters such as "80x", and the wider type lets 70000 be
  // refused before the narrowing below. Port 0 passes. `out` is written only after all checks.
  if (ec != std::errc() || end != portText.data() + portText.size() || port > 65535 || portText.empty()) return false;
  out.host = host;
  out.port = static_cast<unsigned short>(port);
  return true;
}

// scheme://host[:port] as a browser sends it in Origin: no path, no trailing slash.
std::optional<std::string> parseOrigin(std::string text) {
  if (!text.empty() && text.back() == '/') text.pop_back();
  auto scheme = text.find("://");
  if (scheme == std::string::npos || scheme == 0 || text.size() == scheme + 3) return std::nullopt;
  if (text.find_first_of("/?#@ ", scheme + 3) != std::string::npos) return std::nullopt;
  return text;
}

}  // namespace

std::string clientAddress(const boost::asio::ip::address& address, unsigned short port) {
  std::string host = address.is_loopback() || address.is_unspecified() ? "localhost"
                     : address.is_v6()                                 ? "[" + address.to_string() + "]"
                                                                       : address.to_string();
  return "http://" + host + ":" + std::to_string(port) + "/korvant-web/";
}

const char* usageText() {
  // The permissions path is joined in by the compiler, so that macro has to be a string literal.
  // The text has static storage and must not be freed.
  return "usage:\n"
         "  korvant-server --listen HOST:PORT --data DIR --client DIR\n"
         "      [--allow-origin URL]... [--max-connections N] [--wms-code CODE]\n"
         "      [--permissions FILE]\n"
         "      serve the client folder and the API; the database lives in DIR.\n"
         "      --allow-origin admits calls from another page (such as a development\n"
         "      server at http://localhost:5173); --max-connections caps open\n"
         "      connections (512 by default); --wms-code sets the warehouse access\n"
         "      code (five digits) that warehouse requests must carry, in place of\n"
         "      the one built in from config/wms-access-code; --permissions reads\n"
         "      who may do what from FILE instead of " KORVANT_DEFAULT_PERMISSIONS_FILE
         "\n"
         "  korvant-server add-user NAME --role ROLE --data DIR\n"
         "      create a user or replace their role and password; the password\n"
         "      is read as one line from standard input\n"
         "  korvant-server permissions [--permissions FILE]\n"
         "      print the permissions table that the server would use\n";
}

Command parseCommandLine(const std::vector<std::string>& args) {
  bool addUser = !args.empty() && args[0] == "add-user";
  bool permissions = !args.empty() && args[0] == "permissions";
  std::size_t i = addUser || permissions ? 1 : 0;
  ServeCommand serve;
  // Defaults go in before the loop, so an option that is given replaces them.
  serve.wmsCode = KORVANT_DEFAULT_WMS_CODE;
  serve.permissionsFile = KORVANT_DEFAULT_PERMISSIONS_FILE;
  AddUserCommand user;
  std::optional<std::filesystem::path> data, client;
  std::optional<std::string> role;

  if (addUser) {
    // The name must directly follow add-user. Refusing "--" here keeps a forgotten name from
    // turning the first option into a user.
    if (i >= args.size() || args[i].starts_with("--")) return UsageError{"add-user needs a user name"};
    user.username = args[i++];
  }
  for (; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Help takes no value, so it is tested before the check for one. It wins over required options
    // that are missing, but not over a mistake further left.
    if (option == "--help" || option == "-h") return HelpCommand{};
    if (i + 1 >= args.size()) return UsageError{"option " + option + " needs a value"};
    // Whatever comes next is the value, even if it looks like an option: "--data --client" sets
    // the data folder to "--client".
    const std::string& value = args[++i];
    // This branch has to stay ahead of the `permissions` one, which refuses everything else. The
    // branches after that deal only with serve and add-user.
    if (!addUser && option == "--permissions")
      serve.permissionsFile = value;
    else if (permissions)
      return UsageError{"unknown option " + option};
    else if (option == "--data")
      data = value;
    else if (!addUser && option == "--client")
      client = value;
    else if (!addUser && option == "--listen") {
      if (!parseListen(value, serve)) return UsageError{"--listen wants HOST:PORT, got " + value};
    } else if (!addUser && option == "--allow-origin") {
      auto origin = parseOrigin(value);
      if (!origin) return UsageError{"--allow-origin wants scheme://host[:port], got " + value};
      // Repeats add up here, while for the other options the last one given wins.
      serve.allowedOrigins.push_back(*origin);
    } else if (!addUser && option == "--max-connections") {
      std::size_t count = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
      // "-1" fails because an unsigned number takes no minus sign, "12x" because of the leftover,
      // and a number too large for size_t through `ec`.
      if (ec != std::errc() || end != value.data() + value.size() || count == 0) {
        return UsageError{"--max-connections wants a positive number, got " + value};
      }
      serve.maxConnections = count;
    } else if (!addUser && option == "--wms-code") {
      // The code itself is never echoed back: it is a secret of the plant.
      if (!wms::isWarehouseCode(value)) return UsageError{"--wms-code wants five decimal digits"};
      serve.wmsCode = value;
    } else if (addUser && option == "--role")
      role = value;
    else
      return UsageError{"unknown option " + option};
  }
  // Returns before the --data check because printing the table needs no data folder.
  if (permissions) return PermissionsCommand{serve.permissionsFile};
  if (!data) return UsageError{"--data DIR is required"};
  if (addUser) {
    if (!role || role->empty()) return UsageError{"--role ROLE is required"};
    user.role = *role;
    user.dataDir = *data;
    return user;
  }
  if (!client) return UsageError{"--client DIR is required"};
  serve.dataDir = *data;
  serve.clientDir = *client;
  return serve;
}

}  // namespace korvant
