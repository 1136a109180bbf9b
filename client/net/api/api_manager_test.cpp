#include "client/net/api/api_manager.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/net/api/manage_check_api.h"
#include "client/net/api/server_error_popups.h"
#include "client/net/crypto/aes_crypt_utility.h"
#include "client/net/http/http_client.h"
#include "client/net/http/zel_network_manager.h"
#include "client/net/messages/account_messages.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

struct RequestTestEcho : RequestBase {
  int32_t Value = -1;
  std::string EndPoint() const override { return "/test/echo"; }
  ENGINE_RECORD(RequestTestEcho, Value)
};
struct ResponseTestEcho : ResponseMessageBase, IServerRecord {
  int32_t Value = -1;
  ENGINE_RECORD(ResponseTestEcho, Value)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};
// A request whose transport failures are never re-sent, as a draw is.
struct RequestTestSummon : RequestTestEcho {
  std::string EndPoint() const override { return "/gacha/summon"; }
  bool NetworkErrorRetryEnebled() const override { return false; }
};

using Kind = testserver::ScriptedResponse::Kind;

class NetApiScenario : public ::testing::Test {
 protected:
  void SetUp() override { StartServer({}); }
  void TearDown() override {
    world.reset();
    if (server) server->Stop();
    HttpClient::SetExtraCaFile("");
    ApiConfig::Reset();
  }
  void StartServer(testserver::ServerOptions options) {
    world.reset();
    if (server) server->Stop();
    server = std::make_unique<testserver::LoopbackServer>(options);
    server->Start();
    HttpClient::SetExtraCaFile(server->CaFile());
    ApiConfig::Reset();
    world = std::make_unique<engine::TestWorld>();
    session = ApiServices::DefaultSession();
    ui = DefaultRecordingUi();
    session->serverData.ApiDefaultServerUrl = "https://localhost:" + std::to_string(server->Port());
    api = ApiManager::Instance();
  }
  // Ticks frames (with real time passing for the worker) until `done` or a real deadline.
  bool RunUntil(const std::function<bool()>& done, double seconds = 15, double dt = 1.0 / 60) {
    return testserver::TickUntil(*world, done, seconds, dt);
  }
  void UseSession() {
    server->SetSession("player-token-xyz", "PersonalKey-0001", "salt-abc", "123456789");
    session->playerToken = "player-token-xyz";
    session->personalKey = "PersonalKey-0001";
    session->parameterSalt = "salt-abc";
    session->playerCode = "123456789";
  }

  struct Outcome {
    int successes = 0, errors = 0, backSpots = 0, finishes = 0;
    int lastError = 0;
    ResponseTestEcho response;
  };
  template <class TReq = RequestTestEcho>
  std::shared_ptr<RequestData<TReq, ResponseTestEcho>> Send(Outcome& o, bool withError = true) {
    auto rd = RequestDataFactory::Create<TReq, ResponseTestEcho>(
        TReq{},
        [&o](const ResponseTestEcho& r) {
          ++o.successes;
          o.response = r;
        },
        withError ? std::function<void(int32_t)>([&o](int32_t c) {
          ++o.errors;
          o.lastError = c;
        })
                  : nullptr,
        true, [&o] { ++o.backSpots; });
    rd->SetOnFinishCallback([&o] { ++o.finishes; });
    api->Send(rd);
    return rd;
  }
  bool Settled(const Outcome& o) { return o.successes + o.errors + o.backSpots > 0 || ui->OpenCount() > 0; }
  bool RunToEnd(const Outcome& o) {
    return RunUntil([&] { return Settled(o) && !api->IsConnecting(); });
  }

  std::unique_ptr<testserver::LoopbackServer> server;
  std::unique_ptr<engine::TestWorld> world;
  ApiSessionData* session = nullptr;
  RecordingApiUi* ui = nullptr;
  ApiManager* api = nullptr;
};

