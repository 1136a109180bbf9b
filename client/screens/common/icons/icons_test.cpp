/*
 * Drives the icon classes and the loader that instantiates them from registered templates, in a
 * simulated engine world where a frame passes only on an explicit tick. Most tests share a fixture
 * that installs the master tables, makes a canvas as parent for the icons and starts with an empty
 * loader, so a test registers just the kinds it needs. Item data goes in, the loader picks a
 * template by type, and the finished icon is judged by its asset key, visible children and button
 * state. No picture has to load for that. Refusals are judged by a null result, the error log and
 * the canvas's child count.
 */
#include "client/screens/common/icons/icons.h"

#include <gtest/gtest.h>
#include <utility>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/icons/equip_frame_image_view.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/data/user/battle_unit_models.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/testing/item_test_tables.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeRect;
using icon_testing::MakeIconTemplate;

// Reads the object's own active flag, not its parents', so a text can count as shown under a
// hidden parent. A null component counts as hidden.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

// The loader and the canvas belong to one test at a time: gtest builds a new fixture object per
// test, so templates registered in one are not there in the next.
class IconTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run before `Install` and the canvas. The extra tables are appended
    // first because `Install` takes the whole list in one call.
    MasterFixture::SetUp();
    auto tables = item_testing::ItemTables();
    using master_testing::TableOf;
    // Both tables hold limit types 2 and 3, with opposite outcomes: type 2 marks an event gacha
    // ticket, while type 3 marks a stamina item. One rule used for both tables would fail the time
    // mark test.
    tables.push_back(TableOf<MasterEventGachaTicket>({{{"event_gacha_ticket_id", "1"}, {"limit_time_type", "2"}},
                                                      {{"event_gacha_ticket_id", "2"}, {"limit_time_type", "3"}}}));
    tables.push_back(TableOf<MasterStaminaItem>(
        {{{"stamina_item_id", "1"}, {"limit_time_type", "3"}}, {{"stamina_item_id", "2"}, {"limit_time_type", "2"}}}));
    Install(tables);
    canvas_ = engine::testing::MakeCanvas("Canvas");
  }
  // Counts error entries from the start of the test. Tests that expect an error take the count
  // first and compare, since the log is not emptied in between.
  size_t Errors() const {
    size_t n = 0;
    // The comparison yields 0 or 1, which is added to the count.
    for (const auto& e : world_->logs()) n += e.type == engine::LogType::Error;
    return n;
  }
  // Adds one loader entry. Without a prefab it builds a template named after its type, such as
  // "Template15". The same type may be registered repeatedly, and the order of registration then
  // decides which template is used.
  template <class K>
  void Register(int32_t type, K* prefab = nullptr) {
    loader_.iconObject.push_back({type, prefab ? prefab : MakeIconTemplate<K>("Template" + std::to_string(type))});
  }
  // Counts direct children only, so the parts inside an icon do not change the number.
  size_t CanvasChildren() const { return static_cast<size_t>(canvas_->transform()->childCount()); }

  engine::Canvas* canvas_ = nullptr;
  ItemIconLoaderScriptableObject loader_;
};

