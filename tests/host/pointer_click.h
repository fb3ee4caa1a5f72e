#pragma once
// A real pointer click for the window tests, kept apart because X11's
// headers define macros that clash with googletest's names.
#include <string>

// Clicks the left button at (x, y) on `display`; false when it cannot connect.
bool clickPointer(const std::string& display, int x, int y);
