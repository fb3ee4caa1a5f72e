// korvant-bench-fill: grows a database to a given number of materials and
// working dies, for the list benchmarks. Not part of the product; the
// server's own first start seeds the demo plant the same way before this
// adds to it.
//
//   korvant-bench-fill --data DIR [--materials N] [--dies N]
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "reference/reference_store.h"
#include "reference/resources.h"
#include "reference/wire.h"
#include "seed/demo_seed.h"
#include "store/database.h"

namespace {

using namespace korvant;
using reference::Json;

const char* const kCategories[] = {"Самоклейка", "Фарба", "Клей", "BOPET", "BOPP", "Фольга для тиснення"};

Json material(int n) {
  char name[64];
  std::snprintf(name, sizeof name, "Матеріал для навантаження %05d / %.3f", n, 0.1 + (n % 40) * 0.01);
  return {{"name", name},
          {"category", kCategories[n % 6]},
          {"subCategory", "Тест"},
          {"unit", "м.кв"},
          {"pricePerUnit", 10 + n % 97 * 0.25},
          {"minQuantity", 100},
          {"thickness", nullptr},
          {"width", 0.1 + (n % 40) * 0.01},
          {"supplierId", 1},
          {"quantity", n * 1.5},
          {"averagePrice", 9.75}};
}

Json die(int n) {
  char name[64];
  std::snprintf(name, sizeof name, "%05d z%d %dx%d", n, 64 + n % 81, 30 + n % 90, 20 + n % 100);
  return {{"name", name},
          {"z", 64 + n % 81},
          {"lengthRepeat", 30 + n % 90},
          {"heightFormat", 20 + n % 100},
          {"labelsAround", 3},
          {"labelsAcross", 2},
          {"gapRepeat", 3.1},
          {"gapFormat", 3},
          {"webWidth", 120},
          {"orderName", "Навантаження"}};
}

// Inserts records until the table holds `wanted`.
template <class Make>
void fill(store::Tx& tx, std::string_view resourceName, int wanted, Make make) {
  const reference::Resource& r = reference::resource(resourceName);
  int have = static_cast<int>(reference::store::list(tx, r).size());
  for (int n = have; n < wanted; ++n) reference::store::insert(tx, r, reference::readRecord(r, make(n), nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data;
  int materials = 5000, dies = 2000;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--data")
      data = argv[i + 1];
    else if (option == "--materials")
      materials = std::stoi(argv[i + 1]);
    else if (option == "--dies")
      dies = std::stoi(argv[i + 1]);
    else {
      std::cerr << "korvant-bench-fill: unknown option " << option << "\n";
      return 2;
    }
  }
  if (data.empty()) {
    std::cerr << "usage: korvant-bench-fill --data DIR [--materials N] [--dies N]\n";
    return 2;
  }
  try {
    std::filesystem::create_directories(data);
    // The file name the server uses inside its data folder.
    auto db = store::Database::open(data / "korvant.db");
    seed::seedIfEmpty(*db);
    db->write([&](store::Tx& tx) {
      fill(tx, "Materials", materials, material);
      fill(tx, "WorkingDies", dies, die);
    });
    std::cout << "korvant-bench-fill: " << materials << " materials, " << dies << " working dies in " << data.string()
              << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "korvant-bench-fill: " << e.what() << std::endl;
    return 1;
  }
}
