// The transport side of the transfer scenario, kept apart from the popup headers (the two
// declare names of the same spelling).
#include "client/boot/title/data_transfer_flow_test_support.h"

#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"

namespace Ludra::transfer_flow {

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

void Disconnect() { HttpClient::SetExtraCaFile(""); }

std::string StoredClientId() { return DataManager::PlayerData() ? DataManager::PlayerData()->ClientId.Get() : ""; }
std::string StoredPlayerCode() { return DataManager::PlayerData() ? DataManager::PlayerData()->PlayerCode.Get() : ""; }

}  // namespace Ludra::transfer_flow
