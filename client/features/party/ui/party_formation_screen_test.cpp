// The party formation screen over the common party presenter: ten pages whatever the player
// holds, the page opened from the local selection, blank parties locking the decision, the
// decision while browsing, slots drawn from the player's units, and edit mode (the mask) hiding
// the arrows and refusing slides.
#include "client/features/party/ui/party_formation_screen.h"

#include <gtest/gtest.h>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/party/party_select_screen.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

// Builds a party with one slot per given unit id. A 0 stands for an empty slot, and the equipment
// id is set to an empty string, so no slot carries equipment.
PartyInfo FormationParty(int32_t no, std::vector<int32_t> units) {
  PartyInfo p;
  p.PartyNo = no;
  p.PartyName = "Party" + std::to_string(no);
  std::vector<PartySlotInfo> slots;
  for (int32_t u : units) {
    PartySlotInfo s;
    s.UnitId = u;
    s.PlayerEquipmentId = "";
    slots.push_back(s);
  }
  p.PartySlotInfoList = slots;
  return p;
}

// Runs BuildPages on an empty list and on parties 12 and 3 given out of order. Both must give
// pages numbered 1 to 10, so party 12 falls outside the range and is dropped, and party 3 moves to
// index 2 whatever its place in the list.
TEST(PartyScreenPages, AlwaysTenPagesWithPlaceholdersForMissingParties) {
  auto third = std::make_shared<PartyModel>(std::make_shared<PartyInfo>(FormationParty(3, {101, 102, 103, 104})));
  auto twelfth = std::make_shared<PartyModel>(std::make_shared<PartyInfo>(FormationParty(12, {101})));
  for (const auto& list :
       {std::vector<std::shared_ptr<PartyModel>>{}, std::vector<std::shared_ptr<PartyModel>>{twelfth, third}}) {
    auto pages = PartyCommonScreenRules::BuildPages(list);
    ASSERT_EQ(pages.size(), 10u);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(pages[static_cast<size_t>(i)].PartyInfoModel->PartyNo(), i + 1);
  }
  auto pages = PartyCommonScreenRules::BuildPages({twelfth, third});
  // Compares the shared pointers, so a copy with equal contents would fail.
  EXPECT_EQ(pages[2].PartyInfoModel, third) << "the player's own model is kept";
  const auto& placeholder = *pages[0].PartyInfoModel;
  EXPECT_EQ(placeholder.PartyName(), PartySlideContentsData::DefaultPartyName(1));
  EXPECT_NE(placeholder.PartyName().find('1'), std::string::npos) << "the default name carries its number";
  ASSERT_EQ(placeholder.PartySlotInfoList().size(), 4u);
  for (const auto& s : placeholder.PartySlotInfoList()) {
    EXPECT_EQ(s.UnitId, 0);
    // The "-" tells an unset optional from a set but empty id: a placeholder must hold the empty
    // string, and an unset id would read "-" and fail.
    EXPECT_EQ(s.PlayerEquipmentId.value_or("-"), "");
  }
}

