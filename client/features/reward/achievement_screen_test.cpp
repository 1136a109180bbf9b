// The titles screen entered through the transition manager: which titles are listed and how,
// the info flip, the two tabs with their voices, and the bonus blocks' rows and heights.
#include "client/features/reward/achievement_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/reward/reward_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::S;
using master_testing::TableOf;

// Titles 1, 2: leader experience 500 and 800; 3, 4: power attribute 500 and 800 (4's open date is
// not a number); 5: HP + 120, hidden until owned and owned; 6: a player bonus; 7: hidden until
// owned and not owned; 8: not owned, always shown. The player owns 1 to 6.
std::vector<mdbuild::MasterTable> AchievementScreenTables() {
  // The id is repeated in the name and the route text, so a check on a cell's text also proves
  // which title the cell holds. An empty `openDate` still lets a title be listed, while "abc"
  // keeps it out.
  auto title = [](int32_t id, int32_t bonusId, const std::string& openDate, int32_t hidden) -> master_testing::Row {
    return {{"achievement_id", S(id)},      {"achievement_bonus_id", S(bonusId)},
            {"name", "Title " + S(id)},     {"route_text", "Clear<br>stage " + S(id)},
            {"has_display_flg", S(hidden)}, {"open_date", openDate}};
  };
  // `bonusType` 1 goes to the leader block and 2 to the player block. Ratio effects give `count`
  // in hundredths of a percent, so 500 shows as 5.00%; effect type 1 with status 1 shows its count
  // plainly, as 120.
  auto bonus = [](int32_t id, int32_t bonusType, int32_t effectType, int32_t status, int32_t count) -> master_testing::Row {
    return {{"achievement_bonus_id", S(id)}, {"name", "Bonus " + S(id)},   {"bonus_type", S(bonusType)},
            {"effect_type", S(effectType)},  {"effect_status", S(status)}, {"effect_count", S(count)}};
  };
  // Owned and unowned titles share bonuses on purpose: 5 and 7 both carry bonus 15, 3 and 8 both
  // carry bonus 13. If unowned titles were summed too, HP would come to 240 and power to 18.00%,
  // so the totals in the bonus tab test would fail.
  return {TableOf<MasterAchievement>({title(1, 11, "", 0), title(2, 12, "", 0), title(3, 13, "", 0), title(4, 14, "abc", 0),
                                      title(5, 15, "", 1), title(6, 17, "", 0), title(7, 15, "", 1), title(8, 13, "", 0)}),
          TableOf<MasterAchievementBonus>({bonus(11, 1, 4, 1, 500), bonus(12, 1, 4, 1, 800), bonus(13, 1, 2, 1, 500),
                                           bonus(14, 1, 2, 1, 800), bonus(15, 1, 1, 1, 120), bonus(17, 2, 100, 1, 200)})};
}

// `SetUp` prepares the world, the master file, the texts and the owned titles but opens no screen.
// Each test calls `Enter` itself, which leaves room to change the player's data first.
class AchievementScreenTest : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(AchievementScreenTables(), MasterDataDatabase::MasterDbFilePath(),
                             CryptDatabaseSettings::CipherKey());
    // The cache is reached through a static call and can outlive one test, so it is emptied once
    // the new master file is in place and again in `TearDown`.
    AchievementMasterCache::CacheClear();
    // The expected texts depend on these keys. "Gold" is found by effect type and status: bonus 17
    // has type 100 and status 1, hence `AchievementBonus_100_1`.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nPlus,+\nAchievementBonus_RatioUnit,%\nAchievementBonusType_Leader,Leader\n"
                            "AchievementBonusType_Player,Player\nAchievementBonus_LeaderUnitExpGetUp,Leader EXP\n"
                            "AchievementBonus_100_1,Gold\n");
    PlayerData player;
    // Title 4 is owned though it can't be listed, which keeps "owned" and "listed" apart in the
    // checks; 7 and 8 stay unowned.
    for (int32_t id = 1; id <= 6; ++id) {
      AchievementInfo a;
      a.AchievementId = id;
      player.AchievementList.push_back(a);
    }
    DataManager::SetPlayerData(player);
    InstallReward();
    world->Tick();
  }
  // Player data, cache, singletons and master environment are shared beyond this fixture, so they
  // are cleared here for the next test. The base class goes last, mirroring `SetUp`, where it goes
  // first.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    AchievementMasterCache::CacheClear();
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  AchievementScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::AchievementScreen,
                                                         {.dispose = true, .makeScreenAhead = true});
    AchievementScreenPresenter* screen = nullptr;
    // Being current is not enough: the wait also needs the screen change to have ended. `screen`
    // is written again on each pass, and the cast gives null while another screen is current, so
    // callers check the result before using it.
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<AchievementScreenPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging();
    });
    world->Ticks(10);
    return screen;
  }
};

