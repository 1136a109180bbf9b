/*
 * Drives the sort menus by simulated taps, from the sort tab's button through the popup to the
 * tab's model and the local save. The fixture registers hand-built popup templates and makes a
 * bare tab. A test first prepares the save or the master data, then calls Initialize on the tab,
 * because that builds the model and wires the tab's buttons, and after that opens a menu. Tests
 * that press decide wait until the popup is gone and then read the result from the model.
 */
#include "client/screens/common/sort/sort_menu_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/sort/sort_menu_tab.h"
#include "client/screens/common/testing/sort_test_tables.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra::Popups {
namespace {

using engine::InputSimulator;
using engine::testing::MakeButton;
using engine::testing::MakeRect;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;
using Zel::UI::testing::RegisterGamePopupTemplate;

// Sort buttons in rows of five, apart so that a tap finds the one it aims at.
SortOrderButton* MakeSortButton(const std::string& name, engine::Transform* parent) {
  // The number of children already under the parent picks the slot, so the order of calls fixes
  // the layout. With six children present, i is 6 and the button lands at x = -220 + 110 * 1 =
  // -110, y = 120 - 50 * 1 = 70. Steps of 110 by 50 leave a gap of 10 around buttons of 100 by 40.
  // Children of other kinds count as well and use up slots.
  const int i = static_cast<int>(parent->childCount());
  auto* button = MakeButton<LudraColorTintButton>(name, parent, {-220.0f + 110 * (i % 5), 120.0f - 50 * (i / 5)}, {100, 40});
  button->gameObject()->AddComponent<LudraImageCustom>();
  auto* sort = button->gameObject()->AddComponent<SortOrderButton>();
  sort->_button = button;
  sort->_buttonText = MakeRect("Text", button->transform(), {}, {100, 40})->AddComponent<LudraTextMeshProText>();
  return sort;
}

// Sets the members that both menu classes have in common; being a template, it needs only that the
// names match. It puts twelve children under the inner canvas, so if that began empty, the next
// sort button gets i = 12 and lies at (0, 20), just above the filter row, which reaches up to y =
// -10.
template <class T>
void WireMenu(T* p) {
  auto* inner = p->_innerCanvasGroup->transform();
  p->LevelButton = MakeSortButton("Level", inner);
  p->GetButton = MakeSortButton("Get", inner);
  p->RarityButton = MakeSortButton("Rarity", inner);
  p->HpButton = MakeSortButton("Hp", inner);
  p->OffenseButton = MakeSortButton("Offense", inner);
  p->DefenseButton = MakeSortButton("Defense", inner);
  p->SpeedButton = MakeSortButton("Speed", inner);
  p->EventBonusButton = MakeSortButton("EventBonus", inner);
  p->_resetButton = MakeButton<LudraColorTintButton>("Reset", inner, {-100, -120}, {100, 40});
  p->_decideButton = MakeButton<LudraColorTintButton>("Decide", inner, {100, -120}, {100, 40});
  p->SortFilterRoot = MakeRect("FilterRoot", inner, {0, -40}, {400, 60})->transform();
  engine::GameObject* proto = MakeRect("FilterPrefab", inner, {}, {50, 50});
  // The prototype lies at the centre of the inner canvas, so it stays inactive to keep it from
  // being drawn or taking taps there.
  proto->SetActive(false);
  auto* filter = proto->AddComponent<SortFilterButton>();
  filter->ToggleButton = proto->AddComponent<LudraColorToggleButton>();
  filter->ToggleButton->_isScalable = true;  // a toggle flips only with its press effect on
  filter->_buttonImage = proto->AddComponent<LudraImageCustom>();
  proto->AddComponent<engine::Image>();
  p->SortFilterPrefab = filter;
}

// Holds one tab on a canvas and the templates for both menus. Initialize is left to the tests,
// since the saved sort and the sort kind have to be settled before it runs.
class SortMenuPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    InstallMaster(false);
    MasterTableHooks::ScreenInTime() = [] { return 1000; };
    // The table has texts for the level and rarity buttons but none for luck, which lets a test
    // tell a localized button from one whose text was left alone.
    Localization::LoadTable("English", "Key,English\nSortMenuButton_Level,By level\nSortMenuButton_Rarity,By rarity\n");
    // The template is registered under the same path that the tab passes to CreateOncePopup, so a
    // tap on the sort button brings up this hand-built menu.
    RegisterGamePopupTemplate<CharacterSortMenuPopup>(CharacterSortMenuPopup::PrefabPath, [](CharacterSortMenuPopup* p) {
      WireMenu(p);
      p->LuckButton = MakeSortButton("Luck", p->_innerCanvasGroup->transform());
      p->LuckButton->_buttonText->SetText("Luck of the template");
    });
    RegisterGamePopupTemplate<EquipSortMenuPopup>(EquipSortMenuPopup::PrefabPath, [](EquipSortMenuPopup* p) {
      WireMenu(p);
      p->ReinforceButton = MakeSortButton("Reinforce", p->_innerCanvasGroup->transform());
      p->SellButton = MakeSortButton("Sell", p->_innerCanvasGroup->transform());
    });
    engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    // Below the popups' panel: the test's canvas lies over the popups' layer.
    engine::GameObject* root = MakeRect("SortTab", canvas->transform(), {0, -480}, {600, 60});
    // Only the two buttons are set. The view's images, texts and info area stay empty, which its
    // methods allow because they test each reference before using it.
    view = root->AddComponent<SortMenuTabView>();
    view->SortButton = MakeButton<LudraColorTintButton>("SortButton", root->transform(), {-100, 0}, {180, 50});
    view->SortOrderChangeButton = MakeButton<LudraColorTintButton>("OrderButton", root->transform(), {100, 0}, {180, 50});
    tab = root->AddComponent<SortMenuTabPresenter>();
    tab->_view = view;
    world.Tick();
  }
  // Singletons and master data belong to the process, not to the fixture, so they are dropped here
  // to keep one test's state out of the next.
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // SetUp installs tables without a bonus event. A test that needs one calls this again with true,
  // before it opens the menu.
  void InstallMaster(bool bonus) {
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(sort_testing::BonusEventTables(bonus), MasterDataDatabase::MasterDbFilePath(),
                             CryptDatabaseSettings::CipherKey());
  }
  // Call this before the tab's Initialize: the model takes its starting settings from the saved
  // record when it is built, so a later save would not reach it.
  void SaveCharacterSort(SortType type, bool ascending, UnitTypeList filter) {
    CharacterSortSaveData saved;
    saved.Type = type;
    saved.IsAscending = ascending;
    saved.CurrentFilterAttributeList = std::move(filter);
    LudraLocalSaveManager::LocalData().SortSaveData.SetCharacterSort(saved);
    LudraLocalSaveManager::SaveLocalData();
  }
  // Needs an earlier Initialize with the character kind, as the model pointer is null until then.
  // Ask again after each change instead of keeping the reference, since the model may by then hold
  // another settings object.
  const CharacterSortSettings& Current() { return *tab->ModelChara()->CharacterSortSettingData().Value(); }
  // Opens the tab's menu by its sort button and waits until it is open.
  template <class T = CharacterSortMenuPopup>
  engine::Ref<T> OpenMenu() {
    // The tap runs the tab's own click listener, so the popup class that appears follows from the
    // kind given to Initialize; T has to match it, or the search ends with null.
    EXPECT_TRUE(engine::testing::Tap(view->SortButton));
    T* found = nullptr;
    EXPECT_TRUE(world.TickUntil(
        [&] {
          found = engine::FindObjectOfType<T>(true);
          return found && found->CurrentState() == PopupState::Active;
        },
        200, 0.05));
    if (!found) return nullptr;
    float x = -180;  // the filter buttons are made on one spot; spread them for taps
    // With the all button and five attribute buttons the positions run from -180 to 120. A step of
    // 60 leaves 10 between buttons 50 wide, and the row fits the 400 wide root. The equipment menu
    // has no filter buttons, so nothing moves there.
    for (engine::Transform* child : found->SortFilterRoot->children()) {
      child->gameObject()->rectTransform()->SetAnchoredPosition({x, 0});
      x += 60;
    }
    world.Tick();
    return found;
  }
  // The reference turns null once the popup is destroyed, so this waits for the end of closing and
  // not just for its start.
  bool Closed(const engine::Ref<SortMenuBasePopup>& p) {
    return world.TickUntil([&] { return !p; }, 200, 0.05);
  }
  void Tap(engine::Component* c) {
    EXPECT_TRUE(engine::testing::Tap(c));
    world.Tick();
  }
  // A tap where a hidden or disabled button lies: whatever is there takes it.
  void TapWhereItLies(engine::Component* c) {
    InputSimulator::Tap(c->gameObject());
    world.Tick();
  }

  // As a member, the world exists before SetUp runs and is destroyed after TearDown, so both can
  // rely on it.
  GameWorld world;
  SortMenuTabView* view = nullptr;
  SortMenuTabPresenter* tab = nullptr;
};

