#pragma once
// icons/32x32.png, compiled in at build time.
#include <cstddef>

extern const unsigned char window_icon_png[];
extern const size_t window_icon_png_size;
