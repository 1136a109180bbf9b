// The party formation popup against scripted answers: choosing and dropping members, the start
// with its confirmation and request, the started slot handed back, and a 6703 that closes it.
#include "client/features/investigation/investigation_party_formation_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/investigation/investigation_install.h"
#include "client/features/investigation/investigation_start_effect.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/net/messages/investigation.records.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_reach.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Units 101, 102 (one character) and 103 held; slot 1 allows all three.
class InvestigationFormationPopup : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The stores filled here are static and read by the popup when it opens, so they must be ready
  // before Open(). A test that needs other units or settings overwrites them in its body first.
  // The detail view comes last because it takes the finished slot data.
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    // Units 101 and 102 share character 1, which lets choosing one block the other. The variation
    // ids, not the unit ids, name the pictures: unit 103 is expected as "chara_icon_13".
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}, {"variation_id", "11"}},
                                              {{"unit_id", "102"}, {"character_id", "1"}, {"variation_id", "12"}},
                                              {{"unit_id", "103"}, {"character_id", "3"}, {"variation_id", "13"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The two bonus texts differ so that a test can tell which was used: no bonus reads "0", a
    // bonus of one reads "+1". The popup titles have no row here, and the tests expect them as
    // their bare keys.
    Localization::LoadTable("Japanese", "Key,Japanese\nInvestigationBonusItemCount,+{0}\nInvestigationBonusItemNone,{0}\n");
    InstallInvestigation();
    // The start effect downloads its images first.
    logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world->dataDir() + "/res");
    Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
    PlayerData p;
    for (int32_t id : {101, 102, 103}) {
      UnitInfo u;
      u.UnitId = id;
      u.Level = 1;
      p.UnitList.push_back(u);
    }
    DataManager::SetPlayerData(p);
    InvestigationInfo info;
    info.No = 1;
    info.IsAvailable = 1;
    info.Status = 0;
    info.AvailableUnitIdList = std::vector<int32_t>{101, 102, 103};
    info.UnitConditionText = std::string("Anyone");
    // The response store is static, so slots are dropped before slot 1 goes in.
    ResponseInvestigationTop::Clear();
    ResponseInvestigationTop::UpdateInvestigationingUnitIdListShared(info);
    detail = BuildInvestigationDetailView(nullptr, 1);
    InvestigationListScrollViewCellData cell;
    cell.Info = info;
    // The state given to the detail view agrees with Status 0 in the slot: an investigation not
    // yet started.
    cell.StateType = InvestigationStateType::Before;
    detail->SetupData(cell);
    world->Tick();
  }
  // Clears the static stores that would otherwise carry this fixture's slot, units and master data
  // into the next test. The base class goes last, as its SetUp went first.
  void TearDown() override {
    ResponseInvestigationTop::Clear();
    DataManager::SetPlayerData(std::nullopt);
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  // Creates the popup, hands it the detail view and the started event inside the creation
  // callback, and only then opens it, because opening builds the list from the slot. The 40 ticks,
  // two thirds of a second at 60 ticks a second, let the opening run before a test taps. Null when
  // the popup could not be created, so callers assert on it.
  InvestigationPartyFormationPopup* Open() {
    auto* p = LudraPopupManager::CreateOncePopup<InvestigationPartyFormationPopup>(
        InvestigationPartyFormationPopup::PrefabPath, [this](InvestigationPartyFormationPopup* q) {
          q->SetupData(detail);
          q->SetInvestigationStartedEvent([this](const InvestigationInfo& info, InvestigationDetailView* v) {
            // Keeps the status of the slot handed back. The slot starts with 0 and the scripted
            // answer carries 1, so a recorded 1 shows that the server's slot arrived and not the
            // one the popup opened with.
            started.push_back(info.Status);
            EXPECT_EQ(v, detail);
          });
        });
    if (p) p->Open();
    world->Ticks(40);
    return p;
  }
  // Null for a missing cell or one whose icon is not there; CellOf gives null for a unit that no
  // pooled cell shows.
  static LudraButton* ButtonOf(InvestigationCharacterListIconScrollViewCell* c) {
    return c && c->CharacterIcon ? c->CharacterIcon->iconButton.get() : nullptr;
  }
  // Finds the cell anew on each call, since the pooled cells can show other units after a rebuild.
  // A true result means that the tap reached the button, not that the unit was accepted: a blocked
  // unit passes here too, so tests check the model afterwards.
  static void Tap(InvestigationPartyFormationPopup* p, int32_t unit) {
    EXPECT_TRUE(engine::testing::Tap(ButtonOf(p->CellOf(unit))));
  }
  InvestigationDetailView* detail = nullptr;
  std::vector<int32_t> started;
  std::shared_ptr<Zel::ResourceControl::testing::FixtureLogic> logic;
};

