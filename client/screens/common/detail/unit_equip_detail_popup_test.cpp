/*
 * Tests the detail popup for units and equipment and the icon list that opens it, from the cell
 * data up to whole popups. The fixture writes item tables as the master database and registers
 * popup templates, so ids such as unit 5 and equipment 3 resolve to real rows. The first tests
 * call the height rule, the list builders and single presenters directly, with hand-made views and
 * no popup. The later ones go through the openers or a tap, tick the world until the popup is
 * Active, and read the texts it last set from Shown.
 */
#include "client/screens/common/detail/unit_equip_detail_popup.h"

#include "client/screens/common/detail/detail_info_select_popup.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/ui/framework/testing/list_test_fixture.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/screens/common/testing/item_test_tables.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeRect;
using Zel::UI::testing::GameWorld;
using Zel::UI::testing::RegisterGamePopupTemplate;
using T = DetailInfoCellType;

// A skill with the texts a cell shows.
class ShownSkill : public LudraSkillModelBase {
 public:
  // Fills the base's fields directly, so a test can choose name, ruby and cost without a master
  // row. The description carries a <br> tag so that a test can see it reach the view as a line
  // break.
  ShownSkill(SkillEnum::SkillType kind, std::string name, std::string ruby, int32_t cost)
      : LudraSkillModelBase(kind, 0, 1), kind_(kind) {
    name_ = std::move(name);
    ruby_ = std::move(ruby);
    description_ = "Strikes<br>twice";
    cost_ = cost;
    role_ = RoleType::Attacker;
  }
  SkillEnum::SkillType SkillType() const override { return kind_; }

 private:
  SkillEnum::SkillType kind_;
};

class DetailPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Just the two keys whose text the tests compare: the cost label in "MP 30" and the heading
    // "Skills".
    Localization::LoadTable("English", "Key,English\nDetailInfoConsumptionMp,MP\nDetailInfoTitleUnitSkill,Skills\n");
    // The master data is reached through static calls, so it is reset before the new file is
    // written and again in TearDown; otherwise one test's rows could reach the next.
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(item_testing::ItemTables(), MasterDataDatabase::MasterDbFilePath(),
                             CryptDatabaseSettings::CipherKey());
    // The template gets only the parts whose active state the tests check. It adds no name text,
    // which is why the name is read from Shown and not from a text object.
    RegisterGamePopupTemplate<UnitAndEquipDetailInfoPopupL>(
        UnitAndEquipDetailInfoPopupL::PrefabPath, [](UnitAndEquipDetailInfoPopupL* p) {
          auto* inner = p->_innerCanvasGroup->transform();
          p->_farBg = MakeRect("FarBg", inner);
          p->_unitHeaderRoot = MakeRect("UnitHeader", inner);
          p->_equipHeaderRoot = MakeRect("EquipHeader", inner);
          p->_cvText = MakeRect("Cv", inner)->AddComponent<LudraTextMeshProText>();
        });
    // Registered although no test expects it to open: the opener test asserts that equipment does
    // not lead here, which means little unless this popup could have opened.
    RegisterGamePopupTemplate<ItemDetailPopup>(ItemDetailPopup::PrefabPath);
    world.Tick();
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Ticks until a P exists and has reached Active, since a popup can be found while it is still
  // opening. The predicate stores the pointer as it searches, so the state check and the return
  // value use the same object; the result is null when none was found.
  template <class P>
  P* OpenedPopup() {
    P* found = nullptr;
    world.TickUntil(
        [&] { return (found = engine::FindObjectOfType<P>(true)) && found->IsCurrentState(Zel::UI::Popup::PopupState::Active); },
        300, 0.05);
    return found;
  }
  GameWorld world;
};

