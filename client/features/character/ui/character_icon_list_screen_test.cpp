// The character icon list screens on the shared list: what each screen lists and greys, where a
// tap and a long press lead with which units handed over, the sort tab refilling the list and the
// values under the icons, the empty list's message, the list calling only the current screen, and
// the character select choosing a unit for the touched slot or refusing one.
#include "client/features/character/ui/character_icon_list_screen.h"
#include "client/features/character/ui/character_select_icon_scroll_view.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/battle_unit_models.h"
#include "client/screens/common/icons/character_list_cell_icon.h"
#include "client/screens/common/icons/icons.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/character/character_install.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/party/party_edit.h"
#include "client/screens/common/party/testing/party_test_support.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/input.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// What a screen opened from a list was handed.
struct ListHandOver {
  // The value None means that no screen has been handed a unit since the last reset, so a test can
  // prove that a tap led nowhere.
  ScreenName screen = ScreenName::None;
  int32_t unitId = 0;
  std::vector<int32_t> list;
  CharacterInformationTabs::TabCategory tab = CharacterInformationTabs::TabCategory::TabDetail;
  bool isMulti = false;
  bool changeEnabled = true;
};
ListHandOver& LastHandOver() {
  static ListHandOver last;
  return last;
}
// A null unit becomes 0 rather than being dropped, so the ids keep the positions the units had in
// the list handed over.
std::vector<int32_t> IdsOf(const CharacterUnitList& units) {
  std::vector<int32_t> out;
  for (const auto& u : units) out.push_back(u ? u->UnitId : 0);
  return out;
}

// Stand-ins for the screens the lists open (built elsewhere): they record the hand-over.
class RecordingInformationScreen : public LudraScreenPresenter, public ICharacterInformationReceiver {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CharacterInformationScreen; }
  void SetUnitInfoModel(std::shared_ptr<UnitModel> unit, CharacterInformationTabs::TabCategory tab,
                        CharacterUnitList list) override {
    // The whole record is replaced, so isMulti goes back to false and changeEnabled, which is left
    // out here, to its default of true. SetIsMulti and SetCharacterChangeEnabled therefore count
    // only when they are called after this.
    LastHandOver() = {GetScreenName(), unit ? unit->UnitId : 0, IdsOf(list), tab, false};
  }
  void SetIsMulti(bool isMulti) override { LastHandOver().isMulti = isMulti; }
  void SetCharacterChangeEnabled(bool enabled) override { LastHandOver().changeEnabled = enabled; }
};
template <ScreenName Screen>
class RecordingUnitListScreen : public LudraScreenPresenter, public ICharacterUnitListReceiver {
 public:
  ScreenName GetScreenName() const override { return Screen; }
  void SetUnitInfoModel(std::shared_ptr<UnitModel> unit, CharacterUnitList list) override {
    // Only the first three fields are given. The others take their defaults, as a strengthen
    // screen receives neither a tab nor a co-operative flag.
    LastHandOver() = {Screen, unit ? unit->UnitId : 0, IdsOf(list)};
  }
};
template <ScreenName Screen>
class PlainScreen : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return Screen; }
};
// Registers P under the screen's name as text. The builder keeps its own copy of that name because
// it runs later, when a move asks for the template, and by then the local string is gone.
template <class P>
void RegisterStandIn(ScreenName screen) {
  const std::string name(ScreenNameText(screen));
  engine::Templates::Register(name, [name] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<P>(name, view);
  });
}