TEST_F(NetApiScenario, SessionStartHeadersKeysTokensAndMergingWithoutSecretsInLogs) {
  // The game's file log is written too, and scanned with the console at the end.
  Zel::Common::LoggerConfig logConfig;
  logConfig.LogFileName = "net";
  logConfig.FlushRate = -1;
  LudraLoggerManager::RegisterTemplate(logConfig);
  LudraLoggerManager::Instance()->InitLogger();
  // Server check: default URL, fixed key, no session headers.
  session->serverData.ManageCheckHost = "elsewhere";
  bool checked = false;
  api->Send(RequestDataFactory::Create<RequestManageCheck, ResponseManageCheck>(
      {}, [&](const ResponseManageCheck&) { checked = true; }, nullptr, true, nullptr));
  ASSERT_TRUE(RunUntil([&] { return checked && !api->IsConnecting(); }));
  session->serverData.ManageCheckHost.clear();

  std::optional<ResponseManageLogin> login;
  RequestManageLogin loginRequest;
  loginRequest.ClientId = "client-7";
  api->Send(RequestDataFactory::Create<RequestManageLogin, ResponseManageLogin>(
      loginRequest, [&](const ResponseManageLogin& r) { login = r; }, nullptr, true, nullptr));
  ASSERT_TRUE(RunUntil([&] { return login.has_value() && !api->IsConnecting(); }));
  ASSERT_TRUE(login->PersonalKey && login->PlayerToken && login->ParameterSalt);
  EXPECT_EQ(login->ClientId, "client-7");
  session->playerToken = *login->PlayerToken;
  session->personalKey = *login->PersonalKey;
  session->parameterSalt = *login->ParameterSalt;
  session->playerCode = *login->PlayerCode;
  session->clientMasterTag = login->ClientMasterTag;
  EXPECT_FALSE(session->onetimeToken.empty()) << "the login's result block carries the first one-time token";

  bool agreed = false;
  RequestHomeAgreeterms agree;
  agree.TermsTypeList = std::vector<int32_t>{1};
  api->Send(RequestDataFactory::Create<RequestHomeAgreeterms, ResponseHomeAgreeterms>(
      agree, [&](const ResponseHomeAgreeterms&) { agreed = true; }, nullptr, true, nullptr));
  ASSERT_TRUE(RunUntil([&] { return agreed && !api->IsConnecting(); }));
  EXPECT_TRUE(session->mergedSetInfo.empty()) << "login and agreement never merge their update block";

  // An ordinary session request merges its update block; the token rotates again.
  std::string tokenBefore = session->onetimeToken;
  testserver::ScriptedResponse merged;
  merged.setInfo = R"({"StoneInfo":{"Paid":3}})";
  server->Script("/test/echo", merged);
  Outcome o;
  Send(o);
  ASSERT_TRUE(RunToEnd(o));
  EXPECT_EQ(o.successes, 1);
  ASSERT_EQ(session->mergedSetInfo.size(), 1u);
  EXPECT_EQ(session->mergedSetInfo[0].StoneInfo->Paid, 3);
  EXPECT_NE(session->onetimeToken, tokenBefore);

  auto reqs = server->Requests();
  ASSERT_EQ(reqs.size(), 4u);
  for (auto& r : reqs) EXPECT_EQ(r.headerError, "") << r.path;
  const char* sessionHeaders[] = {"http-req-unique", "http-req-onetime-token", "http-req-id", "http-req-session"};
  for (size_t i = 0; i < reqs.size(); ++i) {
    bool sessionLess = i < 2;
    EXPECT_EQ(reqs[i].usedFixedKey, sessionLess) << reqs[i].path;
    for (const char* h : sessionHeaders) EXPECT_EQ(reqs[i].headers.count(h), sessionLess ? 0u : 1u) << reqs[i].path << " " << h;
    for (const char* h : {"http-req-code", "http-req-app-version", "http-req-os", "http-req-os-version", "http-req-model-name"})
      EXPECT_EQ(reqs[i].headers.count(h), 1u) << reqs[i].path << " " << h;
    EXPECT_EQ(reqs[i].headers.count("http-req-master-tag"), i < 2 ? 0u : 1u) << reqs[i].path;
  }
  EXPECT_EQ(reqs[0].path, "/manage/check");
  EXPECT_EQ(reqs[0].headers.at("http-req-os"), "Android");
  EXPECT_EQ(reqs[1].json.find("\"ClientId\":\"client-7\"") != std::string::npos, true);
  EXPECT_EQ(reqs[3].headers.at("http-req-onetime-token"), tokenBefore);

  // The console and the log file of the whole exchange hold none of the secrets.
  LudraLoggerManager::FlushLog();
  std::string fileText;
  for (auto& f : LudraLoggerManager::GetLogFileList(true, true).value_or(std::vector<std::string>{})) {
    std::ifstream in(f, std::ios::binary);
    fileText += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(fileText.find("API Request Start URL:"), std::string::npos);
  std::vector<std::string> texts{fileText};
  for (auto& line : world->logs()) texts.push_back(line.text);
  for (auto& text : texts)
    for (const std::string& secret : {session->playerToken, session->personalKey, session->parameterSalt, tokenBefore})
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

TEST_F(NetApiScenario, TransportFailuresAreResentWithTheSameIdThenTheLimitDialogAsks) {
  UseSession();
  for (int i = 0; i < 3; ++i) server->Script("/test/echo", {Kind::Reset});
  Outcome o;
  auto rd = Send(o);
  ASSERT_TRUE(RunToEnd(o));
  auto reqs = server->Requests();
  ASSERT_EQ(reqs.size(), 3u) << "three attempts, then the player is asked";
  EXPECT_EQ(reqs[0].headers.at("http-req-id"), reqs[1].headers.at("http-req-id"));
  EXPECT_EQ(reqs[0].headers.at("http-req-id"), reqs[2].headers.at("http-req-id"));
  EXPECT_NE(reqs[0].headers.at("http-req-session"), reqs[1].headers.at("http-req-session")) << "new IV each attempt";
  EXPECT_EQ(o.successes + o.errors, 0);
  EXPECT_EQ(o.finishes, 3);
  auto* dialog = ui->LastOpen();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->content.title, "ApiNetworkErrorTitle");
  EXPECT_NE(dialog->content.text.find("4-1020"), std::string::npos) << dialog->content.text;
  EXPECT_FALSE(ui->modalServer);
  EXPECT_EQ(ui->loadingShown, ui->loadingHidden);
  ui->PressByLabel(*dialog, "Retry");
  ASSERT_TRUE(RunUntil([&] { return o.successes == 1 && !api->IsConnecting(); }));
  EXPECT_EQ(server->Requests().back().headers.at("http-req-id"), reqs[0].headers.at("http-req-id"));
}

TEST_F(NetApiScenario, NotRetriedRequestGoesToTheTitle) {
  UseSession();
  server->Script("/gacha/summon", {Kind::Reset});
  Outcome o;
  Send<RequestTestSummon>(o);
  ASSERT_TRUE(RunToEnd(o));
  EXPECT_EQ(server->RequestCount(), 1u);
  auto* dialog = ui->LastOpen();
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->content.text.find("ApiInfoStatusErrorToTitle"), std::string::npos);
  ui->Press(*dialog, 0);
  EXPECT_EQ(ui->reloads, std::vector<SceneReloadType>{SceneReloadType::ToTitle});
}