// Starts from an ascending level sort so that the switch to descending is visible when another
// sort is picked.
TEST_F(SortMenuPopupTest, ANewSortStartsDescendingAndDecidingTheSameChoiceKeepsTheDirection) {
  SaveCharacterSort(SortType::Level, true, {});
  tab->Initialize(SortKind::Character);
  auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->GetSortType(), SortType::Level);
  EXPECT_EQ(menu->LevelButton->GetComponent<LudraImageCustom>()->SpriteName(), SpriteNameUtility::GetSortMenuOnSpriteName());
  Tap(menu->RarityButton->_button.get());
  EXPECT_EQ(menu->LevelButton->GetComponent<LudraImageCustom>()->SpriteName(), SpriteNameUtility::GetSortMenuOffSpriteName());
  EXPECT_EQ(menu->CurrentSelectingSortButton(), menu->RarityButton->_button.get());
  // Until this tap the choice lives in the popup alone. Deciding hands it to the model, whose
  // subscription in the tab saves it, which is why the local save can be checked right after the
  // popup has closed.
  Tap(menu->_decideButton.get());
  ASSERT_TRUE(Closed(menu));
  EXPECT_EQ(Current().SortType(), SortType::Rarity);
  EXPECT_FALSE(Current().IsAscending());
  EXPECT_EQ(LudraLocalSaveManager::LocalData().SortSaveData.CharacterSort.Type, SortType::Rarity) << "saved at once";

  Tap(view->SortOrderChangeButton.get());  // ascending now
  auto again = OpenMenu();
  Tap(again->_decideButton.get());
  ASSERT_TRUE(Closed(again));
  EXPECT_EQ(Current().SortType(), SortType::Rarity);
  EXPECT_TRUE(Current().IsAscending()) << "the same choice keeps the direction";

  // Close bypasses the decide listener, the one path by which the popup's choice reaches the
  // model, so the level pick is lost with the popup.
  auto closedOtherwise = OpenMenu();
  Tap(closedOtherwise->LevelButton->_button.get());
  closedOtherwise->Close();
  ASSERT_TRUE(Closed(closedOtherwise));
  EXPECT_EQ(Current().SortType(), SortType::Rarity) << "closing without deciding applies nothing";
}

