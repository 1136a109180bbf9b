/*
 * Answers sign-in, achievement and id-token calls from state held in the process, with no network
 * involved. The platform user set beforehand decides whether SignIn succeeds, and progress
 * reports, the account id and id tokens depend on that success. SignIn and ReportProgress change
 * the state at once but hand their result to a callback posted to the current engine. Several
 * calls also append a line of text to a shared list, which can be read back in call order.
 */
#include "sdk/gameservices/game_services.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>

#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace sdk::gameservices {
namespace {
struct State {
  std::optional<std::string> platformUser;
  std::string key = kDefaultTokenKey;
  bool signedIn = false;
  std::vector<std::string> records;
};
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}

std::string Hex(const unsigned char* p, unsigned n) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    out += d[p[i] >> 4];
    out += d[p[i] & 15];
  }
  return out;
}
}  // namespace

void GameServices::SetPlatformUser(std::optional<std::string> userId) { S().platformUser = std::move(userId); }
void GameServices::SetTokenKey(std::string key) { S().key = std::move(key); }
const std::string& GameServices::TokenKey() { return S().key; }

void GameServices::SignIn(std::function<void(bool)> done) {
  // An empty user id counts as no user. A failed attempt also ends an earlier sign-in.
  const bool ok = S().platformUser.has_value() && !S().platformUser->empty();
  S().signedIn = ok;
  S().records.push_back(ok ? "SignIn ok user=" + *S().platformUser : "SignIn failed");
  // The result is captured by value, so a SignOut before the callback runs does not change what it
  // is told.
  engine::Engine::Current().Post([done, ok] {
    if (done) done(ok);
  });
}

void GameServices::SignOut() {
  S().signedIn = false;
  S().records.push_back("SignOut");
}

bool GameServices::IsSignedIn() { return S().signedIn; }

void GameServices::Activate() {
  S().records.push_back("Activate");
  S().records.push_back("InitializeDefaultConfiguration");
  S().records.push_back("DebugLog off");
}

void GameServices::ReportProgress(const std::string& key, float percent, std::function<void(bool)> done) {
  const bool ok = S().signedIn;
  if (ok) {
    char text[32];
    // %g drops trailing zeros: 50.0f is recorded as "50", 12.5f as "12.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(percent));
    S().records.push_back("Progress " + key + " " + text);
  }
  engine::Engine::Current().Post([done, ok] {
    if (done) done(ok);
  });
}

void GameServices::ShowAchievementsView() { S().records.push_back("ShowAchievements"); }
std::string GameServices::AccountId() { return S().signedIn ? *S().platformUser : std::string(); }

std::string GameServices::IdToken() {
  if (!S().signedIn) return {};
  S().records.push_back("IdToken user=" + *S().platformUser);
  return MakeIdToken(*S().platformUser, S().key);
}

std::string GameServices::MakeIdToken(const std::string& userId, const std::string& key) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(userId.data()),
       userId.size(), mac, &len);
  // The SHA-256 MAC adds 64 lowercase hex digits after the dot.
  return userId + "." + Hex(mac, len);
}

bool GameServices::VerifyIdToken(const std::string& token, const std::string& key, std::string* userId) {
  // Splits at the last dot, since the hex part has none: "a.b.<hex>" gives user "a.b". A leading
  // dot would mean an empty user and is refused.
  const size_t dot = token.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  const std::string user = token.substr(0, dot);
  const std::string want = MakeIdToken(user, key);
  // Lengths must match first, because CRYPTO_memcmp reads want.size() bytes from both; its time
  // does not depend on where they differ.
  if (want.size() != token.size() || CRYPTO_memcmp(want.data(), token.data(), want.size()) != 0) return false;
  if (userId) *userId = user;
  return true;
}

const std::vector<std::string>& GameServices::Records() { return S().records; }

}  // namespace sdk::gameservices
