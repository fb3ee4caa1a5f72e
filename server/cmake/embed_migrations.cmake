# Turns the numbered files in store/migrations/ into one C++ source, so the
# binary carries its schema and needs no files beside it at run time.
# Inputs: OUT (generated .cpp), FILES (|-separated list of .sql files).
string(REPLACE "|" ";" FILES "${FILES}")
list(SORT FILES)
set(body "")
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME_WE)
  string(REGEX MATCH "^[0-9]+" number "${name}")
  if(NOT number)
    message(FATAL_ERROR "migration ${file} does not start with its number")
  endif()
  math(EXPR number "${number}")
  file(READ "${file}" sql)
  string(APPEND body "    {${number}, \"${name}\", R\"korvant_sql(${sql})korvant_sql\"},\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from server/store/migrations/*.sql; edit those files instead.\n#include \"store/migrations.h\"\n\nnamespace korvant::store {\n\nconst std::vector<Migration>& migrations() {\n  static const std::vector<Migration> all{\n${body}  };\n  return all;\n}\n\n}  // namespace korvant::store\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