TEST_F(NetApiScenario, TransportErrorCodes) {
  // The mapping of the queue's errors.
  const std::pair<int32_t, int32_t> table[] = {{4, 1020}, {5, 1010}, {6, 1050}, {7, 1040}, {999, 1030}, {800, 1999}, {3, 1999}};
  for (auto [error, code] : table) EXPECT_EQ(ApiManager::NetworkErrorCode(error), code) << error;

  UseSession();
  auto failOnce = [&](testserver::ScriptedResponse s, double dt) {
    ui->popups.clear();
    server->Script("/gacha/summon", s);
    Outcome o;
    Send<RequestTestSummon>(o);
    EXPECT_TRUE(RunUntil([&] { return Settled(o) && !api->IsConnecting(); }, 15, dt));
    return ui->LastOpen() ? ui->LastOpen()->content.text : std::string("no dialog");
  };
  testserver::ScriptedResponse status;
  status.kind = Kind::HttpStatus;
  status.status = 503;
  EXPECT_NE(failOnce(status, 1.0 / 60).find("4-1031"), std::string::npos);
  // A stalled answer ends after the 30-second response limit of the frame clock.
  EXPECT_NE(failOnce({Kind::Stall}, 1.0).find("4-1040"), std::string::npos);

  // A server that accepts the connection but never completes the TLS handshake.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 8), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  session->serverData.ApiDefaultServerUrl = "https://localhost:" + std::to_string(ntohs(addr.sin_port));
  // The connect limit ends it; without a response object the queue reports a plain failure.
  Zel_NetworkManager::Instance()->SetConnectTimeout(0.3);
  auto started = std::chrono::steady_clock::now();
  std::string text = failOnce({}, 1.0 / 60);
  EXPECT_NE(text.find("4-1020"), std::string::npos) << text;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  ::close(listener);
}

