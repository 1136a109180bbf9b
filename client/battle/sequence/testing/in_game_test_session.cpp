/*
 * Points the client's default API session at a loopback server for a battle test, and lets the
 * test read and press the popups of the recording UI. The start call comes before the battle's
 * requests, the stop call after them; the popup helpers act on the last open popup.
 */
#include "client/battle/sequence/testing/in_game_test_session.h"

#include "client/data/user/local_save_data.h"
#include "client/net/api/api_manager.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/net/http/http_client.h"
#include "testserver/loopback_server.h"

namespace Ludra {

void StartBattleTestServer(testserver::LoopbackServer& server) {
  server.Start();
  HttpClient::SetExtraCaFile(server.CaFile());
  // The client session below repeats these four values, so change both places together.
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

bool IsBattleTestPopupOpen(const std::string& title) {
  auto* ui = DefaultRecordingUi();
  auto* open = ui ? ui->LastOpen() : nullptr;
  return open && open->content.title == title;
}

void PressBattleTestPopup(const std::string& label, std::string* text) {
  auto* ui = DefaultRecordingUi();
  auto* open = ui ? ui->LastOpen() : nullptr;
  if (!open) return;
  // Copied before the press, since pressing may change the popup.
  if (text) *text = open->content.text;
  ui->PressByLabel(*open, label);
}

}  // namespace Ludra
