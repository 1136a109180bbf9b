// The closeness character list as the app registers it: a tap on a met character's face opens
// its closeness screen (the row takes the tap, the icon over it takes none), and a closed row's
// face takes no tap either.
#include "client/features/character/ui/closeness_list_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/character/character_install.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/input.h"
#include "engine/ui/tap_test_util.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

constexpr const char* kClosenessScreenPast = "1500000000";

Row ClosenessScreenCharacterRow(int32_t id, const char* name) {
  return {{"character_id", S(id)},
          {"name", name},
          {"is_friendship", "1"},
          {"default_unit_id", S(id * 100 + 1)},
          {"open_date", kClosenessScreenPast},
          {"unacquired_display_date", kClosenessScreenPast},
          {"friendship_open_date", kClosenessScreenPast}};
}

// Character 1 (Aria) is met, character 2 (Bram) shows as a closed row.
class ClosenessListScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    ServerTimeUtility::ApiInfoTimeSource() = [] { return 1'600'000'000; };
    ServerTimeUtility::UpdateLocalTime();
    mdbuild::WriteMasterFile(
        {TableOf<MasterCharacter>({ClosenessScreenCharacterRow(1, "Aria"), ClosenessScreenCharacterRow(2, "Bram")}),
         TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}}, {{"unit_id", "201"}, {"character_id", "2"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    CharacterInfo met{};
    met.CharacterId = 1;
    met.FriendlyLevel = 3;
    DataManager::MutablePlayerData().CharacterList = {met};
    InstallCharacter();
    world.Tick();
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  ClosenessCharacterListScreenPresenter* OpenList() {
    M()->MoveScreen(ScreenName::ClosenessCharacterListScreen, {.dispose = true});
    ClosenessCharacterListScreenPresenter* screen = nullptr;
    world.TickUntil(
        [&] {
          screen = dynamic_cast<ClosenessCharacterListScreenPresenter*>(M()->CurrentScreen());
          return screen && !M()->IsScreenChanging();
        },
        600);
    return screen;
  }
  static bool IsRead(int32_t id) {
    const auto& read = LudraLocalSaveManager::LocalData().ClosenessCharacterSaveData.ReadClosenessCharaIdList;
    return std::find(read.begin(), read.end(), id) != read.end();
  }
  // Where a touch on the icon's face goes: the path of the object whose click the event system
  // would raise.
  static std::string FaceReceiver(CharacterIcon* icon) {
    engine::Vector2 at;
    if (!icon || !engine::InputSimulator::ScreenPointOf(icon->iconImage->gameObject(), at)) return "<no face>";
    for (const engine::RaycastResult& hit : engine::EventSystem::Ensure()->RaycastAll(at))
      if (hit.gameObject)
        return engine::TapPathOf(engine::execute_events::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject.get()));
    return "<nothing>";
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(ClosenessListScreenFixture, ATapOnAMetCharactersFaceOpensItsClosenessScreenThroughTheRow) {
  auto* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  ClosenessCharacterListScrollView* list = screen->ListView()->ScrollView.get();
  ClosenessCharacterListScrollViewCell* met = list->FindCell(1);
  ClosenessCharacterListScrollViewCell* closed = list->FindCell(2);
  ASSERT_NE(met, nullptr);
  ASSERT_NE(closed, nullptr);
  ASSERT_TRUE(met->CharacterIconInstance);
  EXPECT_FALSE(met->CharacterIconInstance->IconAssetKey().empty()) << "the face shows the default unit";

  // The icon lies on the row; its own button, frames and texts take no touch, so the row does.
  for (ClosenessCharacterListScrollViewCell* cell : {met, closed})
    EXPECT_EQ(FaceReceiver(cell->CharacterIconInstance.get()), engine::TapPathOf(cell->gameObject()));

  // A closed row's face opens nothing: the row takes no tap.
  ASSERT_TRUE(engine::InputSimulator::Tap(closed->CharacterIconInstance->gameObject()));
  world.Ticks(5);
  EXPECT_EQ(M()->CurrentScreen(), screen);
  EXPECT_FALSE(M()->IsScreenChanging());

  ASSERT_FALSE(IsRead(1));
  ASSERT_TRUE(engine::InputSimulator::Tap(met->CharacterIconInstance->gameObject()));
  EXPECT_TRUE(IsRead(1)) << "the row's tap marks the character read";
  EXPECT_EQ(screen->SelectedCharacterId(), 1);
  world.TickUntil([&] { return M()->CurrentScreenName() == ScreenName::ClosenessCharacterInformationScreen; }, 600);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::ClosenessCharacterInformationScreen);
}

}  // namespace
}  // namespace Ludra
