// The information popup's lists: each enemy kind once, by type then tribe, the drawn enemies of
// a drawing wave, drops once each, none of type 0, and an event point item shown as the medal.
#include "client/features/quest/quest_information.h"

#include "client/battle/presentation/panels/enemy_status_popups.h"
#include "client/features/quest/quest_information_popup.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"

#include <gtest/gtest.h>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/story.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Slots left at 0 stand for no enemy; Wave(50, 2, 11, 0, 13) has such a gap in the middle, and the
// enemy after it must still be found.
Row Wave(int32_t manage, int32_t wave, int32_t e1, int32_t e2 = 0, int32_t e3 = 0, int32_t e4 = 0) {
  return {{"enemy_manage_id", S(manage)}, {"wave", S(wave)},    {"enemy1_id", S(e1)},
          {"enemy2_id", S(e2)},           {"enemy3_id", S(e3)}, {"enemy4_id", S(e4)}};
}
// A drop id of 0 matches no row in the drop table, so enemies 14, 15 and 16 drop nothing.
Row Enemy(int32_t id, int32_t type, int32_t tribe, int32_t drop = 0) {
  return {{"enemy_id", S(id)}, {"type", S(type)}, {"tribe", S(tribe)}, {"enemy_drop_id", S(drop)}};
}
Row Drop(int32_t id, int32_t t1, int32_t i1, int32_t t2 = 0, int32_t i2 = 0, int32_t t3 = 0, int32_t i3 = 0) {
  return {{"enemy_drop_id", S(id)},   {"drop1_reward_type", S(t1)}, {"drop1_reward_id", S(i1)}, {"drop2_reward_type", S(t2)},
          {"drop2_reward_id", S(i2)}, {"drop3_reward_type", S(t3)}, {"drop3_reward_id", S(i3)}};
}

// Both fixtures run this before each test, so the expected values in the tests below are all
// derived from these rows. Changing one row can shift several of them.
void WriteQuestInformationMaster() {
  MasterDataEnvironment::Reset();
  // Main episode 1 and limited event episode 7 share manage id 50, so they have the same enemies
  // and differ just in the medal. The medal is reached in steps: episode 7, story 70, event 700,
  // medal 77. Main episode 2 uses manage id 60, whose wave holds the draw mark next to enemy 14,
  // with 15 and 16 as the drawable ones.
  mdbuild::WriteMasterFile(
      {TableOf<MasterMainEpisode>(
           {{{"main_episode_id", "1"}, {"enemy_manage_id", "50"}}, {{"main_episode_id", "2"}, {"enemy_manage_id", "60"}}}),
       TableOf<MasterLimitedEventEpisode>(
           {{{"limited_event_episode_id", "7"}, {"limited_event_story_id", "70"}, {"enemy_manage_id", "50"}}}),
       TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "70"}, {"limited_event_id", "700"}}}),
       TableOf<MasterLimitedEvent>({{{"limited_event_id", "700"}, {"medal_id", "77"}}}),
       // Manage 50: the same enemy in two waves, and a lower type after a higher one.
       TableOf<MasterEnemyManage>({Wave(50, 1, 11, 12), Wave(50, 2, 11, 0, 13), Wave(60, 1, 999999999, 14)}),
       TableOf<MasterEnemyDraw>(
           {{{"enemy_manage_id", "60"}, {"enemy_id", "15"}}, {{"enemy_manage_id", "60"}, {"enemy_id", "16"}}}),
       TableOf<MasterEnemy>(
           {Enemy(11, 2, 5, 1), Enemy(12, 1, 3, 2), Enemy(13, 1, 3, 1), Enemy(14, 3, 1), Enemy(15, 1, 1), Enemy(16, 1, 2)}),
       TableOf<MasterEnemyDrop>({Drop(1, 3, 100, 0, 5, 23, 1), Drop(2, 3, 100, 4, 9)}),
       TableOf<MasterEquipment>({{{"equipment_id", "100"}, {"type", "1"}, {"rarity", "3"}}})},
      MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

class QuestInformationTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteQuestInformationMaster(); }
  void TearDown() override { MasterDataEnvironment::Reset(); }
  static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<const MasterEnemy>>& enemies) {
    std::vector<int32_t> ids;
    for (const auto& e : enemies) ids.push_back(e->enemy_id);
    return ids;
  }
  // Being a member, it exists before SetUp and until after TearDown; the log check reads from it.
  engine::TestWorld world;
};

// The second half covers manage id 60: 14 from the wave plus 15 and 16 from the draw have the
// pairs (3,1), (1,1) and (1,2). Type puts 14 last and tribe puts 15 before 16.
TEST_F(QuestInformationTest, QuestInformationEnemiesOnceByTypeThenTribe) {
  // The rows yield 11, 12, 11, 13. Enemies 12 and 13 are both (1,3), so the stable sort keeps them
  // in row order, ahead of 11 with (2,5).
  auto enemies = QuestInformationRules::GetEnemyList(1, EpisodeType::MainEpisode);
  EXPECT_EQ(Ids(enemies), (std::vector<int32_t>{12, 13, 11}));  // type 1 before type 2; 11 once
  using P = std::pair<int32_t, int32_t>;
  // Three enemies give two pairs, because 12 and 13 share one.
  EXPECT_EQ(QuestInformationRules::AttributeList(enemies), (std::vector<P>{{1, 3}, {2, 5}}));
  // 12: (3,100), (4,9); 13: (3,100) again, (23,1) as no medal; type 0 left out.
  EXPECT_EQ(QuestInformationRules::DropList(enemies, 0), (std::vector<P>{{3, 100}, {4, 9}, {25, 0}}));

  // A drawing wave adds every drawable enemy of its manage id (the mark has no row).
  EXPECT_EQ(Ids(QuestInformationRules::GetEnemyList(2, EpisodeType::MainEpisode)), (std::vector<int32_t>{15, 16, 14}));
}

TEST_F(QuestInformationTest, QuestInformationEventPointsShowTheEventsMedal) {
  EXPECT_EQ(QuestInformationRules::GetMedalId(7, EpisodeType::LimitedEventEpisode), 77);
  EXPECT_EQ(QuestInformationRules::GetMedalId(1, EpisodeType::MainEpisode), 0);
  auto enemies = QuestInformationRules::GetEnemyList(7, EpisodeType::LimitedEventEpisode);
  using P = std::pair<int32_t, int32_t>;
  auto drops = QuestInformationRules::DropList(enemies, 77);
  // The same enemies as in episode 1, but with medal 77 the converted drop is (25,77); the next
  // check makes sure the original pair is not listed beside it.
  EXPECT_NE(std::find(drops.begin(), drops.end(), P{25, 77}), drops.end());
  EXPECT_EQ(std::find(drops.begin(), drops.end(), P{23, 1}), drops.end());
  // A raid has no manage id to look up, so the list is empty, and this call is what writes the log
  // line checked next.
  EXPECT_TRUE(QuestInformationRules::GetEnemyList(1, EpisodeType::Raid).empty());
  EXPECT_TRUE(world.LogContains(QuestInformationRules::kQuestTypeErrorLog));
}

// The popup draws the lists: one attribute cell per kind in order, one drop cell per drop (a
// loader without a template for a type makes no icon for it), the templates themselves hidden;
// an attribute cell's tap shows that kind's enemy detail.
class QuestInformationPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteQuestInformationMaster();
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestInformationPopupTemplate();
    // The tap test needs the enemy detail's template too, which the information popup's own
    // registration does not include.
    RegisterEnemyStatusPopupTemplates();
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  Zel::UI::testing::GameWorld ui;
};

