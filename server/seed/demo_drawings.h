#pragma once

#include <span>

namespace korvant::seed {

// The demo die drawings (a one-page PDF and a small PNG), built into the binary.
std::span<const unsigned char> demoPdf();
std::span<const unsigned char> demoPng();

}  // namespace korvant::seed
