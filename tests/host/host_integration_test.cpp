// The host in a real WebKitGTK window under Xvfb: pages served on loopback
// call the bridge, and a fake xdg-open first on PATH records what it was given.
// This build of the host writes print jobs to PDF files in KORVANT_PRINTED_DIR.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "http_test_server.h"
#include "pointer_click.h"

// Runs the host as a child process, mostly on pages from a loopback server, and judges it by what
// shows outside it: reports that pages post, files in its TMPDIR, the record of the fake xdg-open
// and printed PDFs. The fixture first builds a fresh folder tree and a private X display, because
// the host's environment is put together from both. A test then starts the host and waits for a
// positive sign, such as a report, before it checks that something is absent. Those waits poll up
// to `kPatience`. The last test needs no display and stands apart from the fixture.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace std::chrono_literals;

constexpr auto kPatience = std::chrono::seconds(60);  // a failure bound, not a speed figure

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// An unset PATH counts as empty and gives false. An empty element in PATH leaves the bare program
// name, which is looked up in the current folder, as a shell does.
bool onPath(const std::string& program) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');)
    if (access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// What a command prints on standard output.
std::string outputOf(const std::string& command) {
  // Standard error is not captured and the exit status is dropped, so a tool that is not installed
  // gives "" and shows up as a failed match in the caller.
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

// The pointer arrays borrow the strings of `args` and `env`, which only have to live until
// posix_spawnp returns. Both arrays must end in a null pointer, and `args` must hold at least the
// program. A failed start gives -1, which `stop` takes as nothing to do.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

void stop(pid_t& pid) {
  // This guard matters: kill() with -1 would signal every process the user may signal, and with 0
  // the test's own process group.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Reaps the child and blocks until it has really ended, so the folders can be removed
  // afterwards. Resetting the pid then makes a second `stop` harmless.
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// The bridge call as a page makes it, settled into a plain result record.
const std::string kSettleScript = R"(
const settle = (promise) => promise.then((value) => ({ ok: true, value }), (error) => ({ ok: false, error: String(error) }));
const report = (results) => fetch('/report', { method: 'POST', body: JSON.stringify(results) });
)";

// Gives a test its own display and folder tree: `out` is the host's TMPDIR, `bin` comes first on
// its PATH, `record` takes what the fake viewer saw and `home` is its HOME. The folder for printed
// PDFs is outside this tree and shared by all tests, so it is cleared before and after each one.
class HostUnderXvfb : public testing::Test {
 protected:
  void SetUp() override {
    // TearDown runs after a skip as well, with `root` still empty and both pids at -1, so it has
    // to cope with a fixture that was never built.
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed; the window tests need it";
    std::string pattern = (fs::temp_directory_path() / "korvant-host-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the writable string.
    root = mkdtemp(pattern.data());
    for (const char* folder : {"out", "bin", "record", "home"}) fs::create_directory(root / folder);
    // Records its arguments and a copy of the file; `args` last, so its
    // presence means the copy is complete.
    std::ofstream(root / "bin" / "xdg-open")
        << "#!/bin/sh\ncp \"$1\" '" << (root / "record" / "copy").string() << "'\n"
        << "printf '%s\\n' \"$@\" > '" << (root / "record" / "args.tmp").string() << "'\n"
        << "mv '" << (root / "record" / "args.tmp").string() << "' '" << (root / "record" / "args").string() << "'\n";
    // The stream above is a temporary, closed at the end of its statement, so the script is
    // complete on disk here. Without the execute permission a PATH search would pass it over.
    fs::permissions(root / "bin" / "xdg-open", fs::perms::owner_all);
    clearPrinted();
    startXvfb();
  }

  void TearDown() override {
    // The host goes before the display it is drawing on, and the folders go once both processes
    // have ended.
    stop(host);
    stop(xvfb);
    if (!root.empty()) fs::remove_all(root);
    clearPrinted();
  }

  // The folder is a build setting, so only the host's own files go.
  static void clearPrinted() {
    // Creating the folder first keeps the iterator from throwing when it is absent. Leftovers must
    // go because a new host process numbers its jobs from 1 again: an old print-1.pdf would
    // satisfy `waitForPrint(1)` at once. The prefix also catches unfinished "print-1.pdf.part"
    // files.
    fs::create_directories(KORVANT_PRINTED_DIR);
    for (const auto& item : fs::directory_iterator(KORVANT_PRINTED_DIR))
      if (item.path().filename().string().starts_with("print-")) fs::remove(item.path());
  }

  void startXvfb() {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);  // inherited: Xvfb writes the display number it chose
    xvfb = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp", "-screen", "0", "1280x800x24"},
                 currentEnvironment());
    // Our copy of the write end must be closed before reading. Otherwise a server that dies early
    // would leave the pipe open and the read below would wait forever, instead of ending with an
    // empty number.
    close(ready[1]);
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // A fatal failure here ends only this function, but it is the last step of SetUp, and
    // GoogleTest does not run a test body after a fatal failure in SetUp.
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display = ":" + number;
  }

  void startHost(const std::string& url) {
    // The inherited values are filtered out before our own are appended, because with two entries
    // of one name it would be unclear which the host reads. Dropping the XDG_ variables keeps the
    // user's own desktop folders out of the run.
    std::vector<std::string> env;
    for (const auto& entry : currentEnvironment())
      if (!entry.starts_with("DISPLAY=") && !entry.starts_with("TMPDIR=") && !entry.starts_with("PATH=") &&
          !entry.starts_with("HOME=") && !entry.starts_with("XDG_"))
        env.push_back(entry);
    const char* path = std::getenv("PATH");
    env.push_back("DISPLAY=" + display);
    env.push_back("TMPDIR=" + (root / "out").string());
    // The fake xdg-open must come before a real one, while the rest of PATH stays usable for the
    // `cp` and `mv` in its script.
    env.push_back("PATH=" + (root / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    env.push_back("HOME=" + (root / "home").string());
    // Keeps GTK from connecting to the accessibility bus, which this bare display does not have.
    env.push_back("NO_AT_BRIDGE=1");
    host = spawn({KORVANT_TEST_HOST, url}, env);
    // As a fatal assertion in a helper, this leaves only `startHost`; the calling test goes on and
    // fails at its next wait.
    ASSERT_GT(host, 0);
  }

  // Waits for the fake viewer to have been started; its arguments, or "".
  std::string waitForViewer() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      // The script prints one argument per line. A test that compares the text with one path and
      // "\n" therefore also proves that the viewer got exactly one argument.
      if (fs::exists(root / "record" / "args")) return readFile(root / "record" / "args");
      std::this_thread::sleep_for(50ms);
    }
    return "";
  }

  // A left click of the pointer at the top left of the screen, where the
  // newest window lies (Xvfb runs no window manager).
  void click() const { ASSERT_TRUE(clickPointer(display, 200, 200)); }

  // Waits until the page has sent `count` reports; those it has sent.
  static std::vector<std::string> waitForReports(HttpTestServer& server, size_t count) {
    // Reports add up over the server's life, so a wait for 2 includes the earlier "ready" report
    // and the new one is at index 1. After a timeout the list is shorter than `count`, which is
    // why callers check its size before indexing.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (server.reports().size() < count && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(50ms);
    return server.reports();
  }

  // Waits for the host's n-th print job to be complete; its path, or "".
  static std::string waitForPrint(int n) {
    // `n` counts from 1 within one host process. The host writes to a ".part" name and renames it
    // when the job finishes, so existence is enough to test for.
    const fs::path pdf = fs::path(KORVANT_PRINTED_DIR) / ("print-" + std::to_string(n) + ".pdf");
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (fs::exists(pdf)) return pdf.string();
      std::this_thread::sleep_for(50ms);
    }
    return "";
  }

  static std::vector<std::string> printed() {
    // Lists unfinished ".part" files too, so a job still underway breaks a check for an exact
    // list. The iteration order is unspecified: compare with one name at most, or sort first.
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(KORVANT_PRINTED_DIR)) names.push_back(item.path().filename());
    return names;
  }

  std::vector<std::string> written() const {
    // Takes in whatever the host left in its TMPDIR, so a stray file beside the expected document
    // fails the test.
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(root / "out")) names.push_back(item.path().filename());
    return names;
  }

  fs::path root;
  std::string display;
  pid_t xvfb = -1;
  pid_t host = -1;
};