// The saved sort, direction and filter all differ from the reset state, so each of the three final
// checks proves a real change.
TEST_F(SortMenuPopupTest, ResetThenDecideGivesLevelDescendingWithoutAFilter) {
  SaveCharacterSort(SortType::Hp, true, {UnitType::Power});
  tab->Initialize(SortKind::Character);
  auto menu = OpenMenu();
  EXPECT_TRUE(menu->AttributeButtonOf(UnitType::Power)->IsOn());
  EXPECT_FALSE(menu->AllFilterButton()->IsOn());
  Tap(menu->_resetButton.get());
  Tap(menu->_decideButton.get());
  ASSERT_TRUE(Closed(menu));
  EXPECT_EQ(Current().SortType(), SortType::Level);
  EXPECT_FALSE(Current().IsAscending());
  EXPECT_TRUE(Current().CurrentFilterAttributeList()->empty());
}

// No attribute on means no filter, and the all button stands for that state; the taps below go
// through the ways in and out of it.
TEST_F(SortMenuPopupTest, TheAllAttributesButtonFollowsTheOthersAndCannotBeSwitchedOffByItself) {
  tab->Initialize(SortKind::Character);
  auto menu = OpenMenu();
  SortFilterButton* all = menu->AllFilterButton();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->gameObject()->name(), "AllFilterButton");
  std::vector<std::string> names;
  for (const auto& [type, b] : menu->AttributeButtons()) names.push_back(b->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"PowerFilterButton", "TechnicFilterButton", "SpeedFilterButton",
                                             "WisdomFilterButton", "HeartFilterButton"}))
      << "Strength has no button";
  EXPECT_TRUE(all->IsOn());
  EXPECT_EQ(all->_buttonImage->color(), engine::Color::white());

  Tap(menu->AttributeButtonOf(UnitType::Wisdom)->ToggleButton.get());
  EXPECT_FALSE(all->IsOn());
  EXPECT_EQ(all->_buttonImage->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  Tap(all->ToggleButton.get());
  EXPECT_TRUE(all->IsOn());
  EXPECT_FALSE(menu->AttributeButtonOf(UnitType::Wisdom)->IsOn());
  // The all button is already on, so the tap is sent without requiring that a button accepts it.
  TapWhereItLies(all->ToggleButton.get());
  EXPECT_TRUE(all->IsOn()) << "pressing it while on does nothing";

  // Heart is tapped before Power, yet the list gives Power first: it follows the order of the
  // buttons, not of the taps.
  Tap(menu->AttributeButtonOf(UnitType::Heart)->ToggleButton.get());
  Tap(menu->AttributeButtonOf(UnitType::Power)->ToggleButton.get());
  EXPECT_EQ(*menu->GetFilterAttributeList(), (UnitTypeList{UnitType::Power, UnitType::Heart})) << "button order";
  Tap(menu->_decideButton.get());
  ASSERT_TRUE(Closed(menu));
  EXPECT_EQ(*Current().CurrentFilterAttributeList(), (UnitTypeList{UnitType::Power, UnitType::Heart}));
}

