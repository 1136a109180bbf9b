// The loopback server's answers for every end point, as the client meets them.
#include "testserver/endpoint_answers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/data_transfer_api.h"
#include "client/protocol/clients/gacha_api.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "client/protocol/clients/multi_api.h"
#include "client/net/messages/quest.records.h"
#include "client/core/log/rsa_block_cipher.h"

namespace Ludra {
namespace {

// A quest scenario request whose keys come in the wrong order, and one with a key too many.
struct RequestScenarioSwapped : RequestBase {
  int32_t QuestType = 1;
  int32_t EpisodeId = 2;
  std::string EndPoint() const override { return "/quest/scenario"; }
  ENGINE_RECORD(RequestScenarioSwapped, QuestType, EpisodeId)
};
struct RequestScenarioExtra : RequestBase {
  int32_t EpisodeId = 2;
  int32_t QuestType = 1;
  int32_t Extra = 3;
  std::string EndPoint() const override { return "/quest/scenario"; }
  ENGINE_RECORD(RequestScenarioExtra, EpisodeId, QuestType, Extra)
};

// Base64 of the Ed25519 signature of `document` made by OpenSSL's own tool with the PEM key.
std::string SignWithOpenSsl(const std::string& keyFile, const std::string& document) {
  auto dir = std::filesystem::temp_directory_path() / ("ludra_sign_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "doc", std::ios::binary) << document;
  std::string cmd = "openssl pkeyutl -sign -inkey " + keyFile + " -rawin -in " + (dir / "doc").string() + " -out " +
                    (dir / "sig").string() + " 2>/dev/null && openssl base64 -A -in " + (dir / "sig").string() + " -out " +
                    (dir / "sig.b64").string();
  std::string out;
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream in(dir / "sig.b64");
    std::getline(in, out);
  }
  std::filesystem::remove_all(dir);
  return out;
}

class TestServerEndpointAnswers : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    state = testserver::InstallEndpointAnswers(server);
  }
  std::string BodyErrorOfLast(const std::string& path) const {
    std::string error;
    for (const auto& r : server.Requests())
      if (r.path == path) error = r.bodyError;
    return error;
  }
  std::shared_ptr<testserver::EndpointAnswerState> state;
};

TEST_F(TestServerEndpointAnswers, DefaultAnswersAreFullSamplesAndBodiesAreChecked) {
  std::optional<ResponseQuestScenario> scenario;
  ASSERT_TRUE(Run(QuestApi::RequestQuestScenarioEnumerator(4, 1, [&](const auto& r) { scenario = r; })));
  ASSERT_TRUE(scenario);
  EXPECT_TRUE(scenario->IsAssigned());
  EXPECT_EQ(BodyErrorOfLast("/quest/scenario"), "");

  for (int variant = 0; variant < 2; ++variant) {
    bool answered = false;
    if (variant == 0) {
      ApiManager::Instance()->Send(RequestDataFactory::Create<RequestScenarioSwapped, ResponseQuestScenario>(
          {}, [&](const auto&) { answered = true; }, nullptr, true, nullptr));
    } else {
      ApiManager::Instance()->Send(RequestDataFactory::Create<RequestScenarioExtra, ResponseQuestScenario>(
          {}, [&](const auto&) { answered = true; }, nullptr, true, nullptr));
    }
    ASSERT_TRUE(RunUntil([&] { return answered && !ApiManager::Instance()->IsConnecting(); }));
    EXPECT_EQ(BodyErrorOfLast("/quest/scenario"), variant == 0 ? "key QuestType out of order" : "unknown key Extra");
  }

  // Rooms are on this server's room socket.
  DataManager::MutablePlayerData().PartyList = {PartyInfo{}};
  DataManager::MutablePlayerData().PartyList[0].PartyNo = 1;
  std::optional<ResponseMultiMakeroom> room;
  ASSERT_TRUE(Run(MultiApi::RequestMultiMakeroomEnumerator(
      1, 1, 1, [&](const auto& r) { room = r; }, nullptr, 0, 0, 0, "")));
  ASSERT_TRUE(room);
  EXPECT_NE(engine::json::ToJson(*room).find(server.WebSocketBaseUrl() + "/room"), std::string::npos);
}

TEST_F(TestServerEndpointAnswers, AMovedAccountLogsInAsItself) {
  Answer("/inherit/idpassword/check", "{}");  // unused; keeps the scripts of other paths apart
  bool moved = false;
  ASSERT_TRUE(Run(DataTransferApi::RequestInheritIdpasswordExecuteEnumerator("id", "pw", [&](bool b) { moved = b; })));
  ASSERT_TRUE(moved);
  std::string code = DataManager::MutablePlayerData().PlayerCode;
  session->serverData.ApiHostSuffix = ":" + std::to_string(server.Port());
  server.SetManageCheckHost("localhost");
  std::optional<ResponseManageLogin> login;
  ASSERT_TRUE(Run(ManageApiUtility::RequestManageLogin([&](bool, const auto& r, int32_t) { login = r; })));
  ASSERT_TRUE(login);
  EXPECT_EQ(login->PlayerCode, code);
  EXPECT_EQ(server.PlayerCode(), code);
}