TEST_F(AchievementScreenTest, AchievementScreenListsTheTitlesItMayShow) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  auto* v = screen->AchievementView();
  // Entering plays the enter voice alone. The list tab is already showing, yet its own voice (2)
  // is not asked for until the player comes back to it.
  EXPECT_EQ(screen->PlayedVoices(), (std::vector<int32_t>{1}));
  EXPECT_TRUE(v->_infoButton->gameObject()->activeSelf());
  EXPECT_TRUE(v->_listPresenter->gameObject()->activeSelf());
  EXPECT_FALSE(v->_bonusEffectPresenter->gameObject()->activeSelf());
  // Master order; 4 (open date not a number) and 7 (hidden, not owned) are left out.
  const auto& cells = v->_listPresenter->Cells();
  std::vector<std::string> names;
  for (const auto& c : cells) names.push_back(c->gameObject()->name());
  // `Cells` returns only pooled cells that show a title, so this also expects all six rows, 6 x
  // 150 = 900 high, to have a cell at once. Titles added to the tables may not all get one.
  EXPECT_EQ(names, (std::vector<std::string>{"Achievement1", "Achievement2", "Achievement3", "Achievement5", "Achievement6",
                                             "Achievement8"}));
  // `row` is a position in the list, not a title id.
  struct Case {
    size_t row;
    bool got;
    const char* type;
    const char* value;
  };
  // With title 4 left out, rows 3, 4 and 5 are titles 5, 6 and 8. Values in this list carry no
  // plus sign, unlike those in the bonus blocks.
  for (const Case& c : {Case{0, true, "Leader", "5.00%"}, Case{3, true, "Leader", "120"}, Case{4, true, "Player", "2.00%"},
                        Case{5, false, "Leader", "5.00%"}}) {
    AchievementScrollViewCell* cell = cells[c.row];
    EXPECT_EQ(cell->Data().IsGot, c.got) << c.row;
    EXPECT_FALSE(cell->Data().IsSelecting);
    EXPECT_EQ(cell->_lockImage->gameObject()->activeSelf(), !c.got) << c.row;
    EXPECT_EQ(cell->_grayOut->gameObject()->activeSelf(), !c.got) << c.row;
    EXPECT_EQ(cell->_bonusTypeText->text(), c.type) << c.row;
    EXPECT_EQ(cell->_bonusValueText->text(), c.value) << c.row;
    EXPECT_TRUE(cell->_bonusRoot->gameObject()->activeSelf());
    EXPECT_FALSE(cell->_conditionRoot->gameObject()->activeSelf());
  }
  EXPECT_EQ(cells[0]->_nameText->text(), "Title 1");
  EXPECT_EQ(cells[0]->_bonusNameText->text(), "Bonus 11");
  // The title's own id, not that of its bonus, which is 11.
  EXPECT_EQ(cells[0]->IconAchievementId, 1);

  // The info button flips every cell to its conditions, and back.
  EXPECT_TRUE(engine::testing::Tap(v->_infoButton));
  // `cells` was copied before the tap, so the list is asked again. The size check keeps the loop
  // below from passing on an empty list.
  ASSERT_EQ(v->_listPresenter->Cells().size(), 6u);
  for (const auto& c : v->_listPresenter->Cells()) {
    EXPECT_FALSE(c->_bonusRoot->gameObject()->activeSelf());
    EXPECT_TRUE(c->_conditionRoot->gameObject()->activeSelf());
  }
  // The `<br>` of the master text reaches the cell as a line break.
  EXPECT_EQ(v->_listPresenter->Cells()[0]->_routeText->text(), "Clear\nstage 1");
  EXPECT_TRUE(engine::testing::Tap(v->_infoButton));
  EXPECT_TRUE(v->_listPresenter->Cells()[0]->_bonusRoot->gameObject()->activeSelf());
}

