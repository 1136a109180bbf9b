/*
 * Starts a loopback server for quest tests, gives the server and the client's default session the
 * same token, key, salt and player code, and points the session at the server's base URL; the end
 * functions undo this setup.
 */
#include "client/features/quest/testing/quest_test_server.h"

#include "client/core/app/zel_plain_singleton.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "testserver/loopback_server.h"

namespace Ludra::quest_testing {

void StartQuestTestServer(testserver::LoopbackServer& server) {
  // Started first, because the certificate file and the base URL are read from the server
  // afterwards.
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

void StopQuestTestServer(testserver::LoopbackServer& server) {
  server.Stop();
  HttpClient::SetExtraCaFile("");
}

void EndQuestTest(testserver::LoopbackServer& server) {
  DataManager::SetPlayerData(std::nullopt);
  ServerTimeUtility::ApiInfoTimeSource() = nullptr;
  StopQuestTestServer(server);
  Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  MasterDataEnvironment::Reset();
}

}  // namespace Ludra::quest_testing