TEST_F(IconTest, AnEmptyRewardShowsNoIconAndLogsNothing) {
  // The result screens hand the server's empty reward slots (item type 0) to the same loaders.
  Register<ItemIcon>(15);
  Register<MoneyIcon>(4);
  Register<CharacterIcon>(2);
  // Four ways to arrive at type 0, one of them with other fields set, to show that the type alone
  // makes a reward empty. In the third form the two trailing bools select the constructor with the
  // level and rarity flags, not the one taking level, rarity and element.
  for (const ItemIconData& data : {ItemIconData(RewardInfo(0, 0, 0, 0)), ItemIconData(RewardInfo(0, 7, 1, 0)),
                                   ItemIconData(0, 0, 0, false, true), ItemIconData()}) {
    EXPECT_FALSE(data.IconData || data.CharacterIconData || data.EquipIconData);
    EXPECT_EQ(loader_.CreateIcon(canvas_->transform(), data, false), nullptr);
  }
  // The key lookup follows the same rule: an id of 12 does not give type 0 a picture.
  EXPECT_FALSE(ItemInfoUtility::GetItemAssetkey(0, 0));
  EXPECT_FALSE(ItemInfoUtility::GetItemAssetkey(0, 12));
  EXPECT_EQ(CanvasChildren(), 0u);
  // Covers building the data as well as creating the icon, as an unsupported type other than 0 is
  // logged while its data is built.
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(IconTest, OverlaySizeAndSelectionRules) {
  auto* icon = MakeIconTemplate<ItemIcon>("Icon");
  icon->gameObject()->SetActive(true);
  icon->Initialize();
  EXPECT_FALSE(icon->GrayoutMask()->activeSelf());
  EXPECT_EQ(icon->iconButton->ClickedSystemSe(), SeDefine::System::Select);

  // The first argument greys the icon out, the second asks for the button to be blocked. The
  // button is off only when both are true, so (false, true) turns it on again.
  icon->SetOverlay(true, false);
  EXPECT_TRUE(icon->GrayoutMask()->activeSelf());
  EXPECT_TRUE(icon->iconButton->interactable()) << "grey-out alone keeps the button";
  icon->SetOverlay(true, true);
  EXPECT_FALSE(icon->iconButton->interactable());
  icon->SetOverlay(false, true);
  EXPECT_TRUE(icon->iconButton->interactable());

  // Only sizes 0 to 2 have a scale. Values on either side, 3 and -1, give scale 0, which makes the
  // icon vanish without an error.
  struct Case {
    int size;
    float scale;
  } cases[] = {{0, 0.613f}, {1, 0.8f}, {2, 1.0f}, {3, 0.0f}, {-1, 0.0f}};
  for (const Case& c : cases) {
    icon->SetSize(static_cast<IconBase::IconSize>(c.size));
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, c.scale) << "size " << c.size;
  }
  // The loop ends on scale 0, so the size must be set outright: a factor applied to the old scale
  // would stay at 0. A side of 75 gives 0.5, which fits a full side of 150.
  icon->SetRealSize(75);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().y, 0.5f);

  // The return value is the state after the switch, so the first call gives true and the second
  // false.
  EXPECT_TRUE(icon->SwitchSelectFrame());
  EXPECT_TRUE(icon->IsActiveSelectFreame());
  EXPECT_FALSE(icon->SwitchSelectFrame());
  EXPECT_FALSE(icon->IsActiveSelectFreame());
}

// Icons can be set up more than once, so `Initialize` must not stack its handlers: with two
// bindings one click would reach the listener twice.
TEST_F(IconTest, ARepeatedSetUpKeepsOneBindingPerButtonEvent) {
  auto* icon = MakeIconTemplate<ItemIcon>("Icon");
  icon->gameObject()->SetActive(true);
  int clicks = 0, downs = 0;
  // Also checks that the listener is handed the icon that was clicked, since another pointer would
  // add 0.
  icon->OnIconButtonClickedListener = [&](IconBase* i) { clicks += i == icon; };
  icon->OnIconButtonDownListener = [&](IconBase*) { ++downs; };
  icon->Initialize();
  icon->Initialize();
  // The bindings alone, raised on the button's events.
  icon->iconButton->onClick.Invoke();
  // Pointer down and click have separate listeners. Raising one event each and expecting exactly 1
  // in both counters also shows that neither event feeds the other's listener.
  icon->iconButton->onPointerDown.Invoke();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
}

TEST_F(IconTest, TimeLimitedMarkAndLimitText) {
  auto* icon = MakeIconTemplate<ItemIcon>("Icon");
  icon->gameObject()->SetActive(true);
  icon->Initialize();
  EXPECT_FALSE(Shown(icon->limitTimeText.get()));
  // The rows come from the fixture's set-up. Type 15 has no mark here, and ticket 99 has no row,
  // so it gets none either. Marked and unmarked items alternate on one icon, so a mark left over
  // from the item before would be caught.
  struct Case {
    int32_t type, id;
    bool mark;
  } cases[] = {{35, 1, true}, {35, 2, false}, {9, 1, true}, {9, 2, false}, {15, 1, false}, {35, 99, false}};
  for (const Case& c : cases) {
    icon->LoadItemImage(c.type, c.id);
    EXPECT_EQ(icon->isShowTimeLimitedImage, c.mark) << c.type << "/" << c.id;
    EXPECT_EQ(icon->timeLimitedImage->activeSelf(), c.mark) << c.type << "/" << c.id;
  }
  // The last case was 35/99: the picture's key is built from the id even where the master row is
  // missing.
  EXPECT_EQ(icon->IconAssetKey(), "Icon/Item/gacha_event_ticket_icon_99");

  icon->LoadItemImage(15, 1);  // no mark
  icon->SetLimitTimeText(2000000000);
  EXPECT_TRUE(Shown(icon->limitTimeText.get()));
  EXPECT_TRUE(icon->limitTimeText->IsSetted());
  // A limit of 0 means no limit and hides the text that the call before had shown.
  icon->SetLimitTimeText(0);
  EXPECT_FALSE(Shown(icon->limitTimeText.get()));

  // The mark suppresses only a limit given as a time. A ready-made string is shown even on a
  // marked icon, and an empty string hides the text.
  icon->LoadItemImage(35, 1);  // the mark says it all
  icon->SetLimitTimeText(2000000000);
  EXPECT_FALSE(Shown(icon->limitTimeText.get()));
  icon->SetLimitTimeText(std::string("soon"));
  EXPECT_TRUE(Shown(icon->limitTimeText.get()));
  icon->SetLimitTimeText(std::string());
  EXPECT_FALSE(Shown(icon->limitTimeText.get()));
}