// Covers the whole path of a good call and two kinds of bad one. The bytes include 0, 127, 128 and
// 255, which a text conversion on the way would damage, and 256 is one past what a byte can hold.
TEST_F(HostUnderXvfb, AnAdmittedLocalPageOpensTheDocument) {
  HttpTestServer server("127.0.0.1");
  server.serve("/admitted.html", "<!doctype html><script>" + kSettleScript + R"(
      const host = window.__KORVANT_HOST__;
      (async () => {
        const results = { handler: typeof window.webkit };
        results.unknown = await settle(host.invoke('no_such_command', {}));
        results.bad = await settle(host.invoke('open_pdf_from_bytes', { bytes: [256], fileName: 'bad' }));
        results.open = await settle(host.invoke('open_pdf_from_bytes',
          { bytes: [37, 80, 68, 70, 45, 0, 127, 128, 255, 10], fileName: '../../elsewhere/Drawing' }));
        report(results);
      })();
    </script>)");
  startHost("http://localhost:" + std::to_string(server.port()) + "/admitted.html");

  const auto report = server.waitForReport(kPatience);
  ASSERT_TRUE(report) << "the page never reported";
  EXPECT_THAT(*report, HasSubstr(R"("handler":"undefined")"));  // the native handler is not in the page's world
  EXPECT_THAT(*report, HasSubstr(R"("unknown":{"ok":false,"error":"command `no_such_command` does not exist"})"));
  EXPECT_THAT(*report,
              HasSubstr(R"("bad":{"ok":false,"error":"invalid argument `bytes` for command `open_pdf_from_bytes`)"));
  EXPECT_THAT(*report, HasSubstr(R"("open":{"ok":true,"value":null})"));

  // The folders in '../../elsewhere/Drawing' must be dropped and the extension added, leaving
  // Drawing.pdf directly in `out`.
  const std::string expectedPath = (root / "out" / "Drawing.pdf").string();
  EXPECT_EQ(waitForViewer(), expectedPath + "\n");
  // The length is passed because the literal contains a zero byte, which would otherwise end the
  // string after "%PDF-". Five characters and five more bytes make 10.
  EXPECT_EQ(readFile(root / "record" / "copy"), std::string("%PDF-\0\x7f\x80\xff\n", 10));
  EXPECT_EQ(written(), std::vector<std::string>{"Drawing.pdf"});
}

TEST_F(HostUnderXvfb, AnOriginOutsideTheRuleRunsButIsRefused) {
  HttpTestServer server("127.0.0.2");  // loopback, but not `localhost` by name
  server.serve("/outside.html", "<!doctype html><script>" + kSettleScript + R"(
      settle(window.__KORVANT_HOST__.invoke('open_pdf_from_bytes', { bytes: [1, 2, 3], fileName: 'outside' }))
        .then((open) => report({ ran: true, open }));
    </script>)");
  startHost("http://127.0.0.2:" + std::to_string(server.port()) + "/outside.html");

  const auto report = server.waitForReport(kPatience);
  ASSERT_TRUE(report) << "the page never reported";
  EXPECT_THAT(*report, HasSubstr(R"("ran":true)"));
  EXPECT_THAT(
      *report,
      HasSubstr(
          R"("open":{"ok":false,"error":"command `open_pdf_from_bytes` refused: this page's origin may not call native commands"})"));
  // The page reports after its call has settled, so no extra waiting is needed before looking for
  // traces.
  EXPECT_TRUE(written().empty());
  EXPECT_FALSE(fs::exists(root / "record" / "args"));
}

TEST_F(HostUnderXvfb, CallsRacingANavigationToAnAdmittedPageAreRefused) {
  // A refused page calls while it navigates to an admitted one, and again
  // as it is left: none of these calls may be judged by the next page.
  HttpTestServer admitted("127.0.0.1");
  HttpTestServer outside("127.0.0.2");
  admitted.serve("/landing.html", "<!doctype html><script>" + kSettleScript + "report({ landed: true });</script>");
  // Setting location.href only starts the navigation and the script runs on. The calls thus come
  // from the same task, a microtask, a timer and the pagehide event, at which point the view's
  // address may already be the admitted one.
  outside.serve("/start.html", "<!doctype html><script>" + kSettleScript + R"(
      const call = (name) => window.__KORVANT_HOST__.invoke('open_pdf_from_bytes', { bytes: [1], fileName: name });
      window.addEventListener('pagehide', () => { for (let i = 0; i < 10; i++) call('while-leaving-' + i); });
      location.href = 'http://localhost:)" +
                                   std::to_string(admitted.port()) + R"(/landing.html';
      call('right-after');
      Promise.resolve().then(() => call('in-a-microtask'));
      setTimeout(() => call('in-a-timer'), 0);
    </script>)");
  startHost("http://127.0.0.2:" + std::to_string(outside.port()) + "/start.html");

  ASSERT_TRUE(admitted.waitForReport(kPatience)) << "the admitted page never loaded";
  std::this_thread::sleep_for(std::chrono::seconds(2));  // room for late calls to land
  // The host first tests the `page` address that comes with the message and judges by that when it
  // is not admitted, so the view's new address cannot help these calls.
  EXPECT_TRUE(written().empty());
  EXPECT_FALSE(fs::exists(root / "record" / "args"));
}

TEST_F(HostUnderXvfb, AFrameOfAnotherOriginCannotReachTheHandler) {
  HttpTestServer top("127.0.0.1");
  HttpTestServer other("127.0.0.2");
  // `attempt` turns a thrown error into 'blocked', which is what the browser's cross-origin rule
  // causes for access to the parent. The event on the frame's own window does not throw; whether
  // it had an effect is seen only in the files at the end. The plain message carrying the call
  // must be ignored by the top page.
  other.serve("/frame.html", "<!doctype html><script>" + kSettleScript + R"(
      const attempt = (f) => { try { return String(f()); } catch (error) { return 'blocked'; } };
      const call = JSON.stringify({ id: 1, command: 'open_pdf_from_bytes', args: '{"bytes":[1],"fileName":"from-frame"}' });
      const results = {
        ownBridge: typeof window.__KORVANT_HOST__,
        ownHandler: typeof window.webkit,
        parentBridge: attempt(() => parent.__KORVANT_HOST__.invoke('open_pdf_from_bytes', { bytes: [1], fileName: 'from-frame' })),
        parentEvent: attempt(() => parent.dispatchEvent(new CustomEvent('korvant:invoke', { detail: call }))),
        parentHandler: attempt(() => parent.webkit.messageHandlers.korvant.postMessage({ command: 'open_pdf_from_bytes', args: '{}' })),
        ownEvent: attempt(() => window.dispatchEvent(new CustomEvent('korvant:invoke', { detail: call }))),
      };
      parent.postMessage({ detail: call }, '*');
      report(results).then(() => parent.postMessage('tried', '*'));
    </script>)");
  top.serve("/top.html", "<!doctype html><script>" + kSettleScript + R"(
      window.addEventListener('message', (event) => {
        if (event.data === 'tried')
          window.__KORVANT_HOST__.invoke('open_pdf_from_bytes', { bytes: [84, 79, 80], fileName: 'top' });
      });
    </script><iframe src="http://127.0.0.2:)" +
                             std::to_string(other.port()) + R"(/frame.html"></iframe>)");
  startHost("http://localhost:" + std::to_string(top.port()) + "/top.html");

  const auto report = other.waitForReport(kPatience);
  ASSERT_TRUE(report) << "the frame never reported";
  // Both checks match neighbouring keys, which works because JSON.stringify keeps the order in
  // which the page's object lists them.
  EXPECT_THAT(*report, HasSubstr(R"("ownBridge":"undefined","ownHandler":"undefined")"));
  EXPECT_THAT(*report, HasSubstr(R"("parentBridge":"blocked","parentEvent":"blocked","parentHandler":"blocked")"));

  // The top frame's own call comes after every attempt of the frame, so
  // once its file is opened, anything the frame achieved would show too.
  EXPECT_EQ(waitForViewer(), (root / "out" / "top.pdf").string() + "\n");
  EXPECT_EQ(written(), std::vector<std::string>{"top.pdf"});
}

TEST_F(HostUnderXvfb, APageOfThePrivateSchemeLoadsItsModuleAndCalls) {
  // The fixture's start page loads /assets/app.js as a module, which calls
  // the bridge: only the built-in files know this file name and these bytes.
  startHost("korvant://app/");
  EXPECT_EQ(waitForViewer(), (root / "out" / "from-private-scheme.pdf").string() + "\n");
  EXPECT_EQ(readFile(root / "record" / "copy"), std::string("%PDF-\0\xff\n", 8));
}

// The print window as a page writes it: two 110 mm labels, then print() once
// loaded and close() half a second later. WebKit opens windows only on a
// user's action, so the pages below open theirs when the test clicks.
const std::string kLabelWindowScript = R"(
const openLabels = () => {
  const printWindow = window.open('', '_blank');
  if (!printWindow) return null;
  printWindow.document.write(`<!doctype html><html><head><title>Labels</title><style>
    body { margin: 0; padding: 0; font-family: sans-serif }
    @media print {
      @page { size: 110mm 110mm; margin: 0 }
      .label { width: 110mm; height: 110mm; box-sizing: border-box; padding: 4mm;
               break-inside: avoid; page-break-after: always }
    }
  </style></head><body>
    <div class="label">RACK-0A1B2C3D label one</div>
    <div class="label">ROLL-000042 label two</div>
    <script>
      window.addEventListener('load', () => { window.print(); setTimeout(() => window.close(), 500); });
    <\/script>
  </body></html>`);
  printWindow.document.close();
  return printWindow;
};
const onClick = (act) => {
  document.addEventListener('click', act, { once: true });
  report({ ready: true });
};
)";

// The print window asks to be closed half a second after print(), perhaps with the job still
// running. The host must then hold the window open until the job ends, so this test expects both a
// complete PDF and, later, a closed window.
TEST_F(HostUnderXvfb, AnAdmittedPagePrintsLabelsOnTheirOwnPaperFromAWindowItOpens) {
  HttpTestServer server("127.0.0.1");
  server.serve("/labels.html",
               "<!doctype html><body style='height: 100vh'><script>" + kSettleScript + kLabelWindowScript + R"(
      onClick(() => {
        const printWindow = openLabels();
        if (!printWindow) return report({ opened: false });
        const watch = setInterval(() => {
          if (printWindow.closed) { clearInterval(watch); report({ opened: true, closed: true }); }
        }, 50);
      });
    </script>)");
  startHost("http://localhost:" + std::to_string(server.port()) + "/labels.html");
  // The page reports ready after adding its click listener; a click sent earlier would be lost.
  ASSERT_EQ(waitForReports(server, 1).size(), 1u) << "the page never got ready";
  click();

  const std::string pdf = waitForPrint(1);
  ASSERT_FALSE(pdf.empty()) << "nothing was printed";
  const std::string info = outputOf("pdfinfo -box '" + pdf + "'");
  // The line break after the 2 rules out counts such as 20. The last label also asks for a page
  // break after itself, which must not add an empty third page.
  EXPECT_THAT(info, testing::ContainsRegex("Pages: +2\n"));
  // The four captures are left, bottom, right and top, so width is box[3] - box[1]. They point
  // into `info`, which must stay alive and unchanged.
  std::smatch box;
  ASSERT_TRUE(std::regex_search(info, box, std::regex(R"(MediaBox: +([0-9.]+) +([0-9.]+) +([0-9.]+) +([0-9.]+))")))
      << info;
  // 110 / 25.4 * 72 = 311.8. The tolerance of one point is about 0.35 mm, far too small for a
  // standard paper size such as A4, 595 points wide, to pass.
  EXPECT_NEAR(std::stod(box[3]) - std::stod(box[1]), 311.8, 1.0) << info;  // 110 mm in points
  EXPECT_NEAR(std::stod(box[4]) - std::stod(box[2]), 311.8, 1.0) << info;
  // One label on each page.
  EXPECT_THAT(outputOf("pdftotext -f 1 -l 1 '" + pdf + "' -"), HasSubstr("RACK-0A1B2C3D label one"));
  EXPECT_THAT(outputOf("pdftotext -f 2 -l 2 '" + pdf + "' -"), HasSubstr("ROLL-000042 label two"));

  const auto reports = waitForReports(server, 2);
  ASSERT_EQ(reports.size(), 2u) << "the print window never closed";
  EXPECT_EQ(reports[1], R"({"opened":true,"closed":true})");
  // The host renames the PDF before it lets a waiting window close, so once the close is reported
  // no ".part" file should remain.
  EXPECT_EQ(printed(), std::vector<std::string>{"print-1.pdf"});
}

// The refused `create` signal makes window.open() return null, so `openLabels` stops before it
// writes a document or prints.
TEST_F(HostUnderXvfb, APageOutsideTheRuleGetsNoWindowAndPrintsNothing) {
  HttpTestServer server("127.0.0.2");
  server.serve("/labels.html",
               "<!doctype html><body style='height: 100vh'><script>" + kSettleScript + kLabelWindowScript + R"(
      onClick(() => {
        const printWindow = openLabels();
        setTimeout(() => report({ opened: printWindow !== null }), 1000);  // room for a print to start
      });
    </script>)");
  startHost("http://127.0.0.2:" + std::to_string(server.port()) + "/labels.html");
  ASSERT_EQ(waitForReports(server, 1).size(), 1u) << "the page never got ready";
  click();

  const auto reports = waitForReports(server, 2);
  ASSERT_EQ(reports.size(), 2u) << "the page never reported";
  EXPECT_EQ(reports[1], R"({"opened":false})");
  EXPECT_TRUE(printed().empty());
}

TEST_F(HostUnderXvfb, AnOpenedWindowIsJudgedByItsOwnAddressAndOpensNoWindows) {
  // An admitted page opens a window on a page outside the rule: that page's
  // calls must not pass on the strength of the admitted main page.
  HttpTestServer admitted("127.0.0.1");
  HttpTestServer outside("127.0.0.2");
  admitted.serve("/opener.html", "<!doctype html><body style='height: 100vh'><script>" + kSettleScript +
                                     kLabelWindowScript + R"(
      onClick(() => window.open('http://127.0.0.2:)" +
                                     std::to_string(outside.port()) + R"(/opened.html', '_blank'));
    </script>)");
  // `openLabels` runs before the first await, while the click still counts as a user's action. Its
  // failure therefore comes from the host's refusal and not from the popup rule.
  outside.serve("/opened.html",
                "<!doctype html><body style='height: 100vh'><script>" + kSettleScript + kLabelWindowScript + R"(
      onClick(async () => {
        const child = openLabels() !== null;
        const call = await settle(window.__KORVANT_HOST__.invoke('open_pdf_from_bytes', { bytes: [1], fileName: 'opened' }));
        report({ opener: window.opener !== null, child, call });
      });
    </script>)");
  startHost("http://localhost:" + std::to_string(admitted.port()) + "/opener.html");
  ASSERT_EQ(waitForReports(admitted, 1).size(), 1u) << "the page never got ready";
  click();
  // This report goes to the second server, so it proves that the opened page itself has loaded and
  // is listening.
  ASSERT_EQ(waitForReports(outside, 1).size(), 1u) << "the opened window never got ready";
  click();  // lands on the opened window, the newest one

  const auto reports = waitForReports(outside, 2);
  ASSERT_EQ(reports.size(), 2u) << "the opened window never reported";
  // A true `opener` shows that the window really belongs to the admitted page. Even so it gets no
  // child window, and its call is refused by its own address.
  EXPECT_EQ(
      reports[1],
      R"({"opener":true,"child":false,"call":{"ok":false,"error":"command `open_pdf_from_bytes` refused: this page's origin may not call native commands"}})");
  EXPECT_TRUE(written().empty());
  EXPECT_FALSE(fs::exists(root / "record" / "args"));
  EXPECT_TRUE(printed().empty());
}

}  // namespace

namespace {

// Both display variables are removed so that GTK finds neither X11 nor Wayland. The process id in
// the log's name keeps parallel runs apart.
TEST(HostWithoutDisplay, EndsWithStatus101AndSaysWhy) {
  std::vector<std::string> env;
  for (const auto& entry : currentEnvironment())
    if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=")) env.push_back(entry);
  const std::string log = (fs::temp_directory_path() / ("korvant-no-display-" + std::to_string(getpid()))).string();
  // `exec` replaces the shell with the host, so the pid and exit status collected below are the
  // host's own.
  pid_t pid =
      spawn({"/bin/sh", "-c", std::string("exec '") + KORVANT_TEST_HOST + "' korvant://app/ 2>'" + log + "'"}, env);
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Tells a regular exit from death by a signal, for which WEXITSTATUS would mean nothing.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 101);
  EXPECT_THAT(readFile(log), HasSubstr("fatal: running the application failed: cannot open the display\n"));
  fs::remove(log);
}

}  // namespace
