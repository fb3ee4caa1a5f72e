/*
 * Searches the database for stored values outside the rules and returns the findings as log lines.
 * ruleBreaches() drives it: it checks the numeric fields of the reference resources, then the
 * figures listed here, then the material lines inside the orders' JSON, and last the names. Each
 * check runs a SELECT in the caller's transaction and passes its findings to a Rule, which appends
 * them to the one shared list and limits how many are written out.
 */
#include "audit/existing_data.h"

#include <cstdio>
#include <functional>
#include <string_view>

#include "http/field_kinds.h"
#include "nlohmann/json.hpp"
#include "reference/resources.h"
#include "text/names.h"
#include "text/numbers.h"

namespace korvant::audit {

namespace {

using http::Kind;
using korvant::store::Query;
using korvant::store::Tx;

// The limit holds for each Rule object: one per checked figure, one per name column, and a single
// one for the material lines of all orders together.
constexpr std::size_t kLinesPerRule = 10;

// A figure of a table outside the range writes keep it in. `label` is a
// column that tells a reader which record it is.
struct Figure {
  std::string_view table;
  std::string_view label;
  std::string_view column;
  Kind kind;
};

// Figures kept outside the reference tables (whose fields come from their
// resource descriptions).
constexpr Figure kFigures[] = {
    {"stock_history", "material_name", "quantity", Kind::Quantity},
    {"stock_history", "material_name", "price", Kind::Price},
    {"stock_history", "material_name", "width", Kind::RollWidth},
    {"rolls", "barcode", "initial_quantity", Kind::Quantity},
    {"rolls", "barcode", "current_quantity", Kind::Quantity},
    {"purchase_requests", "material_name", "required_quantity", Kind::Quantity},
    {"calculated_orders", "order_number", "quantity", Kind::Count},
    {"calculated_orders", "order_number", "final_price", Kind::Price},
    {"calculated_orders", "order_number", "estimated_print_meters", Kind::Length},
    {"cold_calculations", "order_name", "quantity", Kind::Count},
    {"cold_calculations", "order_name", "final_price", Kind::Price},
};

// Names that identify a record, as a new one would be checked.
constexpr std::pair<std::string_view, std::string_view> kNames[] = {
    {"racks", "name"},        {"materials", "name"},       {"clients", "name"},
    {"working_dies", "name"}, {"calculated_dies", "name"}, {"users", "username"},
};

// Log lines carry no control characters from the data they quote.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Without the cast, bytes of 0x80 and above would be negative where char is signed, and every
    // Cyrillic letter would turn into question marks. A line break in a name becomes '?', so a
    // finding stays on one log line.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}

// Collects the lines of one rule, keeping a few and counting the rest.
class Rule {
 public:
  explicit Rule(std::vector<std::string>& out) : out_(out) {}
  // The closing count is written when the Rule goes out of scope, so each check keeps its Rule in
  // a scope of its own. With 13 breaches the list gets 10 lines and then "... and 3 more like it".
  ~Rule() {
    if (count_ > kLinesPerRule) out_.push_back("... and " + std::to_string(count_ - kLinesPerRule) + " more like it");
  }
  // The text is passed as a function so that it is built only for the lines that are kept. It is
  // called at once, while the query still stands on the row it describes.
  void add(const std::function<std::string()>& line) {
    if (++count_ <= kLinesPerRule) out_.push_back(line());
  }

