// How many wrong warehouse codes one caller can have checked per hour: the
// server's own throttle and policy on a simulated clock, driven by a caller
// who tries again the moment a lock ends. Prints the first hour and a later
// one, for a session from one address, a session moving between addresses,
// and new sessions from one address.
//
//   korvant-bench-wrong-codes [HOURS]    (default: 4)
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "auth/failure_throttle.h"
#include "wms/warehouse_code.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Wrong codes checked in each hour by a caller whose n-th try comes as
// `session(n)` from `address(n)`, trying every millisecond it is let in.
template <class Session, class Address>
std::vector<long> triesPerHour(int hours, Session session, Address address) {
  Clock::time_point now{std::chrono::hours(1)};
  const Clock::time_point start = now;
  korvant::auth::FailureThrottle throttle(korvant::wms::kWrongCodePolicy, [&] { return now; });
  std::vector<long> perHour(static_cast<std::size_t>(hours), 0);
  long n = 0;
  while (now - start < std::chrono::hours(hours)) {
    if (auto attempt = throttle.begin(session(n), address(n))) {
      attempt->failed();
      ++perHour[static_cast<std::size_t>((now - start) / 1h)];
      ++n;
    } else {
      now += 1ms;
    }
  }
  return perHour;
}

void report(const char* who, const std::vector<long>& perHour) {
  std::cout << who << ": first hour " << perHour.front() << ", hour " << perHour.size() << " " << perHour.back()
            << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  int hours = argc > 1 ? std::atoi(argv[1]) : 4;
  if (hours < 2) hours = 2;
  std::cout << "wrong warehouse codes checked per hour (target: fewer than 1,000; before the throttle a session "
               "could try about 17,000 a second)"
            << std::endl;
  report("one session, one address", triesPerHour(
                                         hours, [](long) { return "session"; }, [](long) { return "10.0.0.1"; }));
  report("one session, a new address for every try",
         triesPerHour(
             hours, [](long) { return "session"; }, [](long n) { return "10.1." + std::to_string(n); }));
  report("a new session for every try, one address",
         triesPerHour(
             hours, [](long n) { return "session " + std::to_string(n); }, [](long) { return "10.0.0.1"; }));
}
