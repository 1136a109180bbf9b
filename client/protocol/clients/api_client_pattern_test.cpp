#include "client/protocol/clients/api_client_pattern.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "client/net/api/api_manager.h"
#include "client/net/http/http_client.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

struct RequestProtocolProbe : RequestBase {
  int32_t Value = -1;
  std::string EndPoint() const override { return "/probe/value"; }
  ENGINE_RECORD(RequestProtocolProbe, Value)
};
struct ResponseProtocolProbe : ResponseMessageBase, IServerRecord {
  int32_t Value = -1;
  ENGINE_RECORD(ResponseProtocolProbe, Value)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

class Runner : public engine::MonoBehaviour {};

// A caller's sequence: runs the operation, then marks its end.
engine::Steps CallProbe(std::function<void(const ResponseProtocolProbe&)> onSuccess, std::function<void(int32_t)> onFailure,
                        bool* ended) {
  engine::Steps request =
      ApiClientPattern::RequestEnumerator<RequestProtocolProbe, ResponseProtocolProbe>({}, onSuccess, onFailure);
  co_yield request;
  *ended = true;
}

class ProtocolApiClient : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Start();
    HttpClient::SetExtraCaFile(server.CaFile());
    world = std::make_unique<engine::TestWorld>();
    server.SetSession("tok", "PersonalKey-0002", "salt", "1");
    auto* s = ApiServices::DefaultSession();
    s->playerToken = "tok";
    s->personalKey = "PersonalKey-0002";
    s->parameterSalt = "salt";
    s->serverData.ApiDefaultServerUrl = "https://localhost:" + std::to_string(server.Port());
    runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
  }
  void TearDown() override {
    world.reset();
    server.Stop();
    HttpClient::SetExtraCaFile("");
  }
  bool RunUntil(const std::function<bool()>& done) { return testserver::TickUntil(*world, done); }
  testserver::LoopbackServer server;
  std::unique_ptr<engine::TestWorld> world;
  Runner* runner = nullptr;
};

TEST_F(ProtocolApiClient, WaitingFormEndsOnSuccessAfterResendsAndOnFailureWithoutAHandler) {
  // Two transport failures, then the answer: one completion with the final response.
  server.Script("/probe/value", testserver::ScriptedResponse::Kind::Reset);
  server.Script("/probe/value", testserver::ScriptedResponse::Kind::Reset);
  testserver::ScriptedResponse ok;
  ok.response = R"({"Value":12})";
  server.Script("/probe/value", ok);
  int successes = 0, value = 0;
  bool ended = false;
  runner->StartCoroutine(CallProbe(
      [&](const ResponseProtocolProbe& r) {
        ++successes;
        value = r.Value;
      },
      nullptr, &ended));
  ASSERT_TRUE(RunUntil([&] { return ended; }));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(value, 12);

  // A result code of 1 or more ends the wait even without a failure handler, and a handler
  // receives the code unchanged.
  for (bool withHandler : {false, true}) {
    testserver::ScriptedResponse fail;
    fail.info = R"({"Status":0,"Code":2403})";
    server.Script("/probe/value", fail);
    int code = 0;
    ended = false;
    std::function<void(int32_t)> onFailure;
    if (withHandler) onFailure = [&](int32_t c) { code = c; };
    runner->StartCoroutine(CallProbe(nullptr, onFailure, &ended));
    ASSERT_TRUE(RunUntil([&] { return ended; })) << withHandler;
    EXPECT_EQ(code, withHandler ? 2403 : 0);
  }
}

// The caller's sequence goes with its owner while the answer is still on its way: the answer,
// when it comes, reaches no callback (they hold references into the sequence that is gone).
TEST_F(ProtocolApiClient, AnAnswerAfterTheCallersSequenceIsGoneReachesNoCallback) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  server.Handle("/probe/value", [release](const testserver::ApiCall&) {
    for (int i = 0; i < 3000 && !release->load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return testserver::ApiAnswer::Ok(boost::json::object{{"Value", 5}});
  });
  auto calls = std::make_shared<int>(0);
  bool ended = false;
  engine::GameObject* owner = engine::GameObject::Create("owner");
  owner->AddComponent<Runner>()->StartCoroutine(
      CallProbe([calls](const ResponseProtocolProbe&) { ++*calls; }, [calls](int32_t) { ++*calls; }, &ended));
  ASSERT_TRUE(RunUntil([&] { return !server.Requests().empty(); }));
  engine::Object::DestroyImmediate(owner);
  release->store(true);
  ASSERT_TRUE(RunUntil([] { return !ApiManager::Instance()->IsConnecting(); }));
  world->Ticks(5);
  EXPECT_EQ(*calls, 0);
  EXPECT_FALSE(ended);
}

}  // namespace
}  // namespace Ludra