// Gives each test a small world: a memory key store, a master file with units 101 (rarity 4) and
// 102 (rarity 3), and a player who owns both and has two parties. The data lives in process-wide
// singletons, so TearDown clears them to keep one test's state out of the next.
class PartyScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}, {"rarity", "4"}},
                                              {{"unit_id", "102"}, {"character_id", "2"}, {"rarity", "3"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    InstallParty();
    auto& player = DataManager::MutablePlayerData();
    for (int32_t id : {101, 102}) {
      UnitInfo unit;
      unit.UnitId = id;
      unit.Level = id == 101 ? 12 : 3;
      player.UnitList.push_back(unit);
    }
    // Party 1 has two empty slots and so counts as blank; party 2 is full, with each unit used
    // twice. Parties 3 to 10 are left out on purpose to bring up placeholder pages.
    player.PartyList = {FormationParty(1, {101, 102, 0, 0}), FormationParty(2, {102, 101, 101, 102})};
    world.Tick();
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Moves to the screen and ticks until it is current and the transition has ended, with a limit
  // of 600 ticks. The result is null when the current screen is of another type, so callers assert
  // on it before use.
  PartyFormationScreenPresenter* Arrive() {
    M()->MoveScreen(ScreenName::PartyFormationScreen, {.dispose = true});
    PartyFormationScreenPresenter* screen = nullptr;
    world.TickUntil(
        [&] {
          screen = dynamic_cast<PartyFormationScreenPresenter*>(M()->CurrentScreen());
          return screen && !M()->IsScreenChanging();
        },
        600);
    return screen;
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(PartyScreenFixture, PartyScreenOpensOnTheSelectedPartyWithinTheTenPages) {
  struct Case {
    int32_t selecting, expectedNo;
  };
  // Selection 0 falls back to the first page and 11 is held at the last one, index 9. Selection 7
  // stays at index 6 although the player has no party 7, since its placeholder page exists.
  for (const Case c : {Case{0, 1}, Case{2, 2}, Case{7, 7}, Case{11, 10}}) {
    LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = c.selecting;
    EXPECT_EQ(PartyCommonScreenRules::FirstPageIndex(), c.expectedNo - 1) << c.selecting;
  }
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 2;
  std::vector<std::string> seen;
  // The sink is global and its lambda refers to the local vector. It is cleared right after the
  // arrival, ahead of the first assertion, because a failed ASSERT returns from the test and would
  // leave the sink pointing at a dead vector.
  SeeLine::Sink() = [&](const std::string& line) { seen.push_back(line); };
  auto* screen = Arrive();
  SeeLine::Sink() = nullptr;
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->SlideView(), nullptr);
  ASSERT_FALSE(seen.empty());
  // Party 2 lists its slots in order as 102, 101, 101, 102, with the levels 3 and 12 taken from
  // the player's units. Only the last line seen counts, so earlier redraws do not matter.
  EXPECT_EQ(seen.back(), R"(see: party 2 "Party2" | 102 Lv3 | 101 Lv12 | 101 Lv12 | 102 Lv3 | saved)");
  EXPECT_EQ(screen->SlideView()->UseDataList().size(), 10u);
  EXPECT_EQ(screen->CurrentPartyNo(), 2);
  EXPECT_EQ(screen->UIView()->GetPartyNameText(), "Party2");
}

TEST_F(PartyScreenFixture, PartyScreenSlotsShowUnitsAndBlankPartiesLockTheDecision) {
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 1;
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  auto* page = screen->SlideView()->CurrentPage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->Slot(0), nullptr);
  EXPECT_FALSE(page->Slot(0)->_view->IsEmpty());
  EXPECT_EQ(page->Slot(0)->_view->_levelText->text(), "12");
  EXPECT_TRUE(page->Slot(2)->_view->IsEmpty());
  EXPECT_TRUE(page->Slot(0)->_view->_leaderImage->enabled());
  EXPECT_FALSE(page->Slot(1)->_view->_leaderImage->enabled()) << "the leader mark is slot 0's only";
  // As many stars as the rarity, all in the rarity group's sprite (4: group 2, 3: group 1), after
  // the page was made with five.
  struct Stars {
    int32_t slot, count;
    const char* sprite;
  };
  for (const Stars c : {Stars{0, 4, "rarity_star_2"}, Stars{1, 3, "rarity_star_1"}}) {
    SCOPED_TRACE(c.slot);
    int32_t shown = 0;
    for (const auto& star : page->Slot(c.slot)->_view->_rarityLineUpGroupView->CachedList()) {
      // The group keeps hidden stars in its list, so a star counts only while its object is
      // active. Slot 0 has rarity 4 and must show four, slot 1 has rarity 3 and must show three.
      if (!star || !star->gameObject()->activeSelf()) continue;
      ++shown;
      EXPECT_EQ(star->SpriteName(), c.sprite);
    }
    EXPECT_EQ(shown, c.count);
  }
  // Party 1 has two empty slots: blank.
  EXPECT_TRUE(screen->UIView()->IsBlankWarningShown());
  EXPECT_FALSE(screen->UIView()->DecisionButton->interactable());
  ASSERT_TRUE(engine::testing::Tap(screen->SlideView()->_arrowRightButton));
  // Thirty ticks of 0.02 let the slide finish before the page number is read.
  world.Ticks(30, 0.02);
  EXPECT_EQ(screen->CurrentPartyNo(), 2);
  EXPECT_FALSE(screen->UIView()->IsBlankWarningShown());
  EXPECT_TRUE(screen->UIView()->DecisionButton->interactable());
  ASSERT_TRUE(engine::testing::Tap(screen->SlideView()->_arrowRightButton));
  world.Ticks(30, 0.02);
  EXPECT_EQ(screen->CurrentPartyNo(), 3) << "a party the player lacks is still a page";
  EXPECT_TRUE(screen->UIView()->IsBlankWarningShown());
  EXPECT_TRUE(screen->SlideView()->CurrentPage()->Slot(0)->_view->IsEmpty());
}

TEST_F(PartyScreenFixture, PartyScreenEditModeHidesArrowsAndRefusesSlides) {
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 2;
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  // A rename of party 2 starts an edit; the screen shows that party alone.
  PartyEditSwapModel::SetEditPartyNameInfo(*screen->CurrentPartyInfoModel()->PartyInfo(), "Renamed");
  // The edit was started directly on the swap model, not through a button, so the screen has to be
  // told to redraw.
  screen->UpdateScreen();
  EXPECT_TRUE(PartyCommonScreenRules::IsEditing());
  EXPECT_FALSE(screen->SlideView()->IsArrowButtonActive());
  EXPECT_EQ(screen->SlideView()->UseDataList().size(), 1u);
  EXPECT_EQ(screen->CurrentPartyName(), "Renamed");
  // Calls Slide directly because the arrows are hidden by now; this reaches the view's own
  // refusal, not just the missing buttons.
  screen->SlideView()->Slide(Zel::UI::Slide::SlideMove::After, 1);
  world.Ticks(30, 0.02);
  EXPECT_EQ(screen->CurrentPartyNo(), 2) << "no slide while editing";
  // Ending the edit returns to the ten pages on the same party.
  PartyEditSwapModel::EndEditParty();
  screen->UpdateScreen();
  EXPECT_FALSE(PartyCommonScreenRules::IsEditing());
  EXPECT_EQ(screen->SlideView()->UseDataList().size(), 10u);
  EXPECT_EQ(screen->CurrentPartyNo(), 2);
}

// Starts on party 1 and slides to party 2 before deciding, so the stored number has to come from
// the page on show and not from the earlier selection. Party 2 is full, which keeps the decision
// button tappable.
TEST_F(PartyScreenFixture, PartyScreenDecisionWhileBrowsingSelectsThePartyWithoutARequest) {
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 1;
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(engine::testing::Tap(screen->SlideView()->_arrowRightButton));
  world.Ticks(30, 0.02);
  ASSERT_EQ(screen->CurrentPartyNo(), 2);
  ASSERT_TRUE(engine::testing::Tap(screen->UIView()->DecisionButton));
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 2);
}