TEST_F(InvestigationFormationPopup, InvestigationFormationChoosesStartsAndHandsTheSlotBack) {
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  // The popup may be destroyed once it closes, which leaves `p` dangling. The Ref then reads as
  // null, so the later waits ask it and not `p`.
  engine::Ref<InvestigationPartyFormationPopup> ref = p;
  EXPECT_EQ(p->_view->_conditionText->text(), "Anyone");
  EXPECT_EQ(p->_view->_bonusText->text(), "0");
  // The sort tab beside the frame's close button leaves it a touch.
  const engine::TapReach closeReach = engine::CheckTapReach(p->_closeButton->gameObject());
  EXPECT_TRUE(closeReach) << closeReach.why;
  // Counted before the tap, so an unchanged number shows that no confirmation came up for an empty
  // party.
  const size_t popups = ui->popups.size();
  EXPECT_TRUE(engine::testing::Tap(p->_view->_startButton));
  EXPECT_EQ(ui->popups.size(), popups) << "no member: nothing";

  Tap(p, 101);
  EXPECT_TRUE(p->CellOf(102)->_sameCharacter->activeSelf()) << "the same character";
  Tap(p, 102);  // blocked
  Tap(p, 103);
  // The party has four places in choice order, with 0 for a free one. That 102 is absent proves
  // its tap was refused, although the tap itself reached the button.
  EXPECT_EQ(p->Model().GetPartyIdList(), (std::vector<int32_t>{101, 103, 0, 0}));
  EXPECT_EQ(p->_view->_bonusText->text(), "+1");
  EXPECT_TRUE(p->_view->_slotIcons[1]->gameObject()->activeSelf());
  ASSERT_NE(p->_view->_slotIcons[1]->CharacterIcon.get(), nullptr);
  EXPECT_NE(p->_view->_slotIcons[1]->CharacterIcon->IconAssetKey().find("chara_icon_13"), std::string::npos)
      << "the second slot shows unit 103";
  EXPECT_FALSE(p->_view->_slotIcons[1]->_inParty->activeSelf()) << "a slot carries no marks";
  EXPECT_TRUE(engine::testing::Tap(ButtonOf(p->_view->_slotIcons[0].get())));  // 101 leaves from its slot
  // The gap closes when a member leaves: 103 moves from the second place to the first.
  EXPECT_EQ(p->Model().GetPartyIdList(), (std::vector<int32_t>{103, 0, 0, 0}));
  // With 101 gone no member has character 1, so 102 loses its mark and can be chosen next.
  EXPECT_FALSE(p->CellOf(102)->_sameCharacter->activeSelf());
  Tap(p, 102);

  // Scripted before the start is tapped, so the answer is waiting when the request goes out. It
  // names the units in the order they were chosen, 103 before 102.
  Answer("/investigation/start", R"({"InvestigationInfo":{"No":1,"Status":1,"InvestigationingUnitIdList":[103,102,0,0]}})");
  EXPECT_TRUE(engine::testing::Tap(p->_view->_startButton));
  ASSERT_NE(ui->LastOpen(), nullptr);
  EXPECT_EQ(ui->LastOpen()->content.title, "InvestigationConfirm");
  // Button 0 is the confirmation's yes; the request follows from it, not from the start button
  // alone.
  ui->Press(*ui->LastOpen(), 0);
  // The template's start effect: two members in the first two places with their full images,
  // its sound, and the popup open until the effect's 1.5 s have played.
  engine::Ref<InvestigationStartEffect> effect = p->_view->_startEffect;
  ASSERT_TRUE(effect && effect->_animator);
  ASSERT_EQ(effect->_characterImages.size(), 4u);
  ASSERT_EQ(effect->_shadowImages.size(), 4u);
  ASSERT_TRUE(RunUntil([&] { return effect->_root->activeSelf(); }));
  // The images follow the party order through the variation ids: 103 gives 13, 102 gives 12. A
  // list sorted by unit would come out the other way round.
  EXPECT_EQ(effect->LoadedImages(),
            (std::vector<std::string>{ResourcePathUtility::GetCharacterImage(13), ResourcePathUtility::GetCharacterImage(12)}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(effect->_placeRoots[i]->activeSelf(), i < 2) << i;
  // Drops the sounds recorded so far, such as those of the taps, so that the check below sees what
  // is played while the effect runs.
  LudraSoundManager::ClearRecordedSystemSe();
  world->Ticks(60);  // 1 s
  EXPECT_TRUE(ref && ref->IsPopupActive()) << "the effect still plays";
  ASSERT_FALSE(LudraSoundManager::RecordedSystemSe().empty());
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe().back().se, SeDefine::System::MaterialAbsorption);
  // Either outcome counts as closed: the object already destroyed, or still there but no longer
  // active.
  ASSERT_TRUE(RunUntil([&] { return !ref.get() || !ref->IsPopupActive(); }));
  // The request carries all four places, free ones as 0, in choice order.
  EXPECT_EQ(LastBody("/investigation/start"), R"({"InvestigationNo":1,"UnitIdList":[103,102,0,0]})");
  // One entry also proves that the event fired once.
  EXPECT_EQ(started, std::vector<int32_t>{1});
}

TEST_F(InvestigationFormationPopup, InvestigationFormationServerExchangeClosesAndOffersTheReload) {
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  engine::Ref<InvestigationPartyFormationPopup> ref = p;
  Tap(p, 103);
  // The start is answered with the failure 6703 in place of a slot. The popup must then close
  // without handing anything back, and the reload offer must be the popup opened last.
  AnswerCode("/investigation/start", 3, 6703);
  EXPECT_TRUE(engine::testing::Tap(p->_view->_startButton));
  ui->Press(*ui->LastOpen(), 0);
  ASSERT_TRUE(RunUntil([&] { return !ref.get() || !ref->IsPopupActive(); }));
  ASSERT_NE(ui->LastOpen(), nullptr);
  EXPECT_EQ(ui->LastOpen()->content.title, "InvestigationAutoRefreshPopupTitle");
  EXPECT_TRUE(started.empty());
}

// With the game's own popups the confirmation opens over the formation, which stays open, and
// its yes starts the investigation.
TEST_F(InvestigationFormationPopup, InvestigationFormationConfirmationOpensOverThePopup) {
  Popups::RegisterCommonPopupTemplates();
  world->Tick();
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  engine::Ref<InvestigationPartyFormationPopup> ref = p;
  Tap(p, 103);
  Answer("/investigation/start", R"({"InvestigationInfo":{"No":1,"Status":1,"InvestigationingUnitIdList":[103,0,0,0]}})");
  EXPECT_TRUE(engine::testing::Tap(p->_view->_startButton));
  Popups::LudraSimpleDynamicFontPopup* confirm = nullptr;
  // The confirmation takes some frames to open and can be found before it is ready, so the wait
  // accepts it in the Active state alone; the tap on its yes button comes after that.
  ASSERT_TRUE(RunUntil([&] {
    for (auto* q : engine::FindObjectsOfType<Popups::LudraSimpleDynamicFontPopup>())
      if (q->CurrentState() == Zel::UI::Popup::PopupState::Active) confirm = q;
    return confirm != nullptr;
  }));
  EXPECT_TRUE(ref.get() && ref->IsPopupActive()) << "the formation stays under its confirmation";
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  // Waits for the request only, not for the effect or the closing, which the first start test
  // covers.
  ASSERT_TRUE(RunUntil([&] { return !Bodies("/investigation/start").empty(); }));
  EXPECT_EQ(LastBody("/investigation/start"), R"({"InvestigationNo":1,"UnitIdList":[103,0,0,0]})");
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Sixty units, all allowed: more rows than the list shows. The list builds only the rows in
// view (and a few beyond), and a real tap on a built cell outside the list's rectangle reaches
// nothing: the clip keeps the popup's buttons below the list from being covered.
TEST_F(InvestigationFormationPopup, InvestigationFormationListPoolsItsRowsAndTakesTapsOnlyInsideIt) {
  PlayerData many;
  InvestigationInfo info;
  info.No = 1;
  info.IsAvailable = 1;
  // The list is an optional, so it is given an empty vector before ids are pushed through it.
  info.AvailableUnitIdList = std::vector<int32_t>{};
  for (int32_t id = 101; id <= 160; ++id) {
    UnitInfo u;
    u.UnitId = id;
    u.Level = 1;
    many.UnitList.push_back(u);
    info.AvailableUnitIdList->push_back(id);
  }
  DataManager::SetPlayerData(many);
  // Stores slot 1 again with the sixty ids. The fixture's detail view was set up with three, so
  // the 60 entries expected below also show that the wider list reaches the popup.
  ResponseInvestigationTop::UpdateInvestigationingUnitIdListShared(info);
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  InvestigationPartyFormationCharaIconList* list = p->_view->_scrollView.get();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->CurrentCellDataList.size(), 60u);
  const std::vector<InvestigationCharacterListIconScrollViewCell*> cells = list->Cells();
  ASSERT_FALSE(cells.empty());
  EXPECT_LT(cells.size(), 60u) << "the rows out of view are not built";

  engine::Vector2 bottom{}, listCentre{};
  ASSERT_TRUE(engine::InputSimulator::ScreenPointOf(list->gameObject(), listCentre));
  const float listHalf = list->rectTransform()->rect().height * 0.5f;
  InvestigationCharacterListIconScrollViewCell* inside = cells.front();
  InvestigationCharacterListIconScrollViewCell* outside = nullptr;
  for (auto* c : cells) {
    engine::Vector2 at{};
    // Screen y grows upwards, so below means a smaller y. The 60 is half of CellSize, which puts
    // the whole cell under the edge: with the list's centre at 500 and a half height of 300, the
    // edge is at 200 and the cell's centre must be under 140. The last match wins, the furthest
    // down in list order.
    if (engine::InputSimulator::ScreenPointOf(ButtonOf(c)->gameObject(), at) && at.y < listCentre.y - listHalf - 60) outside = c;
  }
  // The cell below first: the units without master rows share one character, so after a choice
  // every other one would be blocked anyway.
  ASSERT_NE(outside, nullptr) << "the pool holds a row below the list's rectangle";
  ASSERT_TRUE(engine::InputSimulator::ScreenPointOf(ButtonOf(outside)->gameObject(), bottom));
  // Taps the bare screen point instead of the button, so whatever lies there gets the touch, as
  // with a real finger.
  engine::InputSimulator::Tap(bottom.x, bottom.y);
  world->Ticks(2);
  EXPECT_TRUE(p->Model().IsNotSelectedParty()) << "a cell below the list takes no tap";
  // Read before the tap, from the entry the cell shows at that moment.
  const int32_t chosen = inside->CellData->UnitId();
  ASSERT_TRUE(engine::InputSimulator::Tap(ButtonOf(inside)->gameObject()));
  world->Ticks(2);
  EXPECT_EQ(p->Model().GetPartyIdList(), (std::vector<int32_t>{chosen, 0, 0, 0})) << "a tap inside the list chooses";
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Reads the list's entries rather than the pooled cells, so the order also covers units whose rows
// are not built.
std::vector<int32_t> InvestigationFormationOrder(const InvestigationPartyFormationPopup* p) {
  std::vector<int32_t> ids;
  for (const auto& c : p->CurrentCellDataList()) ids.push_back(c.UnitId());
  return ids;
}

// The list follows the sort tab: the saved settings at the opening, then the direction the
// player flips on the tab, the chosen member kept with its marks.
TEST_F(InvestigationFormationPopup, InvestigationFormationListFollowsItsSortTab) {
  PlayerData p;
  // The levels are chosen so that neither direction matches the id order or its reverse: ascending
  // gives 102, 103, 101 and descending 101, 103, 102.
  for (auto [id, level] : {std::pair{101, 3}, {102, 1}, {103, 2}}) {
    UnitInfo u;
    u.UnitId = id;
    u.Level = level;
    p.UnitList.push_back(u);
  }
  DataManager::SetPlayerData(p);
  CharacterSortSaveData saved;
  saved.Type = SortType::Level;
  saved.IsAscending = true;
  // Must be saved before the popup opens, because the tab reports the kept settings at that point
  // and the list is built from them.
  LudraLocalSaveManager::LocalData().SortSaveData.SetCharacterSort(saved);
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  SortMenuTabPresenter* tab = popup->_view->_scrollView->_sortMenuTab.get();
  ASSERT_NE(tab, nullptr) << "the popup makes its sort tab";
  EXPECT_EQ(InvestigationFormationOrder(popup), (std::vector<int32_t>{102, 103, 101})) << "the saved sort, lowest first";
  Tap(popup, 103);
  EXPECT_TRUE(engine::testing::Tap(tab->_view->SortOrderChangeButton));
  world->Ticks(2);
  EXPECT_EQ(InvestigationFormationOrder(popup), (std::vector<int32_t>{101, 103, 102})) << "flipped: highest first";
  EXPECT_EQ(popup->Model().GetPartyIdList(), (std::vector<int32_t>{103, 0, 0, 0}));
  // The flip rebuilds the entries without marks, so this holds only if the choice is put back on
  // them. The cell is looked up again because another one may show 103 now.
  EXPECT_TRUE(popup->CellOf(103)->_inParty->activeSelf()) << "the member keeps its mark on the fresh entries";
  EXPECT_TRUE(LudraLocalSaveManager::LocalData().SortSaveData.CharacterSort.IsAscending == false) << "the tab saves the flip";
}

// The cell's icon: the unit's picture, the value sorted by under it (none for the level sort),
// and the grey-out and tap rule of a unit marked as another of an edited character.
TEST_F(InvestigationFormationPopup, InvestigationFormationCellShowsTheUnitAndItsMarks) {
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  InvestigationCharacterListIconScrollViewCell* cell = p->CellOf(103);
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->CharacterIcon.get(), nullptr);
  EXPECT_NE(cell->CharacterIcon->IconAssetKey().find("chara_icon_13"), std::string::npos) << "unit 103's picture";
  EXPECT_FALSE(cell->CharacterIcon->parameterRoot->activeSelf()) << "the level sort shows no value";
  EXPECT_FALSE(cell->CharacterIcon->GrayoutMask()->activeSelf());
  EXPECT_FALSE(cell->CharacterIcon->bonusRootObject->activeSelf()) << "no event bonus";

  struct Case {
    ScreenName screen;
    bool equalEdited;
    bool greyed, taken;
  };
  // The screen stays the same and only the edited mark changes, so the refused tap comes from that
  // mark: unmarked is bright and takes the tap, marked is grey and does not.
  for (const Case& c :
       {Case{ScreenName::CharacterListScreen, false, false, true}, Case{ScreenName::CharacterListScreen, true, true, false}}) {
    // A copy, so the changed fields do not touch the entry that the cell holds until SetupData is
    // called.
    InvestigationCharacterCellData data = *cell->CellData;
    data.ScreenName = c.screen;
    data.IsEqualCharacterIdEdited = c.equalEdited;
    cell->SetupData(data);
    int clicks = 0;
    // Replaces the listener that leads to the popup, so these taps are counted and choose no
    // member.
    cell->OnClicked = [&clicks](InvestigationCharacterListIconScrollViewCell*) { ++clicks; };
    EXPECT_TRUE(engine::testing::Tap(ButtonOf(cell)));
    EXPECT_EQ(cell->CharacterIcon->GrayoutMask()->activeSelf(), c.greyed) << static_cast<int>(c.screen) << " " << c.equalEdited;
    EXPECT_EQ(clicks, c.taken ? 1 : 0) << static_cast<int>(c.screen) << " " << c.equalEdited;
    EXPECT_EQ(cell->CharacterIcon->overlapImage->gameObject()->activeSelf(), c.equalEdited);
  }
  // Calls the handler the sort tab reports to, without going through the tab. The list is rebuilt
  // from fresh entries, which is why the cell is fetched again below.
  p->OnCharacterSortSettingDataChanged(CharacterSortSettings(SortType::Hp, nullptr, false));
  cell = p->CellOf(103);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->CharacterIcon->parameterRoot->activeSelf()) << "the hit-point sort shows the value";
}

