#include "auth/failure_throttle.h"

#include <gtest/gtest.h>

#include "wms/warehouse_code.h"

#include <optional>
#include <vector>

namespace korvant::auth {
namespace {

using namespace std::chrono_literals;

// A throttle on a clock the test moves by hand.
struct ThrottleOnClock {
  explicit ThrottleOnClock(ThrottlePolicy policy = {}) : throttle(policy, [this] { return now; }) {}
  std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
  FailureThrottle throttle;

  bool fail(std::string_view name, std::string_view address) {
    auto attempt = throttle.begin(name, address);
    if (attempt) attempt->failed();
    return attempt.has_value();
  }
  bool admits(std::string_view name, std::string_view address) { return throttle.begin(name, address).has_value(); }
};

TEST(FailureThrottleTest, LocksANameAfterFreeFailuresWithADelayThatDoublesAndCaps) {
  ThrottleOnClock t;
  // Each from a new address, so only the name's count matters.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(t.fail("Олена", "10.0.0." + std::to_string(i))) << i;
  int address = 100;
  for (auto lock : {1s, 2s, 4s, 8s, 16s, 32s, 64s, 128s, 256s, 512s, 900s, 900s}) {
    std::string from = "10.0.1." + std::to_string(address++);
    EXPECT_FALSE(t.admits("Олена", from)) << "locked for " << lock.count() << " s";
    t.now += lock - 1ms;
    EXPECT_FALSE(t.admits("Олена", from)) << "still locked just before " << lock.count() << " s";
    t.now += 1ms;
    EXPECT_TRUE(t.fail("Олена", from)) << "open after " << lock.count() << " s";
  }
  // The longest lock ends into a count that is still held: one more failure locks again.
  EXPECT_FALSE(t.admits("Олена", "10.0.1.250"));
  // Another name from the same addresses is not held back.
  EXPECT_TRUE(t.admits("Петро", "10.0.0.1"));
}

TEST(FailureThrottleTest, ForgivesAfterAQuietSpellAndASuccessClearsTheName) {
  ThrottleOnClock t;
  for (int i = 0; i < 5; ++i) t.fail("Олена", "10.0.0." + std::to_string(i));
  t.now += 1s + 15min;  // the lock, then the quiet spell
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.fail("Олена", "10.0.2." + std::to_string(i))) << "forgotten, free again";

  auto attempt = t.throttle.begin("Олена", "10.0.3.1");
  ASSERT_TRUE(attempt);
  attempt->succeeded();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(t.fail("Олена", "10.0.4." + std::to_string(i))) << "cleared by the success";
}

TEST(FailureThrottleTest, CountsAnAddressAcrossNamesAndASuccessDoesNotClearIt) {
  ThrottleOnClock t;
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(t.fail("name" + std::to_string(i), "10.9.9.9"));
  auto own = t.throttle.begin("свій", "10.9.9.9");
  ASSERT_TRUE(own);
  own->succeeded();
  ASSERT_TRUE(t.fail("name9", "10.9.9.9"));
  EXPECT_FALSE(t.admits("ще одне", "10.9.9.9"));
  // Someone else's correct sign-in from another address goes through.
  EXPECT_TRUE(t.admits("ще одне", "10.1.1.1"));
}

TEST(FailureThrottleTest, AttemptsInFlightCountAsFailuresUntilSettled) {
  ThrottleOnClock t;
  std::vector<FailureThrottle::Attempt> running;
  running.push_back(*t.throttle.begin("Олена", "10.0.0.1"));
  EXPECT_FALSE(t.admits("Олена", "10.0.0.9")) << "one check at a time for a name";
  EXPECT_FALSE(t.admits("Петро", "10.0.0.1")) << "nor for an address";
  // Attempts dropped unsettled (refused for another reason) count for nothing.
  running.clear();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(t.fail("Олена", "10.0.5." + std::to_string(i))) << i;
}

TEST(FailureThrottleTest, RefusesNewNamesWhenFullOfLiveCounts) {
  std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
  FailureThrottle throttle(ThrottlePolicy{.maxTracked = 4}, [&] { return now; });
  for (const char* name : {"a", "b"}) throttle.begin(name, std::string("10.0.0.") + name)->failed();
  EXPECT_FALSE(throttle.begin("c", "10.0.0.3"));
  now += 1s + 15min;
  EXPECT_TRUE(throttle.begin("c", "10.0.0.3")) << "stale counts make room";
}

TEST(FailureThrottleTest, WrongWarehouseCodesLockASessionOrAnAddressAfterTen) {
  ThrottleOnClock t(wms::kWrongCodePolicy);
  for (int i = 0; i < 9; ++i) {
    auto attempt = t.throttle.begin("session", "10.0.0." + std::to_string(i));
    ASSERT_TRUE(attempt) << i;
    EXPECT_EQ(attempt->failed(), 0ms) << "free: no lock";
  }
  auto tenth = t.throttle.begin("session", "10.0.0.9");
  ASSERT_TRUE(tenth);
  EXPECT_EQ(tenth->failed(), 1s) << "the tenth starts the first lock";
  EXPECT_FALSE(t.admits("session", "10.0.1.1")) << "the session is locked from any address";
  t.now += 1s;
  EXPECT_EQ(t.throttle.begin("session", "10.0.1.1")->failed(), 2s) << "and the delay doubles";

  // Ten sessions behind one address lock the address for a new session too.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(t.fail("s" + std::to_string(i), "10.0.2.1"));
  EXPECT_FALSE(t.admits("new session", "10.0.2.1"));
  EXPECT_TRUE(t.admits("new session", "10.0.2.2"));

  // A right code is checked at once, so a client may ask for several lists together.
  std::vector<FailureThrottle::Attempt> together;
  for (int i = 0; i < 4; ++i) {
    auto attempt = t.throttle.begin("busy session", "10.0.3.1");
    ASSERT_TRUE(attempt) << i;
    together.push_back(std::move(*attempt));
  }
  for (auto& attempt : together) attempt.succeeded();
}

}  // namespace
}  // namespace korvant::auth
