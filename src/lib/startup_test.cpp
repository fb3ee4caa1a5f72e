#include "startup.h"

#include <gtest/gtest.h>

namespace korvant {
namespace {

const BuildSettings good{"erp.korvant.example", "10.0.0.10", "https://erp.korvant.example/korvant-web/"};

TEST(StartupTest, RunsTheDesktopWithTheBuiltConfigurationAndExitsZero) {
    bool ran = false;
    const int status = start_host(good, embedded_entries(), [&](const HostConfig& config, const EmbeddedFileTable& files) {
        ran = true;
        EXPECT_EQ(config.start_url, good.start_url);
        EXPECT_NE(files.find("/index.html"), nullptr);
        return ok_status();
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(status, 0);
}

TEST(StartupTest, FailuresEndWith101AndAMessage) {
    testing::internal::CaptureStderr();
    BuildSettings bad = good;
    bad.private_ip = "not an address";
    EXPECT_EQ(start_host(bad, embedded_entries(), [](auto&, auto&) -> Status { ADD_FAILURE(); return ok_status(); }), 101);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: creating the application's configuration failed: invalid private network address \"not an address\"\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(start_host(good, embedded_entries(), [](auto&, auto&) -> Status { return Error{"cannot open the display"}; }), 101);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "fatal: running the application failed: cannot open the display\n");
}

}  // namespace
}  // namespace korvant