// Rarity 3 caps at level 5 with no limit break left, so a level-5 unit is fully grown.
// Units (unit, character, level, hp): 1 (10, 2, 100), 2 (10, 1, 200), 3 (20, 4, 300), 4 (20, 3, 400),
// 5 (30, 1, 500), 6 (40, 5, 600).
class CharacterIconListScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key store is held in memory, so the tests neither read nor leave keys on the machine.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    struct U {
      int32_t unit, character, level, hp;
    };
    // Units 1 and 2 share character 10, and units 3 and 4 share character 20, which the select
    // tests need for their overlaps. Level and HP rank the units differently: descending level
    // gives 6, 3, 4, 1, 2, 5 and descending HP gives 6, 5, 4, 3, 2, 1, so a change of sort shows
    // in the order.
    const std::vector<U> units{{1, 10, 2, 100}, {2, 10, 1, 200}, {3, 20, 4, 300},
                               {4, 20, 3, 400}, {5, 30, 1, 500}, {6, 40, 5, 600}};
    std::vector<master_testing::Row> rows;
    // The columns hp_min and hp_max hold the same number, so there is no range for the level to
    // move the HP within, and the HP order follows from the table alone. Role and rarity are equal
    // throughout and cannot decide an order.
    for (const U& u : units)
      rows.push_back({{"unit_id", std::to_string(u.unit)},
                      {"character_id", std::to_string(u.character)},
                      {"role", "1"},
                      {"rarity", "3"},
                      {"hp_min", std::to_string(u.hp)},
                      {"hp_max", std::to_string(u.hp)}});
    // The file goes to the database's own path under its own key, so the code under test reads
    // these rows through its normal loading.
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterUnit>(rows),
         master_testing::TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "0"}}}),
         master_testing::TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "5"}}}),
         // Limited event 6 (open from 100 to 900) gives unit 5 a bonus of 1500 hundredths: 15 %.
         master_testing::TableOf<MasterLimitedEvent>({{{"limited_event_id", "6"}, {"start_date", "100"}, {"end_date", "900"}}}),
         master_testing::TableOf<MasterLimitedEventPartyBonus>(
             {{{"limited_event_id", "6"}, {"item_type", "2"}, {"item_id", "5"}, {"bonus_effect_rate", "1500"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    InstallPartyEdit();
    InstallCharacter();
    RegisterStandIn<RecordingInformationScreen>(ScreenName::CharacterInformationScreen);
    RegisterStandIn<RecordingUnitListScreen<ScreenName::CharacterStrengthenScreen>>(ScreenName::CharacterStrengthenScreen);
    RegisterStandIn<RecordingUnitListScreen<ScreenName::CharacterSkillStrengthenScreen>>(
        ScreenName::CharacterSkillStrengthenScreen);
    RegisterStandIn<PlainScreen<ScreenName::CharacterTopScreen>>(ScreenName::CharacterTopScreen);
    RegisterStandIn<PlainScreen<ScreenName::PartyFormationScreen>>(ScreenName::PartyFormationScreen);
    Popups::RegisterCommonPopupTemplates();
    auto& player = DataManager::MutablePlayerData();
    // The player's units are added in the order 1 to 6, so index i holds unit i + 1. Tests that
    // index the unit list or the cells made from it count on this.
    for (const U& u : units) {
      UnitInfo info;
      info.UnitId = u.unit;
      info.Level = u.level;
      player.UnitList.push_back(info);
    }
    // The record is static and still holds what the test before it wrote.
    LastHandOver() = {};
    world.Tick();
  }
  // Player data, singletons and master data live for the whole process, so they are dropped here
  // to give the next test a fresh start.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Moves (keeping the screens below) and waits until the move has ended.
  template <class P>
  P* Arrive(ScreenName screen, std::function<void(ScreenPresenterBase*)> send = nullptr) {
    MoveScreenOptions<> p{.dispose = true};
    // With dispose off, the screen being left stays below the new one. The select tests need this,
    // as choosing a unit leads back to the party formation screen.
    p.dispose = false;
    // The callback gets the new presenter before it is prepared, so a value that shapes the
    // preparation, such as the co-operative flag, has to be set through it and not after Arrive
    // returns.
    p.sendParam = std::move(send);
    M()->MoveScreen(screen, std::move(p));
    return WaitFor<P>();
  }
  template <class P>
  P* WaitFor() {
    // Stays null while the current screen is of another type. That makes the wait usable right
    // after a tap, when the list screen is still the current one.
    P* screen = nullptr;
    world.TickUntil(
        [&] {
          // The cast accepts a base class too, so one test can wait for either strengthen list
          // through their common presenter. The second condition holds the wait until the move has
          // ended, not merely until the screen has been swapped.
          screen = dynamic_cast<P*>(M()->CurrentScreen());
          return screen && !M()->IsScreenChanging();
        },
        600);
    return screen;
  }
  // Reads the presenter's cell data, not the cells drawn, so the order is checked apart from what
  // the scroll view has laid out.
  static std::vector<int32_t> Shown(CharacterIconListScreenBasePresenter* screen) {
    std::vector<int32_t> out;
    for (const auto& c : screen->CellDataList()) out.push_back(c.UnitInfoModel()->UnitId);
    return out;
  }
  // A player's long press on an icon: held where a tap would reach it.
  static ::testing::AssertionResult HoldIcon(IconBase* icon) {
    // TapReaches fills in the point, so it is used only when the check succeeded. Otherwise its
    // result goes back to the caller as the failure message, and no press is made.
    engine::Vector2 at;
    auto reaches = engine::testing::TapReaches(icon && icon->iconButton ? icon->iconButton->gameObject() : nullptr, at);
    if (reaches) engine::InputSimulator::Hold(at.x, at.y, 0.6f);
    return reaches;
  }
  // Looks on the one shared list, whichever screen has filled it. The result is null when there is
  // no list or no cell for the unit, and a cell should be looked up again after a move, since the
  // next screen fills the list anew.
  CharacterListIconScrollViewCell* CellOf(int32_t unitId) {
    auto* list = CharacterListIconScrollViewDirector::Shared();
    return list ? list->FindCell(unitId) : nullptr;
  }
  Zel::UI::testing::GameWorld world;
};

// Levels 5, 4, 3 and 2 place units 6, 3, 4 and 1. Units 2 and 5 tie at level 1 and at rarity 3,
// and character 10 goes before character 30, so 2 comes before 5.
TEST_F(CharacterIconListScreenFixture, CharacterListShowsEveryUnitAndOpensTheInformationOnTheOrderShown) {
  ASSERT_NE(Arrive<PlainScreen<ScreenName::CharacterTopScreen>>(ScreenName::CharacterTopScreen), nullptr);
  auto* screen = Arrive<CharacterListScreenPresenter>(ScreenName::CharacterListScreen);
  ASSERT_NE(screen, nullptr);
  // The saved choice: level descending, then rarity, attribute, character and unit.
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{6, 3, 4, 1, 2, 5}));
  // The pointer stays in use after the move below, because the list is shared and is hidden, not
  // destroyed, when its screen is left.
  auto* list = CharacterListIconScrollViewDirector::Shared();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->_canvas->gameObject()->activeSelf());
  EXPECT_FALSE(list->IsNotFoundShown());
  ASSERT_NE(CellOf(3), nullptr);
  ASSERT_NE(CellOf(3)->CharacterIcon, nullptr);
  // Only the key is checked. It is set when the image is requested, so the test need not wait for
  // a picture to load.
  EXPECT_EQ(CellOf(3)->CharacterIcon->IconAssetKey().empty(), false) << "the icon image was asked for";

  // A real tap on the cell named after its unit (its icon's pictures lie on the icon's button) opens
  // the information screen on the unit, paging the list as shown.
  EXPECT_EQ(CellOf(3)->gameObject()->name(), "Unit3");
  // The tap aims at the frame picture, not at the button, so it also proves that the pictures over
  // the button let the tap through.
  ASSERT_TRUE(engine::InputSimulator::Tap(CellOf(3)->CharacterIcon->frameImage->gameObject()));
  ASSERT_NE(WaitFor<RecordingInformationScreen>(), nullptr);
  EXPECT_EQ(LastHandOver().unitId, 3);
  EXPECT_EQ(LastHandOver().list, (std::vector<int32_t>{6, 3, 4, 1, 2, 5}));
  // TabStatus differs from the record's default of TabDetail, so this passes only if the list
  // screen really handed the tab over.
  EXPECT_EQ(LastHandOver().tab, CharacterInformationTabs::TabCategory::TabStatus);
  EXPECT_FALSE(LastHandOver().isMulti);
  // Left behind, the list is hidden and no longer calls the list screen.
  EXPECT_FALSE(list->_canvas->gameObject()->activeSelf());
  // An emptied listener tests as false. If it stayed set, taps made on the list under another
  // screen would still reach this presenter.
  EXPECT_FALSE(list->OnCellIconButtonClickedListener);
  EXPECT_FALSE(list->OnCellIconButtonLongPressedListener);
}

