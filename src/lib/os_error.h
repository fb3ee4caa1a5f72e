#pragma once
#include <string>

#include "result.h"

namespace korvant {

// "Permission denied (os error 13)": the system's description, then the number.
std::string os_error_text(int error_number);
inline Error os_error(int error_number) { return Error{os_error_text(error_number)}; }

}  // namespace korvant