TEST_F(NetApiScenario, WrongHostCertificateIsRefused) {
  testserver::ServerOptions options;
  options.certHost = "wrong.invalid";
  StartServer(options);
  UseSession();
  Outcome o;
  Send<RequestTestSummon>(o);
  ASSERT_TRUE(RunToEnd(o));
  EXPECT_EQ(server->RequestCount(), 0u) << "nothing is sent over an unverified connection";
  ASSERT_NE(ui->LastOpen(), nullptr);
  EXPECT_NE(ui->LastOpen()->content.text.find("4-1020"), std::string::npos);
}

TEST_F(NetApiScenario, RetryStatusIsResentThreeTimesThenAsks) {
  UseSession();
  testserver::ScriptedResponse retry;
  retry.info = R"({"Status":4,"Code":15})";
  for (int i = 0; i < 5; ++i) server->Script("/test/echo", retry);
  Outcome o;
  Send(o);
  ASSERT_TRUE(RunToEnd(o));
  EXPECT_EQ(server->RequestCount(), 4u);
  auto* dialog = ui->LastOpen();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->content.title, "ApiServerRetryErrorTitle");
  EXPECT_NE(dialog->content.text.find("5-1"), std::string::npos);
  // The counter stays at its limit: the next status 4 asks again at once.
  ui->PressByLabel(*dialog, "Retry");
  ASSERT_TRUE(RunUntil([&] { return ui->OpenCount() == 1 && server->RequestCount() == 5 && !api->IsConnecting(); }));
  EXPECT_EQ(ui->LastOpen()->content.title, "ApiServerRetryErrorTitle");
  // Another status resets it; a plain success then ends the call.
  ui->PressByLabel(*ui->LastOpen(), "Retry");
  ASSERT_TRUE(RunUntil([&] { return o.successes == 1; }));
}

TEST_F(NetApiScenario, ServerStatusesAndDialogs) {
  UseSession();
  struct Case {
    std::string info;
    int successes, errors, backSpots;
    std::vector<SceneReloadType> reloads;
    int raidTop, quits;
    std::string title, textPart;
  };
  const Case cases[] = {
      {R"({"Status":1,"Code":50})", 0, 0, 0, {SceneReloadType::ToTitle}, 0, 0, "ApiErrorDefaultTitle", "ApiErrorToTitleText"},
      {R"({"Status":1,"Code":6305})", 0, 0, 0, {}, 1, 0, "", "ApiErrorRaidNotOpenText"},
      {R"({"Status":1,"Code":6306,"Dialog":{"Message":"closed\\nnow"}})", 0, 0, 0, {}, 1, 0, "", "closed\nnow"},
      {R"({"Status":2,"Code":1001})", 0, 0, 1, {}, 0, 0, "ApiErrorRewardLimitTitle", "ApiErrorRewardLimitText"},
      {R"({"Status":2,"Code":40,"Dialog":{"Title":"T","Message":"M","CodeShowFlg":1}})",
       0,
       0,
       1,
       {},
       0,
       0,
       "T",
       "M\nErrorCodeLabel 7-40"},
      {R"({"Status":3,"Code":0})", 1, 0, 0, {}, 0, 0, "-", ""},
      {R"({"Status":3,"Code":77})", 0, 1, 0, {}, 0, 0, "-", ""},
      {R"({"Status":5,"Code":1})", 0, 0, 0, {SceneReloadType::ToMyPage}, 0, 0, "ApiErrorDefaultTitle", "ApiErrorToMypageText"},
      {R"({"Status":6,"Code":1})", 0, 0, 0, {SceneReloadType::ToBetweenTitleToMypage}, 0, 0, "ApiErrorDefaultTitle", ""},
      {R"({"Status":7,"Code":1})", 0, 0, 0, {SceneReloadType::ToMultiLobby}, 0, 0, "ApiErrorDefaultTitle", ""},
      {R"({"Status":9,"Code":0})", 1, 0, 0, {}, 0, 0, "-", ""},
      {R"({"Status":0,"Code":8})", 0, 1, 0, {}, 0, 0, "-", ""},
      // An unknown dialog type is shown as a dialog with buttons.
      {R"({"Status":2,"Code":40,"Dialog":{"Type":5,"Message":"odd"}})", 0, 0, 1, {}, 0, 0, "ApiErrorDefaultTitle", "odd"},
      // Last: the application ends once this dialog has gone.
      {R"({"Status":8,"Code":99999})", 0, 0, 0, {}, 0, 1, "ApiErrorDefaultTitle", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    ui->popups.clear();
    ui->reloads.clear();
    ui->raidTopMoves = ui->quits = 0;
    testserver::ScriptedResponse s;
    s.info = c.info;
    server->Script("/test/echo", s);
    Outcome o;
    Send(o);
    ASSERT_TRUE(RunToEnd(o));
    if (c.title != "-") {
      auto* d = ui->LastOpen();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->content.title, c.title);
      EXPECT_NE(d->content.text.find(c.textPart), std::string::npos) << d->content.text;
      ASSERT_FALSE(d->content.buttons.empty());
      ui->Press(*d, 0);
    } else {
      EXPECT_EQ(ui->OpenCount(), 0u);
    }
    EXPECT_EQ(o.successes, c.successes);
    EXPECT_EQ(o.errors, c.errors);
    EXPECT_EQ(o.backSpots, c.backSpots);
    EXPECT_EQ(ui->reloads, c.reloads);
    EXPECT_EQ(ui->raidTopMoves, c.raidTop);
    EXPECT_EQ(ui->quits, c.quits);
  }
}