// With the game's own texts, an item's limit reads the label and the time left, in both
// languages: the format takes exactly those two, so setting a limit never fails.
TEST(ItemIconTexts, TheLimitTextReadsTheLabelAndTheTimeLeftWithTheBuiltInTexts) {
  // Stands outside the fixture with a world of its own, so no master tables are installed by this
  // test; the texts come from the language it loads.
  Zel::UI::testing::FrameworkWorld world;
  constexpr int32_t kNow = 1'800'000'000;
  // The lambda needs no capture because `kNow` is a compile-time constant. The source is put in
  // place before the local time is updated, so that the update can work from the fixed time.
  ServerTimeUtility::ApiInfoTimeSource() = [] { return kNow; };
  ServerTimeUtility::UpdateLocalTime();
  auto* icon = MakeIconTemplate<ItemIcon>("Icon");
  icon->gameObject()->SetActive(true);
  icon->Initialize();
  const struct {
    const char* language;
    const char *label, *time, *expected;
  } cases[] = {{"Japanese", "期限", "3日", "期限 3日"}, {"English", "Limit", "3d", "Limit 3d"}};
  // The label, the time left and the joined text are checked one by one before the icon uses them,
  // so a failure shows which step broke.
  for (const auto& c : cases) {
    Localization::Load(c.language);
    EXPECT_EQ(Localization::Get(IconTexts::LimitTimeLabelKey), c.label) << c.language;
    // The limit lies three days and 100 seconds ahead: 3 * 86400 + 100 = 259300 seconds. The rest
    // below a full day is dropped, which leaves "3日" or "3d".
    EXPECT_EQ(ItemInfoUtility::GetLimitTimeText(kNow + 3 * 86400 + 100), c.time) << c.language;
    std::string shown;
    EXPECT_NO_THROW(shown = Localization::Format(IconTexts::LimitTimeFormatKey, c.label, c.time)) << c.language;
    EXPECT_EQ(shown, c.expected) << c.language;
    EXPECT_NO_THROW(icon->SetLimitTimeText(kNow + 3 * 86400 + 100)) << c.language;
    EXPECT_TRUE(icon->limitTimeText->IsSetted()) << c.language;
  }
  // The source is reached through a static function and would outlast this test. Clearing it keeps
  // the fixed time out of later tests. The checks above are EXPECTs, so a failed one still lets
  // this line run.
  ServerTimeUtility::ApiInfoTimeSource() = nullptr;
}

TEST_F(IconTest, CharacterIconLoadsByVariationAndStopsOnAMissingUnit) {
  auto* icon = MakeIconTemplate<CharacterIcon>("Chara");
  icon->gameObject()->SetActive(true);
  icon->Initialize();
  EXPECT_FALSE(icon->parameterRoot->activeSelf());
  EXPECT_FALSE(icon->bonusRootObject->activeSelf());
  EXPECT_FALSE(Shown(icon->levelText.get()));
  // Unit 5 gives picture 77: the key is built from a number found through the unit's data, not
  // from the unit id itself.
  EXPECT_TRUE(icon->SetupCharacterIconImageByUnitId(5));
  EXPECT_EQ(icon->IconAssetKey(), "Icon/Character/chara_icon_77");
  // The count is taken just before the failing call, so only an error logged by that call can
  // raise it. The key from unit 5 must survive, as the icon stops before it loads anything.
  size_t before = Errors();
  EXPECT_FALSE(icon->SetupCharacterIconImageByUnitId(404));
  EXPECT_GT(Errors(), before) << "a missing unit is logged";
  EXPECT_EQ(icon->IconAssetKey(), "Icon/Character/chara_icon_77") << "nothing loaded for a missing unit";
}

