#include "store/form_references.h"

namespace korvant::store {

namespace {

// `expression` where `column` holds JSON, false elsewhere (JSON functions
// fail on other text, and SQLite evaluates CASE lazily).
std::string whereJson(std::string_view column, const std::string& expression) {
  return "(CASE WHEN json_valid(" + std::string(column) + ") THEN " + expression + " ELSE 0 END)";
}

}  // namespace

std::string formUsesExistingDie(std::string_view column) {
  std::string c(column);
  return whereJson(
      c, "json_type(" + c + ", '$.chkNewDie') = 'false' OR json_type(" + c + ", '$.NewDieChecked') = 'false'");
}

std::string formDieName(std::string_view column) {
  std::string c(column);
  return "coalesce(" + c + " ->> '$.selectedExistingDieName', " + c + " ->> '$.DieName', '')";
}

std::string formNamesAnilox(std::string_view column) {
  std::string c(column);
  return whereJson(c, "EXISTS (SELECT 1 FROM json_each(" + c +
                          ", '$.inkRows') row WHERE row.type = 'object' AND CAST(row.value ->> '$.aniloxId' AS TEXT) = "
                          "?1) OR (json_type(" +
                          c + ", '$.chkOrthotecScreen') = 'true' AND CAST(" + c +
                          " ->> '$.orthotecScreenMeshId' AS TEXT) = ?1)");
}

}  // namespace korvant::store