// A stand-in for the information screen (another area's), recording what it was handed.
class PartyFormationInformationStandIn : public LudraScreenPresenter, public ICharacterInformationReceiver {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CharacterInformationScreen; }
  // A null unit is recorded as 0, and the list is cleared first so that it holds the latest
  // handover alone.
  void SetUnitInfoModel(std::shared_ptr<UnitModel> u, CharacterInformationTabs::TabCategory t, CharacterUnitList l) override {
    unit = u ? u->UnitId : 0;
    tab = t;
    list.clear();
    for (const auto& m : l) list.push_back(m->UnitId);
  }
  void SetIsMulti(bool) override {}
  void SetCharacterChangeEnabled(bool enabled) override { changeEnabled = enabled; }
  // Static, since the template builds the instance and the test reads the record through the
  // class. The starting values of tab and changeEnabled differ from what the test expects, so a
  // setter that is never called makes it fail.
  static inline int32_t unit = 0;
  static inline std::vector<int32_t> list;
  static inline CharacterInformationTabs::TabCategory tab = CharacterInformationTabs::TabCategory::TabDetail;
  static inline bool changeEnabled = true;
};

TEST_F(PartyScreenFixture, PartyScreenLongPressOpensTheInformationOnTheSlotsUnitInTheSavedSort) {
  const std::string name(ScreenNameText(ScreenName::CharacterInformationScreen));
  engine::Templates::Register(name, [name] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<PartyFormationInformationStandIn>(name, view);
  });
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 1;
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  // Party 1: 101 (level 12), 102 (level 3); the saved sort is level descending.
  auto* held = screen->SlideView()->CurrentPage()->Slot(1)->_view->CharacterButton->gameObject();
  engine::Vector2 at;
  // Checks that a touch at the button's position really lands on it and fills in the point to
  // hold, so a covering widget fails here and not as a timeout later.
  ASSERT_TRUE(engine::testing::TapReaches(held, at));
  engine::InputSimulator::Hold(at.x, at.y, 0.5f);
  world.TickUntil(
      [&] { return dynamic_cast<PartyFormationInformationStandIn*>(M()->CurrentScreen()) && !M()->IsScreenChanging(); }, 600);
  ASSERT_NE(dynamic_cast<PartyFormationInformationStandIn*>(M()->CurrentScreen()), nullptr);
  // Slot 1 of party 1 holds unit 102. The list carries the player's units by descending level, 101
  // at 12 before 102 at 3, and not just the unit that was pressed.
  EXPECT_EQ(PartyFormationInformationStandIn::unit, 102);
  EXPECT_EQ(PartyFormationInformationStandIn::list, (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(PartyFormationInformationStandIn::tab, CharacterInformationTabs::TabCategory::TabStatus);
  EXPECT_FALSE(PartyFormationInformationStandIn::changeEnabled);
}

}  // namespace
}  // namespace Ludra