// A cell's size is its kind's height plus 40 for a title row, when there is one. The first unit
// skill gives 165 + 40 = 205 and later ones 165; an event bonus gives 100 + 40 = 140, exactly the
// list's minimum. The status kind keeps its title inside the cell, so order 0 still gives 400.
TEST_F(DetailPopupTest, CellsAreTheirKindsHeightPlusATitleRowWhereTheTitleSitsAboveTheCell) {
  struct Case {
    T type;
    int32_t order;
    float size;
  };
  for (const Case& c : {Case{T::StatusInfoCell, 0, 400}, Case{T::UnitSkillInfoCell, 0, 205}, Case{T::UnitSkillInfoCell, 1, 165},
                        Case{T::UnitSkillInfoCell, 2, 165}, Case{T::OverdriveInfoCell, 0, 205},
                        Case{T::EventBonusInfoCell, 0, 140}, Case{T::EquipSkillInfoCell, 0, 140}}) {
    // The models stay null, which is enough here because no kind's height reads the data.
    DetailInfoCellData d;
    d.Type = c.type;
    d.OrderIndex = c.order;
    EXPECT_FLOAT_EQ(DetailInfoScrollView::CellSize(d), c.size) << static_cast<int>(c.type) << "/" << c.order;
  }
  // The factory takes a null model and still fills in item type, order and title.
  auto skill = DetailInfoCellData::CreateUnitSkillInfoData(nullptr, 1);
  EXPECT_EQ(skill.ItemType, 2);
  EXPECT_FALSE(skill.IsShowTitleText()) << "only the first skill cell shows the title";
  EXPECT_EQ(DetailInfoCellData::CreateUnitSkillInfoData(nullptr, 0).Title, "Skills");
}

TEST_F(DetailPopupTest, TheCellListFollowsTheModelAndAWrongItemTypeGivesNone) {
  auto unit = BuildDetailInfoCellList(2, 5);
  ASSERT_EQ(unit.size(), 1u) << "no overdrive, bonus or skills in the master rows: the status alone";
  EXPECT_EQ(unit[0].Type, T::StatusInfoCell);
  ASSERT_TRUE(unit[0].UnitInfoModel);
  EXPECT_EQ(unit[0].UnitInfoModel->UnitId, 5);
  auto equip = BuildDetailInfoCellList(3, 3);
  ASSERT_EQ(equip.size(), 1u);
  EXPECT_EQ(equip[0].ItemType, 3);
  // Item type 4 is neither unit (2) nor equipment (3), so the list is empty and the log line has
  // the 4 in place of its "{0}".
  EXPECT_TRUE(BuildDetailInfoCellList(4, 1).empty());
  EXPECT_TRUE(world.LogContains("不正なItemType : 4"));
}

// The name's y depends on whether a ruby is present: -37.3 without and -50.0 with one for an
// overdrive, 45.0 and 35.8 for a unit skill.
TEST_F(DetailPopupTest, NamesSitLowerWithoutARubyAndPassiveSkillsShowNoCost) {
  engine::GameObject* root = MakeRect("Cells", engine::testing::MakeCanvas("Canvas")->transform());
  auto* odView = root->AddComponent<DetailInfoScrollViewCellOverdriveView>();
  // Starts at x = 12 because moving the name sets x and y together; a start at 0 could not show
  // that x is carried over.
  odView->_overdriveNameText = MakeRect("OdName", root->transform(), {12, 0})->AddComponent<LudraTextMeshProText>();
  ShowOverdrive(odView, ShownSkill(SkillEnum::SkillType::Overdrive, "Nova", "", 0));
  EXPECT_FLOAT_EQ(odView->_overdriveNameText->rectTransform()->anchoredPosition().y, -37.3f);
  EXPECT_FLOAT_EQ(odView->_overdriveNameText->rectTransform()->anchoredPosition().x, 12) << "x kept";
  ShowOverdrive(odView, ShownSkill(SkillEnum::SkillType::Overdrive, "Nova", "nova", 0));
  EXPECT_FLOAT_EQ(odView->_overdriveNameText->rectTransform()->anchoredPosition().y, -50.0f);
  // The view has no description text object, yet the entry is there: the setter records into Shown
  // before it looks at the reference.
  EXPECT_EQ(odView->Shown["Description"], "Strikes\ntwice");

  auto* skillView = root->AddComponent<DetailInfoScrollViewCellUnitSkillView>();
  skillView->_skillNameText = MakeRect("Name", root->transform())->AddComponent<LudraTextMeshProText>();
  skillView->_consumeMpText = MakeRect("Mp", root->transform())->AddComponent<LudraTextMeshProText>();
  // ShowSkill is called directly, without Initialize or cell data, so the presenter needs nothing
  // but its view.
  auto* presenter = root->AddComponent<DetailInfoScrollViewCellUnitSkillPresenter>();
  presenter->_view = skillView;
  presenter->ShowSkill(ShownSkill(SkillEnum::SkillType::Active, "Slash", "", 30));
  EXPECT_FLOAT_EQ(skillView->_skillNameText->rectTransform()->anchoredPosition().y, 45.0f);
  EXPECT_EQ(skillView->Shown["ConsumeMp"], "MP 30");
  EXPECT_TRUE(skillView->_consumeMpText->gameObject()->activeSelf());
  // Reuses the view that just showed "MP 30", so the cost object has to be switched off actively
  // and not merely left alone.
  presenter->ShowSkill(ShownSkill(SkillEnum::SkillType::Passive, "Guard", "gaado", 0));
  EXPECT_FLOAT_EQ(skillView->_skillNameText->rectTransform()->anchoredPosition().y, 35.8f);
  EXPECT_FALSE(skillView->_consumeMpText->gameObject()->activeSelf());
}

