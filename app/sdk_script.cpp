#include "app/sdk_script.h"

#include <boost/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "sdk/gameservices/game_services.h"
#include "sdk/native/native_plugin.h"
#include "sdk/pcstore/pcstore.h"
#include "sdk/push/push.h"

namespace ludra_app {
namespace {

using Members = std::set<std::string>;

// The stand-in's object, with its members checked against the ones it knows.
const boost::json::object* SdkScriptObject(const boost::json::object& root, const char* name, const Members& known,
                                           std::string& error) {
  const boost::json::value* v = root.if_contains(name);
  if (!v) return nullptr;
  if (!v->is_object()) {
    error = std::string("\"") + name + "\" must be an object";
    return nullptr;
  }
  // A misspelt member stops the script instead of being ignored: {"push": {"tokn": "x"}} fails
  // with "push" has no field "tokn".
  for (const auto& member : v->as_object()) {
    if (!known.contains(std::string(member.key()))) {
      error = std::string("\"") + name + "\" has no field \"" + std::string(member.key()) + "\"";
      return nullptr;
    }
  }
  // Points into the parsed root, so it is valid only while that value lives.
  return &v->as_object();
}

// Appends while checking, so after false `out` may hold the items before the bad one: ["a", 1]
// leaves "a". An empty array succeeds and adds nothing.
bool SdkScriptStrings(const boost::json::value& v, std::vector<std::string>& out) {
  if (!v.is_array()) return false;
  for (const auto& item : v.as_array()) {
    if (!item.is_string()) return false;
    out.emplace_back(item.as_string());
  }
  return true;
}

}  // namespace

bool ApplySdkScriptText(const std::string& text, std::string& error) {
  boost::system::error_code ec;
  boost::json::value root = boost::json::parse(text, ec);
  if (ec || !root.is_object()) {
    error = ec ? "malformed JSON: " + ec.message() : "the script must be a JSON object";
    return false;
  }
  const boost::json::object& o = root.as_object();
  // The lookups below ask only for names they know, so an unknown section has to be caught here.
  for (const auto& member : o) {
    static const Members kStandIns = {"push", "gameservices", "social", "mailer", "pcstore"};
    if (!kStandIns.contains(std::string(member.key()))) {
      error = "no stand-in \"" + std::string(member.key()) + "\"";
      return false;
    }
  }
  // Everything is read first and applied only when the whole script reads.
  std::vector<std::function<void()>> apply;
  // Always returns false, so a failed check can set the error and leave in one statement.
  auto wrong = [&](const char* field, const char* expected) {
    error = std::string("\"") + field + "\" must be " + expected;
    return false;
  };
  if (const auto* push = SdkScriptObject(o, "push", {"status", "token", "tokenDelay"}, error)) {
    if (const auto* v = push->if_contains("status")) {
      // The parser's number kind decides: 1 passes, 1.0 is read as a double and is refused.
      if (!v->is_int64()) return wrong("push.status", "a whole number");
      apply.push_back([s = static_cast<int32_t>(v->as_int64())] { sdk::push::RemotePush::SetDependencyStatus(s); });
    }
    if (const auto* v = push->if_contains("token")) {
      if (!v->is_string() || v->as_string().empty()) return wrong("push.token", "a text");
      apply.push_back([t = std::string(v->as_string())] { sdk::push::RemotePush::SetDeviceToken(t); });
    }
    if (const auto* v = push->if_contains("tokenDelay")) {
      if (!v->is_number()) return wrong("push.tokenDelay", "a number of seconds (negative: never)");
      apply.push_back([d = v->to_number<double>()] { sdk::push::RemotePush::SetTokenDelay(d); });
    }
  }
  if (const auto* gs = SdkScriptObject(o, "gameservices", {"user"}, error)) {
    if (const auto* v = gs->if_contains("user")) {
      if (!v->is_string() && !v->is_null()) return wrong("gameservices.user", "a text or null");
      // Null queues a call with an empty optional, while leaving the member out queues no call.
      std::optional<std::string> user;
      if (v->is_string()) user = std::string(v->as_string());
      apply.push_back([user] { sdk::gameservices::GameServices::SetPlatformUser(user); });
    }
  }
  if (const auto* social = SdkScriptObject(o, "social", {"installed"}, error)) {
    if (const auto* v = social->if_contains("installed")) {
      std::vector<std::string> apps;
      if (!SdkScriptStrings(*v, apps)) return wrong("social.installed", "a list of texts");
      apply.push_back([apps] { sdk::native::AppLauncher::SetInstalledApps(apps); });
    }
  }
  if (const auto* mailer = SdkScriptObject(o, "mailer", {"canSendMail"}, error)) {
    if (const auto* v = mailer->if_contains("canSendMail")) {
      if (!v->is_bool()) return wrong("mailer.canSendMail", "true or false");
      apply.push_back([b = v->as_bool()] { sdk::native::Mailer::SetCanSendMail(b); });
    }
  }
  if (const auto* pc = SdkScriptObject(o, "pcstore", {"arguments"}, error)) {
    if (const auto* v = pc->if_contains("arguments")) {
      std::vector<std::string> args;
      if (!SdkScriptStrings(*v, args)) return wrong("pcstore.arguments", "a list of texts");
      apply.push_back([args] { sdk::pcstore::LaunchArguments::Set(args); });
    }
  }
  // A bad section skipped its block as null, so its error takes effect here. `error` must be empty
  // on entry, or text left from an earlier call refuses a good script.
  if (!error.empty()) return false;
  for (auto& a : apply) a();
  return true;
}

// An empty file opens normally and then fails in the parser as malformed JSON.
bool ApplySdkScript(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ApplySdkScriptText(text.str(), error);
}

}  // namespace ludra_app
