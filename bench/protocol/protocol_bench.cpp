// Decoding the largest answers through the envelope parser against parsing the same bytes into
// a generic JSON value: the typed decode should stay within 2x of the generic parse.
#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include "client/net/messages/account.records.h"
#include "client/net/messages/home.records.h"
#include "client/net/messages/record_samples.h"

namespace {

// A login of a long-played account: hundreds of units, equipment, characters and episodes.
std::string LargeLoginBody() {
  Ludra::ServerRecords::SampleFiller filler(1, 1);
  auto login = filler.Make<Ludra::ResponseManageLogin>();
  // Works on any list member that dereferences to a container, taking the element type from it.
  // The member must already hold a container, since clear() goes through it.
  auto grow = [&](auto& list, size_t n) {
    using T = typename std::decay_t<decltype(*list)>::value_type;
    // Drops whatever Make put in the list, so the final size is exactly n and not n plus the
    // sampled elements.
    list->clear();
    for (size_t i = 0; i < n; ++i) list->push_back(filler.Make<T>());
  };
  // These sizes add up to 4,820 records; changing one changes the body, so timings before and
  // after no longer compare.
  grow(login.UnitList, 800);
  grow(login.EquipmentList, 2000);
  grow(login.CharacterList, 300);
  grow(login.MainEpisodeList, 800);
  grow(login.CharacterEpisodeList, 600);
  grow(login.PartyList, 20);
  grow(login.AchievementList, 300);
  Ludra::ResponseMain<Ludra::ResponseManageLogin> main;
  main.Response = std::move(login);
  main.Info = filler.Make<Ludra::ApiInfo>();
  return engine::json::ToJson(main);
}

// Serializes the sample as it comes, with no list grown afterwards, in the same envelope as the
// login.
std::string HomeBody() {
  Ludra::ResponseMain<Ludra::ResponseMypageTop> main;
  main.Response = Ludra::ServerRecords::Sample<Ludra::ResponseMypageTop>(1, 5);
  main.Info = Ludra::ServerRecords::Sample<Ludra::ApiInfo>();
  return engine::json::ToJson(main);
}

// Built on the first call and kept for the process, so both login benchmarks read identical bytes.
const std::string& Login() {
  static const std::string body = LargeLoginBody();
  return body;
}
const std::string& Home() {
  static const std::string body = HomeBody();
  return body;
}

void BM_LoginParseResponseMain(benchmark::State& state) {
  // The result is a temporary destroyed within its iteration, so freeing the decoded records is
  // timed too.
  for (auto _ : state) benchmark::DoNotOptimize(Ludra::ParseResponseMain<Ludra::ResponseManageLogin>(Login()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Login().size()));
  state.counters["bytes"] = static_cast<double>(Login().size());
}
// The baseline for the typed login decode: 10 ms here would allow 20 ms there.
void BM_LoginBoostJsonParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(boost::json::parse(Login()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Login().size()));
}
void BM_HomeParseResponseMain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Ludra::ParseResponseMain<Ludra::ResponseMypageTop>(Home()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Home().size()));
  state.counters["bytes"] = static_cast<double>(Home().size());
}
void BM_HomeBoostJsonParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(boost::json::parse(Home()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Home().size()));
}

// Both benchmarks of a pair report in the same unit, so their times divide directly.
BENCHMARK(BM_LoginParseResponseMain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginBoostJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeParseResponseMain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeBoostJsonParse)->Unit(benchmark::kMicrosecond);

}  // namespace
