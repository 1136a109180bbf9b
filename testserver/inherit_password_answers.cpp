#include "testserver/inherit_password_answers.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Ludra::testserver {
namespace {

constexpr size_t kPasswordMin = 8, kPasswordMax = 16;
// Wrong passwords an id takes before it stops opening (its owner issues it again with a new
// password): a guesser gets a handful of tries, not an unbounded stream of them.
constexpr int32_t kWrongPasswordLimit = 5;

std::vector<uint8_t> Digest(const std::vector<uint8_t>& salt, const std::string& password) {
  std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
  unsigned int n = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
  EVP_DigestUpdate(ctx, salt.data(), salt.size());
  EVP_DigestUpdate(ctx, password.data(), password.size());
  EVP_DigestFinal_ex(ctx, out.data(), &n);
  EVP_MD_CTX_free(ctx);
  out.resize(n);
  return out;
}

// The transfer's refusals open the server's error dialog and then go back to where the player
// was (status 2), and the player may correct the input. The two codes the client answers itself
// come without a dialog (status 3): "no id issued yet" (2400), after which the state popup tells
// so, and "wrong id or password" (2404), which has the client's own failure popup; a dialog
// there would stand before (or on top of) the client's answer.
constexpr int32_t kErrorDialog = 2;
constexpr int32_t kClientAnswers = 3;

struct Entry {
  std::string player;  // whose account the id hands over
  std::vector<uint8_t> salt, digest;
  int32_t wrongPasswords = 0;
};

struct Store {
  std::mutex mutex;
  std::map<std::string, std::string> idOfPlayer;  // player code -> transfer id
  std::map<std::string, Entry> byId;              // transfer id -> owner and password digest
  std::set<std::string> issuedAtLogin;            // players given an id at their first login
};

// Ten decimal digits drawn at random (the first not 0): an id says nothing of the ones issued
// before or after it, so none can be guessed from another.
std::string RandomId(const Store& store) {
  while (true) {
    uint8_t bytes[8];
    RAND_bytes(bytes, sizeof bytes);
    uint64_t n = 0;
    for (uint8_t b : bytes) n = (n << 8) | b;
    std::string id = std::to_string(1000000000ull + n % 9000000000ull);
    if (!store.byId.count(id)) return id;
  }
}

Entry MakeEntry(const std::string& player, const std::string& password) {
  Entry entry;
  entry.player = player;
  entry.salt.resize(16);
  RAND_bytes(entry.salt.data(), static_cast<int>(entry.salt.size()));
  entry.digest = Digest(entry.salt, password);
  return entry;
}

// Issues (or re-issues) the player's id with `entry`; the caller holds the store's lock.
std::string IssueLocked(Store& store, const std::string& player, Entry entry) {
  std::string& id = store.idOfPlayer[player];
  if (id.empty()) id = RandomId(store);
  store.byId[id] = std::move(entry);
  return id;
}

std::string Text(const boost::json::object& body, const char* key) {
  const auto* v = body.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Characters, not bytes: a password is counted as the player typed it.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string PlayerOf(const ApiCall& call) { return call.session ? call.session->playerCode : std::string(); }

}  // namespace

void InstallInheritPasswordAnswers(LoopbackServer& server) {
  auto store = std::make_shared<Store>();

  server.Handle("/inherit/idpassword/check", [store](const ApiCall& call) {
    std::lock_guard<std::mutex> lock(store->mutex);
    auto it = store->idOfPlayer.find(PlayerOf(call));
    if (it == store->idOfPlayer.end()) return ApiAnswer::Error(kClientAnswers, kInheritNoRegist);
    return ApiAnswer::Ok(boost::json::object{{"InheritId", it->second}});
  });

  server.Handle("/inherit/idpassword/regist", [store](const ApiCall& call) {
    std::string password = Text(call.body, "Password");
    if (password != Text(call.body, "ConfirmPassword"))
      return ApiAnswer::Error(kErrorDialog, kInheritDifferentFromPasswordAndConfirm);
    size_t length = CodePoints(password);
    if (length < kPasswordMin || length > kPasswordMax) return ApiAnswer::Error(kErrorDialog, kInheritViolationPasswordLength);
    std::string player = PlayerOf(call);
    Entry entry = MakeEntry(player, password);
    std::lock_guard<std::mutex> lock(store->mutex);
    std::string id = IssueLocked(*store, player, std::move(entry));
    // The response carries a "Password" field; it holds only a mask of the same length, so the
    // password never travels back or lands anywhere in the clear.
    return ApiAnswer::Ok(boost::json::object{{"InheritId", id}, {"Password", std::string(length, '*')}});
  });

  server.Handle("/inherit/idpassword/execute", [store](const ApiCall& call) {
    std::string id = Text(call.body, "InheritId");
    std::string password = Text(call.body, "Password");
    std::string player;
    {
      std::lock_guard<std::mutex> lock(store->mutex);
      auto it = store->byId.find(id);
      if (it == store->byId.end()) return ApiAnswer::Error(kClientAnswers, kInheritMistake);
      // Past the limit even the right password is refused, the same way as a wrong one.
      if (it->second.wrongPasswords >= kWrongPasswordLimit) return ApiAnswer::Error(kClientAnswers, kInheritMistake);
      std::vector<uint8_t> digest = Digest(it->second.salt, password);
      if (digest.size() != it->second.digest.size() ||
          CRYPTO_memcmp(digest.data(), it->second.digest.data(), digest.size()) != 0) {
        ++it->second.wrongPasswords;
        return ApiAnswer::Error(kClientAnswers, kInheritMistake);
      }
      // One move per issue: the id is spent.
      player = it->second.player;
      store->byId.erase(it);
      for (auto p = store->idOfPlayer.begin(); p != store->idOfPlayer.end(); ++p)
        if (p->second == id) {
          store->idOfPlayer.erase(p);
          break;
        }
    }
    // The issuing player's account goes to this device: a fresh client id logs in as that
    // player, and the old device's client id is refused from now on.
    if (!call.server) return ApiAnswer::Error(kClientAnswers, kInheritMistake);
    std::string clientId = call.server->HandOverAccount(player);
    return ApiAnswer::Ok(boost::json::object{{"ClientId", clientId}, {"PlayerCode", player}});
  });

  // With a transfer password set, each new player holds an issued id from its first login on.
  const std::string password = server.Options().transferPassword;
  if (password.empty()) return;
  ApiHandler login = server.Handler("/manage/login");
  server.Handle("/manage/login", [store, login, password](const ApiCall& call) {
    ApiAnswer answer = login(call);
    const auto* info = answer.info.if_contains("Code");
    const auto* response = answer.response.if_object();
    if (answer.httpStatus != 0 || !info || info->to_number<int64_t>() != 0 || !response) return answer;
    std::string player = Text(*response, "PlayerCode");
    if (player.empty()) return answer;
    std::string id;
    {
      std::lock_guard<std::mutex> lock(store->mutex);
      if (!store->issuedAtLogin.insert(player).second) return answer;
      id = IssueLocked(*store, player, MakeEntry(player, password));
    }
    std::cout << "ludra-testserver: transfer id " << id << " issued for player " << player << std::endl;
    return answer;
  });
}

}  // namespace Ludra::testserver
