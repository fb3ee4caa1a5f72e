// How long the private scheme takes to answer the client's script from the
// built-in table: lookup plus Brotli unpacking of the largest .js entry.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "embedded_files.h"

// Times a single operation: `table.answer` for the .js entry with the largest unpacked size, run
// 200 times with a steady-clock reading on either side of the call. The samples are sorted
// afterwards, so median and p90 become plain index lookups. A table without a script, a failed
// answer or one under another key ends the run with status 1 and no figures.
int main() {
  const korvant::EmbeddedFileTable table(korvant::embeddedEntries());
  const korvant::EmbeddedEntry* largest = nullptr;
  for (const auto& entry : table.entries())
    if (std::string_view(entry.key).ends_with(".js") && (!largest || entry.unpackedSize > largest->unpackedSize))
      largest = &entry;
  if (!largest) {
    std::fprintf(stderr, "table_bench: the table holds no script\n");
    return 1;
  }

  constexpr int kRounds = 200;
  std::vector<double> micros;
  size_t answered = 0;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto answer = table.answer(largest->key);
    const auto stop = std::chrono::steady_clock::now();
    if (!answer.ok() || answer->key != std::string_view(largest->key)) return 1;
    answered += answer->body.size();
    micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  std::sort(micros.begin(), micros.end());
  // Of the 200 sorted samples, index 100 serves as the median and index 180 as the p90.
  std::printf(
      "table answer %s: %zu bytes packed, %zu unpacked; median %.0f us, p90 %.0f us over %d rounds (%zu bytes)\n",
      largest->key, largest->size, largest->unpackedSize, micros[kRounds / 2], micros[kRounds * 9 / 10], kRounds,
      answered);
  return 0;
}
