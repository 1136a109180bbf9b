#pragma once
// The fixture of the API client scenarios: a loopback server with a session, an engine, and a
// runner on which the clients' step sequences run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/net/http/http_client.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra::testing_support {

class Runner : public engine::MonoBehaviour {};

inline engine::Steps RunToEnd(engine::Steps steps, std::shared_ptr<bool> ended) {
  co_yield steps;
  *ended = true;
}

class ClientScenario : public ::testing::Test {
 protected:
  ClientScenario() = default;
  // A server with options of its own (a root with master rows, a line printer).
  explicit ClientScenario(testserver::ServerOptions options) : server(std::move(options)) {}

  void SetUp() override {
    server.Start();
    HttpClient::SetExtraCaFile(server.CaFile());
    world = MakeWorld();
    server.SetSession("tok", "PersonalKey-0002", "salt", "1");
    session = ApiServices::DefaultSession();
    session->playerToken = "tok";
    session->personalKey = "PersonalKey-0002";
    session->parameterSalt = "salt";
    session->playerCode = "1";
    session->serverData.ApiDefaultServerUrl = server.BaseUrl();
    ui = DefaultRecordingUi();
    runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
  }
  // The world the scenario runs in; a fixture that needs more of the game (its UI) makes its own.
  virtual std::unique_ptr<engine::TestWorld> MakeWorld() { return std::make_unique<engine::TestWorld>(); }
  void TearDown() override {
    world.reset();
    server.Stop();
    HttpClient::SetExtraCaFile("");
  }

  // Runs a sequence to its end (true) within the time limit; `eachFrame` runs every frame.
  bool Run(engine::Steps steps, const std::function<void()>& eachFrame = nullptr, double seconds = 15) {
    auto ended = std::make_shared<bool>(false);
    runner->StartCoroutine(RunToEnd(std::move(steps), ended));
    return testserver::TickUntil(
        *world,
        [&] {
          if (eachFrame) eachFrame();
          return *ended;
        },
        seconds);
  }
  bool RunUntil(const std::function<bool()>& done) { return testserver::TickUntil(*world, done); }
  // The server clock held by the test from `start` (Unix seconds), moved only by AdvanceClock.
  void UseTestClock(int64_t start) {
    clock_->store(start);
    server.SetClock([clock = clock_] { return clock->load(); });
  }
  void AdvanceClock(int64_t seconds) { *clock_ += seconds; }
  int64_t TestClock() const { return clock_->load(); }
  // Lets the API manager finish its exchange.
  bool Idle() {
    return RunUntil([] { return !ApiManager::Instance()->IsConnecting(); });
  }

  void Answer(const std::string& path, const std::string& response, const std::string& info = R"({"Status":0,"Code":0})") {
    testserver::ScriptedResponse s;
    s.response = response;
    s.info = info;
    server.Script(path, s);
  }
  void AnswerCode(const std::string& path, int status, int code) {
    Answer(path, "{}", R"({"Status":)" + std::to_string(status) + R"(,"Code":)" + std::to_string(code) + "}");
  }
  // The decrypted bodies of the requests sent to `path`, oldest first.
  std::vector<std::string> Bodies(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& r : server.Requests())
      if (r.path == path) out.push_back(r.json);
    return out;
  }
  std::string LastBody(const std::string& path) const {
    auto b = Bodies(path);
    return b.empty() ? std::string() : b.back();
  }
  // Every console line so far, joined.
  std::string Logs() const {
    std::string all;
    for (const auto& line : world->logs()) all += line.text + "\n";
    return all;
  }

  testserver::LoopbackServer server;
  std::unique_ptr<engine::TestWorld> world;
  ApiSessionData* session = nullptr;
  RecordingApiUi* ui = nullptr;
  Runner* runner = nullptr;

 private:
  std::shared_ptr<std::atomic<int64_t>> clock_ = std::make_shared<std::atomic<int64_t>>(0);
};

}  // namespace Ludra::testing_support
