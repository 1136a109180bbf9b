/*
 * Holds the push state of one run in a single State and answers both classes from it, with two
 * device files carrying the token and the pending notifications over to the next run. Register,
 * CheckDependencies and Subscribe post their answers to the engine, while DeliverToken and
 * DeliverMessage call the subscriber on the spot. The pending list is reached through
 * PushScheduled, which reads its file on first use, and changes to it are written back whole by
 * PushKeepScheduled. That order matters: saving before loading would overwrite the kept
 * notifications with an empty list.
 */
#include "sdk/push/push.h"

#include <boost/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace sdk::push {
namespace {
struct State {
  bool registered = false;
  std::string token;  // scripted; otherwise the device's own, kept in the data folder
  std::vector<std::string> remoteRecords;
  int32_t dependencyStatus = 0;
  double tokenDelay = 0;
  std::function<void(const std::string&)> onToken;
  std::function<void(const std::vector<uint8_t>&)> onMessage;
  bool localInitialized = false;
  std::vector<LocalChannel> channels;
  std::vector<LocalNotification> scheduled;
  // Tells a list that was read and is empty from one not read yet, so the file is read once per
  // run at most.
  bool scheduledLoaded = false;
  std::vector<std::string> localRecords;
};
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}

// What the device keeps for the game between runs, as a device does: the push token and the
// pending notifications (in the data folder, beside the game's own files).
std::filesystem::path PushDeviceFile(const char* name) {
  return std::filesystem::path(engine::Application::persistentDataPath()) / "sdk" / name;
}

