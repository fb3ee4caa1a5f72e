/*
 * Turns the command line into one command and its outcome into the exit status. Serving builds
 * from the bottom up: permissions, database, services, routes, thread pools, dispatcher and
 * listener, then runs the I/O loop until a signal stops it. These objects live on one function's
 * stack and are reached by reference from the request path, so the I/O threads and both pools are
 * joined before that function returns.
 */
#include <sys/stat.h>

#include <cctype>
#include <csignal>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/thread_pool.hpp>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "access/permissions.h"
#include "audit/existing_data.h"
#include "auth/auth_routes.h"
#include "auth/auth_service.h"
#include "auth/failure_throttle.h"
#include "auth/password_hasher.h"
#include "auth/session_token.h"
#include "cli.h"
#include "drafts/drafts_service.h"
#include "http/request_dispatcher.h"
#include "http/router.h"
#include "http/server.h"
#include "http/static_files.h"
#include "orders/order_workflow.h"
#include "orders/orders_service.h"
#include "procurement/procurement_service.h"
#include "reference/reference_service.h"
#include "repeats/repeats_service.h"
#include "routes.h"
#include "seed/demo_seed.h"
#include "stock/stock_service.h"
#include "store/database.h"
#include "wms/warehouse_code.h"
#include "wms/wms_service.h"

namespace {

using namespace korvant;
namespace net = boost::asio;
namespace fs = std::filesystem;

constexpr int kIoThreads = 2;
constexpr int kApiThreads = 4;
constexpr int kHashingThreads = 2;

fs::path databaseFile(const fs::path& dataDir) { return dataDir / "korvant.db"; }

// The data folder holds the database and the first password: owner only.
void prepareDataDir(const fs::path& dir) {
  // create_directories is true only when it made the folder, so one that already exists keeps the
  // permissions its owner gave it.
  if (fs::create_directories(dir)) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
}

std::string urlHost(const net::ip::address& address) {
  // An IPv6 address needs brackets in a URL to keep its colons apart from the port's: ::1 becomes
  // [::1].
  return address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
}

// Reads the password from standard input, which keeps it out of the argument list. Both refusals
// come before the data folder is touched, so a refused call creates nothing.
int addUser(const AddUserCommand& command) {
  std::string password;
  if (!std::getline(std::cin, password)) password.clear();
  // getline removes only the line feed; input with CRLF endings would otherwise leave a carriage
  // return as part of the password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (password.empty()) {
    std::cerr << "korvant-server: refusing an empty password (give it as one line on standard input)" << std::endl;
    return 1;
  }
  // The login screen trims what the user types, so a password that begins or
  // ends with a blank could never be typed in; refuse it here.
  if (std::isspace(static_cast<unsigned char>(password.front())) ||
      std::isspace(static_cast<unsigned char>(password.back()))) {
    std::cerr << "korvant-server: refusing a password that begins or ends with a blank" << std::endl;
    return 1;
  }
  prepareDataDir(command.dataDir);
  auto db = store::Database::open(databaseFile(command.dataDir));
  auth::PasswordHasher hasher;
  auth::AuthService auth(*db, hasher);
  auth.setUser(command.username, command.role, password);
  std::cout << "korvant-server: user " << command.username << " saved with role " << command.role << std::endl;
  return 0;
}