TEST_F(QuestInformationPopupTest, QuestInformationPopupMakesACellPerKindAndDropAndShowsAKindsDetail) {
  auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
  // Type 4 is the sole template, so a drop of another type shows what happens when the loader
  // cannot make an icon.
  loader->iconObject.push_back({4, icon_testing::MakeIconTemplate<MoneyIcon>("MoneyTemplate")});
  QuestInformationPopup* popup = nullptr;
  auto* made =
      LudraPopupManager::CreateOncePopup<QuestInformationPopup>(QuestInformationPopup::PrefabPath, [&](QuestInformationPopup* p) {
        // The loader has to be replaced before Setup: the cells are cloned there and take over the
        // template's pointer, so a later change would not reach them.
        p->_dropCell->_itemIconLoaderSO = loader;
        p->Setup(1, EpisodeType::MainEpisode);
        popup = p;
      });
  ASSERT_NE(made, nullptr);
  made->Open();
  ASSERT_NE(Zel::UI::testing::WaitActivePopup<QuestInformationPopup>(ui), nullptr);
  ASSERT_NE(popup, nullptr);
  // Setup clones the template cells and must leave them hidden, or an empty extra cell would show.
  EXPECT_FALSE(popup->_attributeCell->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_dropCell->gameObject()->activeSelf());
  ASSERT_EQ(popup->AttributeCells().size(), 2u);
  EXPECT_EQ(popup->AttributeCells()[0]->_unitType, 1);
  EXPECT_EQ(popup->AttributeCells()[0]->_tribeType, 3);
  EXPECT_EQ(popup->AttributeCells()[1]->_unitType, 2);
  EXPECT_EQ(popup->AttributeCells()[1]->_tribeType, 5);
  EXPECT_EQ(popup->AttributeCells()[0]->transform()->parent(), popup->_attributeList.get());
  // Cloned from a hidden template, yet active, which proves that the popup switches each made cell
  // on.
  EXPECT_TRUE(popup->AttributeCells()[0]->gameObject()->activeSelf());
  // The drops (3,100), (4,9), (25,0): only the money (type 4) has an icon template here.
  ASSERT_EQ(popup->DropCells().size(), 3u);
  // The equipment drop has no template, so its icon is null, but its cell still holds position 0
  // and the money stays at position 1.
  EXPECT_EQ(popup->DropCells()[0]->_icon.get(), nullptr);
  ASSERT_NE(popup->DropCells()[1]->_icon.get(), nullptr);
  EXPECT_EQ(popup->DropCells()[1]->_icon->transform()->parent(), popup->DropCells()[1]->transform());

  // The second cell is tapped on purpose: its type 2 differs from the first cell's type 1, so the
  // sprite check below would notice a detail opened for the wrong kind.
  EXPECT_TRUE(engine::testing::Tap(popup->AttributeCells()[1]->_button));
  auto* detail = Zel::UI::testing::WaitActivePopup<EnemyDetailPopup>(ui);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->_typeImage->SpriteName(), SpriteNameUtility::GetUnitTypeSpriteName(2, false));
}

// The popup as its template is built (no loader handed in) draws the drops' icons itself.
TEST_F(QuestInformationPopupTest, QuestInformationPopupDrawsTheDropIconsOfItsOwnTemplate) {
  QuestInformationPopup* popup = nullptr;
  auto* made =
      LudraPopupManager::CreateOncePopup<QuestInformationPopup>(QuestInformationPopup::PrefabPath, [&](QuestInformationPopup* p) {
        // Setup runs with the loader that the registered template built for its drop cell, so this
        // covers the path the app takes through OpenQuestInformationPopup.
        p->Setup(1, EpisodeType::MainEpisode);
        popup = p;
      });
  ASSERT_NE(made, nullptr);
  made->Open();
  ASSERT_NE(Zel::UI::testing::WaitActivePopup<QuestInformationPopup>(ui), nullptr);
  ASSERT_NE(popup, nullptr);
  // The drops (3,100), (4,9), (25,0): the equipment, the money and the medal.
  ASSERT_EQ(popup->DropCells().size(), 3u);
  // Equipment 100 has a row with a rarity in the test data, which this icon's data refers to.
  EXPECT_NE(popup->DropCells()[0]->_icon.get(), nullptr);
  ASSERT_NE(popup->DropCells()[1]->_icon.get(), nullptr);
  EXPECT_EQ(popup->DropCells()[1]->_icon->transform()->parent(), popup->DropCells()[1]->transform());
  // The medal id is 0 for a main episode, and the cell still gets an icon.
  EXPECT_NE(popup->DropCells()[2]->_icon.get(), nullptr);
  // This is part of the message a drop cell logs when its loader is null, so its absence shows
  // that the clones received the template's loader.
  EXPECT_FALSE(ui.LogContains("no icon loader"));
}

}  // namespace
}  // namespace Ludra