TEST_F(NetApiScenario, SpecialCodesAndDialogLinks) {
  UseSession();
  // Code 33 on the login reaches its error callback without a dialog.
  testserver::ScriptedResponse inherited;
  inherited.info = R"({"Status":1,"Code":33})";
  server->Script("/manage/login", inherited);
  int loginError = 0;
  api->Send(RequestDataFactory::Create<RequestManageLogin, ResponseManageLogin>(
      {}, nullptr, [&](int32_t c) { loginError = c; }, true, nullptr));
  ASSERT_TRUE(RunUntil([&] { return loginError != 0 && !api->IsConnecting(); }));
  EXPECT_EQ(loginError, 33);
  EXPECT_EQ(ui->OpenCount(), 0u);

  // Account stopped: the player code with separators, the act-account run, then the title.
  session->playerCode = "123456789";
  testserver::ScriptedResponse stopped;
  stopped.info = R"({"Status":3,"Code":26})";
  server->Script("/test/echo", stopped);
  Outcome o;
  Send(o);
  ASSERT_TRUE(RunToEnd(o));
  ASSERT_NE(ui->LastOpen(), nullptr);
  EXPECT_EQ(ui->LastOpen()->content.text, "AccountStopText123,456,789");
  ui->Press(*ui->LastOpen(), 0);
  EXPECT_EQ(ui->actAccountRuns, 1);
  EXPECT_EQ(ui->reloads, std::vector<SceneReloadType>{SceneReloadType::ToTitle});
  EXPECT_EQ(ServerErrorPopups::PlayerCodeText("ab12"), "ab12");

  // Balance shortage: two buttons; the second opens the store page, then confirms.
  testserver::ScriptedResponse shortage;
  shortage.info = R"({"Status":2,"Code":6504})";
  server->Script("/test/echo", shortage);
  Outcome o2;
  Send(o2);
  ASSERT_TRUE(RunToEnd(o2));
  auto* d = ui->LastOpen();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->content.buttons.size(), 2u);
  ui->Press(*d, 1);
  EXPECT_EQ(ui->openedUrls, std::vector<std::string>{ApiConfig::VelkPointPurchaseUrl()});
  EXPECT_EQ(o2.backSpots, 1);

  // A server-sent link opens only when it is an http(s) page.
  for (auto [url, opens] : {std::pair<std::string, bool>{"https://example.invalid/help", true},
                            {"file:///etc/passwd", false},
                            {"javascript:alert(1)", false},
                            {"https://a.invalid/x; rm -rf ~", false}}) {
    ui->openedUrls.clear();
    testserver::ScriptedResponse linked;
    linked.info = R"({"Status":2,"Code":40,"Dialog":{"Url":")" + url + R"("}})";
    server->Script("/test/echo", linked);
    Outcome o3;
    Send(o3);
    ASSERT_TRUE(RunToEnd(o3));
    ui->Press(*ui->LastOpen(), 0);  // opens the link question
    ASSERT_EQ(ui->LastOpen()->content.title, "ToExternalLinkPopupTitle");
    ui->Press(*ui->LastOpen(), 0);
    EXPECT_EQ(ui->openedUrls.size(), opens ? 1u : 0u) << url;
  }
}

