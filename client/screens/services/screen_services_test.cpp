/*
 * Sends real requests to a loopback HTTPS server from a simulated game world, then checks what the
 * player would see and what the server received. The fixture starts the server, builds the world,
 * installs the screen services and gives client and server the same session. A test scripts
 * replies by path, sends a request or calls the UI, and ticks the world until a popup or callback
 * arrives. Popups are read and pressed through the helpers in the testing namespace, and the
 * request counts show whether a resend took place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/core/log/localization.h"
#include "client/net/api/api_manager.h"
#include "client/net/http/http_client.h"
#include "client/data/user/data_manager.h"
#include "client/core/native/server_time_utility.h"
#include "client/screens/services/guild_entry.h"
#include "client/screens/services/screen_services.h"
#include "client/screens/services/screen_ui_bridge.h"
#include "client/screens/testing/screen_services_test_support.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

using testing::ActivePopup;

// The endpoint has to equal the path given to Script, because the scripted replies are chosen by
// it.
struct RequestScreenEcho : RequestBase {
  int32_t Value = -1;
  std::string EndPoint() const override { return "/test/echo"; }
  ENGINE_RECORD(RequestScreenEcho, Value)
};
struct ResponseScreenEcho : ResponseMessageBase, IServerRecord {
  int32_t Value = -1;
  ENGINE_RECORD(ResponseScreenEcho, Value)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

class ScreenServicesScenario : public ::testing::Test {
 protected:
  // Order matters here: the server starts first because the client needs its CA file and port, and
  // the world must exist before InstallScreenServices, which hooks into a running engine.
  void SetUp() override {
    server = std::make_unique<testserver::LoopbackServer>(testserver::ServerOptions{});
    server->Start();
    HttpClient::SetExtraCaFile(server->CaFile());
    ApiConfig::Reset();
    world = testing::MakeGameWorld();
    InstallScreenServices();
    // The guild text takes hours as {0} and minutes as {1}; the guild test reads them back as 26
    // and 05.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nRetry,リトライ\nToTitle,タイトルへ\nApiNetworkErrorTitle,通信エラー\n"
                            "InputError,入力エラー\nInputIncludeNgWord,NG\nConfirmText,確認\n"
                            "GuildLimitationPopupTitle,ギルド\nGuildLimitationPopupDescription,あと{0}時間{1}分\nConfirm,OK\n");
    ApiServices::DefaultSession()->serverData.ApiDefaultServerUrl = "https://localhost:" + std::to_string(server->Port());
    // These four values must match the ones put into the client session below, so both ends work
    // with the same session.
    server->SetSession("player-token-xyz", "PersonalKey-0001", "salt-abc", "123456789");
    ApiSessionData* session = ApiServices::DefaultSession();
    session->playerToken = "player-token-xyz";
    session->personalKey = "PersonalKey-0001";
    session->parameterSalt = "salt-abc";
    session->playerCode = "123456789";
  }
  // The world goes first, so nothing in it can still send to a stopped server. The CA file and API
  // settings live outside the world and would otherwise carry over into the next test.
  void TearDown() override {
    world.reset();
    server->Stop();
    HttpClient::SetExtraCaFile("");
    ApiConfig::Reset();
  }
  // Reports a timeout by returning false, so callers wrap it in ASSERT_TRUE before using what they
  // waited for.
  bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
    return testserver::TickUntil(*world, done, seconds, 0.05);
  }
  std::unique_ptr<testserver::LoopbackServer> server;
  std::unique_ptr<engine::TestWorld> world;
};

TEST_F(ScreenServicesScenario, TransportErrorShowsARealPopupAndItsRetryResends) {
  EXPECT_EQ(ApiServices::DefaultUi(), nullptr);
  // Three resets use up the attempts made without asking, so the popup comes after request 3. The
  // script is then empty and the tapped retry, request 4, gets a normal reply.
  for (int i = 0; i < 3; ++i) server->Script("/test/echo", {testserver::ScriptedResponse::Kind::Reset});
  int successes = 0;
  auto rd = RequestDataFactory::Create<RequestScreenEcho, ResponseScreenEcho>(
      RequestScreenEcho{}, [&](const ResponseScreenEcho&) { ++successes; }, nullptr, true, nullptr);
  ApiManager::Instance()->Send(rd);
  std::optional<testing::ShownPopup> popup;
  ASSERT_TRUE(RunUntil([&] { return (popup = ActivePopup()).has_value(); }));
  EXPECT_EQ(server->RequestCount(), 3u);
  EXPECT_EQ(popup->okLabel, "リトライ");
  EXPECT_EQ(popup->noLabel, "タイトルへ");
  EXPECT_TRUE(popup->noShown);
  EXPECT_NE(popup->text.find("4-1020"), std::string::npos) << popup->text;
  EXPECT_TRUE(popup->front);
  ASSERT_TRUE(testing::TapActivePopupOk());
  // Success alone is not enough to wait for: the popup must also be gone and the connection idle,
  // or the server modal checked below could still be up.
  ASSERT_TRUE(RunUntil([&] { return successes == 1 && !testing::AnyPopupLeft() && !ApiManager::Instance()->IsConnecting(); }));
  EXPECT_EQ(server->RequestCount(), 4u);
  EXPECT_FALSE(ApiServices::Ui().IsActiveModalFromModalType(ApiModalKind::Server));
}

TEST_F(ScreenServicesScenario, ServerRetryStatusAsksThroughARealPopupAndRetryResends) {
  testserver::ScriptedResponse retry;
  retry.info = R"({"Status":4,"Code":15})";
  // A retry status is sent out four times before the player is asked, one more than after resets,
  // so four replies are scripted and the tapped retry becomes request 5.
  for (int i = 0; i < 4; ++i) server->Script("/test/echo", retry);
  int successes = 0;
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestScreenEcho, ResponseScreenEcho>(
      RequestScreenEcho{}, [&](const ResponseScreenEcho&) { ++successes; }, nullptr, true, nullptr));
  std::optional<testing::ShownPopup> popup;
  ASSERT_TRUE(RunUntil([&] { return (popup = ActivePopup()).has_value(); }));
  EXPECT_EQ(server->RequestCount(), 4u);
  EXPECT_EQ(popup->okLabel, "リトライ");
  EXPECT_NE(popup->text.find("5-1"), std::string::npos) << popup->text;
  ASSERT_TRUE(testing::TapActivePopupOk());
  ASSERT_TRUE(RunUntil([&] { return successes == 1 && !testing::AnyPopupLeft() && !ApiManager::Instance()->IsConnecting(); }));
  EXPECT_EQ(server->RequestCount(), 5u);
}

TEST_F(ScreenServicesScenario, UiRequestsReachTheModalLayersLoadingIconAndInputErrorPopup) {
  IApiUi& ui = ApiServices::Ui();
  ui.SetActiveModal(ApiModalKind::Server, true);
  EXPECT_TRUE(ui.IsActiveModalFromModalType(ApiModalKind::Server));
  EXPECT_FALSE(ui.IsActiveModalFromModalType(ApiModalKind::Common));
  ui.SetActiveModal(ApiModalKind::Server, false);
  EXPECT_FALSE(ui.IsActiveModalFromModalType(ApiModalKind::Server));

  bool ended = false;
  // Code 43 leads to the text under InputIncludeNgWord, which the fixture's table sets to NG.
  ui.OpenInputErrorPopup(43, [&] { ended = true; });
  std::optional<testing::ShownPopup> popup;
  ASSERT_TRUE(RunUntil([&] { return (popup = ActivePopup()).has_value(); }, 5));
  EXPECT_EQ(popup->text, "NG");
  ASSERT_TRUE(testing::PressActivePopupOk());
  // The callback runs once the popup is gone. Without this wait, the next ActivePopup could find
  // this popup instead of the terms dialog.
  ASSERT_TRUE(RunUntil([&] { return ended; }, 5));

  bool agreed = false, closed = false;
  ui.OpenTermsDialog([&](bool a) { agreed = a, closed = true; });
  ASSERT_TRUE(RunUntil([&] { return (popup = ActivePopup()).has_value(); }, 5));
  ASSERT_TRUE(testing::TapActivePopupOk());
  ASSERT_TRUE(RunUntil([&] { return closed; }, 5));
  EXPECT_TRUE(agreed);
}

TEST_F(ScreenServicesScenario, GuildButtonClearsTheAcceptedNoticeFirstThenShowsTheWaitInTotalHours) {
  Ludra::PlayerData data;
  data.PlayerInfo.Level = 25;
  LegionNotificationInfo notice;
  notice.IsNotifyApplyMemberAccept = 1;
  data.PlayerInfo.LegionNotificationInfo = notice;
  DataManager::SetPlayerData(data);
  ScreenUiBridge::SetFooterGuildBadge(true);
  // 93,930 seconds: 26 full hours leave 330 seconds, which is 5 minutes and 30 seconds. Hours are
  // not wrapped into days, so the popup must say 26.
  const int64_t rest = 26 * 3600 + 5 * 60 + 30;
  testserver::ScriptedResponse limit;
  limit.response = R"({"CreationLimitExpireTime":)" + std::to_string(ServerTimeUtility::GetCurrentUnixTime() + rest) + "}";
  server->Script("/legion/getcreationlimitexpiretime", limit);
  server->Script("/legion/offnotify", testserver::ScriptedResponse{});
  GuildEntry::GuildBtnEvent();
  // Read before the world ticks again, so the result cannot depend on the server's reply.
  EXPECT_FALSE(ScreenUiBridge::FooterGuildBadge());
  std::optional<testing::ShownPopup> popup;
  ASSERT_TRUE(RunUntil([&] { return (popup = ActivePopup()).has_value(); }));
  auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/legion/offnotify");
  EXPECT_NE(requests[0].json.find(R"("TypeList":[7])"), std::string::npos) << requests[0].json;
  EXPECT_EQ(requests[1].path, "/legion/getcreationlimitexpiretime");
  EXPECT_EQ(popup->title, "ギルド");
  // The clock runs on between scripting the expiry and showing the popup. The spare 30 seconds
  // normally keep it at 05; a longer delay gives 04. Minutes are padded to two digits, hours are
  // not.
  EXPECT_TRUE(popup->text == "あと26時間05分" || popup->text == "あと26時間04分") << popup->text;
  EXPECT_EQ(popup->okLabel, "OK");
  EXPECT_EQ(GuildEntry::WaitHours(rest), 26);
  EXPECT_EQ(GuildEntry::WaitMinutes(rest), 5);
}

}  // namespace
}  // namespace Ludra
