/*
 * Exercises remote and local push inside test worlds, where each world stands for one engine run
 * and a tick lets posted callbacks answer. The tests compare the recorded calls with the expected
 * ones, then close a world and open another to see what resets and what the data folder carries
 * over.
 */
#include "sdk/push/push.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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
  // The answer is posted, so nothing may arrive before the first tick.
  EXPECT_TRUE(tokens.empty()) << "answers in the next frame";
  w.Tick();
  RemotePush::Register([&](const std::string& t) { tokens.push_back(t); });
  // Several ticks give a wrongly posted second answer time to show up.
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
    // Rescheduling id 1 removes and appends it, so the list is now 2, 1 and the new text is at the
    // back.
    EXPECT_EQ(LocalPush::Scheduled().back().body, "replaced");
    LocalPush::Cancel(2);
    EXPECT_EQ(LocalPush::Scheduled().size(), 1u);
    EXPECT_EQ(LocalPush::Pending(1)->fireEpochMs, 300);
    EXPECT_FALSE(LocalPush::Pending(2).has_value());
    LocalPush::CancelAll();
    EXPECT_TRUE(LocalPush::Scheduled().empty());
    // Cancelling with nothing pending must still leave a record, hence "cancel all" twice below.
    LocalPush::CancelAll();
    EXPECT_TRUE(LocalPush::Scheduled().empty());
    LocalPush::CreateChannel(SdkPushChannel("ch", "first"));
    LocalPush::CreateChannel(SdkPushChannel("ch", "renamed"));
    ASSERT_EQ(LocalPush::Channels().size(), 1u);
    EXPECT_EQ(LocalPush::Channels()[0].name, "renamed");
    // The calls to Scheduled and Channels above add nothing to this list; only the two Pending
    // lookups appear, as "get".
    EXPECT_EQ(LocalPush::Records(),
              (std::vector<std::string>{"initialize", "schedule 1", "schedule 2", "schedule 1", "cancel 2", "get 1", "get 2 none",
                                        "cancel all", "cancel all", "channel ch", "channel ch"}));
    // Leaves a registration behind, so the empty remote records of the next world prove the reset.
    RemotePush::Register(nullptr);
  }
  engine::TestWorld next;
  EXPECT_FALSE(LocalPush::IsInitialized());
  EXPECT_TRUE(LocalPush::Records().empty());
  EXPECT_TRUE(RemotePush::Records().empty()) << "a new run registers afresh";
}

TEST(SdkPush, TheDevicesTokenAndPendingNotificationsOutlastTheProcess) {
  // The process id keeps test processes running side by side out of each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ludra-sdk-push-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::EngineOptions o;
  o.persistent_data_path = dir.string();
  std::string first;
  {
    engine::TestWorld w(o);
    RemotePush::Register([&](const std::string& t) { first = t; });
    w.Tick();
    // The fire time needs more than 32 bits, so the later comparison also shows that the file
    // keeps the full 64-bit value.
    LocalPush::Schedule(SdkPushNote(100, "Stamina", "full", 1767225600000));
    LocalPush::Schedule(SdkPushNote(110, "Back", "home", 1767229200000));
    // 110 has already been written to the file, so its absence in the next world shows that Cancel
    // saves too.
    LocalPush::Cancel(110);
  }
  EXPECT_EQ(first.size(), 32u) << "a random token when none is scripted";
  {
    // The same options mean the same data folder, which makes this the same device in a new run.
    engine::TestWorld w(o);
    std::string again;
    RemotePush::Register([&](const std::string& t) { again = t; });
    w.Tick();
    EXPECT_EQ(again, first) << "the device keeps its token";
    ASSERT_EQ(LocalPush::Scheduled().size(), 1u);
    EXPECT_EQ(LocalPush::Pending(100)->fireEpochMs, 1767225600000);
    EXPECT_EQ(LocalPush::Pending(100)->title, "Stamina");
    EXPECT_FALSE(LocalPush::Pending(110));
    // Pending(100) was called twice above, and the first world's "schedule" records must not
    // appear.
    EXPECT_EQ(LocalPush::Records(), (std::vector<std::string>{"get 100", "get 100", "get 110 none"}))
        << "the records are the run's own";
  }
  {
    // Another device (another data folder) has another token and nothing pending.
    engine::TestWorld w;
    std::string other;
    RemotePush::Register([&](const std::string& t) { other = t; });
    w.Tick();
    EXPECT_NE(other, first);
    EXPECT_TRUE(LocalPush::Scheduled().empty());
  }
  std::filesystem::remove_all(dir);
}