TEST_F(NetApiScenario, MalformedBodiesOpenTheRightDialog) {
  UseSession();
  struct Case {
    testserver::ScriptedResponse response;
    std::string title;
  };
  auto raw = [](std::vector<uint8_t> b) {
    testserver::ScriptedResponse s;
    s.kind = Kind::RawBytes;
    s.raw = std::move(b);
    return s;
  };
  const Case cases[] = {
      {raw({}), "ApiUnexpectedErrorTitle"},
      {raw(std::vector<uint8_t>(16, 1)), "ApiUnexpectedErrorTitle"},
      {raw(std::vector<uint8_t>(32, 1)), "ApiUnexpectedErrorTitle"},
      {{Kind::BadPadding}, "ApiSessionErrorTitle"},
      {{Kind::NonJson}, "ApiUnexpectedErrorTitle"},
  };
  for (const Case& c : cases) {
    ui->popups.clear();
    server->Script("/test/echo", c.response);
    Outcome o;
    Send(o);
    ASSERT_TRUE(RunToEnd(o));
    ASSERT_NE(ui->LastOpen(), nullptr);
    EXPECT_EQ(ui->LastOpen()->content.title, c.title);
    EXPECT_EQ(o.successes + o.errors, 0);
  }
  // "Retry" of the unexpected-error dialog sends again at once.
  size_t before = server->RequestCount();
  Outcome o;
  ui->popups.clear();
  server->Script("/test/echo", {Kind::NonJson});
  Send(o);
  ASSERT_TRUE(RunToEnd(o));
  ui->PressByLabel(*ui->LastOpen(), "Retry");
  ASSERT_TRUE(RunUntil([&] { return o.successes == 1; }));
  EXPECT_EQ(server->RequestCount(), before + 2);
}

TEST_F(NetApiScenario, ResponseKeyByteChoosesTheKey) {
  UseSession();
  testserver::ScriptedResponse fixed;
  fixed.keyByte = 0;
  fixed.response = R"({"Value":7})";
  server->Script("/test/echo", fixed);
  Outcome o;
  Send(o);
  ASSERT_TRUE(RunToEnd(o));
  EXPECT_EQ(o.response.Value, 7) << "byte 0: the fixed key, whatever key the request used";
  testserver::ScriptedResponse other;
  other.keyByte = 5;  // any byte but 0 is the personal key
  other.response = R"({"Value":8})";
  server->Script("/test/echo", other);
  Outcome o2;
  Send(o2);
  ASSERT_TRUE(RunToEnd(o2));
  EXPECT_EQ(o2.response.Value, 8);
}

TEST_F(NetApiScenario, CipherFailureReleasesTheSlot) {
  UseSession();
  session->personalKey = "short";
  Outcome o;
  Send(o);
  ASSERT_TRUE(RunToEnd(o));
  EXPECT_EQ(ui->LastOpen()->content.title, "ApiSessionErrorTitle");
  EXPECT_FALSE(api->IsConnecting());
  EXPECT_FALSE(ui->modalServer);
  EXPECT_EQ(server->RequestCount(), 0u);
  // The next request is not kept waiting.
  bool checked = false;
  api->Send(RequestDataFactory::Create<RequestManageCheck, ResponseManageCheck>(
      {}, [&](const ResponseManageCheck&) { checked = true; }, nullptr, true, nullptr));
  ASSERT_TRUE(RunUntil([&] { return checked; }));
}

