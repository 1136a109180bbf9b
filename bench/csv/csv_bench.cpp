// Reading a downloaded CSV text of 20,000 lines, well formed and with one stray quote near its
// start (which keeps the rest of the text pending as one record): the two should take about
// the same time, as the quotes are counted once per line read.
#include <benchmark/benchmark.h>

#include <string>

#include "client/core/util/csv_utility.h"

namespace {

std::string Table(bool strayQuote) {
  std::string text = "id,name,note,count,flag\n";
  for (int i = 0; i < 20000; ++i)
    text += std::to_string(i) + ",name " + std::to_string(i) + ",\"a, quoted note\"," + std::to_string(i * 7) + ",1\n";
  if (strayQuote) text.insert(text.find('\n') + 3, "\"");
  return text;
}

void BM_CsvToList20000Lines(benchmark::State& state) {
  const std::string text = Table(state.range(0) != 0);
  size_t records = 0;
  for (auto _ : state) records = Zel::Common::CsvUtility::CsvToList(text).size();
  state.counters["records"] = static_cast<double>(records);
  state.SetLabel(state.range(0) ? "one stray quote" : "well formed");
}
BENCHMARK(BM_CsvToList20000Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
