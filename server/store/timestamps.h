#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace korvant::store {

// Seconds since the epoch; services take one so tests can set the time.
using Clock = std::function<std::int64_t()>;
std::int64_t systemNow();

// "2026-03-05T08:15:30Z": what records carry as their creation time. UTC with
// its zone marked, so every reader turns it into the same local moment.
std::string isoDateTime(std::int64_t seconds);

// The calendar year of the moment where the server runs (the plant's year).
int localYear(std::int64_t seconds);

}  // namespace korvant::store
