#include "client/platform/remote_push_manager.h"

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/platform/android_local_notification.h"
#include "client/platform/local_push_manager.h"
#include "engine/log.h"
#include "engine/engine.h"
#include "sdk/push/push.h"

namespace Ludra {

void RemotePushManager::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  StartCoroutine(Registration());
}

void RemotePushManager::CreateNotificationChannel() {
  NotificationChannelOption channel;
  channel.channelId = LocalPushDefinition::PushChannelId;
  channel.channelName = Localization::Get("PushChannelName");
  AndroidLocalNotification::CreateNotificationChannel(channel);
}

engine::Steps RemotePushManager::Registration() {
  AndroidDeviceToken.clear();
  finishServiceChecked = false;
  availableService = false;
  engine::Ref<RemotePushManager> self(this);
  sdk::push::RemotePush::CheckDependencies([self](int32_t status) {
    if (RemotePushManager* m = self.get()) m->OnDependencyChecked(status);
  });
  while (!finishServiceChecked) co_yield engine::NextFrame{};
  if (availableService) {
    // A usable service that never hands out a token would keep the token request of the
    // tutorial's last step waiting for ever; the wait is limited, and a later token still counts.
    const double until = engine::Engine::Current().clock().Now() + TokenWaitLimitSeconds;
    while (AndroidDeviceToken.empty() && engine::Engine::Current().clock().Now() < until) co_yield engine::NextFrame{};
    if (AndroidDeviceToken.empty())
      engine::Debug::LogWarning("push: no device token after 60 s; the game goes on without one for now");
  }
  registrationEnded = true;
  DataManager::PushDeviceToken() = AndroidDeviceToken;
  tokenStored = !AndroidDeviceToken.empty();
}

void RemotePushManager::OnDependencyChecked(int32_t status) {
  if (status != 0) {
    availableService = false;
    engine::Debug::LogError("push: the push service's dependencies could not be resolved (status " + std::to_string(status) +
                            ")");
  } else {
    availableService = true;
    pushServiceApp = true;
    engine::Ref<RemotePushManager> self(this);
    sdk::push::RemotePush::Subscribe(
        [self](const std::string& token) {
          if (RemotePushManager* m = self.get()) m->OnTokenReceived(token);
        },
        [](const std::vector<uint8_t>& payload) {
          engine::Debug::Log("push: a message of " + std::to_string(payload.size()) + " bytes arrived (not handled)");
        });
  }
  finishServiceChecked = true;
}

void RemotePushManager::OnTokenReceived(const std::string& token) {
  AndroidDeviceToken = token;  // never logged: it addresses this device
  // The first token after a wait that ran out is still the device's token.
  if (registrationEnded && !tokenStored && !token.empty()) {
    DataManager::PushDeviceToken() = token;
    tokenStored = true;
  }
}

}  // namespace Ludra