TEST_F(IconTest, StarsGroupsAndTypeMarks) {
  engine::GameObject* holder = MakeRect("Stars", canvas_->transform());
  auto* stars = holder->AddComponent<RealityStarIconView>();
  stars->root = MakeRect("Root", holder->transform());
  stars->iconBase = MakeRect("Star", stars->root->transform());
  // The second call replaces the stars of the first instead of adding to them. The four old ones
  // are still children until the frame ends, so without the tick the count would be too high:
  // afterwards it is 1 template + 2 stars = 3.
  stars->SetupActive(4);
  stars->SetupActive(2);
  world_->Tick();  // destroyed children leave at the frame's end
  EXPECT_EQ(stars->root->transform()->childCount(), 3) << "template plus two stars";
  EXPECT_FALSE(stars->iconBase->activeSelf());

  auto* group = holder->AddComponent<CompleteSignGroupView>();
  group->completeSignImageList.push_back(MakeRect("Sign", holder->transform())->AddComponent<LudraImageCustom>());
  // The list has one image, so index 0 is the only valid one. Indexes 1 and -1 lie just outside it
  // on either side and must be ignored without touching image 0.
  group->SetCompleteSignImage(true, 0);
  group->SetCompleteSignImage(false, 1);  // outside: nothing
  group->SetCompleteSignImage(false, -1);
  EXPECT_EQ(group->completeSignImageList[0]->SpriteName(), IconTexts::StoryCompleteSign(true));

  auto* plate = MakeRect("Plate", holder->transform())->AddComponent<LudraImageCustom>();
  // `std::pair` deduces a plain character pointer from each literal, so both elements have the
  // same type and can share one initializer list. The two ranks stand for plates 1 and 8.
  for (auto [rank, sprite] :
       {std::pair{PlateRank::Copper, "mission_plate_1"}, std::pair{PlateRank::Adamant, "mission_plate_8"}}) {
    PlateRankImageHelper::SetPlateRankImage(plate, rank);
    EXPECT_EQ(plate->SpriteName(), sprite);
  }
  PlateRankImageHelper::SetPlateRankImage(nullptr, PlateRank::Gold);  // no image: nothing

  auto* view = MakeRect("Type", holder->transform())->AddComponent<UnitTypeIconView>();
  view->iconImage = view->gameObject()->AddComponent<LudraImageCustom>();
  // Selection is shown by tint alone: half grey with full alpha when unselected, white when
  // selected, which leaves the sprite's own colours unchanged.
  view->SetIsSelected(false);
  EXPECT_EQ(view->iconImage->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  view->SetIsSelected(true);
  EXPECT_EQ(view->iconImage->color(), engine::Color::white());

  auto* role = MakeRect("Role", holder->transform())->AddComponent<SetRoleIcon>();
  role->typeBgImage = MakeRect("Bg", role->transform())->AddComponent<LudraImageCustom>();
  role->roleMarkImage = MakeRect("Mark", role->transform())->AddComponent<LudraImageCustom>();
  // Type 0 switches off the background image component, while its object stays in place. A real
  // type must switch it on again as well as set the sprite.
  role->SetUnitType(0);
  EXPECT_FALSE(role->typeBgImage->enabled());
  role->SetUnitType(3);
  EXPECT_TRUE(role->typeBgImage->enabled());
  EXPECT_EQ(role->typeBgImage->SpriteName(), IconTexts::UnitTypeSpriteName(3));
  // Role 0 changes the mark only for an enemy. The name is still empty here because nothing has
  // set it before.
  role->SetRoleType(0, false);
  EXPECT_EQ(role->roleMarkImage->SpriteName(), "") << "no role, not an enemy: the mark is kept";
  role->SetRoleType(0, true);
  EXPECT_EQ(role->roleMarkImage->SpriteName(), IconTexts::RoleTypeSpriteName(0, true));
}

// ---- the factory ------------------------------------------------------------------------------

TEST_F(IconTest, FactoryBuildsEachKindByTypeAndShowsCountsAboveOne) {
  // One template per type, as the loader looks up the type number and not the class.
  Register<CharacterIcon>(2);
  Register<EquipIcon>(3);
  Register<MoneyIcon>(4);
  Register<StoneIcon>(7);
  Register<ItemIcon>(15);
  Register<MedalIcon>(25);
  Register<AchievementIcon>(19);
  Register<GuildIcon>(45);
  // The counts are chosen around the limit for showing them: 0 and 1 stay hidden, 2 and more
  // appear. The key need not follow the item id, as the stone with id 9 shows.
  struct Case {
    ItemIconData data;
    std::string key;
    bool countShown;
  } cases[] = {
      {ItemIconData(2, 5, 10, false, true), "Icon/Character/chara_icon_77", true},
      {ItemIconData(3, 3, 1, false, true), ResourcePathUtility::GetEquipIcon(3), false},
      {ItemIconData(4, 0, 500), "Icon/Item/money_icon", true},
      {ItemIconData(7, 9, 0), "Icon/Item/stone_icon_1", false},  // every stone shows stone 1
      {ItemIconData(15, 8, 2), "Icon/Item/gacha_ticket_icon_8", true},
      {ItemIconData(25, 1, 1), "Icon/Item/exchange_item_1", false},
      {ItemIconData(19, 6, 3), "Icon/Achievement/achievement_icon_6", false},  // no count
      {ItemIconData(45, 0, 7), "2d/guild/icon/ic_guild_point", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.ItemType);
    IconBase* icon = loader_.CreateIcon(canvas_->transform(), c.data, true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform()->parent(), canvas_->transform());
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->IconAssetKey(), c.key);
    EXPECT_TRUE(icon->iconButton->interactable());
    // Only kinds built on `CountIconBase` have a count text. For any other kind the cast gives
    // null and the expectation in the table is not read.
    if (auto* counted = dynamic_cast<CountIconBase*>(icon)) {
      EXPECT_EQ(Shown(counted->countText.get()), c.countShown);
    }
  }
  // This form gets a type but no id, so it can only instantiate the template. The caller has to
  // set the icon up, and until then the key is empty.
  auto* chara = loader_.CreateIcon<CharacterIcon>(2, canvas_->transform());
  ASSERT_NE(chara, nullptr);
  EXPECT_EQ(chara->IconAssetKey(), "") << "the typed form does not set up";

  // The trailing bools are the level and rarity flags. Rarity 4 is not passed in but comes from
  // unit 5's master row, the level text follows its flag, and a count of 1 stays hidden.
  IconBase* off = loader_.CreateIcon(canvas_->transform(), ItemIconData(2, 5, 1, true, true), false);
  EXPECT_FALSE(off->iconButton->interactable());
  auto* c = static_cast<CharacterIcon*>(off);
  EXPECT_EQ(c->rarityFrame->SpriteName(), IconTexts::RarityFrameName(4));
  EXPECT_TRUE(Shown(c->levelText.get()));
  EXPECT_FALSE(Shown(c->countText.get()));
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(IconTest, AchievementIconStartsBareAndShowsBaseAndFrameAmongItemIcons) {
  Register<AchievementIcon>(19);
  auto* bare = MakeIconTemplate<AchievementIcon>("Bare");
  bare->gameObject()->SetActive(true);
  // The select frame is turned on before `Initialize` to prove that initializing clears an earlier
  // selection and does not merely start from an unselected template.
  bare->SetSelectFrame(true);
  bare->Initialize();
  EXPECT_FALSE(bare->IsSelect());
  EXPECT_FALSE(Shown(bare->selectFreame.get()));
  EXPECT_FALSE(Shown(bare->iconBaseImage.get()));
  EXPECT_FALSE(Shown(bare->frameImage.get()));
  bare->SetActiveIconBaseImage(true);
  EXPECT_TRUE(Shown(bare->iconBaseImage.get()));
  EXPECT_FALSE(Shown(bare->frameImage.get()));

  // Created through the loader, the same kind shows its base and frame at once. The bare icon
  // above kept its frame hidden even after its base was switched on.
  auto* item = dynamic_cast<AchievementIcon*>(loader_.CreateIcon(canvas_->transform(), ItemIconData(19, 6, 1), true));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(Shown(item->iconBaseImage.get()));
  EXPECT_TRUE(Shown(item->frameImage.get()));
  EXPECT_FALSE(item->IsSelect());
  EXPECT_EQ(item->gameObject()->rectTransform()->sizeDelta(), engine::Vector2(150, 150));
}

TEST_F(IconTest, FactoryRefusals) {
  auto* empty = MakeIconTemplate<ItemIcon>("Unset");
  // Entries are tried in order. For type 15 the empty entry is skipped, the "Unset" template is
  // used, and the later one named "Template15" is not reached.
  loader_.iconObject.push_back({15, {}});  // an entry without a template is passed over
  Register<ItemIcon>(15, empty);
  Register<ItemIcon>(15);  // a second template of the type: the first one wins
  Register<MoneyIcon>(8);  // a main episode has no icon kind
  Register<ItemIcon>(4);   // money on an item template: the wrong kind

  // Taken after the templates are registered, so any later difference comes from created icons
  // alone.
  size_t children = CanvasChildren();
  EXPECT_EQ(loader_.CreateIcon(canvas_->transform(), ItemIconData(9, 1, 1), true), nullptr) << "no template";
  EXPECT_EQ(CanvasChildren(), children) << "nothing instantiated";

  IconBase* first = loader_.CreateIcon(canvas_->transform(), ItemIconData(15, 1, 1), true);
  ASSERT_NE(first, nullptr);
  // Searching from position 0 only tests the start of the name, so an instance may carry a suffix
  // behind its template's name.
  EXPECT_EQ(first->gameObject()->name().rfind("Unset", 0), 0u) << first->gameObject()->name();

  size_t errors = Errors();
  // Setting the type by hand skips the constructors that fill a record, which leaves data with a
  // valid type and nothing to show. The template for type 15 exists, so the refusal comes from the
  // missing record.
  ItemIconData noRecord;
  noRecord.ItemType = 15;
  EXPECT_EQ(loader_.CreateIcon(canvas_->transform(), noRecord, true), nullptr);
  EXPECT_EQ(Errors(), errors + 1) << "a missing record is logged";

  // Stays below the error count check, because building data for a type without an icon may itself
  // log an error.
  EXPECT_EQ(loader_.CreateIcon(canvas_->transform(), ItemIconData(RewardInfo(8, 1, 1, 0)), true), nullptr);
  EXPECT_EQ(loader_.CreateIcon(canvas_->transform(), ItemIconData(4, 0, 3), true), nullptr);
  EXPECT_EQ(loader_.CreateIcon<MoneyIcon>(15, canvas_->transform()), nullptr) << "not a money icon";
  // Refused icons may already have been instantiated, and destroyed objects leave only when the
  // frame ends. After the tick just the one accepted icon is left, hence children + 1.
  world_->Tick();
  EXPECT_EQ(CanvasChildren(), children + 1) << "refused icons are not left behind";
}

TEST_F(IconTest, InitializeSetsUpAnExistingIconWithInteractionOff) {
  auto* money = MakeIconTemplate<MoneyIcon>("Money");
  money->gameObject()->SetActive(true);
  // Sets up an icon that already exists and returns the same pointer on success. There is no
  // interaction argument here, and the button ends up off.
  EXPECT_EQ(loader_.InitizlizeIcon(money, ItemIconData(4, 0, 3)), money);
  EXPECT_EQ(money->IconAssetKey(), "Icon/Item/money_icon");
  EXPECT_FALSE(money->iconButton->interactable());

  auto* item = MakeIconTemplate<ItemIcon>("Item");
  item->gameObject()->SetActive(true);
  EXPECT_EQ(loader_.InitizlizeIcon(item, ItemIconData(15, 2, 1)), item);
  // The icon itself is fit for use, as type 15 has just been accepted, so these refusals depend on
  // the type. The key must still be that of ticket 2, which shows that a refused call leaves the
  // icon as it was.
  for (int32_t type : {26, 35, 36, 38, 39}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(loader_.InitizlizeIcon(item, ItemIconData(type, 1, 1)), nullptr);
  }
  EXPECT_EQ(item->IconAssetKey(), "Icon/Item/gacha_ticket_icon_2") << "types 26 to 39 are not set up";
}

// The factory a layout makes from the registered templates: each reward type gets its own kind
// of icon, a type without an icon none, and the trees go with their holder.
TEST_F(IconTest, IconFactoryFromTemplatesMakesEachRewardTypesKind) {
  // The holder owns the template trees, so it has to live as long as icons are to be made from
  // them.
  engine::GameObject* holder = engine::GameObject::CreateUI("Holder", canvas_->transform());
  auto loader = CreateItemIconLoaderFromTemplates(holder->transform());
  struct Case {
    int32_t type;
    const char* kind;
  } cases[] = {{2, "CharacterIcon"}, {3, "EquipIcon"},  {4, "MoneyIcon"}, {5, "FriendPointIcon"}, {6, "StoneIcon"},
               {7, "StoneIcon"},     {17, "StoneIcon"}, {9, "ItemIcon"},  {15, "ItemIcon"},       {39, "ItemIcon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    IconBase* icon = loader->CreateIcon<IconBase>(c.type, canvas_->transform());
    ASSERT_NE(icon, nullptr);
    const std::string kind = c.kind;
    // Comparing two bools checks both directions: the icon must be of the named kind and must not
    // be any of the other five. A kind derived from another listed kind would fail here.
    EXPECT_EQ(kind == "CharacterIcon", dynamic_cast<CharacterIcon*>(icon) != nullptr);
    EXPECT_EQ(kind == "EquipIcon", dynamic_cast<EquipIcon*>(icon) != nullptr);
    EXPECT_EQ(kind == "MoneyIcon", dynamic_cast<MoneyIcon*>(icon) != nullptr);
    EXPECT_EQ(kind == "FriendPointIcon", dynamic_cast<FriendPointIcon*>(icon) != nullptr);
    EXPECT_EQ(kind == "StoneIcon", dynamic_cast<StoneIcon*>(icon) != nullptr);
    EXPECT_EQ(kind == "ItemIcon", dynamic_cast<ItemIcon*>(icon) != nullptr);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    // Removes the icon at once, so no tick is needed and the canvas does not fill up during the
    // loop.
    engine::Object::DestroyImmediate(icon->gameObject());
  }
  // The kinds no asset delivers are made in code: titles, event points, medals, the guild's items.
  const std::pair<int32_t, bool (*)(IconBase*)> made[] = {
      {19, [](IconBase* i) { return dynamic_cast<AchievementIcon*>(i) != nullptr; }},
      {23, [](IconBase* i) { return dynamic_cast<LimitedEventPointItemIcon*>(i) != nullptr; }},
      {25, [](IconBase* i) { return dynamic_cast<MedalIcon*>(i) != nullptr; }},
      {45, [](IconBase* i) { return dynamic_cast<GuildIcon*>(i) != nullptr; }}};
  for (const auto& [type, isKind] : made) {
    SCOPED_TRACE(type);
    IconBase* icon = loader->CreateIcon<IconBase>(type, canvas_->transform());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(isKind(icon));
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    engine::Object::DestroyImmediate(icon->gameObject());
  }
  EXPECT_EQ(loader->CreateIcon<IconBase>(8, canvas_->transform()), nullptr) << "an episode has no icon";
  // A stone icon set up through the factory shows the stone's picture.
  IconBase* stone = loader->CreateIcon(canvas_->transform(), ItemIconData(7, 1, 50), false);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->IconAssetKey(), ItemInfoUtility::GetItemAssetkey(7, 1));
  // The loader object outlives its templates. Once they are destroyed it must answer with null,
  // even for type 4, which worked earlier in this test.
  engine::Object::DestroyImmediate(holder);
  EXPECT_EQ(loader->CreateIcon<IconBase>(4, canvas_->transform()), nullptr) << "the templates went with their holder";
}

// ---- the equipment icon ------------------------------------------------------------------------

// A tap on an icon's centre, where its picture and frames lie over the button, reaches the
// button: the pictures are the button's children.
TEST_F(IconTest, ATapOnTheIconsPictureReachesItsButton) {
  // The prefab paths below can only be instantiated once their templates are registered.
  RegisterCharacterIconTemplate();
  RegisterEquipIconTemplate();
  for (const std::string& path : {AssetPathTable::GetCharacterIconPrefab(), AssetPathTable::GetEquipIconPrefab()}) {
    engine::GameObject* g = engine::InstantiateTemplate(path, canvas_->transform());
    ASSERT_NE(g, nullptr) << path;
    g->SetActive(true);
    auto* icon = g->GetComponent<IconBase>();
    ASSERT_NE(icon, nullptr) << path;
    icon->Initialize();
    int clicks = 0;
    icon->OnIconButtonClickedListener = [&clicks](IconBase*) { ++clicks; };
    // The tap is aimed at the frame image, not the button, so the click arrives only if it is
    // passed up from the picture to its parent. The tick lets the input be handled before the
    // count is read.
    ASSERT_TRUE(engine::InputSimulator::Tap(icon->frameImage->gameObject())) << path;
    world_->Tick();
    EXPECT_EQ(clicks, 1) << path;
    // Destroyed before the loop goes on, because the listener refers to this round's `clicks` and
    // the next icon goes under the same canvas, where a leftover could take its tap.
    engine::Object::DestroyImmediate(g);
  }
}

TEST_F(IconTest, EquipIconStatLineMarksAndTheEmptyPicture) {
  auto* icon = MakeIconTemplate<EquipIcon>("Equip");
  // These parts are attached by hand and before `Initialize`, which sets their first visibility:
  // the empty picture on, the icon picture and the lock off.
  icon->emptyImage = MakeRect("Empty", icon->transform())->AddComponent<LudraImageCustom>();
  icon->lockImage = MakeRect("Lock", icon->transform())->AddComponent<LudraImageCustom>();
  icon->bonusImage = MakeRect("BonusImage", icon->bonusRootObject->transform())->AddComponent<LudraImageCustom>();
  icon->bonusText = MakeRect("BonusText", icon->bonusRootObject->transform())->AddComponent<LudraTextMeshProText>();
  icon->gameObject()->SetActive(true);
  icon->Initialize();
  EXPECT_TRUE(Shown(icon->emptyImage.get()));
  EXPECT_FALSE(Shown(icon->iconImage.get()));
  EXPECT_FALSE(Shown(icon->lockImage.get()));
  EXPECT_FALSE(icon->parameterRoot->activeSelf());
  EXPECT_FALSE(icon->bonusRootObject->activeSelf());

  // No picture arrives: the empty picture stays.
  icon->LoadEquipImage(7);
  // Several frames pass so that a load would have time to finish. The icon image is switched on as
  // soon as a load is asked for, but the empty picture gives way only to a picture that has
  // arrived.
  world_->Ticks(5);
  EXPECT_EQ(icon->IconAssetKey(), ResourcePathUtility::GetEquipIcon(7));
  EXPECT_TRUE(Shown(icon->iconImage.get()));
  EXPECT_TRUE(Shown(icon->emptyImage.get()));

  // Only the four stats that can be sorted by are filled; the other sort orders have no stat to
  // show and hide the line.
  EquipmentInfoModel equipment;
  equipment.CurrentLevelHp = 10, equipment.CurrentLevelOffense = 20, equipment.CurrentLevelDefense = 30;
  equipment.CurrentLevelSpeed = 1234;
  // (The text holds its content until a font arrives, so only the line's visibility is read.)
  struct Case {
    SortType sort;
    bool shown;
  };
  const Case cases[] = {{SortType::Level, false}, {SortType::Get, false},        {SortType::Rarity, false},
                        {SortType::Sell, false},  {SortType::EventBonus, false}, {SortType::Speed, true},
                        {SortType::Hp, true},     {SortType::Defense, true},     {SortType::Offense, true}};
  // The hiding orders come first and the showing ones after them on the same icon, so the line has
  // to be switched on again at Speed.
  for (const Case& c : cases) {
    icon->SwitchItemInfo(static_cast<int32_t>(c.sort), equipment);
    EXPECT_EQ(icon->parameterRoot->activeSelf(), c.shown) << static_cast<int>(c.sort);
  }

  // The bonus badge shows the rate in percent; none hides it again.
  auto row = std::make_shared<MasterLimitedEventPartyBonus>();
  row->bonus_effect_rate = 1500;
  const LimitedEventPartyBonusModel bonus(row, 0);
  // The bonus is passed by pointer so that null can stand for no bonus, which has to hide a badge
  // shown before.
  icon->SetBonusActive(&bonus);
  EXPECT_TRUE(icon->bonusRootObject->activeSelf());
  icon->SetBonusActive(nullptr);
  EXPECT_FALSE(icon->bonusRootObject->activeSelf());
  icon->SetRarity(4);
  EXPECT_EQ(icon->rarityFrame->SpriteName(), SpriteNameUtility::GetEquipRarityFrameName(4));
}

TEST_F(IconTest, EquipFrameImageFrameByRarity) {
  RegisterEquipFrameImageViewTemplate();
  engine::GameObject* made = engine::InstantiateTemplate(EquipFrameImageView::PrefabPath, canvas_->transform());
  auto* view = made->GetComponent<EquipFrameImageView>();
  ASSERT_NE(view, nullptr);
  struct Case {
    int32_t rarity;
    bool silver, gold, rainbow;
  };
  // One view goes through all cases, so a step from 3 to 4 must hide the silver frame as well as
  // show the gold one. Silver is also the frame for rarity 0.
  for (const Case& c : {Case{0, true, false, false}, Case{1, true, false, false}, Case{3, true, false, false},
                        Case{4, false, true, false}, Case{5, false, false, true}}) {
    view->SetRarityFrame(c.rarity);
    EXPECT_EQ(view->_silverFrame->activeSelf(), c.silver) << c.rarity;
    EXPECT_EQ(view->_goldFrame->activeSelf(), c.gold) << c.rarity;
    EXPECT_EQ(view->_rainbowFrame->activeSelf(), c.rainbow) << c.rarity;
  }
  view->SetEquipImage(42);
  EXPECT_EQ(view->EquipImageKey(), ResourcePathUtility::GetEquipImage(42));
}

}  // namespace
}  // namespace Ludra