int serve(const ServeCommand& command) {
  // Checked before the data folder and database are opened. StaticFiles resolves the same folder
  // further down and would throw if it were missing, but only after those had been created.
  if (!fs::is_directory(command.clientDir)) {
    std::cerr << "korvant-server: client folder " << command.clientDir << " does not exist" << std::endl;
    return 1;
  }
  // A malformed table stops the start, naming its line, before anything else.
  access::Permissions permissions = access::Permissions::load(command.permissionsFile);
  // A write past a file-size limit fails as a write that cannot be done (503)
  // instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  prepareDataDir(command.dataDir);
  auto db = store::Database::open(databaseFile(command.dataDir));
  // Not a reason to stop: the start goes on with a database that can only be read.
  if (db->readOnly()) {
    std::cerr << "korvant-server: the data folder " << command.dataDir.string()
              << " cannot be written: serving reads only; writes and sign-ins answer 503 until it can be written "
                 "and the server is restarted"
              << std::endl;
  }
  auth::PasswordHasher hasher;
  auth::AuthService auth(*db, hasher);

  http::Router router;
  auth::FailureThrottle signInThrottle;
  auth::FailureThrottle wrongCodeThrottle(wms::kWrongCodePolicy);
  seed::seedIfEmpty(*db);
  // Records kept by earlier builds that today's writes would refuse are
  // reported for the plant to put right, never changed.
  for (const std::string& line : db->read([](store::Tx& tx) { return audit::ruleBreaches(tx); })) {
    std::cerr << "korvant-server: data check: " << line << std::endl;
  }
  reference::ReferenceService reference(*db);
  orders::OrdersService orders(*db);
  drafts::DraftsService drafts(*db);
  repeats::RepeatsService repeats(*db);
  stock::StockService stock(*db);
  procurement::ProcurementService procurement(*db, stock);
  orders::OrderWorkflow orderWorkflow(*db, repeats, procurement);
  wms::WmsService wms(*db, command.wmsCode);
  Services services{auth,   signInThrottle, wrongCodeThrottle, reference, orders, orderWorkflow,
                    drafts, repeats,        procurement,       stock,     wms};
  registerRoutes(router, services);
  http::StaticFiles files(command.clientDir);

  net::thread_pool apiPool(kApiThreads);
  net::thread_pool hashingPool(kHashingThreads);
  // The dispatcher gets the sign-in check as a function. It captures auth by reference, so auth
  // has to outlive every request; being declared earlier in this function, it is destroyed later.
  http::RequestDispatcher dispatcher(
      router,
      [&auth](const http::Request& request) -> std::optional<http::SignedInUser> {
        // A request without a token is simply not signed in, and the service is not asked. With a
        // token, the service decides and may also answer with no user.
        auto token = auth::tokenFromRequest(request);
        return token ? auth.authenticate(*token, auth::sessionUseOf(request)) : std::nullopt;
      },
      permissions, files, apiPool, hashingPool, command.allowedOrigins);

  net::io_context io(kIoThreads);
  net::ip::tcp::resolver resolver(io);
  // The port is passed as digits, so numeric_service skips the lookup of service names. passive
  // asks for addresses fit for binding. Only the first address found is used below, even if the
  // host name has several.
  auto endpoints = resolver.resolve(command.host, std::to_string(command.port),
                                    net::ip::tcp::resolver::numeric_service | net::ip::tcp::resolver::passive);
  http::ConnectionLimits limits;
  limits.maxConnections = command.maxConnections;
  // The constructor already binds and listens, so a port in use throws here, before a first
  // administrator is created and its password printed. Nothing is accepted until start().
  http::Listener listener(io, endpoints.begin()->endpoint(), dispatcher, limits);
  // Asked of the socket instead of the command, because port 0 lets the system choose and only the
  // bound address has the real number.
  auto bound = listener.endpoint();
  std::string origin = "http://" + urlHost(bound.address()) + ":" + std::to_string(bound.port());

  fs::path passwordFile = command.dataDir / "admin-password.txt";
  // A password comes back only when an administrator was created by this call; otherwise nothing
  // is printed.
  if (auto password = auth.createFirstAdministrator(passwordFile)) {
    // Shown once, on the first start only; afterwards it is in the file.
    std::cout << "korvant-server: created the administrator. Sign in at "
              << clientAddress(bound.address(), bound.port()) << " as user " << auth::kAdministratorName
              << " with password " << *password << "\n"
              << "korvant-server: the password is also in " << passwordFile.string() << " (readable by its owner only)"
              << std::endl;
  }
  std::cout << "korvant-server: listening on " << origin << ", data in " << command.dataDir.string() << std::endl;

  // The signals are handled on an I/O thread as ordinary work, so the handler may lock and
  // allocate, which a plain signal handler must not. It captures locals by reference, which holds
  // because run() ends before they go.
  net::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](const boost::system::error_code&, int) {
    listener.stop();
    // Makes every run() return as soon as it can, without waiting for open connections to finish.
    io.stop();
  });
  listener.start();

  std::vector<std::thread> threads;
  // Counts from 1 because the main thread is the last of the I/O threads: with kIoThreads at 2,
  // one extra thread is started.
  for (int i = 1; i < kIoThreads; ++i) threads.emplace_back([&io] { io.run(); });
  io.run();
  for (auto& thread : threads) thread.join();
  // The I/O threads have ended by now, so they hand the pools no more work. join() waits for what
  // is already queued or running, while the services and database it uses still exist.
  apiPool.join();
  hashingPool.join();
  return 0;
}

// Inherits the call operator of each lambda, so std::visit picks the one for the command's type. A
// command type that no lambda accepts fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

}  // namespace

// Exit status 0 means the command was done, 1 that it was refused or threw, and 2 that the command
// line was wrong. Help goes to standard output, but the same usage text after an error goes to
// standard error.
int main(int argc, char** argv) {
  Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  try {
    return std::visit(Overloaded{
                          [](const ServeCommand& serveCommand) { return serve(serveCommand); },
                          [](const AddUserCommand& addCommand) { return addUser(addCommand); },
                          [](const PermissionsCommand& permissionsCommand) {
                            std::cout << access::Permissions::load(permissionsCommand.permissionsFile).describe();
                            return 0;
                          },
                          [](const HelpCommand&) {
                            std::cout << usageText();
                            return 0;
                          },
                          [](const UsageError& error) {
                            std::cerr << "korvant-server: " << error.message << "\n" << usageText();
                            return 2;
                          },
                      },
                      command);
  } catch (const std::exception& e) {
    std::cerr << "korvant-server: " << e.what() << std::endl;
    return 1;
  }
}