TEST_F(CharacterIconListScreenFixture, CharacterListOfAPlayerWithoutUnitsShowsTheNotFoundMessage) {
  // The units have to go before the move, because the screen fills its list while it is being
  // prepared.
  DataManager::MutablePlayerData().UnitList.clear();
  auto* screen = Arrive<CharacterListScreenPresenter>(ScreenName::CharacterListScreen);
  ASSERT_NE(screen, nullptr);
  auto* list = CharacterListIconScrollViewDirector::Shared();
  EXPECT_TRUE(screen->CellDataList().empty());
  EXPECT_TRUE(list->ShownCells().empty());
  ASSERT_TRUE(list->IsNotFoundShown());
  // The expected text comes through the same lookup, so the check does not depend on which
  // language table is loaded.
  EXPECT_EQ(list->NotFoundView->ShownMessage(), Localization::Get("CharacterList_NotFound"));
}

TEST_F(CharacterIconListScreenFixture, CharacterListSortChangeRefillsAndShowsTheSortedValueUnderEveryIcon) {
  auto* screen = Arrive<CharacterListScreenPresenter>(ScreenName::CharacterListScreen);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->SortMenuTab(), nullptr);
  EXPECT_FALSE(CellOf(6)->CharacterIcon->parameterRoot->activeSelf()) << "a level sort shows no value";
  // The choice is set on the tab's model, which reports it to the presenter just as a player's
  // choice would be. HP 600 down to 100 then gives the units 6 to 1.
  screen->SortMenuTab()->ModelChara()->SetSortTypeAndAttributeList(SortType::Hp, nullptr);
  world.Tick();
  // The same presenter is still current, so the list was refilled in place and not by opening the
  // screen again.
  EXPECT_EQ(dynamic_cast<CharacterListScreenPresenter*>(M()->CurrentScreen()), screen) << "no move";
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{6, 5, 4, 3, 2, 1}));
  // Every icon now shows its HP (the icon's own text rule), none the level sort's nothing.
  auto* list = CharacterListIconScrollViewDirector::Shared();
  // Without this count the loop below would pass on an empty list.
  ASSERT_EQ(list->ShownCells().size(), 6u);
  for (auto* cell : list->ShownCells()) {
    EXPECT_EQ(cell->CellData->SortType(), SortType::Hp);
    EXPECT_TRUE(cell->CharacterIcon->parameterRoot->activeSelf()) << cell->CellData->UnitInfoModel()->UnitId;
  }
}

