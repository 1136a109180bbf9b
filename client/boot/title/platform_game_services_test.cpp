// The platform game services: which achievements a player's progress reports, the sign-in's
// short cut, and the identity verification this platform lacks.
#include "client/boot/title/platform_game_services.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "engine/test_world.h"
#include "sdk/gameservices/game_services.h"

namespace Ludra {
namespace {

using sdk::gameservices::GameServices;
using M = PlatformGametServicesManager;

// Picks the progress reports out of the SDK's records and cuts off the nine characters of
// "Progress ", which leaves the achievement's ID and the percentage.
std::vector<std::string> PlatformServicesProgress() {
  std::vector<std::string> out;
  for (const auto& r : GameServices::Records())
    if (r.rfind("Progress ", 0) == 0) out.push_back(r.substr(9));
  return out;
}

// The tick lets the sign-in answer arrive. It must come before this function returns, because the
// callback writes to a local; done takes the result itself, so a refused sign-in fails here too.
void PlatformServicesSignIn(engine::TestWorld& w) {
  GameServices::SetPlatformUser("g-user-7");
  bool done = false;
  M::Auth([&](bool ok) { done = ok; });
  w.Tick();
  ASSERT_TRUE(done);
}

// Level 5 shows that a threshold counts as soon as it is reached, level 4 that one below reports
// no level. Step 20 lies below 1000, so the tutorial's own achievement is missing there.
TEST(PlatformGameServices, TheTutorialAndEachLevelReachedUpToTheFirstMissedAreReported) {
  struct Case {
    int32_t level, step;
    std::vector<std::string> reported;
  };
  const std::string t = std::string(M::AchievementIdTutorialComplete) + " 100";
  auto lv = [](const char* id) { return std::string(id) + " 100"; };
  const std::vector<Case> cases = {
      {12, 1000, {t, lv(M::AchievementIdLevel5), lv(M::AchievementIdLevel10)}},
      {5, 20, {lv(M::AchievementIdLevel5)}},  // the tutorial still playing
      {4, 1000, {t}},
      {50,
       1000,
       {t, lv(M::AchievementIdLevel5), lv(M::AchievementIdLevel10), lv(M::AchievementIdLevel15), lv(M::AchievementIdLevel20),
        lv(M::AchievementIdLevel30), lv(M::AchievementIdLevel40), lv(M::AchievementIdLevel50)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::TestWorld w;
    PlatformServicesSignIn(w);
    auto& info = DataManager::MutablePlayerData().PlayerInfo;
    info.Level = c.level;
    info.TutorialStep = c.step;
    M::UpdateAchievements();
    EXPECT_EQ(PlatformServicesProgress(), c.reported);
    DataManager::SetPlayerData(std::nullopt);
  }
}

TEST(PlatformGameServices, SignedOutNothingIsReportedAndASignedInAuthAnswersAtOnce) {
  engine::TestWorld w;
  // Level 20 would report four level achievements if signed in, so the empty list below comes from
  // the missing sign-in.
  DataManager::MutablePlayerData().PlayerInfo.Level = 20;
  M::UpdateAchievements();
  M::SendAchievementProgress(M::AchievementIdLevel5, 100, nullptr);
  EXPECT_TRUE(PlatformServicesProgress().empty());
  EXPECT_FALSE(PlatformGameServicesAuthState::IsAuth());

  PlatformServicesSignIn(w);
  EXPECT_TRUE(PlatformGameServicesAuthState::IsAuth());
  EXPECT_TRUE(M::IsAuthenticated());
  const size_t before = GameServices::Records().size();
  bool answered = false;
  M::Auth([&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered) << "answered at once";
  // An unchanged record count shows that the short cut neither activated the client nor signed in
  // again.
  EXPECT_EQ(GameServices::Records().size(), before) << "the platform client is left alone";
  M::SignOut();
  EXPECT_FALSE(M::IsAuthenticated());
  DataManager::SetPlayerData(std::nullopt);

  std::string reason;
  // The success callback can be null because Generate does not use it.
  IdentitySignatureGenerator::Generate(nullptr, [&](const std::string& r) { reason = r; });
  EXPECT_EQ(reason, IdentitySignatureGenerator::kUnsupportedReason);
}

}  // namespace
}  // namespace Ludra
