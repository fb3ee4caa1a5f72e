#pragma once
// The native command that writes a document to the temporary folder and
// opens it with the system's viewer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launcher.h"
#include "result.h"

namespace korvant {

// The final component of `file_name`, with ".pdf" appended unless it already
// ends so in any letter case.
std::string pdf_file_name(std::string_view file_name);

// TMPDIR when set and not empty, else /tmp; made absolute against the working
// folder when TMPDIR is relative.
std::string temporary_folder();

Status open_pdf_from_bytes(const std::vector<uint8_t>& bytes, std::string_view file_name,
                           Launcher& launcher);

}  // namespace korvant