// Writes to a ".new" file and renames it over the old one, so a failed write leaves the previous
// contents in place. False means the text did not reach its final name.
bool PushWriteDeviceFile(const char* name, const std::string& text) {
  std::error_code ec;
  const auto path = PushDeviceFile(name);
  // A failure here needs no check of its own: without the directory the stream below does not open
  // and the function returns false.
  std::filesystem::create_directories(path.parent_path(), ec);
  const auto temp = path.string() + ".new";
  {
    // The inner scope closes the stream before the file is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

// Gives nullopt when the file cannot be opened, but an empty string for an empty file, so callers
// have to handle both.
std::optional<std::string> PushReadDeviceFile(const char* name) {
  std::ifstream in(PushDeviceFile(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The token the service issues this device: scripted, else the one it issued before, else a new
// random one (kept for the next run).
const std::string& PushDeviceToken() {
  // A scripted token returns here, before the file is touched, so it does not replace the kept
  // one. The other paths store their result in the same field, so later calls in the run end here
  // too.
  if (!S().token.empty()) return S().token;
  if (auto kept = engine::Engine::Exists() ? PushReadDeviceFile("push-token") : std::nullopt; kept && !kept->empty())
    return S().token = *kept;
  std::random_device random;
  static const char* kHex = "0123456789abcdef";
  std::string token;
  // Yields 32 hex digits. 16 divides the range of random_device evenly, so the remainder favours
  // no digit.
  for (int i = 0; i < 32; ++i) token += kHex[random() % 16];
  // A failed write costs only the persistence: the token still serves this run.
  if (engine::Engine::Exists() && !PushWriteDeviceFile("push-token", token))
    engine::Debug::LogWarning("push: the device token could not be kept");
  return S().token = token;
}

std::vector<LocalNotification>& PushScheduled() {
  State& s = S();
  if (s.scheduledLoaded || !engine::Engine::Exists()) return s.scheduled;
  // Set before reading, so a missing or unreadable file is not tried again on every call.
  s.scheduledLoaded = true;
  const auto text = PushReadDeviceFile("notifications.json");
  if (!text) return s.scheduled;
  boost::system::error_code ec;
  const boost::json::value v = boost::json::parse(*text, ec);
  if (ec || !v.is_array()) {
    engine::Debug::LogWarning("push: the kept notifications do not read; none are pending");
    return s.scheduled;
  }
  for (const auto& item : v.as_array()) {
    const auto* o = item.if_object();
    if (!o) continue;
    auto text = [&](const char* key) {
      const auto* f = o->if_contains(key);
      return f && f->is_string() ? std::string(f->as_string()) : std::string();
    };
    // A missing field, a fraction or a number beyond int64 reads as 0 instead of raising an error.
    auto integer = [&](const char* key) -> int64_t {
      const auto* f = o->if_contains(key);
      return f && f->is_int64() ? f->as_int64() : 0;
    };
    LocalNotification n;
    n.id = static_cast<int32_t>(integer("id"));
    n.title = text("title");
    n.body = text("body");
    n.fireEpochMs = integer("fireEpochMs");
    n.smallIconName = text("smallIconName");
    n.channelId = text("channelId");
    n.channelGroupId = text("channelGroupId");
    // An entry without a usable id has read as 0 and is dropped here, so ids must be above zero to
    // come back in a later run.
    if (n.id > 0) s.scheduled.push_back(std::move(n));
  }
  return s.scheduled;
}

// Saves the list as it stands in memory. Callers must have gone through PushScheduled first, or
// the entries still in the file would be lost.
void PushKeepScheduled() {
  if (!engine::Engine::Exists()) return;
  boost::json::array list;
  for (const auto& n : S().scheduled) {
    list.push_back(boost::json::object{{"id", n.id},
                                       {"title", n.title},
                                       {"body", n.body},
                                       {"fireEpochMs", n.fireEpochMs},
                                       {"smallIconName", n.smallIconName},
                                       {"channelId", n.channelId},
                                       {"channelGroupId", n.channelGroupId}});
  }
  if (!PushWriteDeviceFile("notifications.json", boost::json::serialize(list)))
    engine::Debug::LogWarning("push: the pending notifications could not be kept");
}

}  // namespace

void RemotePush::Register(std::function<void(const std::string&)> onToken) {
  // Read before the flag is set, since it decides both the record's text and whether the callback
  // is posted at all.
  bool first = !S().registered;
  S().registered = true;
  S().remoteRecords.push_back(first ? "register" : "register (again)");
  engine::Debug::Log(first ? "push: register" : "push: register (again)");
  // The token is copied into the posted call now, so a SetDeviceToken between this call and the
  // answer does not change what the callback gets.
  if (first)
    engine::Engine::Current().Post([onToken = std::move(onToken), token = PushDeviceToken()] {
      if (onToken) onToken(token);
    });
}
// Lasts for the run and is not written to the file. An empty token counts as unset and leads back
// to the device's own.
void RemotePush::SetDeviceToken(std::string token) { S().token = std::move(token); }
const std::vector<std::string>& RemotePush::Records() { return S().remoteRecords; }

void RemotePush::SetDependencyStatus(int32_t status) { S().dependencyStatus = status; }
void RemotePush::CheckDependencies(std::function<void(int32_t)> done) {
  S().remoteRecords.push_back("check dependencies");
  // The status is taken at the time of the call; a later SetDependencyStatus affects later checks
  // only.
  engine::Engine::Current().Post([done = std::move(done), status = S().dependencyStatus] {
    if (done) done(status);
  });
}
void RemotePush::SetTokenDelay(double seconds) { S().tokenDelay = seconds; }
namespace {
// Hands the token over once the engine's clock reaches `at` (checked once a frame).
void PostRemotePushTokenAt(double at) {
  engine::Engine::Current().Post([at] {
    // Posts itself again until the time is reached. With a delay of 2 and the clock at 10, `at` is
    // 12 and the token goes out on the first check that reads 12 or more.
    if (engine::Engine::Current().clock().Now() < at) return PostRemotePushTokenAt(at);
    // Callback and token are looked up now, not when the wait began, so the latest subscription
    // gets the token that is current at this moment.
    if (S().onToken) S().onToken(PushDeviceToken());
  });
}
}  // namespace
void RemotePush::Subscribe(std::function<void(const std::string&)> onToken,
                           std::function<void(const std::vector<uint8_t>&)> onMessage) {
  S().remoteRecords.push_back("subscribe");
  S().onToken = std::move(onToken);
  S().onMessage = std::move(onMessage);
  // A delay of 0 still goes through a post, so the callback does not run inside Subscribe. The
  // delay is read here, and changing it later does not move a wait already begun.
  if (S().tokenDelay >= 0) PostRemotePushTokenAt(engine::Engine::Current().clock().Now() + S().tokenDelay);
}
// Passes the token on without storing it, so PushDeviceToken keeps giving the earlier one.
void RemotePush::DeliverToken(const std::string& token) {
  if (S().onToken) S().onToken(token);
}
void RemotePush::DeliverMessage(const std::vector<uint8_t>& payload) {
  // Recorded even when nobody has subscribed.
  S().remoteRecords.push_back("message " + std::to_string(payload.size()) + " bytes");
  if (S().onMessage) S().onMessage(payload);
}

void LocalPush::Initialize() {
  S().localInitialized = true;
  S().localRecords.push_back("initialize");
}
bool LocalPush::IsInitialized() { return S().localInitialized; }
namespace {
void RemoveScheduled(int32_t id) {
  auto& list = PushScheduled();
  list.erase(std::remove_if(list.begin(), list.end(), [id](const LocalNotification& x) { return x.id == id; }), list.end());
}
}  // namespace

void LocalPush::Schedule(const LocalNotification& n) {
  // The replaced entry moves to the end: scheduling 1, 2 and 1 again leaves the order 2, 1. This
  // call also loads the list before it is saved below.
  RemoveScheduled(n.id);  // one notification per id, as the platform keeps them
  PushScheduled().push_back(n);
  PushKeepScheduled();
  S().localRecords.push_back("schedule " + std::to_string(n.id));
}
// Channels are held in memory only, so unlike notifications they do not reach the next run.
void LocalPush::CreateChannel(const LocalChannel& channel) {
  auto& list = S().channels;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const LocalChannel& x) { return x.id == channel.id; }), list.end());
  list.push_back(channel);
  S().localRecords.push_back("channel " + channel.id);
}
void LocalPush::DeleteChannel(const std::string& channelId) {
  auto& list = S().channels;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const LocalChannel& x) { return x.id == channelId; }), list.end());
  S().localRecords.push_back("delete channel " + channelId);
}
const std::vector<LocalChannel>& LocalPush::Channels() { return S().channels; }
// Returns a copy and records the lookup, "get 5" or "get 5 none", whereas Scheduled leaves no
// record.
std::optional<LocalNotification> LocalPush::Pending(int32_t id) {
  for (const auto& n : PushScheduled()) {
    if (n.id != id) continue;
    S().localRecords.push_back("get " + std::to_string(id));
    return n;
  }
  S().localRecords.push_back("get " + std::to_string(id) + " none");
  return std::nullopt;
}
// An unknown id changes nothing in the list but is still saved and recorded.
void LocalPush::Cancel(int32_t id) {
  RemoveScheduled(id);
  PushKeepScheduled();
  S().localRecords.push_back("cancel " + std::to_string(id));
}
void LocalPush::CancelAll() {
  // Loading before clearing marks the file as read, so old entries cannot come back within the run
  // even if the save fails.
  PushScheduled().clear();
  PushKeepScheduled();
  S().localRecords.push_back("cancel all");
}
const std::vector<LocalNotification>& LocalPush::Scheduled() { return PushScheduled(); }
void LocalPush::OpenNotificationSettings() { S().localRecords.push_back("open settings"); }
const std::vector<std::string>& LocalPush::Records() { return S().localRecords; }

}  // namespace sdk::push