TEST_F(DetailPopupTest, TheStatusCellShowsItsModelsValuesOnlyAboveZero) {
  engine::GameObject* root = MakeRect("StatusCell", engine::testing::MakeCanvas("Canvas")->transform());
  auto* view = root->AddComponent<DetailInfoScrollViewCellStatusView>();
  auto* presenter = root->AddComponent<DetailInfoScrollViewCellStatusPresenter>();
  presenter->_view = view;
  presenter->Initialize();
  // A reference to the presenter's own model, so the values set below reach the view through its
  // subscriptions; no cell data is ever handed over.
  StatusParamCellData& param = presenter->StatusParam();
  for (auto* value : {&param.Hp(), &param.Offense(), &param.Defense(), &param.Speed()}) EXPECT_EQ(value->Value(), -1);
  EXPECT_TRUE(view->Shown.empty()) << "values nobody set show nothing";
  param.Hp().SetValue(1234);
  param.Speed().SetValue(0);
  param.Defense().SetValue(-5);
  EXPECT_EQ(view->Shown["Hp"], "1,234");
  // Uses count because indexing the map would itself insert an empty entry.
  EXPECT_EQ(view->Shown.count("Speed"), 0u);
  EXPECT_EQ(view->Shown.count("Defense"), 0u);
  param.Hp().SetValue(0);
  EXPECT_EQ(view->Shown["Hp"], "1,234") << "0 leaves the shown value";
}

TEST_F(DetailPopupTest, TheOpenersPickTheDetailPopupAndItsClosingBehaviour) {
  CommonPopupUtility::OpenUnitAndEquipDetailInfoPopup(2, 5, false);
  auto* kept = OpenedPopup<UnitAndEquipDetailInfoPopupL>();
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->_farBg->activeSelf()) << "opened over another popup: the far background shows";
  EXPECT_TRUE(kept->_unitHeaderRoot->activeSelf());
  EXPECT_FALSE(kept->_equipHeaderRoot->activeSelf());
  EXPECT_EQ(kept->Shown["Name"], "Hero");
  EXPECT_FALSE(kept->_cvText->gameObject()->activeSelf()) << "no voice actor";
  // Held as a Ref, which turns false once the popup is destroyed; a raw pointer could not tell.
  // The wait matters because OpenedPopup searches by type and could otherwise find this first
  // popup again.
  engine::Ref<UnitAndEquipDetailInfoPopupL> first = kept;
  first->Close();
  ASSERT_TRUE(world.TickUntil([&] { return !first; }, 300, 0.05));

  CommonPopupUtility::OpenGeneralDetailPopup(std::make_shared<LudraDetailPopupIconModel>(3, 1, 3, "", "Sword", false, 0));
  auto* equip = OpenedPopup<UnitAndEquipDetailInfoPopupL>();
  ASSERT_TRUE(equip) << "equipment opens the unit-and-equipment popup";
  EXPECT_FALSE(equip->_farBg->activeSelf());
  EXPECT_TRUE(equip->_equipHeaderRoot->activeSelf());
  EXPECT_EQ(equip->Shown["Name"], "Sword");
  EXPECT_EQ(engine::FindObjectOfType<ItemDetailPopup>(true), nullptr);
}

