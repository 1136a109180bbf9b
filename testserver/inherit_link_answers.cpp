/*
 * Binds platform user ids to player codes and lets a device take an account back through such a
 * link. The handlers share one in-memory Links through a shared_ptr and lock its mutex around
 * every access: connect and the upgrade write a link, disconnect removes it, check and restore
 * look it up. Check and restore first verify the ID token against the claimed user id; restore
 * then passes the linked player to moveAccount and returns the client id it gives. Installation
 * picks up the handlers already present for their body checks, so it has to run after they are
 * installed.
 */
#include "testserver/inherit_link_answers.h"

#include <map>
#include <mutex>

#include "sdk/gameservices/game_services.h"

namespace Ludra::testserver {
namespace {

// A link id leads to one player by the map itself; that a player has at most one link id is kept
// by Bind, the one place that adds links.
struct Links {
  std::mutex mutex;
  std::map<std::string, std::string> playerOfLink;  // platform user id -> player code
  std::map<std::string, std::string> names;         // player code -> last name set
};

std::string Text(const boost::json::object& body, const char* key) {
  const auto* v = body.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

std::string PlayerOf(const ApiCall& call) { return call.session ? call.session->playerCode : std::string(); }

// The body's key check of the answer installed before (a sample answer that checks the keys of
// the request type), which this one replaces.
std::string BodyErrorOf(const ApiHandler& previous, const ApiCall& call) {
  // The earlier handler runs in full and the rest of its answer is dropped, so anything else it
  // does happens too.
  return previous ? previous(call).bodyError : std::string();
}

// 0 when `token` is a valid ID token of the platform user `linkId`.
int32_t TokenCheck(const std::string& token, const std::string& linkId, const std::string& key) {
  if (token.empty()) return kLinkTokenEmpty;
  std::string user;
  // The signature alone is not enough: a valid token of g-bob sent with g-alice fails on the
  // comparison. The empty test stops a token without a user from matching a body without a link
  // id.
  if (!sdk::gameservices::GameServices::VerifyIdToken(token, key, &user) || user != linkId || linkId.empty())
    return kLinkTokenError;
  return 0;
}

// Binds `linkId` to `player`; a player holds one platform account, so an earlier link of the
// player goes. Call with the lock held.
void Bind(Links& links, const std::string& linkId, const std::string& player) {
  // erase returns the next iterator, so the loop steps on by itself only where nothing was erased.
  for (auto p = links.playerOfLink.begin(); p != links.playerOfLink.end();)
    p = p->second == player ? links.playerOfLink.erase(p) : std::next(p);
  // Overwrites whoever held `linkId`; a caller that must not take over a link checks before
  // calling.
  links.playerOfLink[linkId] = player;
}

ApiAnswer WithBodyError(ApiAnswer answer, std::string bodyError) {
  answer.bodyError = std::move(bodyError);
  return answer;
}

}  // namespace

void InstallInheritLinkAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> accounts, std::string tokenKey) {
  if (tokenKey.empty()) tokenKey = sdk::gameservices::kDefaultTokenKey;
  auto links = std::make_shared<Links>();

  // Names are remembered so that a look-up can show whose data a platform account holds.
  ApiHandler rename = server.Handler("/profile/playername");
  server.Handle("/profile/playername", [links, rename](const ApiCall& call) {
    ApiAnswer answer = rename ? rename(call) : ApiAnswer::Ok();
    if (answer.httpStatus == 0 && !PlayerOf(call).empty()) {
      std::lock_guard<std::mutex> lock(links->mutex);
      links->names[PlayerOf(call)] = Text(call.body, "PlayerName");
    }
    return answer;
  });

  ApiHandler check = server.Handler("/inherit/link/check");
  server.Handle("/inherit/link/check", [links, check, tokenKey](const ApiCall& call) {
    std::string bodyError = BodyErrorOf(check, call);
    const std::string linkId = Text(call.body, "LinkId");
    if (int32_t code = TokenCheck(Text(call.body, "IdToken"), linkId, tokenKey))
      return WithBodyError(ApiAnswer::Error(1, code), bodyError);
    std::lock_guard<std::mutex> lock(links->mutex);
    boost::json::object info{{"PlayerCode", ""}, {"PlayerName", ""}, {"Level", 0}};
    int same = 0;
    auto it = links->playerOfLink.find(linkId);
    if (it != links->playerOfLink.end()) {
      info["PlayerCode"] = it->second;
      auto name = links->names.find(it->second);
      info["PlayerName"] = name != links->names.end() ? name->second : std::string();
      info["Level"] = 1;
      // The session decides who is asking; the PlayerCode of the body counts when there is no
      // session.
      const std::string asking = PlayerOf(call).empty() ? Text(call.body, "PlayerCode") : PlayerOf(call);
      same = it->second == asking ? 1 : 0;
    }
    return WithBodyError(ApiAnswer::Ok(boost::json::object{{"LinkPlayerInfo", info}, {"SameFlg", same}}), bodyError);
  });

  ApiHandler connect = server.Handler("/inherit/link/connect");
  server.Handle("/inherit/link/connect", [links, connect](const ApiCall& call) {
    std::string bodyError = BodyErrorOf(connect, call);
    const std::string linkId = Text(call.body, "LinkId"), player = PlayerOf(call);
    if (linkId.empty() || player.empty()) return WithBodyError(ApiAnswer::Error(1, 1), bodyError);
    std::lock_guard<std::mutex> lock(links->mutex);
    auto it = links->playerOfLink.find(linkId);
    // The holder may connect again and gets success. This test and Bind share one lock, so no
    // other call can take the id in between.
    if (it != links->playerOfLink.end() && it->second != player)
      return WithBodyError(ApiAnswer::Error(1, kLinkAlreadyLinked), bodyError);
    Bind(*links, linkId, player);
    return WithBodyError(ApiAnswer::Ok(), bodyError);
  });

  ApiHandler upgrade = server.Handler("/inherit/link/androidupgrade");
  server.Handle("/inherit/link/androidupgrade", [links, upgrade](const ApiCall& call) {
    std::string bodyError = BodyErrorOf(upgrade, call);
    const std::string linkId = Text(call.body, "GooglePlayId"), player = PlayerOf(call);
    if (linkId.empty() || player.empty()) return WithBodyError(ApiAnswer::Error(1, 1), bodyError);
    std::lock_guard<std::mutex> lock(links->mutex);
    Bind(*links, linkId, player);  // the link moves here from whoever held it
    return WithBodyError(ApiAnswer::Ok(), bodyError);
  });

  ApiHandler disconnect = server.Handler("/inherit/link/disconnect");
  server.Handle("/inherit/link/disconnect", [links, disconnect](const ApiCall& call) {
    std::string bodyError = BodyErrorOf(disconnect, call);
    const std::string linkId = Text(call.body, "LinkId"), player = PlayerOf(call);
    std::lock_guard<std::mutex> lock(links->mutex);
    // An id without a link falls through to success, so a second release is not an error.
    auto it = links->playerOfLink.find(linkId);
    if (it != links->playerOfLink.end()) {
      // Only the player holding the link may release it.
      if (it->second != player) return WithBodyError(ApiAnswer::Error(1, kLinkAlreadyLinked), bodyError);
      links->playerOfLink.erase(it);
    }
    return WithBodyError(ApiAnswer::Ok(), bodyError);
  });

  // The answer installed before hands out accounts itself, so the body is checked here.
  server.Handle("/inherit/link/androidrestore", [links, accounts, tokenKey](const ApiCall& call) {
    std::string bodyError = BodyKeyError(call.body, {"GooglePlayId", "IdToken"});
    const std::string linkId = Text(call.body, "GooglePlayId");
    // Refused before the look-up, so without a valid token the answer does not tell whether the id
    // is linked.
    if (int32_t code = TokenCheck(Text(call.body, "IdToken"), linkId, tokenKey))
      return WithBodyError(ApiAnswer::Error(1, code), bodyError);
    std::string player;
    {
      // The lock covers the look-up alone: the player code is copied out, and moveAccount runs
      // without holding it.
      std::lock_guard<std::mutex> lock(links->mutex);
      auto it = links->playerOfLink.find(linkId);
      if (it == links->playerOfLink.end()) return WithBodyError(ApiAnswer::Error(1, kLinkNoRegist), bodyError);
      player = it->second;
    }
    if (!accounts || !accounts->moveAccount) return WithBodyError(ApiAnswer::Error(1, 1), bodyError);
    // The link stays, so the same platform user can restore again.
    std::string clientId = accounts->moveAccount(player);
    return WithBodyError(ApiAnswer::Ok(boost::json::object{{"ClientId", clientId}, {"PlayerCode", player}}), bodyError);
  });
}

}  // namespace Ludra::testserver
