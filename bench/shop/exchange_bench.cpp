// The exchange item list of 500 lineup rows (by priority, each with its server record, the
// available ones first and the expired ones last) against `std::stable_sort` of the same rows by
// keys read beforehand; and a purchase update on the loopback server (the purchase document
// decoded, its signature verified, the package granted) against a plain request of the same
// server.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/shop/ui/exchange_models.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
#include "testserver/endpoint_answers.h"
#include "testserver/handler_call.h"
#include "testserver/shop_answers.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using Ludra::master_testing::Row;
using Ludra::master_testing::S;
using Ludra::master_testing::TableOf;
namespace exchange_bench_json = boost::json;

constexpr int kExchangeBenchRows = 500;

// Exchange 1 with 500 lineup rows in a shuffled priority order; a third limited to 5, and a server
// record for every other row (some of them sold out).
struct ExchangeBenchWorld {
  engine::TestWorld world;
  std::vector<Ludra::MedalExchangelineupInfo> records;
  std::unique_ptr<Ludra::MedalExchangeModel> exchange;
  ExchangeBenchWorld() {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    Ludra::MasterDataEnvironment::Reset();
    std::vector<Row> lineup;
    for (int i = 0; i < kExchangeBenchRows; ++i) {
      lineup.push_back({{"medal_exchange_lineup_id", S(i + 1)},
                        {"medal_exchange_id", "1"},
                        {"priority", S((i * 7919) % kExchangeBenchRows)},
                        {"need_count", "1"},
                        {"limit_count", i % 3 == 0 ? "5" : "0"},
                        {"reward_type", "4"},
                        {"reward_count", "100"}});
      if (i % 2 == 0) {
        Ludra::MedalExchangelineupInfo r;
        r.MedalExchangeLineupId = i + 1;
        r.Count = i % 6 == 0 ? 5 : 1;
        records.push_back(r);
      }
    }
    Ludra::mdbuild::WriteMasterFile(
        {TableOf<Ludra::MasterMedalExchange>(
             {{{"medal_exchange_id", "1"}, {"medal_id", "7"}, {"start_date", "0"}, {"end_date", "0"}}}),
         TableOf<Ludra::MasterMedalExchangeLineup>(lineup)},
        Ludra::MasterDataDatabase::MasterDbFilePath(), Ludra::CryptDatabaseSettings::CipherKey());
    Ludra::MasterDataDatabase::SetIsReadyFlag(true);
    Ludra::MasterMedalExchange row;
    row.medal_exchange_id = 1;
    row.medal_id = 7;
    exchange = std::make_unique<Ludra::MedalExchangeModel>(row);
  }
};

void BM_ExchangeLineupList500(benchmark::State& state) {
  ExchangeBenchWorld w;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Ludra::ExchangeItemListScrollViewCellData::CreateExchangeItemListScrollViewCellData(*w.exchange, w.records));
}
BENCHMARK(BM_ExchangeLineupList500)->Unit(benchmark::kMicrosecond);

// The same 500 rows ordered by (closed, priority) keys computed once, as a stable sort.
void BM_ExchangeLineupStableSort500(benchmark::State& state) {
  struct Keyed {
    int closed, priority, id;
  };
  std::vector<Keyed> rows;
  for (int i = 0; i < kExchangeBenchRows; ++i) rows.push_back({i % 6 == 0 ? 1 : 0, (i * 7919) % kExchangeBenchRows, i + 1});
  for (auto _ : state) {
    std::vector<Keyed> copy = rows;
    std::stable_sort(copy.begin(), copy.end(), [](const Keyed& a, const Keyed& b) { return a.priority < b.priority; });
    std::stable_sort(copy.begin(), copy.end(), [](const Keyed& a, const Keyed& b) { return a.closed < b.closed; });
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_ExchangeLineupStableSort500)->Unit(benchmark::kMicrosecond);

// A loopback server whose root sells one store product; `Sign` signs a purchase document
// with the server's store key as the store does.
struct UpdateBenchServer {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("ludra_update_bench_" + std::to_string(::getpid()));
  std::unique_ptr<Ludra::testserver::LoopbackServer> server;
  UpdateBenchServer() {
    std::filesystem::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_shop_package.json")
        << R"([{"shop_package_id":"302","category":"3","money_type":"1","price":"480","limit_buy":"0"}])";
    std::ofstream(root / "tables" / "master_shop_google_play.json")
        << R"([{"shop_google_play_id":"1","shop_package_id":"302","product_id":"demo.stone.300"}])";
    std::ofstream(root / "shop.json")
        << R"({"packages":[{"ShopPackageId":302,"Grants":[{"ItemType":7,"ItemId":0,"Count":300}]}]})";
    std::ofstream(root / "login.json") << R"({"StoneInfo":{"Paid":0,"Free":0}})";
    Ludra::testserver::ServerOptions options;
    options.root = root.string();
    options.certDir = (root / "certs").string();
    server = std::make_unique<Ludra::testserver::LoopbackServer>(options);
    Ludra::testserver::InstallShopAnswers(*server, Ludra::testserver::InstallEndpointAnswers(*server));
  }
  ~UpdateBenchServer() { std::filesystem::remove_all(root); }
  static std::string Base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
  }
  std::string Sign(const std::string& document) {
    FILE* f = std::fopen(server->StoreSigningKeyFile().c_str(), "r");
    EVP_PKEY* key = f ? PEM_read_PrivateKey(f, nullptr, nullptr, nullptr) : nullptr;
    if (f) std::fclose(f);
    std::string signature(64, '\0');
    size_t length = signature.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (key && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key) == 1)
      EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(document.data()), document.size());
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    signature.resize(length);
    return Base64(signature);
  }
};

// Register, then update a new order each time: decoded, verified and granted.
void BM_PurchaseUpdateGrant(benchmark::State& state) {
  UpdateBenchServer s;
  int64_t order = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto reg =
        Ludra::testserver::CallHandler(*s.server, "/purchase/androidregister", {{"ProductId", "demo.stone.300"}}, 1'800'000'000);
    const std::string transaction(reg.response.as_object().at("PurchaseTransactionId").as_string());
    const std::string document =
        exchange_bench_json::serialize(exchange_bench_json::object{{"orderId", "tx-" + std::to_string(++order)},
                                                                   {"productId", "demo.stone.300"},
                                                                   {"purchaseTime", 0},
                                                                   {"purchaseToken", "t"},
                                                                   {"developerPayload", ""}});
    exchange_bench_json::object body{{"PurchaseTransactionId", transaction},
                                     {"PurchaseData", UpdateBenchServer::Base64(document)},
                                     {"DataSignature", s.Sign(document)}};
    state.ResumeTiming();
    benchmark::DoNotOptimize(Ludra::testserver::CallHandler(*s.server, "/purchase/androidupdate", body, 1'800'000'000));
  }
}
BENCHMARK(BM_PurchaseUpdateGrant)->Unit(benchmark::kMicrosecond);

// A plain request of the same server, kept on the same player's record.
void BM_PlainLoopbackRequest(benchmark::State& state) {
  UpdateBenchServer s;
  for (auto _ : state)
    benchmark::DoNotOptimize(Ludra::testserver::CallHandler(*s.server, "/shop/paymentstonelist", {}, 1'800'000'000));
}
BENCHMARK(BM_PlainLoopbackRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
