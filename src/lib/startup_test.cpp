/*
 * Checks the exit status of startHost and its message on standard error, for a good start, a bad
 * configuration and a failing desktop. A lambda takes the place of the desktop, so no window
 * system is needed.
 */
#include "startup.h"

#include <gtest/gtest.h>

namespace korvant {
namespace {

const BuildSettings kGood{"erp.korvant.example", "10.0.0.10", "https://erp.korvant.example/korvant-web/"};

TEST(StartupTest, RunsTheDesktopWithTheBuiltConfigurationAndExitsZero) {
  // Without this flag, the expectations inside the lambda would pass unnoticed if it were never
  // called.
  bool ran = false;
  const int status = startHost(kGood, embeddedEntries(), [&](const HostConfig& config, const EmbeddedFileTable& files) {
    ran = true;
    EXPECT_EQ(config.startUrl, kGood.startUrl);
    EXPECT_NE(files.find("/index.html"), nullptr);
    return okStatus();
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(status, 0);
}

TEST(StartupTest, FailuresEndWith101AndAMessage) {
  testing::internal::CaptureStderr();
  BuildSettings bad = kGood;
  bad.privateIp = "not an address";
  EXPECT_EQ(startHost(bad, embeddedEntries(),
                      [](auto&, auto&) -> Status {
                        // A configuration error must end the start before the desktop is run.
                        ADD_FAILURE();
                        return okStatus();
                      }),
            101);
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "error: creating the application's configuration failed: invalid private network address \"not an address\"\n");

  // Reading the captured text ended the first capture, so the second failure needs its own.
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      startHost(kGood, embeddedEntries(), [](auto&, auto&) -> Status { return Error{"cannot open the display"}; }),
      101);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "fatal: running the application failed: cannot open the display\n");
}

}  // namespace
}  // namespace korvant