TEST_F(AchievementScreenTest, AchievementScreenBonusTabSumsTheOwnedTitles) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  auto* v = screen->AchievementView();
  // Kept to compare by address after the tabs have been switched there and back.
  AchievementScrollViewCell* firstCell = v->_listPresenter->Cells()[0];
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[1]));
  EXPECT_EQ(screen->PlayedVoices(), (std::vector<int32_t>{1, 3}));
  EXPECT_FALSE(v->_infoButton->gameObject()->activeSelf());
  EXPECT_FALSE(v->_listPresenter->gameObject()->activeSelf());
  EXPECT_EQ(screen->AchievementModel()->ShowScrollViewType.Value(), AchievementScrollViewType::BonusEffect);
  const auto& blocks = v->_bonusEffectPresenter->Cells();
  ASSERT_EQ(blocks.size(), 2u) << "the player owns a player bonus";
  AchievementBonusEffectScrollViewCell* leader = blocks[0];
  // HP 120 (fixed), attack, defence, speed 0; power 500 + 800 = 0.13 summed; the other attributes 0.
  const char* fixed[9] = {"+120", "+0", "+0", "+0", "+13.00%", "+0.00%", "+0.00%", "+0.00%", "+0.00%"};
  // Power includes title 4, which the list leaves out: the sum runs over owned titles, not listed
  // rows. Listed and owned titles alone would give +5.00%.
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(leader->_fixedValueTexts[i]->text(), fixed[i]) << i;
  // Leader experience does not stack: 800 of 500 and 800.
  ASSERT_EQ(leader->Rows().size(), 1u);
  EXPECT_EQ(leader->Rows()[0].Name, "Leader EXP");
  EXPECT_EQ(leader->Rows()[0].Value, "+8.00%");
  EXPECT_EQ(leader->RowObjects()[0]->anchoredPosition(), (engine::Vector2{-230, -280}));
  // One extra row adds 41 + 20 = 61 to the empty block's 278, making 339. The separator moves down
  // by the same 61, from -258 to -319.
  EXPECT_FLOAT_EQ(leader->Height(), 278 + 41 + 20);
  EXPECT_FLOAT_EQ(leader->_separator->anchoredPosition().y, -258 - 61);
  AchievementBonusEffectScrollViewCell* player = blocks[1];
  ASSERT_EQ(player->Rows().size(), 1u);
  EXPECT_EQ(player->Rows()[0].Name, "Gold");
  EXPECT_EQ(player->Rows()[0].Value, "+2.00%");
  EXPECT_EQ(player->RowObjects()[0]->anchoredPosition(), (engine::Vector2{41.75f, -45}));
  EXPECT_FLOAT_EQ(player->Height(), 41 + 41);
  // Blocks stack downwards, so the player block starts at minus the leader block's height, -339.
  EXPECT_FLOAT_EQ(player->gameObject()->rectTransform()->anchoredPosition().y, -(278 + 41 + 20));

  // Back on the list: its voice, the same cells (built once), the info button again.
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[0]));
  EXPECT_EQ(screen->PlayedVoices(), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_TRUE(v->_infoButton->gameObject()->activeSelf());
  ASSERT_FALSE(v->_listPresenter->Cells().empty());
  EXPECT_EQ(v->_listPresenter->Cells()[0], firstCell);
}

TEST_F(AchievementScreenTest, AchievementScreenWithoutPlayerBonusShowsTheLeaderBlockAlone) {
  PlayerData player;
  AchievementInfo a;
  a.AchievementId = 3;
  player.AchievementList.push_back(a);
  // This replaces the fixture's six titles and must come before `Enter`, because a list is built
  // when its tab first shows and is not rebuilt later.
  DataManager::SetPlayerData(player);
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  screen->SelectTab(AchievementScrollViewType::BonusEffect);
  const auto& blocks = screen->AchievementView()->_bonusEffectPresenter->Cells();
  ASSERT_EQ(blocks.size(), 1u);
  // Title 3's power bonus has a fixed text of its own (index 4), so it makes no extra row and the
  // block keeps its base height.
  EXPECT_TRUE(blocks[0]->Rows().empty());
  EXPECT_FLOAT_EQ(blocks[0]->Height(), 278);
  EXPECT_FLOAT_EQ(blocks[0]->_separator->anchoredPosition().y, -258);
  EXPECT_EQ(blocks[0]->_fixedValueTexts[4]->text(), "+5.00%");
}

}  // namespace
}  // namespace Ludra
