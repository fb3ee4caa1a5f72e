#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace korvant::auth {

// How repeated failures are slowed down: failed sign-ins, and wrong
// warehouse codes. A caller (the user name a sign-in gives, the session a
// warehouse call comes with) and a client address each have their own count;
// past the free failures each further failure locks the caller or address for
// a delay that doubles up to the longest, and a count is forgotten after a
// quiet spell without failures once its lock has ended. The defaults are the
// sign-in's.
struct ThrottlePolicy {
  int freeFailuresPerCaller = 5;
  // Higher than per caller: an office may share one address.
  int freeFailuresPerAddress = 10;
  std::chrono::milliseconds firstDelay{1000};
  std::chrono::milliseconds longestDelay = std::chrono::minutes(15);
  std::chrono::milliseconds forgetAfter = std::chrono::minutes(15);
  // Checks running at once for one name or one address. Each holds one of
  // the two hashing threads for a while: with one, a burst from one place
  // leaves the other thread free for everyone else. (Two people behind one
  // address pressing "sign in" within the same fraction of a second: one is
  // asked to try again.)
  int maxRunning = 1;
  // Counts kept at most; when full of live counts, new sign-ins are refused.
  std::size_t maxTracked = 100000;
};

class FailureThrottle {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit FailureThrottle(ThrottlePolicy policy = {}, Clock now = {});

  // One admitted attempt. Until it is settled it counts against its caller
  // and address as if it failed, so a burst cannot run more checks at once
  // than failures it has left (nor more than maxRunning). Dropped unsettled
  // (the request was refused for another reason), it counts for nothing.
  class Attempt {
   public:
    Attempt(Attempt&& other) noexcept;
    Attempt& operator=(Attempt&&) = delete;
    ~Attempt();
    void succeeded();
    // Answers the lock this failure starts for the caller or the address
    // (the longer of the two), or zero when it starts none.
    std::chrono::milliseconds failed();

   private:
    friend class FailureThrottle;
    Attempt(FailureThrottle& throttle, std::string callerKey, std::string addressKey);
    FailureThrottle* throttle_;
    std::string callerKey_, addressKey_;
  };

  // An attempt by `caller` from `address`, or nullopt when either is locked
  // or already has as many checks running as failures left. Callers are kept
  // only as a short hash of what is given.
  std::optional<Attempt> begin(std::string_view caller, std::string_view address);

 private:
  struct Count {
    int failures = 0;
    int running = 0;
    std::chrono::steady_clock::time_point lastFailure{}, lockedUntil{};
  };
  enum class Outcome { Success, Failure, None };

  bool isStale(const Count& count, std::chrono::steady_clock::time_point now) const;
  bool admits(Count& count, int freeFailures, std::chrono::steady_clock::time_point now) const;
  std::chrono::milliseconds settle(const std::string& key, int freeFailures, Outcome outcome,
                                   std::chrono::steady_clock::time_point now);
  std::chrono::milliseconds settle(Attempt& attempt, Outcome outcome);
  bool makeRoom(std::chrono::steady_clock::time_point now);

  ThrottlePolicy policy_;
  Clock now_;
  std::mutex mutex_;
  std::unordered_map<std::string, Count> counts_;
};

}  // namespace korvant::auth
