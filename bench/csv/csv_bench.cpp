// Reading a downloaded CSV text of 20,000 lines, well formed and with one stray quote near its
// start (which keeps the rest of the text pending as one record): the two should take about
// the same time, as the quotes are counted once per line read. Beside each, a plain one-pass
// reader of the same rules (records end at a line break outside quotes, fields at a comma
// outside quotes, trimmed, a quoted field unquoted with its doubled quotes made single) whose
// records are checked equal to the utility's before timing: the ratio BM_CsvToList20000Lines /
// BM_PlainCsvRead20000Lines of the same argument is the utility's cost over the least that
// reading costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

bool PlainSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Trims a field and, when it opens with a quote, drops its outer quotes and halves doubled ones.
std::string PlainField(const std::string& text, size_t b, size_t e) {
  while (b < e && PlainSpace(text[b])) ++b;
  while (e > b && PlainSpace(text[e - 1])) --e;
  if (b == e || text[b] != '"') return text.substr(b, e - b);
  std::string f;
  if (e - b < 2) return f;
  for (size_t i = b + 1; i + 1 < e; ++i) {
    f.push_back(text[i]);
    if (text[i] == '"' && i + 2 < e && text[i + 1] == '"') ++i;
  }
  return f;
}

// One pass over the text, a quote toggling the quoted state.
std::vector<std::vector<std::string>> PlainCsvRead(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == '\r' || text[b] == '\n')) ++b;
  while (e > b && (text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
  std::vector<std::vector<std::string>> out;
  if (b == e) return out;
  std::vector<std::string> record;
  bool quoted = false;
  size_t field = b;
  for (size_t i = b; i < e; ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      record.push_back(PlainField(text, field, i));
      field = i + 1;
    } else if (!quoted && c == '\n') {
      record.push_back(PlainField(text, field, i));
      out.push_back(std::move(record));
      record.clear();
      field = i + 1;
    }
  }
  record.push_back(PlainField(text, field, e));
  out.push_back(std::move(record));
  return out;
}

void BM_PlainCsvRead20000Lines(benchmark::State& state) {
  const std::string text = Table(state.range(0) != 0);
  const auto plain = PlainCsvRead(text);
  if (plain != Zel::Common::CsvUtility::CsvToList(text)) return state.SkipWithError("the plain reader's records differ");
  size_t records = 0;
  for (auto _ : state) records = PlainCsvRead(text).size();
  state.counters["records"] = static_cast<double>(records);
  state.SetLabel(state.range(0) ? "one stray quote" : "well formed");
}
BENCHMARK(BM_PlainCsvRead20000Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