TEST_F(CharacterIconListScreenFixture, CharacterStrengthenListGreysTheFullyGrownAndHandsOnTheRest) {
  auto* screen = Arrive<CharacterStrengthenListScreenPresenter>(ScreenName::CharacterStrengthenListScreen);
  ASSERT_NE(screen, nullptr);
  // Unit 6 stands at level 5, the cap for its rarity, with no limit break to raise it. It
  // therefore drops from first place to behind units 2 and 5, which are only at level 1.
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{3, 4, 1, 2, 5, 6})) << "the fully grown unit 6 last";
  ASSERT_NE(CellOf(6), nullptr);
  EXPECT_TRUE(CellOf(6)->CharacterIcon->GrayoutMask()->activeSelf());
  EXPECT_FALSE(CellOf(3)->CharacterIcon->GrayoutMask()->activeSelf());
  // A tap on the greyed unit does nothing; a long press still opens its information.
  EXPECT_TRUE(engine::testing::Tap(CellOf(6)->CharacterIcon->iconButton));
  // A few ticks give a wrongly started move the time to show itself before its absence is checked.
  world.Ticks(5);
  EXPECT_FALSE(M()->IsScreenChanging());
  EXPECT_EQ(LastHandOver().screen, ScreenName::None);
  EXPECT_TRUE(HoldIcon(CellOf(6)->CharacterIcon.get()));
  ASSERT_NE(WaitFor<RecordingInformationScreen>(), nullptr);
  EXPECT_EQ(LastHandOver().unitId, 6);
  // The information screen pages through the greyed unit as well, while the strengthen screen
  // further down gets the list without it.
  EXPECT_EQ(LastHandOver().list, (std::vector<int32_t>{3, 4, 1, 2, 5, 6}));

  // The information screen is current now, so the list screen is opened again and the cells are
  // looked up afresh.
  screen = Arrive<CharacterStrengthenListScreenPresenter>(ScreenName::CharacterStrengthenListScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::testing::Tap(CellOf(4)->CharacterIcon->iconButton));
  ASSERT_NE(WaitFor<RecordingUnitListScreen<ScreenName::CharacterStrengthenScreen>>(), nullptr);
  EXPECT_EQ(LastHandOver().unitId, 4);
  EXPECT_EQ(LastHandOver().list, (std::vector<int32_t>{3, 4, 1, 2, 5})) << "without the fully grown";
}

TEST_F(CharacterIconListScreenFixture, CharacterStrengthenListsHelpButtonsOfferTheirTwoPages) {
  using B = TutorialStateHelper::PersonalTutorialSelectButton;
  std::vector<B> opened;
  // The hook is global and its lambda refers to a local of this test, so it has to be cleared
  // before the test returns.
  TutorialStateHelper::PersonalTutorialSelectOpener() = [&](const std::vector<B>& buttons) { opened = buttons; };
  struct Case {
    ScreenName screen;
    std::vector<B> buttons;
  };
  // The page numbers are written out as 1 to 4, not taken from the enum, so the test also pins the
  // values that the screens cast from it.
  for (const Case& c :
       {Case{ScreenName::CharacterStrengthenListScreen, {{1, 0, "CharacterStrengthenText"}, {2, 1, "CharacterLimitBreakText"}}},
        Case{ScreenName::CharacterSkillStrengthenListScreen, {{3, 0, "SkillStrengthenText"}, {4, 1, "SkillLimitBreakText"}}}}) {
    // Cleared for each case, so a second screen that opened nothing could not pass on the first
    // screen's buttons.
    opened.clear();
    // Both strengthen lists derive from this presenter, which is where the help button's action is
    // defined.
    auto* screen = Arrive<CharacterStrengtheningListScreenPresenter>(c.screen);
    ASSERT_NE(screen, nullptr);
    auto help = screen->GetTutorialBtnClickedEvent();
    ASSERT_TRUE(help);
    help();
    EXPECT_EQ(opened, c.buttons) << ScreenNameText(c.screen);
  }
  TutorialStateHelper::PersonalTutorialSelectOpener() = nullptr;
}

