// The transport side of the transfer scenario, kept apart from the popup headers (the two
// declare names of the same spelling).
#include "client/boot/testing/data_transfer_flow_test_support.h"

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/net/http/http_client.h"

namespace Ludra::transfer_flow {

// The server and the client session get the same token, personal key, salt and player code, so a
// change to one side must be made on the other.
void Connect(testserver::LoopbackServer& server, const std::string& personalKey) {
  HttpClient::SetExtraCaFile(server.CaFile());
  server.SetSession("tok", personalKey, "salt", "1");
  ApiSessionData* session = ApiServices::DefaultSession();
  session->playerToken = "tok";
  session->personalKey = personalKey;
  session->parameterSalt = "salt";
  session->playerCode = "1";
  session->serverData.ApiDefaultServerUrl = server.BaseUrl();
}

void SetStoredPlayer(const std::string& clientId, const std::string& playerCode) {
  PlayerData& player = DataManager::MutablePlayerData();
  player.ClientId = clientId;
  player.PlayerCode = playerCode;
}

// "Title" becomes the row "Title,Title {0}", and "Ok=Yes" becomes "Ok,Yes". Only the first equals
// sign splits, so "A=b=c" gives key "A" the text "b=c".
void LoadKeyTexts(const std::vector<std::string>& keys) {
  std::string table = "Key,Japanese\n";
  for (const auto& entry : keys) {
    const size_t eq = entry.find('=');
    table += eq == std::string::npos ? entry + "," + entry + " {0}\n" : entry.substr(0, eq) + "," + entry.substr(eq + 1) + "\n";
  }
  Localization::LoadTable("Japanese", table);
}

// Handles one popup per call, the first open one in recorded order.
bool PressServerDialog() {
  RecordingApiUi* ui = DefaultRecordingUi();
  if (!ui) return false;
  for (auto& popup : ui->popups)
    if (popup.open) {
      ui->Press(popup, 0);
      return true;
    }
  return false;
}

void Disconnect() { HttpClient::SetExtraCaFile(""); }

// Missing player data reads as an empty id, the same as an empty stored one.
std::string StoredClientId() { return DataManager::PlayerData() ? DataManager::PlayerData()->ClientId.Get() : ""; }
std::string StoredPlayerCode() { return DataManager::PlayerData() ? DataManager::PlayerData()->PlayerCode.Get() : ""; }

// The server starts first because `Connect` reads its address and CA file.
void AccountPopupScenario::Start(const std::string& personalKey) {
  server.Start();
  world = std::make_unique<engine::TestWorld>();
  Connect(server, personalKey);
}

// The world goes first, so nothing in it is still running when the server stops.
void AccountPopupScenario::TearDown() {
  world.reset();
  server.Stop();
  Disconnect();
}

// Paths are compared whole, so a longer path with the same beginning is not counted.
size_t AccountPopupScenario::Sent(const std::string& path) const {
  size_t n = 0;
  for (const auto& r : server.Requests())
    if (r.path == path) ++n;
  return n;
}

}  // namespace Ludra::transfer_flow
