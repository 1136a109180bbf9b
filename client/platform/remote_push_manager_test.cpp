/*
 * Drives the push registration with scripted service answers and checks which device token ends up
 * in DataManager. Each test sets the token, the delay or the dependency status before Initialize,
 * then ticks the world, because the registration coroutine waits frame by frame. The log lines are
 * collected too, so the tests can check what is logged and what must stay out.
 */
#include "client/platform/remote_push_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/data/user/data_manager.h"
#include "engine/log.h"
#include "engine/test_world.h"
#include "sdk/push/push.h"

namespace Ludra {
namespace {
using sdk::push::RemotePush;

// The log listener captures this, so an object must stay where it was built. The destructor body
// removes the listener while logs still exists.
struct RemotePushWorld {
  RemotePushWorld() {
    logId = engine::Debug::AddLogMessageReceived(
        [this](const std::string& text, const std::string&, engine::LogType) { logs.push_back(text); });
  }
  ~RemotePushWorld() { engine::Debug::RemoveLogMessageReceived(logId); }
  bool Logged(const std::string& part) const {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  engine::TestWorld world;
  std::vector<std::string> logs;
  int logId = 0;
};

TEST(RemotePush, TheFirstTokenReachesTheDataAndASecondInitializeStartsNothing) {
  RemotePushWorld w;
  RemotePush::SetDeviceToken("device-token-7");
  auto* m = RemotePushManager::Instance();
  m->Initialize();
  m->Initialize();
  ASSERT_TRUE(w.world.TickUntil([] { return !DataManager::PushDeviceToken().empty(); }, 20));
  EXPECT_EQ(DataManager::PushDeviceToken(), "device-token-7");
  EXPECT_EQ(RemotePush::Records(), (std::vector<std::string>{"check dependencies", "subscribe"}));

  RemotePush::DeliverToken("device-token-8");
  EXPECT_EQ(m->DeviceToken(), "device-token-8");
  EXPECT_EQ(DataManager::PushDeviceToken(), "device-token-7") << "a later token is not copied again";
  EXPECT_FALSE(w.Logged("device-token")) << "tokens never reach the log";

  RemotePush::DeliverMessage({1, 2, 3});
  EXPECT_TRUE(w.Logged("3 bytes"));
}

TEST(RemotePush, AnUnusableServiceLeavesAnEmptyToken) {
  RemotePushWorld w;
  RemotePush::SetDependencyStatus(2);
  // An old value shows that the registration writes the empty token instead of skipping the store.
  DataManager::PushDeviceToken() = "stale";
  auto* m = RemotePushManager::Instance();
  m->Initialize();
  ASSERT_TRUE(w.world.TickUntil([&] { return m->FinishServiceChecked(); }, 20));
  // The service's callback sets the checked flag; the coroutine needs a further frame to leave its
  // loop and store the token.
  w.world.Ticks(2);
  EXPECT_FALSE(m->AvailableService());
  EXPECT_EQ(DataManager::PushDeviceToken(), "");
  EXPECT_TRUE(w.Logged("status 2"));
}

TEST(RemotePush, AServiceThatNeverAnswersIsWaitedForSixtySeconds) {
  RemotePushWorld w;
  RemotePush::SetTokenDelay(-1);
  auto* m = RemotePushManager::Instance();
  m->Initialize();
  // 59 s stays below the 60 s limit; three more ticks make 62 s and pass it.
  w.world.Ticks(59, 1.0);
  EXPECT_FALSE(w.Logged("no device token"));
  w.world.Ticks(3, 1.0);
  EXPECT_TRUE(w.Logged("no device token after 60 s"));
  EXPECT_EQ(DataManager::PushDeviceToken(), "");

  RemotePush::DeliverToken("late-token");
  EXPECT_EQ(DataManager::PushDeviceToken(), "late-token") << "a first token after the wait is still stored";
  RemotePush::DeliverToken("later-token");
  EXPECT_EQ(DataManager::PushDeviceToken(), "late-token");
}

TEST(RemotePush, ATokenAfterSomeSecondsIsWaitedFor) {
  RemotePushWorld w;
  RemotePush::SetDeviceToken("slow-token");
  RemotePush::SetTokenDelay(10);
  RemotePushManager::Instance()->Initialize();
  w.world.Ticks(9, 1.0);
  EXPECT_EQ(DataManager::PushDeviceToken(), "");
  // 12 s is past the 10 s delay but well inside the 60 s limit, so the waiting coroutine itself
  // stores the token.
  w.world.Ticks(3, 1.0);
  EXPECT_EQ(DataManager::PushDeviceToken(), "slow-token");
}

}  // namespace
}  // namespace Ludra