TEST_F(DetailPopupTest, TheSelectPopupSplitsItsEntriesAndATapOpensTheDetailPopupWithNormalClosing) {
  engine::Canvas* canvas = engine::testing::MakeCanvas("SelectCanvas");
  engine::GameObject* host = MakeRect("Select", canvas->transform(), {}, {800, 600});
  auto* select = host->AddComponent<DetailInfoSelectPopupL>();
  auto* unitIcon = icon_testing::MakeIconTemplate<CharacterIcon>("UnitIcon");
  auto* equipIcon = icon_testing::MakeIconTemplate<EquipIcon>("EquipIcon");
  // Builds one list whose cell template already carries both icon prototypes. The two calls place
  // the 200-high lists at y 150 and -150, so they stand apart.
  auto list = [&](float y) {
    return ScrollView::testing::BuildList<DetailInfoSelectScrollView>(
        host->transform(), {600, 200}, {150, 150}, true, [&, y](DetailInfoSelectScrollView* v) {
          v->cellBase->_characterIconPrefab = unitIcon;
          v->cellBase->_equipIconPrefab = equipIcon;
          v->gameObject()->rectTransform()->SetAnchoredPosition({0, y});
        });
  };
  select->_unitScrollView = list(150);
  select->_equipScrollView = list(-150);

  struct Case {
    int32_t view, reward, perRow;
    engine::Vector2 padding;
  };
  // The wide padding with three per row needs both values, 8 and 2; changing either one gives four
  // per row and 15 by 15. Reading the count from the unit list and the padding from the equipment
  // list shows that the call reaches both.
  for (const Case& c : {Case{8, 2, 3, {78.5f, 60}}, Case{8, 4, 4, {15, 15}}, Case{1, 2, 4, {15, 15}}}) {
    select->SetGachaInfo(c.view, c.reward);
    EXPECT_EQ(select->_unitScrollView->MaxSubCellCount(), c.perRow) << c.view << "/" << c.reward;
    EXPECT_EQ(select->_equipScrollView->PaddingCellPosition(), c.padding);
  }

  // Unit 5 is entered twice on purpose: duplicates are kept, giving two unit cells and one
  // equipment cell.
  select->SetData({{2, 5, false}, {3, 3, false}, {2, 5, false}});
  std::vector<DetailInfoSelectScrollViewCell*> units, equips;
  // A list may hold cells without data, so only those with data count as entries.
  for (auto* c : select->_unitScrollView->CellList())
    if (c->CellData) units.push_back(c);
  for (auto* c : select->_equipScrollView->CellList())
    if (c->CellData) equips.push_back(c);
  ASSERT_EQ(units.size(), 2u);
  ASSERT_EQ(equips.size(), 1u);
  ASSERT_TRUE(units[0]->UnitIcon());
  EXPECT_FALSE(units[0]->EquipmentIcon());
  EXPECT_FLOAT_EQ(units[0]->UnitIcon()->transform()->localScale().x, 0.75f);
  EXPECT_EQ(units[0]->UnitIcon()->IconImageLoadWeight, 1);
  EXPECT_TRUE(engine::testing::Tap(units[0]->UnitIcon()->iconButton));
  auto* opened = OpenedPopup<UnitAndEquipDetailInfoPopupL>();
  ASSERT_TRUE(opened);
  EXPECT_FALSE(opened->_farBg->activeSelf()) << "normal open and close";
  EXPECT_EQ(opened->Shown["Name"], "Hero");
}

// The select list's cell made from icon prototypes in its own tree: a clone of it makes its icons
// from its own prototypes, so they land in the clone and never change the original's.
TEST_F(DetailPopupTest, AClonedSelectCellMakesItsIconsFromItsOwnPrototypes) {
  engine::Canvas* canvas = engine::testing::MakeCanvas("CloneCanvas");
  engine::GameObject* host = MakeRect("SelectCell", canvas->transform(), {}, {140, 140});
  host->SetActive(false);
  auto* cell = host->AddComponent<DetailInfoSelectScrollViewCell>();
  cell->_characterIconPrefab = icon_testing::MakeIconTemplate<CharacterIcon>("UnitIcon");
  cell->_equipIconPrefab = icon_testing::MakeIconTemplate<EquipIcon>("EquipIcon");
  // Both prototypes move under the host so that they are cloned along with it; only objects inside
  // the cloned tree have a counterpart for the copy's references to be remapped to.
  cell->_characterIconPrefab->transform()->SetParent(host->transform(), false);
  cell->_equipIconPrefab->transform()->SetParent(host->transform(), false);
  cell->_iconRoot = MakeRect("IconRoot", host->transform(), {}, {140, 140})->transform();

  engine::GameObject* copy = engine::Instantiate(host, canvas->transform(), false);
  ASSERT_NE(copy, nullptr);
  auto* cloned = copy->GetComponent<DetailInfoSelectScrollViewCell>();
  ASSERT_TRUE(cloned->_characterIconPrefab && cloned->_equipIconPrefab);
  // The parent tells the two trees apart: a reference still pointing at the original prototype
  // would have the host as its parent, not the copy.
  EXPECT_EQ(cloned->_characterIconPrefab->transform()->parent(), copy->transform());
  EXPECT_EQ(cloned->_equipIconPrefab->transform()->parent(), copy->transform());
  EXPECT_EQ(cloned->_iconRoot->parent(), copy->transform());
}

}  // namespace
}  // namespace Ludra
