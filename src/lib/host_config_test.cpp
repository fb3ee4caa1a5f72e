/*
 * Checks that build settings turn into a configuration with fixed product and window values and an
 * access rule, and that unusable settings are refused. The settings are given in the order server
 * host, private address, start page.
 */
#include "host_config.h"

#include <gtest/gtest.h>

namespace korvant {
namespace {

TEST(HostConfigTest, FixedValuesAndTheRuleFromTheBuildSettings) {
  const auto config = makeHostConfig({"erp.korvant.example", "10.0.0.10", "https://erp.korvant.example/korvant-web/"});
  ASSERT_TRUE(config.ok()) << config.error();
  EXPECT_EQ(config->productName, "Korvant");
  EXPECT_EQ(config->version, "0.1.0");
  EXPECT_EQ(config->identifier, "com.korvant.erp");
  EXPECT_EQ(config->window.label, "main");
  EXPECT_EQ(config->window.title, "Korvant ERP");
  EXPECT_EQ(config->window.width, 1280);
  EXPECT_EQ(config->window.height, 720);
  EXPECT_TRUE(config->window.resizable);
  EXPECT_EQ(config->startUrl, "https://erp.korvant.example/korvant-web/");
  // The rule is tested through its effect: the private address is admitted over plain http, and so
  // is the private scheme, which the settings do not mention.
  EXPECT_TRUE(config->access.admits("http://10.0.0.10/"));
  EXPECT_TRUE(config->access.admits("korvant://app/"));
}

TEST(HostConfigTest, RefusesSettingsTheRuleCouldNotMatch) {
  // Each row spoils one field and keeps the other two valid, so a refusal can be traced to that
  // field. Hosts fail when empty, in upper case, or with a trailing or doubled dot. Addresses fail
  // with three or five parts, a part above 255, or a leading zero as in "010". Start pages fail
  // when empty, with the file scheme, or with no scheme.
  const BuildSettings cases[] = {
      {"", "10.0.0.10", "https://erp.korvant.example/"},
      {"ERP.korvant.example", "10.0.0.10", "https://erp.korvant.example/"},
      {"erp.korvant.example.", "10.0.0.10", "https://erp.korvant.example/"},
      {"erp..example", "10.0.0.10", "https://erp.korvant.example/"},
      {"erp.korvant.example", "", "https://erp.korvant.example/"},
      {"erp.korvant.example", "10.0.0", "https://erp.korvant.example/"},
      {"erp.korvant.example", "10.0.0.256", "https://erp.korvant.example/"},
      {"erp.korvant.example", "10.0.0.010", "https://erp.korvant.example/"},
      {"erp.korvant.example", "10.0.0.10.1", "https://erp.korvant.example/"},
      {"erp.korvant.example", "10.0.0.10", ""},
      {"erp.korvant.example", "10.0.0.10", "file:///tmp/index.html"},
      {"erp.korvant.example", "10.0.0.10", "erp.korvant.example/korvant-web/"},
  };
  for (const auto& settings : cases)
    EXPECT_FALSE(makeHostConfig(settings).ok())
        << settings.serverHost << " " << settings.privateIp << " " << settings.startUrl;
}

}  // namespace
}  // namespace korvant
