#pragma once
#include <string>

#include "result.h"

namespace korvant {

// "Permission denied (os error 13)": the system's description, then the number.
std::string osErrorText(int errorNumber);
inline Error osError(int errorNumber) { return Error{osErrorText(errorNumber)}; }

}  // namespace korvant
