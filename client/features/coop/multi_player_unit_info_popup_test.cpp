// The member information popup: the shown unit by plate (leader or second unit), the limit-break
// rows, the skill cells, the tabs, the owner tab's counts and VIP icon, and a member without a
// party part at the plate's index.
#include "client/features/coop/multi_player_unit_info_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/features/coop/testing/coop_test_master.h"
#include "client/net/websocket/web_socket.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/header_icons.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "testserver/tick_until.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Tab = MultiUnitInfoTab;

// Builds a party part for one unit. The skill levels go to the three slots in order: {1, 0, 2}
// sets Skill2Level to 0, a shorter list leaves the remaining slots at their defaults, and entries
// past the third are ignored.
PartyPartInfo UnitInfoTestPart(int32_t unitId, int32_t level, int32_t limitBreak, std::vector<int32_t> skillLevels = {}) {
  UnitInfo unit;
  unit.UnitId = unitId;
  unit.Level = level;
  unit.LimitBreak = limitBreak;
  unit.Luck = 4;
  // The pointers lead into the local `unit`, so the levels have to be written before `unit` is
  // copied into the part.
  int32_t* levels[] = {&unit.Skill1Level, &unit.Skill2Level, &unit.Skill3Level};
  for (size_t i = 0; i < skillLevels.size() && i < 3; ++i) *levels[i] = skillLevels[i];
  PartyPartInfo part;
  part.UnitInfo = unit;
  part.FriendlyLevel = 2;
  // Equipment is present but blank, which is the case the status tab's empty equipment texts are
  // checked with.
  part.EquipmentInfo = EquipmentInfo{};
  return part;
}

// Runs each popup test against process-wide stores that SetUp fills and TearDown empties. The own
// player has code 1 and the shown member code 9, so every popup here describes another player.
class CoopUnitInfo : public ::testing::Test {
 protected:
  // Resets the master data before writing the lobby's rows, so that nothing from an earlier test
  // mixes in, and registers the popup's template, which Open needs to create it by its path.
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    coop_testing::WriteCoopLobbyMaster(true);
    // The level texts are built from this format: 42 becomes Lv.42.
    Localization::LoadTable("Japanese", "Key,Japanese\nMultiRoomUnitDetail_LevelFormat,Lv.{0}\n");
    MultiPlayerUnitInfoPopup::RegisterTemplate();
    WebSocketServices::PlayerCode() = [] { return std::string("1"); };
  }
  // The player code source is replaced by one giving an empty string, not removed, so a later call
  // still finds a function to run.
  void TearDown() override {
    WebSocketServices::PlayerCode() = [] { return std::string(); };
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Everything but the parts and the VIP values is fixed; the tests compare against these
  // literals, so changing one here means changing the expectations too.
  static ResponseMultiquestPlayerinfo Info(std::vector<PartyPartInfo> parts, int32_t vipRank = 0, int32_t vipLevel = 0) {
    ResponseMultiquestPlayerinfo info;
    info.PlayerCode = "9";
    info.PlayerName = "Rook";
    info.Level = 42;
    info.UnitCount = 1234;
    info.SupporterCount = 3;
    info.Comment = "hello";
    info.MissionRank = 2;
    info.VipRank = vipRank;
    info.VipLevel = vipLevel;
    info.AchievementList = std::vector<AchievementInfo>{};
    info.PartyPartList = std::move(parts);
    return info;
  }
  // Creates the popup, lets the callback hand it the member and the party index before it opens,
  // and ticks the world until its state is Active. Returns null when no popup could be created, so
  // callers assert on it first.
  MultiPlayerUnitInfoPopup* Open(const ResponseMultiquestPlayerinfo& info, int32_t partIndex) {
    auto* popup = LudraPopupManager::CreateOncePopup<MultiPlayerUnitInfoPopup>(
        MultiPlayerUnitInfoPopup::PrefabPath,
        [info, partIndex](MultiPlayerUnitInfoPopup* p) { p->OnInitialize(info, partIndex); });
    if (!popup) return nullptr;
    popup->Open();
    testserver::TickUntil(world, [&] { return popup->CurrentState() == Zel::UI::Popup::PopupState::Active; });
    return popup;
  }
  // A missing object counts as inactive.
  static bool Active(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
  static bool Active(engine::MonoBehaviour* b) { return b && b->gameObject()->activeSelf(); }

  Zel::UI::testing::GameWorld world;
};

// Each case opens a popup of its own. Unit 77 with limit break 3 of 5 shows marks 0 to 3 (i < 4)
// and has marks 0 and 1 reached (j < 2); at 5 of 5 four are reached and the sprite's maximum flag
// is set.
TEST_F(CoopUnitInfo, LimitBreakRowsShowOneMarkFewerThanTheMaximumAndHowFarTheUnitBroke) {
  struct Case {
    int32_t unitId, limitBreak;
    std::vector<bool> shown;    // base and upper rows alike: i < LBmax - 1
    std::vector<bool> reached;  // upper mark j active: j < LB - 1
    bool isMax;                 // LB == LBmax
  };
  // Rarity 3 breaks up to 5 times (4 marks), rarity 1 once (no mark); the template has 5 marks.
  for (const Case& c :
       {Case{77, 0, {1, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, false}, Case{77, 3, {1, 1, 1, 1, 0}, {1, 1, 0, 0, 0}, false},
        Case{77, 5, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}, true}, Case{79, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, true}}) {
    MultiPlayerUnitInfoPopup* popup = Open(Info({UnitInfoTestPart(c.unitId, 10, c.limitBreak)}), 0);
    ASSERT_NE(popup, nullptr);
    UnitStatusTabView* status = popup->View()->_statusTab.get();
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(status->_limitBreakBaseIcons[i]->gameObject()->activeSelf(), c.shown[i])
          << c.unitId << "/" << c.limitBreak << " #" << i;
      EXPECT_EQ(status->_limitBreakIcons[i]->gameObject()->activeSelf(), c.shown[i])
          << c.unitId << "/" << c.limitBreak << " #" << i;
      if (c.shown[i]) {
        EXPECT_EQ(status->_limitBreakIcons[i]->SpriteName(), SpriteNameUtility::GetLimitBreakSpriteName(c.reached[i], c.isMax))
            << c.unitId << "/" << c.limitBreak << " #" << i;
      }
    }
    // The popup is closed and ticked away before the next case, so that no instance of this one is
    // left when another is created.
    popup->Close();
    testserver::TickUntil(world, [&] { return engine::FindObjectsOfType<MultiPlayerUnitInfoPopup>().empty(); });
  }
}

