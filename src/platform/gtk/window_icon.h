#pragma once
// icons/32x32.png, compiled in at build time.
#include <cstddef>

extern const unsigned char kWindowIconPng[];
extern const size_t kWindowIconPngSize;