TEST_F(SortMenuPopupTest, ButtonsOfferedByKindEventAndScreen) {
  tab->Initialize(SortKind::Character);
  auto menu = OpenMenu();
  EXPECT_FALSE(menu->EventBonusButton->gameObject()->activeSelf()) << "no bonus event is held";
  EXPECT_EQ(menu->LevelButton->ShownText(), "By level");
  EXPECT_TRUE(menu->LuckButton->ShownText().empty()) << "the luck button keeps its template's text";
  EXPECT_EQ(menu->SortButtonDictionary().back().first, SortType::Luck);
  TapWhereItLies(menu->EventBonusButton->_button.get());
  EXPECT_EQ(menu->GetSortType(), SortType::Level) << "a hidden, unwired button picks nothing";
  // The character menu has no sell button, so this sort is unknown to it: it logs the text and
  // leaves the level button highlighted.
  menu->SetSortType(SortType::Sell);
  EXPECT_TRUE(world.LogContains(SortMenuTexts::UnknownSortType));
  EXPECT_EQ(menu->CurrentSelectingSortButton(), menu->LevelButton->_button.get()) << "the highlight stays";
  menu->Close();
  ASSERT_TRUE(Closed(menu));

  // The second Initialize switches the same tab to equipment. Its click listener is not added
  // again; it looks at the kind on each press.
  tab->Initialize(SortKind::Equip);
  auto equip = OpenMenu<EquipSortMenuPopup>();
  ASSERT_TRUE(equip);
  EXPECT_FALSE(equip->ReinforceButton->gameObject()->activeSelf()) << "not an equipment screen";
  EXPECT_FALSE(equip->SellButton->gameObject()->activeSelf());
  EXPECT_TRUE(equip->AttributeButtons().empty());
  EXPECT_FALSE(equip->AllFilterButton());
  TapWhereItLies(equip->SellButton->_button.get());
  // Stands in for opening the menu on an equipment screen, where the tab itself passes true while
  // setting up the popup.
  equip->SetActiveReinforceAndSellSortButton(true);
  Tap(equip->SellButton->_button.get());
  Tap(equip->_decideButton.get());
  ASSERT_TRUE(Closed(equip));
  EXPECT_EQ(tab->ModelEquip()->EquipSortSettingData().Value()->SortType(), SortType::Sell);

  // Despite the name, true marks a screen on which the reinforce and sell sorts are offered.
  for (auto [screen, offered] : std::vector<std::pair<ScreenName, bool>>{{ScreenName::EquipRebirthScreen, true},
                                                                         {ScreenName::EquipReinforceScreen, true},
                                                                         {ScreenName::EquipListScreen, true},
                                                                         {ScreenName::EquipSellScreen, true},
                                                                         {ScreenName::EquipSelectScreen, true},
                                                                         {ScreenName::MyPageScreen, false},
                                                                         {ScreenName::None, false}})
    EXPECT_EQ(SortMenuTabPresenter::IsRestrictionPage(screen), offered) << static_cast<int>(screen);
}

// The master data is replaced before the menu opens, so the popup finds the event when it decides
// whether to show the button.
TEST_F(SortMenuPopupTest, TheEventBonusSortIsOfferedWhileABonusEventIsHeld) {
  InstallMaster(true);
  tab->Initialize(SortKind::Character);
  auto menu = OpenMenu();
  EXPECT_TRUE(menu->EventBonusButton->gameObject()->activeSelf());
  Tap(menu->EventBonusButton->_button.get());
  EXPECT_EQ(menu->GetSortType(), SortType::EventBonus);
}

}  // namespace
}  // namespace Ludra::Popups
