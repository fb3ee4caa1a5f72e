#pragma once

#include <cstddef>
#include <string>

#include "http/responses.h"

// The calculator form as drafts, launches and repeat orders keep it.
namespace korvant::orders {

// The most a kept form may take, serialised. A real form is a few hundred
// bytes to a few kilobytes; the bound keeps one request from filling lists
// that every manager downloads.
inline constexpr std::size_t kMaxSnapshotBytes = 256 * 1024;

// "{lengthRepeat}x{heightFormat} (Z-{labelsAcross})", as the calculator names
// a draft's format; empty when the form has no label size.
std::string formatNameOf(const http::Json& snapshot);

// The work the form asks for besides printing: "Друк 4 фарби, Конгрев,
// Трафарет, Гаряча фольга", whichever apply; empty for none.
std::string processesOf(const http::Json& snapshot);

}  // namespace korvant::orders
