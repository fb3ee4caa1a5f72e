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
std::string pdfFileName(std::string_view fileName);

// TMPDIR when set and not empty, else /tmp; made absolute against the working
// folder when TMPDIR is relative.
std::string temporaryFolder();

Status openPdfFromBytes(const std::vector<uint8_t>& bytes, std::string_view fileName, Launcher& launcher);

}  // namespace korvant
