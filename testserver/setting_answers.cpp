/*
 * Answers the requests that update a player's push-notice switches, device push token and one-time
 * token, and keeps what was sent in that player's record. The handlers go through
 * HandleWithRecord, which passes them the record and the answer to fill in. The switches come back
 * to the client through the hook on the login answer, which reads the same record, so an update
 * shows at the next login.
 */
#include "testserver/setting_answers.h"

#include <cstdio>
#include <random>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

json::object SettingPushNotice(const PlayerRecord& r) {
  return json::object{{"ManageFlg", r.pushManageFlg}, {"EventFlg", r.pushEventFlg}, {"RaidFlg", r.pushRaidFlg}};
}

// A token no one can guess from the ones before it.
std::string SettingFreshToken() {
  // Handlers can run on several threads and each draw changes the generator's state, so the lock
  // covers both draws.
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard<std::mutex> lock(mutex);
  // Two numbers of 16 zero-padded hex digits make 32 characters, which fit in 40 with the
  // terminator.
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                static_cast<unsigned long long>(random()));
  return text;
}

}  // namespace

void InstallSettingAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto login = std::make_shared<const json::object>(ReadRootLogin(server.Options().root));

  // The next login hands out the switches last sent; the login's own stand until then.
  AddToLoginAnswer(server, state, *login, [](PlayerRecord& r, json::object& response, json::object&) {
    // A negative ManageFlg marks a record whose switches were never sent. Testing one field is
    // enough, because the update handler below sets the three together.
    if (r.pushManageFlg >= 0) response["PushNotice"] = SettingPushNotice(r);
  });

  HandleWithRecord(server, "/gamesetting/pushnotice/update", state, login,
                   [](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
                     r.pushManageFlg = JsonInt(call.body, "ManageFlg");
                     r.pushEventFlg = JsonInt(call.body, "EventFlg");
                     r.pushRaidFlg = JsonInt(call.body, "RaidFlg");
                     a.response = json::object{{"PushNotice", SettingPushNotice(r)}};
                     if (call.server)
                       call.server->PrintState("setting", {{"ManageFlg", std::to_string(r.pushManageFlg)},
                                                           {"EventFlg", std::to_string(r.pushEventFlg)},
                                                           {"RaidFlg", std::to_string(r.pushRaidFlg)}});
                     return a;
                   });

  HandleWithRecord(
      server, "/gamesetting/pushdevicetoken/update", state, login, [](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
        // The status values of the protocol: 0 the token was taken, 1 none was given,
        // 2 it is the one already kept.
        constexpr int kSettingTokenSuccess = 0, kSettingTokenEmpty = 1, kSettingTokenSame = 2;
        const auto* token = call.body.if_contains("PushDeviceToken");
        std::string given = token && token->is_string() ? std::string(token->as_string()) : std::string();
        // Empty is tested first, so an empty token on a record that keeps none gives 1 and not 2.
        // With "A" kept, sending "A" gives 2 and "B" gives 0.
        int status = given.empty() ? kSettingTokenEmpty : given == r.pushDeviceToken ? kSettingTokenSame : kSettingTokenSuccess;
        // This has to follow the comparison above, or each non-empty token would look like the one
        // already kept. An empty token clears the kept one.
        r.pushDeviceToken = given;
        a.response = json::object{{"PushDeviceTokenStatus", status}};
        if (call.server) call.server->PrintState("setting", {{"PushDeviceToken", r.pushDeviceToken.empty() ? "none" : "kept"}});
        return a;
      });

  HandleWithRecord(server, "/velk/updatetoken", state, login, [](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    // The record keeps just the newest token, since each call overwrites the one before.
    r.onetimeToken = SettingFreshToken();
    a.response = json::object{{"OnetimeTokenVelk", r.onetimeToken}};
    if (call.server) call.server->PrintState("setting", {{"OnetimeToken", "refreshed"}});
    return a;
  });
}

}  // namespace Ludra::testserver
