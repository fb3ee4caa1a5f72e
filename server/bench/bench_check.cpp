// korvant-bench-check: after a load, checks a data folder's books: every
// material's balance and average price equal the replay of its history, and
// every write a load acknowledged is there. Not part of the product.
//
//   korvant-bench-check --data DIR [--acknowledged FILE]
//
// FILE has one acknowledged write a line: "order ID" (launched), "sent ID"
// (sent to the print plan), "history ID" (a stock booking), "roll BARCODE".
// Exit status 1 when anything is missing or off.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "orders/workflow_rules.h"
#include "stock/stock_service.h"
#include "store/database.h"

namespace {

using namespace korvant;

// Whether the acknowledged write `kind value` is in the books.
bool present(store::Tx& tx, const std::string& kind, const std::string& value) {
  auto exists = [&](const char* sql) { return tx.query(sql, value).next(); };
  if (kind == "order") return exists("SELECT 1 FROM calculated_orders WHERE id = CAST(?1 AS INTEGER)");
  if (kind == "history") return exists("SELECT 1 FROM stock_history WHERE id = CAST(?1 AS INTEGER)");
  if (kind == "roll") return exists("SELECT 1 FROM rolls WHERE barcode = ?1");
  if (kind == "sent") {
    store::Query q = tx.query("SELECT order_status FROM calculated_orders WHERE id = CAST(?1 AS INTEGER)", value);
    return q.next() && q.text(0) != orders::status::kNew;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data, acknowledged;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--data")
      data = argv[i + 1];
    else if (option == "--acknowledged")
      acknowledged = argv[i + 1];
  }
  if (data.empty()) {
    std::cerr << "usage: korvant-bench-check --data DIR [--acknowledged FILE]\n";
    return 2;
  }
  try {
    auto db = store::Database::open(data / "korvant.db");
    bool sound = true;
    auto off = stock::StockService(*db).balancesOffHistory();
    for (const std::string& name : off) std::cout << "balance is not the replay of its history: " << name << "\n";
    std::cout << "balances: " << (off.empty() ? "every material's equals the replay of its history" : "OFF") << "\n";
    sound = off.empty();

    if (!acknowledged.empty()) {
      std::ifstream lines(acknowledged);
      std::map<std::string, int> checked, missing;
      db->read([&](store::Tx& tx) {
        std::string kind, value;
        while (lines >> kind >> value) {
          ++checked[kind];
          if (!present(tx, kind, value)) {
            ++missing[kind];
            if (missing[kind] <= 5) std::cout << "acknowledged but missing: " << kind << " " << value << "\n";
          }
        }
      });
      std::cout << "acknowledged writes:";
      for (const auto& [kind, count] : checked) std::cout << " " << kind << " " << count;
      std::cout << (missing.empty() ? ", every one present" : ", SOME MISSING") << "\n";
      sound = sound && missing.empty();
    }
    return sound ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "korvant-bench-check: " << e.what() << "\n";
    return 1;
  }
}