// The skill list is checked on the popup first and then in the cells the tab shows. Levels {1, 0,
// 2} give two entries, skill numbers 1 and 3, so a cell's position is not its skill number.
TEST_F(CoopUnitInfo, TheStatusTabShowsTheLeaderPlatesUnitAndTheSkillTabItsReleasedSkills) {
  // Knight: three skills, the second not released (level 0), no overdrive.
  MultiPlayerUnitInfoPopup* popup = Open(Info({UnitInfoTestPart(77, 1234, 0, {1, 0, 2}), UnitInfoTestPart(78, 5, 0, {1})}), 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->Model()->IsLeaderUnit);
  MultiPlayerUnitInfoView* view = popup->View();
  UnitStatusTabView* status = view->_statusTab.get();
  EXPECT_TRUE(Active(status));
  EXPECT_FALSE(Active(view->_skillRoot));
  EXPECT_FALSE(Active(view->_playerTab.get()));
  EXPECT_EQ(status->_characterNameText->text(), "Knight");
  EXPECT_EQ(status->_secondNameText->text(), "of the Room");
  EXPECT_EQ(status->_luckText->text(), "4");
  EXPECT_EQ(status->_equipmentNameText->text(), "") << "no equipment: its texts stay empty";
  EXPECT_EQ(status->ShownEquipIcon(), nullptr);
  ASSERT_NE(status->ShownCharacterIcon(), nullptr);

  ASSERT_EQ(popup->SkillCellList().size(), 2u) << "only released skills";
  EXPECT_EQ(popup->SkillCellList()[0].Skill->SkillNo(), 1);
  EXPECT_EQ(popup->SkillCellList()[1].Skill->SkillNo(), 3);
  // The selected tab's own button is switched off and the next one stays on, so a tab change has
  // to flip both buttons.
  EXPECT_FALSE(view->_tabButtonViews[0]->_button->interactable()) << "the status tab is the selected one";
  EXPECT_TRUE(view->_tabButtonViews[1]->_button->interactable());

  EXPECT_TRUE(engine::testing::Tap(view->_tabButtonViews[1]->_button));
  EXPECT_EQ(popup->Model()->TabType().Value(), Tab::TabSkill);
  EXPECT_FALSE(Active(status));
  EXPECT_TRUE(Active(view->_skillRoot));
  EXPECT_FALSE(view->_tabButtonViews[1]->_button->interactable());
  EXPECT_TRUE(view->_tabButtonViews[0]->_button->interactable());
  world.Tick();
  const auto cells = view->SkillView()->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->Shown().Name, "Slash");
  EXPECT_EQ(cells[1]->Shown().Name, "Rush");

  EXPECT_TRUE(engine::testing::Tap(view->_tabButtonViews[2]->_button));
  EXPECT_TRUE(Active(view->_playerTab.get()));
  EXPECT_FALSE(Active(view->_skillRoot));
  EXPECT_TRUE(engine::testing::Tap(view->_tabButtonViews[0]->_button));
  EXPECT_TRUE(Active(status));
  EXPECT_FALSE(Active(view->_playerTab.get()));
}