 private:
  std::vector<std::string>& out_;
  std::size_t count_ = 0;
};

void checkFigure(Tx& tx, const Figure& f, std::vector<std::string>& out) {
  http::NumberRange range = http::rangeOf(f.kind);
  std::string table(f.table), column(f.column);
  // Parameters can stand only for values, so the table and column names are joined into the SQL;
  // they come from kFigures and the resource descriptions, not from records. BETWEEN includes both
  // ends, so a figure exactly at a limit passes, and an absent (NULL) figure is no breach.
  Query q = tx.query("SELECT id, " + std::string(f.label) + ", " + column + " FROM " + table + " WHERE " + column +
                         " IS NOT NULL AND NOT (" + column + " BETWEEN ?1 AND ?2) ORDER BY id",
                     range.min, range.max);
  Rule rule(out);
  while (q.next()) {
    rule.add([&] {
      return table + " " + std::to_string(q.int64(0)) + " (" + printable(q.text(1)) + "): " + column + " " +
             text::plainNumber(q.real(2), text::kEveryDecimal) + " is outside " +
             text::plainNumber(range.min, text::kEveryDecimal) + ".." +
             text::plainNumber(range.max, text::kEveryDecimal);
    });
  }
}

void checkOrderLines(Tx& tx, std::vector<std::string>& out) {
  constexpr http::NumberRange range = http::rangeOf(Kind::Quantity);
  // Counts material lines, not orders: an order with three bad lines uses up three of the ten
  // places.
  Rule rule(out);
  Query q = tx.query("SELECT id, order_number, materials_json FROM calculated_orders ORDER BY id");
  while (q.next()) {
    // With exceptions off, text that is not JSON gives a discarded value, which is no array. Such
    // an order is skipped and the search goes on with the next one.
    auto lines = nlohmann::json::parse(q.text(2), nullptr, /*allow_exceptions=*/false);
    if (!lines.is_array()) continue;
    for (const auto& line : lines) {
      if (!line.is_object()) continue;
      auto quantity = line.find("CalculatedQuantity");
      if (quantity == line.end() || !quantity->is_number()) continue;
      double value = quantity->get<double>();
      if (value >= range.min && value <= range.max) continue;
      rule.add([&] {
        return "calculated_orders " + std::to_string(q.int64(0)) + " (" + printable(q.text(1)) + "): material line " +
               printable(line.value("MaterialName", "")) + " quantity " +
               text::plainNumber(value, text::kEveryDecimal) + " is outside " +
               text::plainNumber(range.min, text::kEveryDecimal) + ".." +
               text::plainNumber(range.max, text::kEveryDecimal);
      });
    }
  }
}

void checkName(Tx& tx, std::string_view table, std::string_view column, std::vector<std::string>& out) {
  Rule rule(out);
  Query q = tx.query("SELECT id, " + std::string(column) + " FROM " + std::string(table) + " ORDER BY id");
  while (q.next()) {
    std::string name = q.text(1);
    auto nfc = text::toNfc(name);
    // At most one problem is reported per name, the first found. The name is judged in its NFC
    // form, so one that is merely composed differently passes nameProblem() and is reported by the
    // next test. That test may dereference nfc because a failed conversion has already set a
    // problem.
    std::optional<std::string> problem = !nfc ? "is not UTF-8" : text::nameProblem(*nfc);
    if (!problem && *nfc != name) problem = "is not in NFC";
    if (!problem) continue;
    rule.add([&] {
      return std::string(table) + " " + std::to_string(q.int64(0)) + ": " + std::string(column) + " " + *problem;
    });
  }
}

}  // namespace

std::vector<std::string> ruleBreaches(Tx& tx) {
  std::vector<std::string> out;
  for (const reference::Resource& r : reference::resources()) {
    // The first text field of a resource serves as its label; a resource without one shows its id
    // in the brackets as well.
    std::string_view label = "id";
    for (const reference::Field& field : r.fields) {
      if (http::isText(field.kind)) {
        label = field.column;
        break;
      }
    }
    for (const reference::Field& field : r.fields) {
      if (http::isText(field.kind) || field.kind == Kind::Id) continue;
      checkFigure(tx, {r.table, label, field.column, field.kind}, out);
    }
  }
  // The order of these calls is the order of the findings in the log.
  for (const Figure& f : kFigures) checkFigure(tx, f, out);
  checkOrderLines(tx, out);
  for (const auto& [table, column] : kNames) checkName(tx, table, column, out);
  return out;
}

}  // namespace korvant::audit
