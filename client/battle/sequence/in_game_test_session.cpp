// The loopback server the battle tests answer quest requests with, and the API session pointed
// at it (kept in a file of its own: the transport's declarations and the screen system's do not
// meet in one file).
#include "client/data/user/local_save_data.h"
#include "client/net/api/api_manager.h"
#include "client/net/http/http_client.h"
#include "testserver/loopback_server.h"

namespace Ludra {

void StartBattleTestServer(testserver::LoopbackServer& server) {
  server.Start();
  HttpClient::SetExtraCaFile(server.CaFile());
  server.SetSession("tok", "PersonalKey-0002", "salt", "1");
  auto* session = ApiServices::DefaultSession();
  session->playerToken = "tok";
  session->personalKey = "PersonalKey-0002";
  session->parameterSalt = "salt";
  session->playerCode = "1";
  session->serverData.ApiDefaultServerUrl = server.BaseUrl();
}

void StopBattleTestServer(testserver::LoopbackServer& server) {
  LudraLocalInGameSaveManager::RemoveInstance();
  server.Stop();
  HttpClient::SetExtraCaFile("");
}

}  // namespace Ludra
