#include "testserver/inherit_password_answers.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Ludra::testserver {
namespace {

constexpr size_t kPasswordMin = 8, kPasswordMax = 16;

struct Entry {
  std::vector<uint8_t> salt, digest;
};

struct Store {
  std::mutex mutex;
  std::map<std::string, std::string> idOfPlayer;  // player code -> transfer id
  std::map<std::string, Entry> byId;             // transfer id -> password digest
  int next = 0;
};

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
    if (it == store->idOfPlayer.end()) return ApiAnswer::Error(1, kInheritNoRegist);
    return ApiAnswer::Ok(boost::json::object{{"InheritId", it->second}});
  });

  server.Handle("/inherit/idpassword/regist", [store](const ApiCall& call) {
    std::string password = Text(call.body, "Password");
    if (password != Text(call.body, "ConfirmPassword")) return ApiAnswer::Error(1, kInheritDifferentFromPasswordAndConfirm);
    size_t length = CodePoints(password);
    if (length < kPasswordMin || length > kPasswordMax) return ApiAnswer::Error(1, kInheritViolationPasswordLength);
    Entry entry;
    entry.salt.resize(16);
    RAND_bytes(entry.salt.data(), static_cast<int>(entry.salt.size()));
    entry.digest = Digest(entry.salt, password);
    std::lock_guard<std::mutex> lock(store->mutex);
    std::string player = PlayerOf(call);
    std::string& id = store->idOfPlayer[player];
    if (id.empty()) id = std::to_string(1000000000 + store->next++).substr(0, 10);
    store->byId[id] = std::move(entry);
    // The response carries a "Password" field; it holds only a mask of the same length, so the
    // password never travels back or lands anywhere in the clear.
    return ApiAnswer::Ok(boost::json::object{{"InheritId", id}, {"Password", std::string(length, '*')}});
  });

  ApiHandler execute = server.Handler("/inherit/idpassword/execute");
  server.Handle("/inherit/idpassword/execute", [store, execute](const ApiCall& call) {
    std::string id = Text(call.body, "InheritId");
    std::string password = Text(call.body, "Password");
    {
      std::lock_guard<std::mutex> lock(store->mutex);
      auto it = store->byId.find(id);
      if (it == store->byId.end()) return ApiAnswer::Error(1, kInheritMistake);
      std::vector<uint8_t> digest = Digest(it->second.salt, password);
      if (digest.size() != it->second.digest.size() ||
          CRYPTO_memcmp(digest.data(), it->second.digest.data(), digest.size()) != 0)
        return ApiAnswer::Error(1, kInheritMistake);
      // One move per issue: the id is spent.
      store->byId.erase(it);
      for (auto p = store->idOfPlayer.begin(); p != store->idOfPlayer.end(); ++p)
        if (p->second == id) {
          store->idOfPlayer.erase(p);
          break;
        }
    }
    return execute ? execute(call) : ApiAnswer::Ok();
  });
}

}  // namespace Ludra::testserver
