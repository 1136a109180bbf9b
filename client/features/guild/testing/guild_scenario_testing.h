#pragma once
// Scenario fixture of the guild area: the client against the loopback server's guild store, the
// player "1" signed in outside any guild, answers merged into the player's data as in the game.
// The root's rows: levels 1 and 2, one cleared-quest mission (7: two clears, 1000 coins, 10 friend points, 60
// experience and 60 guild points per level), one bonus at 50 points (700 coins).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "client/core/log/localization.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/chat/guild_chat_manager.h"
#include "client/features/guild/guild_install.h"
#include "client/net/websocket/web_socket.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "testserver/guild_answers.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::guild_testing {

inline std::filesystem::path GuildScenarioRoot() {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("guild-scenario-" + std::to_string(::getpid()));
  fs::create_directories(root / "tables");
  const fs::path t = root / "tables";
  std::ofstream(t / "master_legion_level.json")
      << R"([{"legion_level":"1","legion_exp_max":"100","legion_people_max":"10","legion_pos1_max":"1",)"
         R"("legion_pos2_max":"2","legion_mission_max":"2","legion_mission_level_max":"2"},)"
         R"({"legion_level":"2","legion_exp_max":"200","legion_people_max":"12","legion_pos1_max":"1",)"
         R"("legion_pos2_max":"2","legion_mission_max":"3","legion_mission_level_max":"2"}])";
  std::ofstream(t / "master_legion_mission.json") << R"([{"legion_mission_id":"7","mission_type":"0"}])";
  std::ofstream(t / "master_legion_mission_detail.json")
      << R"([{"legion_mission_id":"7","level":"1","mission_value":"2","item1_type":"4","item1_id":"0","item1_value":"1000",)"
         R"("item2_type":"5","item2_id":"0","item2_value":"10","item3_type":"44","item3_id":"0","item3_value":"60",)"
         R"("item4_type":"45","item4_id":"0","item4_value":"60"}])";
  std::ofstream(t / "master_legion_bonus.json")
      << R"([{"legion_bonus_id":"1","bonus_value":"50","item1_type":"4","item1_id":"0","item1_value":"700"}])";
  return root;
}

inline testserver::ServerOptions GuildScenarioOptions() {
  testserver::ServerOptions o;
  o.root = GuildScenarioRoot().string();
  return o;
}

class GuildScenario : public testing_support::ClientScenario {
 protected:
  GuildScenario() : ClientScenario(GuildScenarioOptions()) {}
  void SetUp() override {
    ClientScenario::SetUp();
    store = testserver::InstallGuildAnswers(server, testserver::InstallEndpointAnswers(server));
    InstallGuild();
    PlayerData data;
    data.PlayerCode = "1";
    LegionInfo none;
    none.LegionId = PlayerInfo::LegionIdNotBelong;
    data.PlayerInfo.LegionInfo = none;
    DataManager::SetPlayerData(std::move(data));
    ApiServices::SetSession(DataManager::CreateApiSession());
    DataManager::SetPlayerToken("tok");
    DataManager::SetPersonalKey("PersonalKey-0002");
    DataManager::SetParameterSalt("salt");
    DataManager::ServerData().ApiDefaultServerUrl = server.BaseUrl();
    GuildChatManager::Hooks().isChatViewOpen = [] { return true; };
  }
  void TearDown() override {
    GuildChatManager::SharedInstance()->Close();
    ApiServices::SetSession(nullptr);  // the next scenario gets the default session again
    DataManager::SetPlayerData(std::nullopt);
    ClientScenario::TearDown();
    std::filesystem::remove_all(server.Options().root);
  }
  bool Pump(const std::function<bool()>& done) {
    return RunUntil([&] {
      WebSocketClient::Update();
      return done();
    });
  }
  // A call of another player straight to the server's handler.
  testserver::ApiAnswer CallAs(const std::string& player, const std::string& path, boost::json::object body) {
    testserver::ApiCall call;
    call.path = path;
    call.json = boost::json::serialize(body);
    call.body = std::move(body);
    call.session = testserver::SessionInfo{"token", "key", "salt", player, ""};
    call.serverTime = server.ServerTime();
    call.server = &server;
    return server.Handler(path)(call);
  }
  // Founds "Alpha" (automatic approval) through the client's request road; true once the
  // answer has been merged.
  bool FoundGuild() {
    RequestLegionCreate create;
    create.Name = "Alpha";
    create.ApprovalType = 1;
    create.IsPlayerLowerLevel = 0;
    create.PlayerLowerLevel = -1;
    create.LegionTagIdList = std::vector<int32_t>{};
    create.Comment = "welcome";
    create.LegionEmblemFrameId = 1;
    create.LegionEmblemColorId = 1;
    create.LegionEmblemSymbolId = 1;
    created = false;
    ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionCreate, ResponseLegionCreate>(
        std::move(create), [this](const ResponseLegionCreate&) { created = true; }, nullptr, true, nullptr));
    return Pump([&] { return created; });
  }
  // The player "1" receives a mission of the current sequence, as the mission screen asks.
  bool ReceiveMission(int32_t missionId) {
    testserver::ApiAnswer list = CallAs("1", "/legion/mission/list", {});
    if (!list.response.is_object() || !list.response.as_object().contains("CurrentSequence")) return false;
    testserver::ApiAnswer got =
        CallAs("1", "/legion/mission/receive",
               {{"Sequence", list.response.as_object().at("CurrentSequence")}, {"MasterLegionMissionId", missionId}});
    return got.bodyError.empty() && got.info.at("Code").as_int64() == 0;
  }
  // Requests to `path` the server answered 0.
  size_t CountRequests(const std::string& path) {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == path && r.refusedCode == 0;
    return n;
  }
  std::shared_ptr<testserver::GuildStore> store;
  bool created = false;
};

// The same with the game's UI: screens and popups, the client's master rows and texts of the
// test's own, and the simple popups to look at.
class GuildScreenScenario : public GuildScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The client's master file and texts ("Key,English" rows after the header), then the popups.
  void UseClientData(const std::vector<mdbuild::MasterTable>& tables, const std::string& textRows) {
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("English",
                            "Key,English\nSimplePopupTextBtn_Ok,OK\nSimplePopupTextBtn_Yes,Yes\n"
                            "SimplePopupTextBtn_No,No\n" +
                                textRows);
    Popups::RegisterCommonPopupTemplates();
    world->Tick();
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    Localization::LoadTable("English", "Key,English\n");
    GuildScenario::TearDown();
  }
  // The newest active simple popup other than `except` (null when none comes).
  Popups::LudraSimplePopup* ActiveSimple(Popups::LudraSimplePopup* except = nullptr) {
    Popups::LudraSimplePopup* found = nullptr;
    Pump([&] {
      for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
        if (p != except && p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
      return found != nullptr;
    });
    return found;
  }
  static std::string TitleOf(Popups::LudraSimplePopup* p) { return p && p->_titleText ? p->_titleText->text() : "(none)"; }
  static std::string TextOf(Popups::LudraSimplePopup* p) { return p && p->_text ? p->_text->text() : "(none)"; }
};

}  // namespace Ludra::guild_testing