// No unit at all: the list's not-found text.
TEST_F(InvestigationFormationPopup, InvestigationFormationEmptyListShowsItsNotFoundText) {
  Localization::LoadTable("Japanese", "Key,Japanese\nCharacterList_NotFound,No characters\n");
  // The slot still allows three units, but the list shows units the player holds, so holding none
  // leaves it empty.
  DataManager::SetPlayerData(PlayerData{});
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  InvestigationPartyFormationCharaIconList* list = p->_view->_scrollView.get();
  EXPECT_TRUE(list->CurrentCellDataList.empty());
  ASSERT_TRUE(list->IsNotFoundShown());
  EXPECT_EQ(list->NotFoundView->ShownMessage(), "No characters");
  EXPECT_TRUE(list->NotFoundView->_notFoundMessage->gameObject()->activeSelf());
}

// A long press shows the unit's mini status at the pointer, its corner at x − 0.9 × width and
// y + 0.5 × height of the panel (420 × 300); the release hides it.
TEST_F(InvestigationFormationPopup, InvestigationFormationLongPressShowsTheMiniStatusAtThePointer) {
  Localization::LoadTable("Japanese", "Key,Japanese\nCharacterMiniStatus_Level,Lv.{0}/{1}\n");
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  InvestigationCharacterListIconScrollViewCell* cell = p->CellOf(103);
  ASSERT_NE(cell, nullptr);
  engine::Vector2 centre{};
  ASSERT_TRUE(engine::InputSimulator::ScreenPointOf(p->_view->_canvasRectTransform->gameObject(), centre));
  // With the pointer in the middle of the canvas rectangle its local point is (0, 0), so the
  // position checked below is the panel's offset alone.
  engine::InputSimulator::MoveMouse(centre.x, centre.y);
  world->Ticks(1);
  // The press and release handlers alone: the status shows only while the press is held, between
  // the two events, which a simulated hold runs at once.
  cell->OnIconButtonLongPressed();
  CharacterMiniStatusView* status = p->_view->_unitStatus.get();
  ASSERT_TRUE(status->gameObject()->activeSelf());
  const engine::Vector2 at = status->GetRectTransform()->anchoredPosition();
  // That is −378 across, and 150 up on the next line.
  EXPECT_NEAR(at.x, -0.9f * 420, 0.5f);
  EXPECT_NEAR(at.y, 0.5f * 300, 0.5f);
  // Compares the first five characters, up to the slash, so the maximum level behind it is left
  // open.
  EXPECT_EQ(status->Shown().Level.substr(0, 5), "Lv.1/") << "filled from the pressed unit";
  cell->OnIconButtonUp();
  EXPECT_FALSE(status->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Ludra
