#pragma once

#include <span>
#include <string>

namespace korvant::seed {

// Standard base64 with padding, as data URLs carry it.
std::string base64(std::span<const unsigned char> bytes);

}  // namespace korvant::seed
