#include "sdk/push/push.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

namespace sdk::push {
namespace {
struct State {
  bool registered = false;
  std::string token = "ludra-push-token";
  std::vector<std::string> remoteRecords;
  int32_t dependencyStatus = 0;
  double tokenDelay = 0;
  std::function<void(const std::string&)> onToken;
  std::function<void(const std::vector<uint8_t>&)> onMessage;
  bool localInitialized = false;
  std::vector<LocalChannel> channels;
  std::vector<LocalNotification> scheduled;
  std::vector<std::string> localRecords;
};
State& S() {
  static State s;
  return s;
}
const bool kResetRegistered = [] {
  engine::Engine::AddRunResetHook([] { S() = State{}; });
  return true;
}();

}  // namespace

void RemotePush::Register(std::function<void(const std::string&)> onToken) {
  (void)kResetRegistered;
  bool first = !S().registered;
  S().registered = true;
  S().remoteRecords.push_back(first ? "register" : "register (again)");
  engine::Debug::Log(first ? "push: register" : "push: register (again)");
  if (first)
    engine::Engine::Current().Post([onToken = std::move(onToken), token = S().token] {
      if (onToken) onToken(token);
    });
}
void RemotePush::SetDeviceToken(std::string token) { S().token = std::move(token); }
const std::vector<std::string>& RemotePush::Records() { return S().remoteRecords; }

void RemotePush::SetDependencyStatus(int32_t status) {
  (void)kResetRegistered;
  S().dependencyStatus = status;
}
void RemotePush::CheckDependencies(std::function<void(int32_t)> done) {
  (void)kResetRegistered;
  S().remoteRecords.push_back("check dependencies");
  engine::Engine::Current().Post([done = std::move(done), status = S().dependencyStatus] {
    if (done) done(status);
  });
}
void RemotePush::SetTokenDelay(double seconds) {
  (void)kResetRegistered;
  S().tokenDelay = seconds;
}
namespace {
// Hands the token over once the engine's clock reaches `at` (checked once a frame).
void PostRemotePushTokenAt(double at) {
  engine::Engine::Current().Post([at] {
    if (engine::Engine::Current().clock().Now() < at) return PostRemotePushTokenAt(at);
    if (S().onToken) S().onToken(S().token);
  });
}
}  // namespace
void RemotePush::Subscribe(std::function<void(const std::string&)> onToken,
                           std::function<void(const std::vector<uint8_t>&)> onMessage) {
  (void)kResetRegistered;
  S().remoteRecords.push_back("subscribe");
  S().onToken = std::move(onToken);
  S().onMessage = std::move(onMessage);
  if (S().tokenDelay >= 0) PostRemotePushTokenAt(engine::Engine::Current().clock().Now() + S().tokenDelay);
}
void RemotePush::DeliverToken(const std::string& token) {
  if (S().onToken) S().onToken(token);
}
void RemotePush::DeliverMessage(const std::vector<uint8_t>& payload) {
  S().remoteRecords.push_back("message " + std::to_string(payload.size()) + " bytes");
  if (S().onMessage) S().onMessage(payload);
}

void LocalPush::Initialize() {
  (void)kResetRegistered;
  S().localInitialized = true;
  S().localRecords.push_back("initialize");
}
bool LocalPush::IsInitialized() { return S().localInitialized; }
namespace {
void RemoveScheduled(int32_t id) {
  auto& list = S().scheduled;
  list.erase(std::remove_if(list.begin(), list.end(), [id](const LocalNotification& x) { return x.id == id; }), list.end());
}
}  // namespace

void LocalPush::Schedule(const LocalNotification& n) {
  RemoveScheduled(n.id);  // one notification per id, as the platform keeps them
  S().scheduled.push_back(n);
  S().localRecords.push_back("schedule " + std::to_string(n.id));
}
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
std::optional<LocalNotification> LocalPush::Pending(int32_t id) {
  for (const auto& n : S().scheduled)
    if (n.id == id) return n;
  return std::nullopt;
}
void LocalPush::Cancel(int32_t id) {
  RemoveScheduled(id);
  S().localRecords.push_back("cancel " + std::to_string(id));
}
void LocalPush::CancelAll() {
  S().scheduled.clear();
  S().localRecords.push_back("cancel all");
}
const std::vector<LocalNotification>& LocalPush::Scheduled() { return S().scheduled; }
const std::vector<std::string>& LocalPush::Records() { return S().localRecords; }

}  // namespace sdk::push