// The server check as the start-up sends it, against the loopback server: the handed-out host
// serves the next request; an empty one keeps the default URL without an error; one that is
// not a host name is refused and logged.
TEST_F(NetApiScenario, ServerCheckAppliesTheHandedOutHost) {
  UseSession();
  const std::string port = std::to_string(server->Port());
  session->serverData.ApiHostSuffix = ":" + port;  // the loopback server under its other name
  struct Case {
    const char* host;
    std::string wantUrl;
    std::string wantHostHeader;  // of the request that follows the check
    bool errorLogged;
  } cases[] = {
      {"127.0.0.1", "https://127.0.0.1:" + port, "127.0.0.1:" + port, false},
      {"", "https://localhost:" + port, "localhost:" + port, false},
      {"evil.invalid/x?", "https://localhost:" + port, "localhost:" + port, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    session->serverData.ManageCheckHost.clear();
    world->ClearLogs();
    server->SetManageCheckHost(c.host);
    server->ClearRequests();
    bool checked = false;
    ManageCheckApi::Request([&](const ResponseManageCheck&) { checked = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return checked && !api->IsConnecting(); }));
    EXPECT_EQ(session->serverData.ApiServerUrl(), c.wantUrl);
    EXPECT_EQ(session->serverData.ManageCheckHostType, 1);
    EXPECT_EQ(world->LogContains("not a host name"), c.errorLogged);
    Outcome o;
    Send(o);
    ASSERT_TRUE(RunToEnd(o));
    auto reqs = server->Requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].headers["host"], "localhost:" + port) << "the check itself always uses the default URL";
    EXPECT_EQ(reqs[1].path, "/test/echo");
    EXPECT_EQ(reqs[1].headers["host"], c.wantHostHeader);
  }
}

TEST(NetServerData, HandedOutHostMustBeAHostName) {
  engine::TestWorld world;
  ServerData data;
  data.ApiDefaultServerUrl = "https://default.invalid";
  EXPECT_FALSE(data.SetManageCheckHost("evil.invalid/path?x=", 1));
  EXPECT_FALSE(data.SetManageCheckHost("a b", 1));
  EXPECT_EQ(data.ApiServerUrl(), "https://default.invalid");
  EXPECT_TRUE(world.LogContains("not a host name"));
  EXPECT_TRUE(data.SetManageCheckHost("api-2.eu", 3));
  EXPECT_EQ(data.ApiServerUrl(), "https://api-2.eu" + data.ApiHostSuffix);
  EXPECT_TRUE(data.SetManageCheckHost("", 4)) << "no host handed out: back to the default";
  EXPECT_EQ(data.ApiServerUrl(), "https://default.invalid");
  EXPECT_TRUE(ApiManager::IsUseFixedPersonalKeyApi("https://h/inherit/link/check"));
  EXPECT_FALSE(ApiManager::IsAnalyzeSetInfo("/manage/login"));
  EXPECT_TRUE(ApiManager::IsAnalyzeSetInfo("/manage/login/x"));
}

// The server's error dialogs with the built-in table and a response that leaves the texts empty
// (the refusal of a request without a player token among them): every dialog the statuses give
// texts to opens with its title (none for a closed raid, by design), text and button labels.
TEST(ServerErrorPopupsTexts, EveryDefaultTextIsInTheBuiltInTable) {
  struct TableUi : RecordingApiUi {
    std::string Localize(const std::string& key) const override { return Localization::Get(key); }
  };
  struct Case {
    int32_t status, code;
    bool titled;
  } cases[] = {{1, 24, true}, {1, ToInt(ApiError::InfoCodeRaidNotOpen), false},
               {2, 0, true},  {2, ToInt(ApiError::InfoCodeRewardLimit), true},
               {5, 0, true},  {6, 0, true},
               {7, 0, true},  {2, ToInt(ApiError::InfoCodeVelkPointBalanceShortage), true}};
  for (const char* language : {"Japanese", "English"}) {
    engine::TestWorld world;
    Localization::Load(language);
    auto ui = std::make_shared<TableUi>();
    ApiServices::SetUi(ui);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language) + " status " + std::to_string(c.status) + " code " + std::to_string(c.code));
      ApiInfo info;
      info.Status = c.status;
      info.Code = c.code;
      ServerErrorPopups::OpenApiErrorPopup(info, nullptr);
      ASSERT_FALSE(ui->popups.empty());
      const PopupContent& p = ui->popups.back().content;
      EXPECT_EQ(p.title.empty(), !c.titled);
      EXPECT_FALSE(p.text.empty());
      ASSERT_FALSE(p.buttons.empty());
      for (const auto& b : p.buttons) EXPECT_FALSE(b.label.empty());
    }
    EXPECT_FALSE(Localization::Get("ErrorCodeLabel").empty());
    ServerErrorPopups::OpenAccountStopErrorPopup("/manage/login", nullptr);
    EXPECT_FALSE(ui->popups.back().content.title.empty());
    EXPECT_FALSE(ui->popups.back().content.text.empty());
    ApiServices::SetUi(nullptr);
  }
}

}  // namespace
}  // namespace Ludra
