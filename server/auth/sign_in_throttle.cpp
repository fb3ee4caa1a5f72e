#include "auth/sign_in_throttle.h"

#include <sodium.h>

#include <algorithm>
#include <utility>

namespace korvant::auth {

namespace {

using TimePoint = std::chrono::steady_clock::time_point;

// Names are kept as a short hash, so a long name costs no more memory than a short one.
std::string nameKey(std::string_view username) {
  std::string key(1 + 16, 'n');
  crypto_generichash(reinterpret_cast<unsigned char*>(key.data() + 1), 16,
                     reinterpret_cast<const unsigned char*>(username.data()), username.size(), nullptr, 0);
  return key;
}

std::string addressKey(std::string_view address) { return "a" + std::string(address); }

}  // namespace

SignInThrottle::SignInThrottle(ThrottlePolicy policy, Clock now)
    : policy_(policy), now_(now ? std::move(now) : Clock([] { return std::chrono::steady_clock::now(); })) {}

// A count is forgotten after a quiet spell that begins when its last lock
// ends, so the longest lock is not also the point where all is forgiven.
bool SignInThrottle::isStale(const Count& count, TimePoint now) const {
  return count.running == 0 && now - std::max(count.lastFailure, count.lockedUntil) >= policy_.forgetAfter;
}

bool SignInThrottle::admits(Count& count, int freeFailures, TimePoint now) const {
  if (count.failures > 0 && isStale(count, now)) count = Count{};
  if (now < count.lockedUntil) return false;
  int allowed = std::min(policy_.maxRunning, std::max(1, freeFailures - count.failures));
  return count.running < allowed;
}

std::optional<SignInThrottle::Attempt> SignInThrottle::begin(std::string_view username, std::string_view address) {
  std::string name = nameKey(username), from = addressKey(address);
  TimePoint now = now_();
  std::lock_guard lock(mutex_);
  if (counts_.size() + 2 > policy_.maxTracked && !makeRoom(now)) return std::nullopt;
  Count& byName = counts_[name];
  Count& byAddress = counts_[from];
  if (!admits(byName, policy_.freeFailuresPerName, now) || !admits(byAddress, policy_.freeFailuresPerAddress, now)) {
    return std::nullopt;
  }
  ++byName.running;
  ++byAddress.running;
  return Attempt(*this, std::move(name), std::move(from));
}

// Drops the counts that no longer hold anything back.
bool SignInThrottle::makeRoom(TimePoint now) {
  std::erase_if(counts_, [&](const auto& entry) {
    const Count& count = entry.second;
    return count.running == 0 && (count.failures == 0 || isStale(count, now));
  });
  return counts_.size() + 2 <= policy_.maxTracked;
}

void SignInThrottle::settle(const std::string& key, int freeFailures, Outcome outcome, TimePoint now) {
  auto it = counts_.find(key);
  if (it == counts_.end()) return;
  Count& count = it->second;
  --count.running;
  if (outcome == Outcome::Success) {
    count.failures = 0;
    count.lockedUntil = {};
  } else if (outcome == Outcome::Failure) {
    ++count.failures;
    count.lastFailure = now;
    int over = count.failures - freeFailures;
    if (over >= 0) {
      auto delay = std::min(policy_.longestDelay, policy_.firstDelay * (std::int64_t{1} << std::min(over, 30)));
      count.lockedUntil = now + delay;
    }
  }
  if (count.running == 0 && count.failures == 0) counts_.erase(it);
}

void SignInThrottle::settle(Attempt& attempt, Outcome outcome) {
  TimePoint now = now_();
  std::lock_guard lock(mutex_);
  settle(attempt.nameKey_, policy_.freeFailuresPerName, outcome, now);
  // A success clears the name's count but not the address's: otherwise one
  // valid account would let its owner try other names without limit.
  settle(attempt.addressKey_, policy_.freeFailuresPerAddress, outcome == Outcome::Success ? Outcome::None : outcome,
         now);
  attempt.throttle_ = nullptr;
}

SignInThrottle::Attempt::Attempt(SignInThrottle& throttle, std::string nameKey, std::string addressKey)
    : throttle_(&throttle), nameKey_(std::move(nameKey)), addressKey_(std::move(addressKey)) {}

SignInThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : throttle_(std::exchange(other.throttle_, nullptr)),
      nameKey_(std::move(other.nameKey_)),
      addressKey_(std::move(other.addressKey_)) {}

SignInThrottle::Attempt::~Attempt() {
  if (throttle_) throttle_->settle(*this, Outcome::None);
}

void SignInThrottle::Attempt::succeeded() {
  if (throttle_) throttle_->settle(*this, Outcome::Success);
}

void SignInThrottle::Attempt::failed() {
  if (throttle_) throttle_->settle(*this, Outcome::Failure);
}

}  // namespace korvant::auth