TEST_F(CharacterIconListScreenFixture, CharacterStrengthenListsRunTheirOnceOnlyHelpAfterMovingIn) {
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 1000;  // the main tutorial is over
  std::vector<int32_t> opened;
  TutorialStateHelper::PersonalTutorialOpener() = [&](int32_t no, int32_t, bool, bool, std::function<void()> ended,
                                                      std::function<void()>) {
    opened.push_back(no);
    if (ended) ended();
  };
  // The character list comes first to show that it adds nothing: only the two strengthen lists put
  // a number into the record.
  ASSERT_NE(Arrive<CharacterListScreenPresenter>(ScreenName::CharacterListScreen), nullptr);
  ASSERT_NE(Arrive<CharacterStrengthenListScreenPresenter>(ScreenName::CharacterStrengthenListScreen), nullptr);
  ASSERT_NE(Arrive<CharacterSkillStrengthenListScreenPresenter>(ScreenName::CharacterSkillStrengthenListScreen), nullptr);
  EXPECT_EQ(opened, (std::vector<int32_t>{1, 3})) << "UnitUpgrade, then SkillUpgrade; the character list has none";
  TutorialStateHelper::PersonalTutorialOpener() = nullptr;
}

TEST_F(CharacterIconListScreenFixture, CharacterSkillStrengthenListHandsOnEveryUnitShown) {
  auto* screen = Arrive<CharacterSkillStrengthenListScreenPresenter>(ScreenName::CharacterSkillStrengthenListScreen);
  ASSERT_NE(screen, nullptr);
  // The order is the plain sort, with unit 6 first. The fully grown are moved to the end only on
  // the strengthen list.
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{6, 3, 4, 1, 2, 5}));
  EXPECT_FALSE(CellOf(6)->CharacterIcon->GrayoutMask()->activeSelf()) << "only the strengthen list greys the fully grown";
  EXPECT_TRUE(engine::testing::Tap(CellOf(6)->CharacterIcon->iconButton));
  ASSERT_NE(WaitFor<RecordingUnitListScreen<ScreenName::CharacterSkillStrengthenScreen>>(), nullptr);
  EXPECT_EQ(LastHandOver().unitId, 6);
  EXPECT_EQ(LastHandOver().list, (std::vector<int32_t>{6, 3, 4, 1, 2, 5}));
}

TEST_F(CharacterIconListScreenFixture, CharacterListScreensTitleThemselvesWhenTheirViewsStart) {
  // The two titles differ, so the skill strengthen screen, the only one with a key of its own, can
  // be told from the other three.
  Localization::LoadTable("English", "Key,English\nCharacterList_Title,Characters\nCharacterStrengthen_Title,Skill power\n");
  // Reads the title the view keeps, as the text component may not show it yet. A missing screen,
  // view or text gives a marker string, so the comparison fails readably instead of following a
  // null pointer.
  auto title = [](LudraScreenPresenter* screen) {
    auto* view = screen ? dynamic_cast<CharacterIconListScreenBaseView*>(screen->_view.get()) : nullptr;
    return view && view->_title ? view->ShownTitle : std::string("(no title)");
  };
  auto* list = Arrive<CharacterListScreenPresenter>(ScreenName::CharacterListScreen);
  // The title is set in the view's Start, so the world has to run on after the move before it is
  // read.
  world.Tick(2);
  EXPECT_EQ(title(list), "Characters");
  auto* strengthen = Arrive<CharacterStrengthenListScreenPresenter>(ScreenName::CharacterStrengthenListScreen);
  world.Tick(2);
  EXPECT_EQ(title(strengthen), "Characters");
  auto* skill = Arrive<CharacterSkillStrengthenListScreenPresenter>(ScreenName::CharacterSkillStrengthenListScreen);
  world.Tick(2);
  EXPECT_EQ(title(skill), "Skill power");
  auto* select = Arrive<CharacterSelectScreenPresenter>(ScreenName::CharacterSelectScreen);
  world.Tick(2);
  EXPECT_EQ(title(select), "Characters");
}

