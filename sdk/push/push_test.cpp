#include "sdk/push/push.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

using namespace sdk::push;

namespace {
LocalNotification SdkPushNote(int32_t id, const char* title, const char* body, int64_t ms) {
  LocalNotification n;
  n.id = id;
  n.title = title;
  n.body = body;
  n.fireEpochMs = ms;
  return n;
}
LocalChannel SdkPushChannel(const char* id, const char* name) {
  LocalChannel c;
  c.id = id;
  c.name = name;
  return c;
}
}  // namespace

TEST(SdkPush, RemoteTokenComesOnlyFromTheFirstRegistration) {
  engine::TestWorld w;
  RemotePush::SetDeviceToken("token-1");
  std::vector<std::string> tokens;
  RemotePush::Register([&](const std::string& t) { tokens.push_back(t); });
  EXPECT_TRUE(tokens.empty()) << "answers in the next frame";
  w.Tick();
  RemotePush::Register([&](const std::string& t) { tokens.push_back(t); });
  w.Ticks(3);
  EXPECT_EQ(tokens, std::vector<std::string>{"token-1"});
  EXPECT_EQ(RemotePush::Records(), (std::vector<std::string>{"register", "register (again)"}));
}

TEST(SdkPush, LocalNotificationsKeepOnePerIdAndResetEachRun) {
  {
    engine::TestWorld w;
    LocalPush::Initialize();
    LocalPush::Schedule(SdkPushNote(1, "a", "first", 100));
    LocalPush::Schedule(SdkPushNote(2, "b", "second", 200));
    LocalPush::Schedule(SdkPushNote(1, "a", "replaced", 300));
    ASSERT_EQ(LocalPush::Scheduled().size(), 2u);
    EXPECT_EQ(LocalPush::Scheduled().back().body, "replaced");
    LocalPush::Cancel(2);
    EXPECT_EQ(LocalPush::Scheduled().size(), 1u);
    EXPECT_EQ(LocalPush::Pending(1)->fireEpochMs, 300);
    EXPECT_FALSE(LocalPush::Pending(2).has_value());
    LocalPush::CancelAll();
    EXPECT_TRUE(LocalPush::Scheduled().empty());
    LocalPush::CancelAll();
    EXPECT_TRUE(LocalPush::Scheduled().empty());
    LocalPush::CreateChannel(SdkPushChannel("ch", "first"));
    LocalPush::CreateChannel(SdkPushChannel("ch", "renamed"));
    ASSERT_EQ(LocalPush::Channels().size(), 1u);
    EXPECT_EQ(LocalPush::Channels()[0].name, "renamed");
    EXPECT_EQ(LocalPush::Records(), (std::vector<std::string>{"initialize", "schedule 1", "schedule 2", "schedule 1", "cancel 2",
                                                              "cancel all", "cancel all", "channel ch", "channel ch"}));
    RemotePush::Register(nullptr);
  }
  engine::TestWorld next;
  EXPECT_FALSE(LocalPush::IsInitialized());
  EXPECT_TRUE(LocalPush::Records().empty());
  EXPECT_TRUE(RemotePush::Records().empty()) << "a new run registers afresh";
}