// Index 1 picks the second part. Unit 78 is given one released skill but lists two cells, as its
// overdrive is put before the skill.
TEST_F(CoopUnitInfo, ASecondUnitPlateShowsPartOneWithoutTheLeaderFlagAndItsOverdriveFirst) {
  MultiPlayerUnitInfoPopup* popup = Open(Info({UnitInfoTestPart(77, 10, 0, {1}), UnitInfoTestPart(78, 5, 0, {1})}), 1);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->Model()->IsLeaderUnit) << "leader-only bonuses are not added";
  ASSERT_TRUE(popup->PartyPartInfoData());
  EXPECT_EQ(popup->PartyPartInfoData()->UnitInfo->UnitId, 78);
  EXPECT_EQ(popup->View()->_statusTab->_characterNameText->text(), "Mage");
  ASSERT_EQ(popup->SkillCellList().size(), 2u);
  EXPECT_TRUE(popup->SkillCellList()[0].Overdrive) << "the overdrive comes first";
  EXPECT_EQ(popup->SkillCellList()[0].Overdrive->Name(), "Storm");
  EXPECT_TRUE(popup->SkillCellList()[1].Skill);
}

// The list has one part, so index 1 lies past its end: the popup still opens, with no unit data
// and no skills, and the owner's name comes from the member, not from the part.
TEST_F(CoopUnitInfo, AMemberWithoutAPartyPartAtThePlatesIndexGetsAnEmptyStatusTab) {
  MultiPlayerUnitInfoPopup* popup = Open(Info({UnitInfoTestPart(77, 10, 0, {1})}), 1);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->PartyPartInfoData());
  EXPECT_EQ(popup->Model()->UnitData, nullptr);
  EXPECT_TRUE(popup->SkillCellList().empty());
  EXPECT_EQ(popup->View()->_statusTab->_characterNameText->text(), "");
  EXPECT_EQ(popup->View()->_statusTab->ShownCharacterIcon(), nullptr);
  EXPECT_EQ(popup->View()->_playerTab->_playerNameText->text(), "Rook") << "the owner tab is still filled";
}

// The class follows from both values: rank 2, level 3 gives 3 + 3 x 1 = 6, while rank 1, level 2
// adds nothing for the rank and gives 2.
TEST_F(CoopUnitInfo, TheOwnerTabShowsCountsWithTheSupporterCapAndAVipIconOnlyForARank) {
  struct Case {
    int32_t rank, level;
    bool icon;
    int32_t vipClass;  // level + 3 x max(0, rank - 1)
  };
  for (const Case& c : {Case{0, 0, false, 0}, Case{2, 3, true, 6}, Case{1, 2, true, 2}}) {
    MultiPlayerUnitInfoPopup* popup = Open(Info({UnitInfoTestPart(77, 10, 0)}, c.rank, c.level), 0);
    ASSERT_NE(popup, nullptr);
    UnitOwnerPlayerTabView* owner = popup->View()->_playerTab.get();
    EXPECT_EQ(owner->_playerNameText->text(), "Rook");
    EXPECT_EQ(owner->_levelText->text(), "Lv.42");
    EXPECT_EQ(owner->_characterCountText->text(), "1,234");
    EXPECT_EQ(owner->_cooperatorCountText->text(), "3 / 30");
    EXPECT_EQ(owner->_commentText->text(), "hello");
    ASSERT_NE(owner->ShownAchievementIcon(), nullptr);
    EXPECT_FALSE(owner->ShownAchievementIcon()->IconButtonInteractable());
    VipIcon* vip = owner->ShownVipIcon();
    EXPECT_EQ(vip != nullptr, c.icon) << "rank " << c.rank;
    // Rank 0 makes no icon, so these checks run for the two ranked cases.
    if (vip) {
      EXPECT_EQ(vip->VipClass(), c.vipClass);
      EXPECT_TRUE(vip->IsOtherPlayer()) << "player 9 is not the own player 1";
      EXPECT_EQ(vip->GetScreenType(), VipIcon::ScreenType::MultiRoomPlayerInformation);
    }
    popup->Close();
    testserver::TickUntil(world, [&] { return engine::FindObjectsOfType<MultiPlayerUnitInfoPopup>().empty(); });
  }
}

// The listener has run by the time the tap returns, while the popup itself may need further ticks
// to go.
TEST_F(CoopUnitInfo, TheOkButtonRunsItsListenerAndCloses) {
  MultiPlayerUnitInfoPopup* popup = Open(Info({UnitInfoTestPart(77, 10, 0)}), 0);
  ASSERT_NE(popup, nullptr);
  int ran = 0;
  popup->OnOkButtonClickedListener = [&] { ++ran; };
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(testserver::TickUntil(world, [&] { return engine::FindObjectsOfType<MultiPlayerUnitInfoPopup>().empty(); }));
}

}  // namespace
}  // namespace Ludra