class CharacterSelectScreenFixture : public CharacterIconListScreenFixture {
 protected:
  // The party is added after the base set-up, which puts the player's units in place and clears
  // the hand-over record.
  void SetUp() override {
    CharacterIconListScreenFixture::SetUp();
    DataManager::MutablePlayerData().PartyList = {party};
  }
  // Returns a copy of the party being edited, so it shows the state at the moment of the call. It
  // may be used only once an edit has begun, because the value is dereferenced directly.
  PartyInfo Working() { return *LudraScreenManager::Instance()->PartyEditManagePresenter()->Model()->EditingPartyInfo().Value(); }
  // Slot 0 unit 1 (character 10), slot 1 unit 5 (30), slot 2 unit 3 (20), slot 3 empty.
  PartyInfo party = party_testing::Party(1, "One", {{1, "E1"}, {5, std::nullopt}, {3, "E3"}, {0, ""}});
};

TEST_F(CharacterSelectScreenFixture, CharacterSelectRefusesASecondUnitOfAPartyCharacterAndChoosesAnother) {
  ASSERT_NE(Arrive<PlainScreen<ScreenName::PartyFormationScreen>>(ScreenName::PartyFormationScreen), nullptr);
  // The touched slot is recorded before the move, because the list is built from it: it decides
  // which unit is left out and which character may be replaced.
  PartyEditSwapModel::SetEditPartySwapSourceInfo(party, 0);
  // Unit 1 is left out as the one being replaced. Units 5 and 3 lead from slots 1 and 2, although
  // unit 5 has only level 1, and then 6, 4 and 2 follow by their levels 5, 3 and 1.
  auto* screen = Arrive<CharacterSelectScreenPresenter>(ScreenName::CharacterSelectScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetBackgroundId(), BackgroundId::Common);
  // Without the touched slot's unit 1; the members first in slot order, then level descending.
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{5, 3, 6, 4, 2}));
  EXPECT_TRUE(CellOf(5)->CharacterIcon->editImage->gameObject()->activeSelf());
  EXPECT_TRUE(CellOf(4)->CharacterIcon->overlapImage->gameObject()->activeSelf()) << "character 20 stands in slot 2";
  EXPECT_TRUE(CellOf(4)->CharacterIcon->GrayoutMask()->activeSelf());
  // Unit 2 shares character 10 with unit 1 only, and unit 1 leaves slot 0 in the exchange, so the
  // party would not hold the character twice.
  EXPECT_FALSE(CellOf(2)->CharacterIcon->GrayoutMask()->activeSelf()) << "the touched slot's own character may replace it";

  // The greyed unit's tap is refused by the list (no popup, no move).
  EXPECT_TRUE(engine::testing::Tap(CellOf(4)->CharacterIcon->iconButton));
  world.Ticks(5);
  EXPECT_EQ(M()->CurrentScreen(), screen);
  EXPECT_FALSE(BackgroundManager::Instance()->IsMask()) << "the party stays as it was";

  // Unit 6 is character 40, which no member has, so the choice is accepted.
  EXPECT_TRUE(engine::testing::Tap(CellOf(6)->CharacterIcon->iconButton));
  ASSERT_NE(WaitFor<PlainScreen<ScreenName::PartyFormationScreen>>(), nullptr) << "back to the party screen";
  // Only slot 0 changes, from unit 1 to unit 6. Slots 1 and 2 keep their units, and slot 3 stays
  // empty as 0.
  EXPECT_EQ(party_testing::SlotUnits(Working()), (std::vector<int32_t>{6, 5, 3, 0}));
  EXPECT_TRUE(BackgroundManager::Instance()->IsMask()) << "the edit is marked unsaved";
}

TEST_F(CharacterSelectScreenFixture, CharacterSelectForCoopStandsOnItsBackgroundAndHandsItToTheInformation) {
  ASSERT_NE(Arrive<PlainScreen<ScreenName::PartyFormationScreen>>(ScreenName::PartyFormationScreen), nullptr);
  PartyEditSwapModel::SetEditPartySwapSourceInfo(party, 3);
  // The flag is set through the interface and before the preparation, the way a party screen does
  // it without knowing the presenter's class.
  auto* screen = Arrive<CharacterSelectScreenPresenter>(ScreenName::CharacterSelectScreen, [](ScreenPresenterBase* s) {
    if (auto* select = dynamic_cast<ICharacterSelectReceiver*>(s)) select->SetIsMulti(true);
  });
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(static_cast<int32_t>(screen->GetBackgroundId()), 16);
  // An empty slot touched: no unit left out; every other unit of a party character greyed.
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{1, 5, 3, 6, 4, 2}));
  // Unit 4 shares character 20 with unit 3, and unit 2 shares character 10 with unit 1. The
  // touched slot is empty, so no member would leave, and unit 2 is greyed here although it was
  // free when slot 0 was touched.
  for (int32_t unit : {4, 2}) EXPECT_TRUE(CellOf(unit)->CharacterIcon->GrayoutMask()->activeSelf()) << unit;
  EXPECT_TRUE(HoldIcon(CellOf(4)->CharacterIcon.get()));
  ASSERT_NE(WaitFor<RecordingInformationScreen>(), nullptr) << "a long press reaches a greyed unit too";
  EXPECT_EQ(LastHandOver().unitId, 4);
  EXPECT_EQ(LastHandOver().list, (std::vector<int32_t>{1, 5, 3, 6, 4, 2}));
  // This holds only if the flag was handed over after the unit, since handing over the unit resets
  // the record.
  EXPECT_TRUE(LastHandOver().isMulti);
  EXPECT_TRUE(LastHandOver().changeEnabled) << "only the party screens forbid the exchange";
  // The touched slot has to outlive the visit to the information screen, or a unit chosen after
  // coming back would have no slot to go to.
  EXPECT_TRUE(LudraScreenManager::Instance()->PartyEditManagePresenter()->Model()->EditPartySwapSource().has_value())
      << "character information keeps the edit";
}

