#include "auth/failure_throttle.h"

#include <sodium.h>

#include <algorithm>
#include <utility>

namespace korvant::auth {

namespace {

using TimePoint = std::chrono::steady_clock::time_point;

// Callers are kept as a short hash, so a long name costs no more memory than
// a short one, and a session's token is not kept at all.
std::string callerKey(std::string_view caller) {
  std::string key(1 + 16, 'n');
  crypto_generichash(reinterpret_cast<unsigned char*>(key.data() + 1), 16,
                     reinterpret_cast<const unsigned char*>(caller.data()), caller.size(), nullptr, 0);
  return key;
}

std::string addressKey(std::string_view address) { return "a" + std::string(address); }

}  // namespace

FailureThrottle::FailureThrottle(ThrottlePolicy policy, Clock now)
    : policy_(policy), now_(now ? std::move(now) : Clock([] { return std::chrono::steady_clock::now(); })) {}

// A count is forgotten after a quiet spell that begins when its last lock
// ends, so the longest lock is not also the point where all is forgiven.
bool FailureThrottle::isStale(const Count& count, TimePoint now) const {
  return count.running == 0 && now - std::max(count.lastFailure, count.lockedUntil) >= policy_.forgetAfter;
}

bool FailureThrottle::admits(Count& count, int freeFailures, TimePoint now) const {
  if (count.failures > 0 && isStale(count, now)) count = Count{};
  if (now < count.lockedUntil) return false;
  int allowed = std::min(policy_.maxRunning, std::max(1, freeFailures - count.failures));
  return count.running < allowed;
}

std::optional<FailureThrottle::Attempt> FailureThrottle::begin(std::string_view caller, std::string_view address) {
  std::string by = callerKey(caller), from = addressKey(address);
  TimePoint now = now_();
  std::lock_guard lock(mutex_);
  if (counts_.size() + 2 > policy_.maxTracked && !makeRoom(now)) return std::nullopt;
  Count& byCaller = counts_[by];
  Count& byAddress = counts_[from];
  if (!admits(byCaller, policy_.freeFailuresPerCaller, now) ||
      !admits(byAddress, policy_.freeFailuresPerAddress, now)) {
    return std::nullopt;
  }
  ++byCaller.running;
  ++byAddress.running;
  return Attempt(*this, std::move(by), std::move(from));
}

// Drops the counts that no longer hold anything back.
bool FailureThrottle::makeRoom(TimePoint now) {
  std::erase_if(counts_, [&](const auto& entry) {
    const Count& count = entry.second;
    return count.running == 0 && (count.failures == 0 || isStale(count, now));
  });
  return counts_.size() + 2 <= policy_.maxTracked;
}

std::chrono::milliseconds FailureThrottle::settle(const std::string& key, int freeFailures, Outcome outcome,
                                                  TimePoint now) {
  auto it = counts_.find(key);
  if (it == counts_.end()) return {};
  Count& count = it->second;
  --count.running;
  std::chrono::milliseconds locked{};
  if (outcome == Outcome::Success) {
    count.failures = 0;
    count.lockedUntil = {};
  } else if (outcome == Outcome::Failure) {
    ++count.failures;
    count.lastFailure = now;
    int over = count.failures - freeFailures;
    if (over >= 0) {
      locked = std::min(policy_.longestDelay, policy_.firstDelay * (std::int64_t{1} << std::min(over, 30)));
      count.lockedUntil = now + locked;
    }
  }
  if (count.running == 0 && count.failures == 0) counts_.erase(it);
  return locked;
}

std::chrono::milliseconds FailureThrottle::settle(Attempt& attempt, Outcome outcome) {
  TimePoint now = now_();
  std::lock_guard lock(mutex_);
  auto byCaller = settle(attempt.callerKey_, policy_.freeFailuresPerCaller, outcome, now);
  // A success clears the caller's count but not the address's: otherwise one
  // valid account would let its owner try other names without limit.
  auto byAddress = settle(attempt.addressKey_, policy_.freeFailuresPerAddress,
                          outcome == Outcome::Success ? Outcome::None : outcome, now);
  attempt.throttle_ = nullptr;
  return std::max(byCaller, byAddress);
}

FailureThrottle::Attempt::Attempt(FailureThrottle& throttle, std::string callerKey, std::string addressKey)
    : throttle_(&throttle), callerKey_(std::move(callerKey)), addressKey_(std::move(addressKey)) {}

FailureThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : throttle_(std::exchange(other.throttle_, nullptr)),
      callerKey_(std::move(other.callerKey_)),
      addressKey_(std::move(other.addressKey_)) {}

FailureThrottle::Attempt::~Attempt() {
  if (throttle_) throttle_->settle(*this, Outcome::None);
}

void FailureThrottle::Attempt::succeeded() {
  if (throttle_) throttle_->settle(*this, Outcome::Success);
}

std::chrono::milliseconds FailureThrottle::Attempt::failed() {
  return throttle_ ? throttle_->settle(*this, Outcome::Failure) : std::chrono::milliseconds{};
}

}  // namespace korvant::auth
