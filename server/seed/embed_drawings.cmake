# Turns the demo die drawings into byte arrays compiled into the server, so
# the first start needs no files beside the binary.
# Inputs: OUT (generated .cpp), PDF, PNG (paths of the drawings).
function(bytes_of file out)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()
bytes_of("${PDF}" pdf)
bytes_of("${PNG}" png)
file(WRITE "${OUT}.tmp" "// Generated from server/seed/die_drawing.*; edit those files instead.\n#include \"seed/demo_drawings.h\"\n\nnamespace korvant::seed {\n\nnamespace {\nconst unsigned char kPdf[] = {${pdf}};\nconst unsigned char kPng[] = {${png}};\n}  // namespace\n\nstd::span<const unsigned char> demoPdf() { return kPdf; }\nstd::span<const unsigned char> demoPng() { return kPng; }\n\n}  // namespace korvant::seed\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