// The second select list, as a screen would lay it out: a vertical grid over a scroll bar with
// the not-found view's prototype beside it.
CharacterSelectIconScrollView* MakeSpareSelectList() {
  using engine::testing::MakeRect;
  engine::Canvas* canvas = engine::testing::MakeCanvas("SpareCanvas");
  engine::GameObject* listObject = MakeRect("SpareSelectList", canvas->transform(), {}, {1200, 840});
  // Six cells 190 wide take 1140 of the 1200 available, so the units of these tests can be in view
  // together, as the taps and presses on them need.
  auto parts = ScrollView::BeginScrollListTemplate<CharacterSelectIconScrollViewCell>(listObject, "Cell", {190, 230});
  parts.cell->_characterIconPrefab = AssetPathTable::GetCharacterIconPrefab();
  // Gives the cell a child of its own, so a check that the icon goes first among the children has
  // something to be first of.
  MakeRect("CellFrame", parts.cell->transform(), {}, {190, 230});
  auto* bar = MakeRect("Scrollbar", listObject->transform(), {620, 0}, {20, 840})->AddComponent<engine::Scrollbar>();
  engine::GameObject* notFound = MakeRect("NotFoundView", canvas->transform(), {}, {1200, 840});
  // The prototype starts hidden, so the message does not show before the list has been activated
  // without cells.
  notFound->SetActive(false);
  auto* nf = notFound->AddComponent<NotFoundView>();
  nf->_notFoundMessage = MakeRect("Message", notFound->transform(), {}, {800, 60})->AddComponent<LudraTextMeshProText>();
  nf->_rectTransformBgImage = MakeRect("Background", notFound->transform(), {}, {1200, 840})->rectTransform();
  auto* list = listObject->AddComponent<CharacterSelectIconScrollView>();
  list->SetContent(parts.content);
  list->SetVertical(true);
  list->SetHorizontal(false);
  list->cellBase = parts.cell;
  list->_scrollViewCommon = listObject->AddComponent<ScrollView::LudraScrollViewCommon>();
  list->SetVerticalScrollbar(bar);
  list->_notFoundViewPrefab = notFound;
  list->_notFoundViewRoot = listObject->transform();
  // Switched on after the cell, the scroll bar and the not-found view have been wired, because the
  // list works with them from its start.
  listObject->SetActive(true);
  return list;
}

