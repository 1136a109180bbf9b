#include "client/features/quest/testing/quest_test_server.h"

#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "testserver/loopback_server.h"

namespace Ludra::quest_testing {

void StartQuestTestServer(testserver::LoopbackServer& server) {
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

}  // namespace Ludra::quest_testing
