/*
 * Answers both questions with a single SELECT, leaving SQLite to look inside the JSON, so no form
 * is parsed in C++. Each function builds a condition, guards it with whereJson, lets selectFrom
 * wrap it and collects the rows in id order. The parts of FormColumn become SQL text; only the
 * anilox id is bound.
 */
#include "store/form_references.h"

namespace korvant::store {

namespace {

// `expression` over the form where it holds JSON, false elsewhere (JSON
// functions fail on other text, and SQLite evaluates CASE lazily).
std::string whereJson(const FormColumn& forms, const std::string& expression) {
  return "(CASE WHEN json_valid(" + std::string(forms.form) + ") THEN " + expression + " ELSE 0 END)";
}

// `rows` gets no brackets here, so a condition with a top-level OR must bring its own.
std::string selectFrom(const FormColumn& forms, const std::string& columns, const std::string& condition) {
  return "SELECT " + columns + " FROM " + std::string(forms.table) + " WHERE " + std::string(forms.rows) + " AND " +
         condition + " ORDER BY id";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> existingDieNames(Tx& tx, const FormColumn& forms) {
  std::string f(forms.form);
  // json_type gives NULL for a missing flag, and NULL = 'false' does not hold, so such a form is
  // left out.
  std::string existingDie = whereJson(
      forms, "json_type(" + f + ", '$.chkNewDie') = 'false' OR json_type(" + f + ", '$.NewDieChecked') = 'false'");
  std::string dieName = "coalesce(" + f + " ->> '$.selectedExistingDieName', " + f + " ->> '$.DieName', '')";
  std::vector<std::pair<std::string, std::string>> all;
  Query q = tx.query(selectFrom(forms, std::string(forms.label) + ", " + dieName, existingDie));
  while (q.next()) all.emplace_back(q.text(0), q.text(1));
  return all;
}

std::vector<std::string> namingAnilox(Tx& tx, const FormColumn& forms, std::int64_t aniloxId) {
  std::string f(forms.form);
  // Casting to text lets an id stored as 7 or as "7" match the bound "7". The object test keeps
  // ->> off elements such as plain strings, whose value is not JSON.
  std::string names = whereJson(
      forms, "EXISTS (SELECT 1 FROM json_each(" + f +
                 ", '$.inkRows') row WHERE row.type = 'object' AND CAST(row.value ->> '$.aniloxId' AS TEXT) = ?1) "
                 "OR (json_type(" +
                 f + ", '$.chkOrthotecScreen') = 'true' AND CAST(" + f +
                 " ->> '$.orthotecScreenMeshId' AS TEXT) = ?1)");
  std::vector<std::string> labels;
  Query q = tx.query(selectFrom(forms, std::string(forms.label), names), std::to_string(aniloxId));
  while (q.next()) labels.push_back(q.text(0));
  return labels;
}

}  // namespace korvant::store
