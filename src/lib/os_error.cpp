#include "os_error.h"

#include <cstring>

namespace korvant {

std::string osErrorText(int errorNumber) {
  char buffer[256];
  // GNU strerror_r returns a pointer that may or may not be the buffer.
  const char* description = strerror_r(errorNumber, buffer, sizeof buffer);
  return std::string(description) + " (os error " + std::to_string(errorNumber) + ")";
}

}  // namespace korvant
