/*
 * Exercises the dispatcher from page address to written file, and the reply text that carries its
 * result back. Each dispatcher test pairs a temporary folder with a recording launcher, so it can
 * check both the answer and the side effects: which files appeared and what was opened. Failure
 * cases assert that both stayed empty. The last test covers the reply format alone.
 */
#include "commands.h"

#include "bridge.h"
#include "json.h"
#include "test_support.h"

namespace korvant {
namespace {

using testing_support::readFile;
using testing_support::RecordingLauncher;
using testing_support::TemporaryFolder;

const AccessRule kRule{"erp.korvant.example", "10.0.0.10", "korvant"};
constexpr const char* kAdmittedPage = "http://localhost:8080/korvant-web/";

TEST(DispatcherTest, AnAdmittedPageOpensTheDocument) {
  TemporaryFolder folder;
  RecordingLauncher launcher;
  const Dispatcher dispatcher(kRule, launcher);
  const auto result = dispatcher.call(kAdmittedPage, "open_pdf_from_bytes",
                                      R"({"bytes":[37,80,68,70,0,255],"fileName":"sub/\u0434.PDF"})");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(*result, "null");
  // The explicit length 6 is needed because the content holds a zero byte: 37, 80, 68, 70 are
  // "%PDF", followed by 0 and 255.
  EXPECT_EQ(readFile(folder.path() / "\xd0\xb4.PDF"), std::string("%PDF\0\xff", 6));
  EXPECT_EQ(launcher.opened.size(), 1u);
}

TEST(DispatcherTest, RefusedPagesAndUnknownCommandsTouchNothing) {
  TemporaryFolder folder;
  RecordingLauncher launcher;
  const Dispatcher dispatcher(kRule, launcher);
  const std::string args = R"({"bytes":[1],"fileName":"a"})";

  // Command and arguments are valid here, so only the page's address can cause the refusal.
  auto refused = dispatcher.call("http://127.0.0.2:8080/", "open_pdf_from_bytes", args);
  EXPECT_EQ(refused.ok() ? "" : refused.error(),
            "command `open_pdf_from_bytes` refused: this page's origin may not call native commands");
  // Names are compared exactly: a different case, a trailing space, another spelling and the empty
  // name all count as unknown.
  for (const char* name : {"Open_pdf_from_bytes", "open_pdf_from_bytes ", "openPdfFromBytes", ""}) {
    auto unknown = dispatcher.call(kAdmittedPage, name, args);
    EXPECT_EQ(unknown.ok() ? "" : unknown.error(), "command `" + std::string(name) + "` does not exist");
  }
  EXPECT_TRUE(folder.names().empty());
  EXPECT_TRUE(launcher.opened.empty());
}

TEST(DispatcherTest, ArgumentErrorsNameTheArgumentInDecodingOrder) {
  const std::string bytesError =
      "invalid argument `bytes` for command `open_pdf_from_bytes`: expected an array of integers from 0 to 255";
  const std::string nameError = "invalid argument `fileName` for command `open_pdf_from_bytes`: ";
  // Each row pairs an argument text with the full expected error. 256, -1 and 1.5 probe the range
  // and whole-number checks, and 1e999 is valid JSON that overflows to infinity. The last row is
  // valid JSON but not an object, so looking up `bytes` finds nothing and reports it missing.
  const std::pair<const char*, std::string> cases[] = {
      {R"({"fileName":"a"})", "invalid argument `bytes` for command `open_pdf_from_bytes`: missing"},
      {R"({})", "invalid argument `bytes` for command `open_pdf_from_bytes`: missing"},
      {R"({"bytes":[256],"fileName":"a"})", bytesError},
      {R"({"bytes":[-1],"fileName":"a"})", bytesError},
      {R"({"bytes":[1.5],"fileName":"a"})", bytesError},
      {R"({"bytes":["1"],"fileName":"a"})", bytesError},
      {R"({"bytes":"%PDF","fileName":"a"})", bytesError},
      {R"({"bytes":[1e999],"fileName":"a"})", bytesError},
      {R"({"bytes":{"0":1},"fileName":"a"})", bytesError},
      {R"({"bytes":[256]})", bytesError},  // bytes is decoded first
      {R"({"bytes":[1]})", nameError + "missing"},
      {R"({"bytes":[1],"fileName":7})", nameError + "expected text"},
      {R"({"bytes":[1],"fileName":null})", nameError + "expected text"},
      {R"({"bytes":[1],"fileName":"a\u0000.pdf"})", nameError + "text must not contain a NUL character"},
      {R"([1,2])", "invalid argument `bytes` for command `open_pdf_from_bytes`: missing"},
  };
  TemporaryFolder folder;
  RecordingLauncher launcher;
  const Dispatcher dispatcher(kRule, launcher);
  for (const auto& [args, expected] : cases) {
    const auto result = dispatcher.call(kAdmittedPage, "open_pdf_from_bytes", args);
    EXPECT_EQ(result.ok() ? "" : result.error(), expected) << args;
  }
  // The array is cut off, so parsing itself fails. Only the failure is asserted, not the wording.
  const auto malformed = dispatcher.call(kAdmittedPage, "open_pdf_from_bytes", "{\"bytes\":[1,");
  EXPECT_FALSE(malformed.ok());
  // The folder and launcher were shared by all the cases above, so one check at the end covers
  // every one of them.
  EXPECT_TRUE(folder.names().empty());
  EXPECT_TRUE(launcher.opened.empty());
}

TEST(BridgeReplyTest, CarriesTheValueOrTheErrorText) {
  EXPECT_EQ(bridge::replyJson(std::string("null")), R"({"ok":true,"value":null})");
  const std::string text = bridge::replyJson(Error{"Permission \"denied\" (os error 13)"});
  const auto reply = json::parse(text);  // values view into the text
  ASSERT_TRUE(reply.ok());
  // `text` is the value's raw JSON, so the boolean is compared as the word it was written with.
  EXPECT_EQ(json::member(*reply, "ok")->text, "false");
  EXPECT_EQ(json::string(*json::member(*reply, "error")), "Permission \"denied\" (os error 13)");
}

}  // namespace
}  // namespace korvant
