#include "commands.h"

#include "bridge.h"
#include "json.h"
#include "test_support.h"

namespace korvant {
namespace {

using testing_support::read_file;
using testing_support::RecordingLauncher;
using testing_support::TemporaryFolder;

const AccessRule rule{"erp.korvant.example", "10.0.0.10", "korvant"};
constexpr const char* admitted_page = "http://localhost:8080/korvant-web/";

TEST(DispatcherTest, AnAdmittedPageOpensTheDocument) {
    TemporaryFolder folder;
    RecordingLauncher launcher;
    const Dispatcher dispatcher(rule, launcher);
    const auto result = dispatcher.call(admitted_page, "open_pdf_from_bytes",
                                        R"({"bytes":[37,80,68,70,0,255],"fileName":"sub/\u0434.PDF"})");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(*result, "null");
    EXPECT_EQ(read_file(folder.path() / "\xd0\xb4.PDF"), std::string("%PDF\0\xff", 6));
    EXPECT_EQ(launcher.opened.size(), 1u);
}

TEST(DispatcherTest, RefusedPagesAndUnknownCommandsTouchNothing) {
    TemporaryFolder folder;
    RecordingLauncher launcher;
    const Dispatcher dispatcher(rule, launcher);
    const std::string args = R"({"bytes":[1],"fileName":"a"})";

    auto refused = dispatcher.call("http://127.0.0.2:8080/", "open_pdf_from_bytes", args);
    EXPECT_EQ(refused.ok() ? "" : refused.error(),
              "command `open_pdf_from_bytes` refused: this page's origin may not call native commands");
    for (const char* name : {"Open_pdf_from_bytes", "open_pdf_from_bytes ", "openPdfFromBytes", ""}) {
        auto unknown = dispatcher.call(admitted_page, name, args);
        EXPECT_EQ(unknown.ok() ? "" : unknown.error(), "command `" + std::string(name) + "` does not exist");
    }
    EXPECT_TRUE(folder.names().empty());
    EXPECT_TRUE(launcher.opened.empty());
}

TEST(DispatcherTest, ArgumentErrorsNameTheArgumentInDecodingOrder) {
    const std::string bytes_error =
        "invalid argument `bytes` for command `open_pdf_from_bytes`: expected an array of integers from 0 to 255";
    const std::string name_error = "invalid argument `fileName` for command `open_pdf_from_bytes`: ";
    const std::pair<const char*, std::string> cases[] = {
        {R"({"fileName":"a"})", "invalid argument `bytes` for command `open_pdf_from_bytes`: missing"},
        {R"({})", "invalid argument `bytes` for command `open_pdf_from_bytes`: missing"},
        {R"({"bytes":[256],"fileName":"a"})", bytes_error},
        {R"({"bytes":[-1],"fileName":"a"})", bytes_error},
        {R"({"bytes":[1.5],"fileName":"a"})", bytes_error},
        {R"({"bytes":["1"],"fileName":"a"})", bytes_error},
        {R"({"bytes":"%PDF","fileName":"a"})", bytes_error},
        {R"({"bytes":[1e999],"fileName":"a"})", bytes_error},
        {R"({"bytes":{"0":1},"fileName":"a"})", bytes_error},
        {R"({"bytes":[256]})", bytes_error},  // bytes is decoded first
        {R"({"bytes":[1]})", name_error + "missing"},
        {R"({"bytes":[1],"fileName":7})", name_error + "expected text"},
        {R"({"bytes":[1],"fileName":null})", name_error + "expected text"},
        {R"({"bytes":[1],"fileName":"a\u0000.pdf"})", name_error + "text must not contain a NUL character"},
        {R"([1,2])", "invalid argument `bytes` for command `open_pdf_from_bytes`: missing"},
    };
    TemporaryFolder folder;
    RecordingLauncher launcher;
    const Dispatcher dispatcher(rule, launcher);
    for (const auto& [args, expected] : cases) {
        const auto result = dispatcher.call(admitted_page, "open_pdf_from_bytes", args);
        EXPECT_EQ(result.ok() ? "" : result.error(), expected) << args;
    }
    const auto malformed = dispatcher.call(admitted_page, "open_pdf_from_bytes", "{\"bytes\":[1,");
    EXPECT_FALSE(malformed.ok());
    EXPECT_TRUE(folder.names().empty());
    EXPECT_TRUE(launcher.opened.empty());
}

TEST(BridgeReplyTest, CarriesTheValueOrTheErrorText) {
    EXPECT_EQ(bridge::reply_json(std::string("null")), R"({"ok":true,"value":null})");
    const std::string text = bridge::reply_json(Error{"Permission \"denied\" (os error 13)"});
    const auto reply = json::parse(text);  // values view into the text
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(json::member(*reply, "ok")->text, "false");
    EXPECT_EQ(json::string(*json::member(*reply, "error")), "Permission \"denied\" (os error 13)");
}

}  // namespace
}  // namespace korvant
