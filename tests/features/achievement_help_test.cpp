// The achievement screen's first visit against the loopback server: the help it shows is the
// help popup every screen uses (its number 7), the back key leaves it shown, its pages lead to
// its confirm, which records the number and closes it over the screen; the next visit shows no
// help.
#include "client/features/reward/achievement_screen.h"
#include "client/features/tutorial/personal_tutorial_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <boost/json.hpp>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/reward/reward_install.h"
#include "client/features/tutorial/tutorial_install.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

using master_testing::TableOf;
using Zel::UI::Popup::PopupState;

class AchievementHelpTreasureHouse : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::TreasureHouseTopScreen; }
};

class AchievementHelpTest : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile({TableOf<MasterAchievement>({{{"achievement_id", "1"}, {"name", "Title 1"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    AchievementMasterCache::CacheClear();
    PlayerData player;
    player.PlayerCode = "1";
    player.PlayerInfo.TutorialStep = 1000;  // the main tutorial is over
    DataManager::SetPlayerData(player);
    // The answers' records reach the player's data through its own session.
    ApiServices::SetSession(DataManager::CreateApiSession());
    DataManager::SetPlayerToken("tok");
    DataManager::SetPersonalKey("PersonalKey-0002");
    DataManager::SetParameterSalt("salt");
    DataManager::ServerData().ApiDefaultServerUrl = server.BaseUrl();
    // The server's record of a help seen: the answer's player data lists it.
    server.Handle("/tutorial/setnumber", [](const testserver::ApiCall&) {
      testserver::ApiAnswer a = testserver::ApiAnswer::Ok();
      a.setInfo = boost::json::object{{"TutorialList", boost::json::array{7}}};
      return a;
    });
    InstallReward();
    InstallTutorial();
    // The screen the achievement screen goes back to.
    const std::string parent(ScreenNameText(ScreenName::TreasureHouseTopScreen));
    engine::Templates::Register(parent, [parent] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<AchievementHelpTreasureHouse>(parent, view);
    });
    world->Tick();
  }
  void TearDown() override {
    engine::Templates::Unregister(std::string(ScreenNameText(ScreenName::TreasureHouseTopScreen)));
    DataManager::SetPlayerData(std::nullopt);
    AchievementMasterCache::CacheClear();
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  bool Arrive(ScreenName name) {
    return RunUntil([&] { return M()->CurrentScreenName() == name && M()->CurrentScreen() && !M()->IsScreenChanging(); });
  }
  // Into the achievement screen from the treasure house, as its third menu moves.
  bool Enter() {
    M()->MoveScreen(ScreenName::TreasureHouseTopScreen, {.dispose = true});
    if (!Arrive(ScreenName::TreasureHouseTopScreen)) return false;
    M()->MoveScreen(ScreenName::AchievementScreen, {.dispose = true});
    return Arrive(ScreenName::AchievementScreen);
  }
  static PersonalTutorialPopup* Help() {
    for (auto* p : engine::FindObjectsOfType<PersonalTutorialPopup>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  int Recorded() {
    const auto requests = server.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const auto& r) {
      return r.path.find("tutorial/setnumber") != std::string::npos;
    }));
  }
};

TEST_F(AchievementHelpTest, TheFirstVisitsHelpIsTheSharedHelpPopupLeftByItsPagesConfirm) {
  ASSERT_TRUE(Enter());
  PersonalTutorialPopup* help = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (help = Help()) != nullptr; })) << "no help on the first visit";
  EXPECT_EQ(help->gameObject()->name().rfind(PersonalTutorialPopup::PrefabPath, 0), 0u);
  EXPECT_EQ(help->TutorialNo(), static_cast<int32_t>(PersonalTutorialNumber::Achievement));
  EXPECT_EQ(help->PageCount(), 3);
  EXPECT_TRUE(help->IsTutorialApi) << "the first visit's help is recorded";

  // The back key's handler alone (the start-up's back key, not installed here, hands the key to
  // the top popup): it does nothing, the help is left through its pages.
  help->AndroidBack();
  world->Ticks(10);
  ASSERT_EQ(Help(), help);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::AchievementScreen);

  PersonalTutorialSlideView* v = help->slideView.get();
  for (int page = 1; page < 3; ++page) {
    EXPECT_TRUE(engine::testing::Tap(v->nextButton)) << page;
    RunUntil([&] { return v->GetCurrentIndex() == page; });
  }
  EXPECT_TRUE(engine::testing::Tap(v->confirmButton));
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectsOfType<PersonalTutorialPopup>().empty(); })) << "the confirm left it shown";
  EXPECT_EQ(Recorded(), 1);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::AchievementScreen) << "the screen under the help stays";

  // Seen: the answer listed it, and the next visit shows none.
  ASSERT_TRUE(Enter());
  world->Ticks(30);
  EXPECT_EQ(Help(), nullptr);
  EXPECT_EQ(Recorded(), 1);
}

}  // namespace
}  // namespace Ludra