TEST_F(TestServerEndpointAnswers, ADrawIsMadeOncePerRequestId) {
  // The first answer asks for a re-send; the re-send carries the same id and gets the same draw.
  testserver::ApiHandler summon = server.Handler("/gacha/summon");
  auto first = std::make_shared<bool>(true);
  server.Handle("/gacha/summon", [summon, first](const testserver::ApiCall& call) {
    testserver::ApiAnswer answer = summon(call);
    if (*first) {
      *first = false;
      answer.info["Status"] = 4;
    }
    return answer;
  });
  int draws = 0;
  ASSERT_TRUE(Run(GachaApi::RequestGachaSummonEnumerator(3, [&](const auto&) { ++draws; })));
  EXPECT_EQ(draws, 1);
  auto sent = server.Requests();
  ASSERT_EQ(Bodies("/gacha/summon").size(), 2u);
  std::vector<std::string> ids;
  for (const auto& r : sent)
    if (r.path == "/gacha/summon") ids.push_back(r.headers.at("http-req-id"));
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_EQ(state->draws.load(), 1);
}

TEST_F(TestServerEndpointAnswers, MockPurchasesOutsideTheTableAndLineupTimes) {
  testserver::ApiCall call;
  call.server = &server;
  call.body = boost::json::object{{"PurchaseTransactionId", "t"}, {"PurchaseData", nullptr}, {"DataSignature", nullptr}};
  EXPECT_EQ(server.Handler("/mock/purchase/androidupdate")(call).httpStatus, 403) << "not allowed by default";

  call.serverTime = 1700000000;
  call.body = boost::json::object{{"MedalExchangeId", 1}};
  EXPECT_EQ(server.Handler("/medal/exchangelineup")(call).info.at("Time").as_int64(), 1700000000);
  call.body = boost::json::object{{"MedalExchangeLineupId", 1}, {"ExchangeCount", 1}, {"LineupTime", 1700000000}};
  EXPECT_EQ(server.Handler("/medal/exchange")(call).info.at("Code").as_int64(), 0);
  call.body = boost::json::object{{"MedalExchangeLineupId", 1}, {"ExchangeCount", 1}, {"LineupTime", 1600000000}};
  EXPECT_EQ(server.Handler("/medal/exchange")(call).info.at("Code").as_int64(), 1) << "an old lineup";

  // A purchase is granted once per store order: register, an update with the signed document
  // (1), the same order again under the same or a new transaction (2); a forged signature, data
  // that does not decode or another product's document is refused (2102), as is an id never opened.
  testserver::ApiCall buy;
  buy.server = &server;
  auto registerFor = [&](const char* product) {
    buy.body = boost::json::object{{"ProductId", product}};
    return std::string(server.Handler("/purchase/androidregister")(buy).response.at("PurchaseTransactionId").as_string());
  };
  const std::string document =
      R"({"orderId":"GPA.1","productId":"p","purchaseTime":1,"purchaseToken":"t","developerPayload":""})";
  const std::string data = Zel::Common::ToBase64(std::vector<uint8_t>(document.begin(), document.end()));
  const std::string signature = SignWithOpenSsl(server.StoreSigningKeyFile(), document);
  ASSERT_FALSE(signature.empty());
  auto update = [&](const std::string& tx, const std::string& d, const std::string& sig) {
    buy.body = boost::json::object{{"PurchaseTransactionId", tx}, {"PurchaseData", d}, {"DataSignature", sig}};
    testserver::ApiAnswer a = server.Handler("/purchase/androidupdate")(buy);
    return a.info.at("Code").as_int64() != 0 ? a.info.at("Code").as_int64() : a.response.at("UpdateStatus").as_int64();
  };
  std::string tx = registerFor("p");
  EXPECT_EQ(update(tx, data, "AAAA" + signature.substr(4)), 2102) << "a forged signature";
  EXPECT_EQ(update(tx, "%%%", signature), 2102) << "undecodable data";
  EXPECT_EQ(update(registerFor("other"), data, signature), 2102) << "another product's document";
  EXPECT_EQ(update(tx, data, signature), 1);
  EXPECT_EQ(update(tx, data, signature), 2);
  EXPECT_EQ(update(registerFor("p"), data, signature), 2) << "the same order under a new transaction";
  EXPECT_EQ(update("never-opened", data, signature), 2102);
  struct stat st {};
  ASSERT_EQ(::stat(server.StoreSigningKeyFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);

  // A path outside the table is not found.
  EXPECT_FALSE(server.Handler("/not/an/end/point"));
}

}  // namespace
}  // namespace Ludra