TEST_F(CharacterIconListScreenFixture, CharacterSelectSpareListGreysBySameCharacterOnlyAndShowsNotFoundWhenEmpty) {
  auto* list = MakeSpareSelectList();
  // The list makes its not-found view when it starts, so one tick has to pass before the view can
  // be checked.
  world.Tick();
  ASSERT_NE(list->NotFoundView, nullptr);
  EXPECT_FALSE(list->IsNotFoundShown()) << "hidden until an empty activation";
  auto cells = CharacterSelectIconScrollCellData::CreateScrollViewCellDataList(CharacterIconListRules::PlayerUnits());
  // The count is asserted because the cells are indexed directly below. They follow the player's
  // unit order, so index 3 is unit 4 and index 2 is unit 3.
  ASSERT_EQ(cells.size(), 6u);
  // No party is given to the factory, so neither mark is set. The test sets one of each by hand to
  // see their effects apart.
  for (const auto& c : cells) EXPECT_FALSE(c.IsEdit || c.IsEqualCharacterIdEdited);
  cells[3].IsEqualCharacterIdEdited = true;  // unit 4
  cells[2].IsEdit = true;                    // unit 3
  std::vector<int32_t> taps, presses;
  list->OnCellIconButtonClickedListener = [&](CharacterSelectIconScrollViewCell* c) {
    taps.push_back(c->CellData->UnitInfoModel->UnitId);
  };
  list->OnCellIconButtonLongPressedListener = [&](CharacterSelectIconScrollViewCell* c) {
    presses.push_back(c->CellData->UnitInfoModel->UnitId);
  };
  // The vector is copied into the shared one here, so the marks had to be set before this call and
  // later changes to the local cells would not reach the list.
  list->Activate(std::make_shared<std::vector<CharacterSelectIconScrollCellData>>(cells), 0, false, false);
  world.Tick();
  EXPECT_FALSE(list->IsNotFoundShown());
  auto* four = list->FindCell(4);
  auto* three = list->FindCell(3);
  ASSERT_NE(four, nullptr);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(four->CharacterIcon->transform()->GetSiblingIndex(), 0) << "the icon goes first among the cell's children";
  EXPECT_TRUE(four->CharacterIcon->GrayoutMask()->activeSelf());
  EXPECT_FALSE(three->CharacterIcon->GrayoutMask()->activeSelf()) << "a member is marked, not greyed";
  EXPECT_TRUE(three->CharacterIcon->editImage->gameObject()->activeSelf());
  // The tap lands on the greyed icon's button and so counts as made, yet the click listener is not
  // called: the taps recorded below hold unit 3 only. The long press on the same icon is passed
  // on.
  EXPECT_TRUE(engine::testing::Tap(four->CharacterIcon->iconButton));
  EXPECT_TRUE(engine::testing::Tap(three->CharacterIcon->iconButton));
  EXPECT_TRUE(HoldIcon(four->CharacterIcon.get()));
  EXPECT_EQ(taps, (std::vector<int32_t>{3}));
  EXPECT_EQ(presses, (std::vector<int32_t>{4}));

  // A second activation replaces the six cells with none, so the message has to appear on a list
  // that was filled before, not just on a new one.
  list->Activate(std::make_shared<std::vector<CharacterSelectIconScrollCellData>>(), 0, false, false);
  ASSERT_TRUE(list->IsNotFoundShown());
  EXPECT_EQ(list->NotFoundView->ShownMessage(), Localization::Get("CharacterList_NotFound"));
}

// The event bonus badge of a unit's icon, in both lists, shows the bonus in percent: the master's
// rate is in hundredths.
TEST_F(CharacterIconListScreenFixture, CharacterIconsEventBonusBadgeShowsThePercentage) {
  // The hooks are cleared in a destructor because a failed ASSERT returns from the test early, and
  // a hook left set would change the bonuses in later tests.
  struct HookReset {
    ~HookReset() {
      EventBonusScreenContext::IsOnScreenStack() = nullptr;
      MasterTableHooks::ScreenInTime() = nullptr;
    }
  } reset;
  // Entered at 500, with the character top screen on the stack: a screen where bonuses show.
  EventBonusScreenContext::IsOnScreenStack() = [](int32_t s) { return s == 8; };
  // Time 500 lies inside the event's span from 100 to 900, so the bonus applies.
  MasterTableHooks::ScreenInTime() = [] { return 500; };
  auto* list = MakeSpareSelectList();
  world.Tick();
  list->Activate(std::make_shared<std::vector<CharacterSelectIconScrollCellData>>(
                     CharacterSelectIconScrollCellData::CreateScrollViewCellDataList(CharacterIconListRules::PlayerUnits())),
                 0, false, false);
  world.Tick();
  auto* five = list->FindCell(5);
  auto* six = list->FindCell(6);
  ASSERT_NE(five, nullptr);
  ASSERT_NE(six, nullptr);
  // The rate of 1500 hundredths divided by 100 gives 15, which is filled into the same text format
  // that the icon uses.
  const std::string percent = IconTexts::Fill(IconTexts::BonusFormatKey, 15);
  EXPECT_TRUE(five->CharacterIcon->bonusRootObject->activeSelf());
  EXPECT_EQ(five->CharacterIcon->bonusText->text(), percent);
  EXPECT_FALSE(six->CharacterIcon->bonusRootObject->activeSelf()) << "unit 6 has no bonus";

  // The character list's cells mark their icons through the shared helper.
  UnitModel unit5(DataManager::MutablePlayerData().UnitList[4]);
  // Unit 5's model is put on unit 6's icon, whose badge was just seen to be off. The badge can
  // therefore come on only through this call, not from the earlier activation.
  CharacterListCellIcon::ShowMarks(six->CharacterIcon.get(), &unit5, false, false, 0, false);
  world.Tick();
  EXPECT_TRUE(six->CharacterIcon->bonusRootObject->activeSelf());
  EXPECT_EQ(six->CharacterIcon->bonusText->text(), percent);
}

}  // namespace
}  // namespace Ludra
