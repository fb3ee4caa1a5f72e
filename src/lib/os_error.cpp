#include "os_error.h"

#include <cstring>

namespace korvant {

std::string os_error_text(int error_number) {
    char buffer[256];
    // GNU strerror_r returns a pointer that may or may not be the buffer.
    const char* description = strerror_r(error_number, buffer, sizeof buffer);
    return std::string(description) + " (os error " + std::to_string(error_number) + ")";
}

}  // namespace korvant
