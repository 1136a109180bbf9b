// The unit panels: the limit-break marks for each count and maximum, the small panel's closeness
// part (hidden without friendship, full at level 17, points / 100 below, today's mark), and the
// skill list row of an active skill, a passive skill and the overdrive.
#include "client/screens/common/character/character_status_views.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/skill_models.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

TEST(CharacterLimitBreakIconTest, MarksForEachCountAndMaximum) {
  // Each vector is read at indexes 0 to 3 without a size check, so a new case needs four values in
  // all three lists.
  struct Case {
    int32_t l, m;
    std::vector<bool> base, reached, enabled;
    bool isMax;
  };
  // Base i on when i + 1 < M; mark j reached when j < L - 1, enabled when j < M - 1; the
  // maximum style when L == M.
  for (const Case& c :
       {Case{0, 4, {1, 1, 1, 0}, {0, 0, 0, 0}, {1, 1, 1, 0}, false}, Case{2, 4, {1, 1, 1, 0}, {1, 0, 0, 0}, {1, 1, 1, 0}, false},
        Case{4, 4, {1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}, true}, Case{0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, true}}) {
    // Four marks are asked for whatever the maximum is, so 0/0 still gives four entries: all off,
    // yet in the maximum style because 0 equals 0. For 2/4 just mark 0 is reached, since 0 < 1
    // holds and 1 < 1 does not.
    const auto icons = CharacterLimitBreakIcon::For(c.l, c.m, 4);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(icons[i].BaseEnabled, c.base[i]) << c.l << "/" << c.m << " #" << i;
      EXPECT_EQ(icons[i].Reached, c.reached[i]) << c.l << "/" << c.m << " #" << i;
      EXPECT_EQ(icons[i].Enabled, c.enabled[i]) << c.l << "/" << c.m << " #" << i;
      EXPECT_EQ(icons[i].IsMax, c.isMax);
      // The expected sprite is built from the table's flags and not from the icon's own, so a
      // wrong flag in the icon cannot hide a wrong sprite.
      EXPECT_EQ(icons[i].Sprite, SpriteNameUtility::GetLimitBreakSpriteName(c.reached[i], c.isMax));
    }
  }
}

// Supplies two units of equal rarity that differ in friendship: unit 1 leads to character 10,
// which has it, and unit 2 to character 20, which does not.
class CharacterStatusViewsFixture : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // Levels 3 and 17 share a point maximum of 100, so a full bar at level 17 cannot come from the
    // points: 30 of 100 would give 0.30.
    Install({master_testing::TableOf<MasterUnit>({{{"unit_id", "1"}, {"character_id", "10"}, {"rarity", "3"}},
                                                  {{"unit_id", "2"}, {"character_id", "20"}, {"rarity", "3"}}}),
             master_testing::TableOf<MasterCharacter>(
                 {{{"character_id", "10"}, {"is_friendship", "1"}}, {{"character_id", "20"}, {"is_friendship", "0"}}}),
             master_testing::TableOf<MasterFriendlyLevel>(
                 {{{"level", "3"}, {"point_max", "100"}}, {{"level", "17"}, {"point_max", "100"}}})});
    panel_ = engine::GameObject::CreateUI("MiniStatus")->AddComponent<CharacterMiniStatusView>();
  }
  void TearDown() override {
    // The player data is static and would carry over into the next test, so it is emptied here.
    DataManager::SetPlayerData(std::nullopt);
    MasterFixture::TearDown();
  }
  // Replaces the whole character list with one entry for character 10; a second call overwrites
  // the first. The panel is not told, so a test calls SetActivate again before it reads the
  // result.
  void Character(int32_t level, int32_t point, int32_t investigationDone) {
    CharacterInfo info;
    info.CharacterId = 10;
    info.FriendlyLevel = level;
    info.FriendlyPoint = point;
    info.InvestigationDoneFlg = investigationDone;
    DataManager::MutablePlayerData().CharacterList = {info};
  }
  CharacterMiniStatusView* panel_ = nullptr;
};

TEST_F(CharacterStatusViewsFixture, CharacterMiniStatusClosenessPart) {
  UnitModel friendly(1), other(2);
  Character(3, 45, 1);
  panel_->SetActivate(true, &friendly);
  EXPECT_TRUE(panel_->Shown().ClosenessShown);
  EXPECT_FLOAT_EQ(panel_->Shown().ClosenessRate, 0.45f);
  EXPECT_TRUE(panel_->Shown().ObtainedToday);
  Character(17, 30, 0);
  panel_->SetActivate(true, &friendly);
  EXPECT_FLOAT_EQ(panel_->Shown().ClosenessRate, 1.0f) << "level 17 is full whatever the points";
  EXPECT_FALSE(panel_->Shown().ObtainedToday);
  // The same panel has just shown the closeness part for unit 1, so this also checks that the part
  // is switched off again and not merely left at its default.
  panel_->SetActivate(true, &other);
  EXPECT_FALSE(panel_->Shown().ClosenessShown) << "no friendship: hidden";
  panel_->SetActivate(false, &friendly);
  EXPECT_FALSE(panel_->gameObject()->activeSelf());
}

TEST_F(CharacterStatusViewsFixture, UnitSkillCellTextsActivePassiveAndOverdriveRows) {
  auto active = std::make_shared<LudraUnitActiveSkillModel>(1, 0, 1, 0, 1);
  auto passive = std::make_shared<LudraPassiveSkillModel>(0, 1, 0, 1);
  SkillInfoModel a, p;
  a.Skill = active;
  p.Skill = passive;
  // The active and the passive row go through the same cell data constructor, so the MP part has
  // to follow from the skill held inside.
  const UnitSkillCellTexts activeRow = UnitSkillCellTexts::For(UnitSkillCellData(a));
  EXPECT_TRUE(activeRow.SkillRoot);
  EXPECT_FALSE(activeRow.OverdriveRoot);
  EXPECT_TRUE(activeRow.MpRoot);
  const UnitSkillCellTexts passiveRow = UnitSkillCellTexts::For(UnitSkillCellData(p));
  EXPECT_TRUE(passiveRow.SkillRoot);
  EXPECT_FALSE(passiveRow.MpRoot) << "a passive skill has no MP";
  // The overdrive comes in through a different constructor, without a SkillInfoModel, and swaps
  // the two roots: its own is on and the skill root is off.
  const UnitSkillCellTexts od = UnitSkillCellTexts::For(UnitSkillCellData(std::make_shared<LudraUnitOverdriveModel>(0, 3), 3));
  EXPECT_TRUE(od.OverdriveRoot);
  EXPECT_FALSE(od.SkillRoot);
}

}  // namespace
}  // namespace Ludra
