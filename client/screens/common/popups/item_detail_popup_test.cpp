/*
 * Checks the detail popup's text, icon choice, layout and use, and the conversion of icon data
 * into its model. The fixture loads short texts, writes item tables and replaces the server clock
 * with a number the tests set. The text cases call the builder directly, while the others set up
 * popups and, for the use, tap the button and tick the world until the result appears. Moving the
 * clock between set-up and tap is how a limit is made to run out under an open popup.
 */
#include "client/screens/common/popups/item_detail_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/screens/common/testing/item_test_tables.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

using engine::InputSimulator;
using engine::testing::MakeButton;
using engine::testing::MakeRect;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;
using Zel::UI::testing::RegisterGamePopupTemplate;

// Limits in the tests are offsets from this fixed second, so results do not depend on the real
// date.
constexpr int32_t kNow = 1'700'000'000;

// The time source set by SetServerTime captures the fixture, and so must be removed before the
// fixture goes away.
class ItemDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts are short and differ from each other, so an expected string shows exactly which
    // lines were added. {0} is where the formatted time goes.
    Localization::LoadTable("English",
                            "Key,English\nItemDetailPopupLimitTimeText,Left {0}\nItemDetailPopupLimitedTimeText,Until {0}\n"
                            "ItemDetailPopupLimitedTimeExpiredText,Ended\nItemDetailPopupDoUseItemText,Use it\n"
                            "ItemlimitedTimeExpiredText,Expired\nItemTimelimitedText,Time up\n");
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(item_testing::ItemTables(), MasterDataDatabase::MasterDbFilePath(),
                             CryptDatabaseSettings::CipherKey());
    SetServerTime(kNow);
    engine::GameObject* templates = engine::GameObject::Create("IconTemplates");
    ItemIcon* item = icon_testing::MakeIconTemplate<ItemIcon>("ItemIcon");
    GuildIcon* guild = icon_testing::MakeIconTemplate<GuildIcon>("GuildIcon");
    item->transform()->SetParent(templates->transform());
    guild->transform()->SetParent(templates->transform());
    // The lambda keeps bare pointers to the icon templates, so these must stay alive as long as
    // popups are made from this template.
    RegisterGamePopupTemplate<ItemDetailPopup>(ItemDetailPopup::PrefabPath, [item, guild](ItemDetailPopup* p) {
      auto* inner = p->_innerCanvasGroup->transform();
      p->button = MakeButton<LudraButton>("Button", inner, {0, -120}, {120, 60});
      p->buttonImg = p->button->gameObject()->AddComponent<LudraImageCustom>();
      p->itemDetailRootTransform = MakeRect("DetailRoot", inner)->transform();
      p->itemIconParentTransform = MakeRect("IconParent", p->itemDetailRootTransform->transform())->transform();
      p->sentenceText =
          MakeRect("Sentence", p->itemDetailRootTransform->transform(), {}, {400, 100})->AddComponent<LudraTextMeshProText>();
      p->farBg = MakeRect("FarBg", inner);
      p->itemIconPrefab = item;
      p->guildIconPrefab = guild;
    });
    RegisterSimplePopupTemplate();
    world.Tick();
  }
  // Handlers sit in a static map and capture locals of the test by reference. They are cleared
  // here so that none is called after those locals are gone.
  void TearDown() override {
    ItemDetailPopup::UseHandlers().clear();
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // The source reads the member at each call. UpdateLocalTime follows so that the new value is
  // taken over at once, without waiting for a later update.
  void SetServerTime(int32_t t) {
    serverTime_ = t;
    ServerTimeUtility::ApiInfoTimeSource() = [this] { return serverTime_; };
    ServerTimeUtility::UpdateLocalTime();
  }
  // The model is set before Open, so the popup already has its content while it opens.
  engine::Ref<ItemDetailPopup> Open(std::shared_ptr<const ItemModelBase> model) {
    engine::Ref<ItemDetailPopup> p = LudraPopupManager::CreateOncePopup<ItemDetailPopup>(ItemDetailPopup::PrefabPath);
    p->Initialize(std::move(model));
    p->Open();
    EXPECT_TRUE(world.TickUntil([&] { return p && p->CurrentState() == PopupState::Active; }, 200, 0.05));
    return p;
  }
  // The count of 3, id of 7 and name are fixed; the tests look for these values in the icon and in
  // the handler's argument.
  static std::shared_ptr<LudraDetailPopupIconModel> Model(int32_t type, bool canUse, int32_t limit, std::string text = "About") {
    return std::make_shared<LudraDetailPopupIconModel>(type, 3, 7, std::move(text), "Thing", canUse, limit);
  }
  GameWorld world;
  int32_t serverTime_ = 0;
};

// Each case changes one condition: a line break or empty description, use without a limit, the
// wording by type, and an expired limit. Type 9 with a past limit gives both "Ended", from the
// limit line, and "Expired", from the closing line.
TEST_F(ItemDetailTest, DetailTextLines) {
  const int32_t future = kNow + 7200, past = kNow - 10;
  // The expected times come from the same helpers the popup uses. The test therefore fixes the
  // choice and order of lines, not the format of the times.
  const std::string left = "Left " + ItemInfoUtility::GetLimitTimeText(future);
  const std::string until = "Until " + ItemInfoUtility::GetLimitedTimeText(future);
  struct Case {
    int32_t type;
    bool canUse;
    int32_t limit;
    std::string description, text;
  } cases[] = {
      {15, false, 0, "a<br>b", "a\nb"},
      {15, false, 0, "", " "},
      {15, true, 0, "", "Use it"},
      {15, true, future, "About", "About\n" + left + "\nUse it"},
      {9, true, future, "About", "About\n" + until + "\nUse it"},
      {35, false, future, "About", "About\n" + until},
      {9, true, past, "About", "About\nEnded\nExpired"},
      {15, true, past, "About", "About\nLeft " + ItemInfoUtility::GetLimitTimeText(past) + "\nExpired"},
  };
  // The trace names just the type, and several cases share one; the compared strings tell them
  // apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ItemDetailPopup::BuildDetailText(*Model(c.type, c.canUse, c.limit, c.description)), c.text);
  }
}

TEST_F(ItemDetailTest, IconButtonAndLayoutFollowTheModel) {
  engine::Ref<ItemDetailPopup> p = Open(Model(15, true, 0));
  ASSERT_NE(p->Icon(), nullptr);
  EXPECT_NE(dynamic_cast<ItemIcon*>(p->Icon()), nullptr);
  EXPECT_FALSE(p->Icon()->iconButton->interactable());
  EXPECT_TRUE(p->Icon()->countText->gameObject()->activeSelf()) << "count 3 is shown";
  EXPECT_EQ(p->buttonImg->SpriteName(), ItemDetailPopup::PositiveButtonSprite);
  // IsPrevPopupClose keeps its default of true here, so the far background must be off.
  EXPECT_FALSE(p->farBg->activeSelf());
  // By the time the popup is Active, Update has run and placed the root from the measured text
  // height.
  EXPECT_FLOAT_EQ(p->itemDetailRootTransform->localPosition().y,
                  ItemDetailPopup::DetailRootY(p->sentenceText->preferredHeight()));
  // 149 + 150 + 28 + 42 is 369, the full height of the area, so nothing is left to halve and the
  // result is the plain offset.
  EXPECT_FLOAT_EQ(ItemDetailPopup::DetailRootY(149), 207.0f) << "a text filling the area leaves the root at the offset";

  // The two ends of the emblem range, 40 and 42, and two types above it.
  struct Case {
    int32_t type;
    bool guild;
  } cases[] = {{40, true}, {42, true}, {43, false}, {45, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    engine::Ref<ItemDetailPopup> q = LudraPopupManager::CreateOncePopup<ItemDetailPopup>(ItemDetailPopup::PrefabPath);
    // The icon and button are set by Initialize itself, so these popups are checked without being
    // opened.
    q->Initialize(Model(c.type, false, 0));
    EXPECT_EQ(dynamic_cast<GuildIcon*>(q->Icon()) != nullptr, c.guild);
    EXPECT_EQ(q->buttonImg->SpriteName(), ItemDetailPopup::NormalButtonSprite);
    q->Close();
  }
}

// Covers four states in turn with one shared list of uses: usable, not usable, expired while open
// and expired before set-up. The list must still hold its single entry after the second and third
// taps.
TEST_F(ItemDetailTest, UseRunsTheTypesHandlerAndClosesOrShowsTheExpiry) {
  std::vector<int32_t> used;
  ItemDetailPopup::UseHandlers()[15] = [&](ItemDetailPopup&, const ItemModelBase& m) { used.push_back(m.Id()); };

  engine::Ref<ItemDetailPopup> p = Open(Model(15, true, kNow + 60));
  InputSimulator::Tap(p->button->gameObject());
  // The reference turns false once the popup object is destroyed, which is how the end of the
  // close is seen.
  ASSERT_TRUE(world.TickUntil([&] { return !p; }, 200, 0.05)) << "the button closes the popup";
  // 7 is the id given by Model, so the handler received the item the popup was set up with.
  EXPECT_EQ(used, (std::vector<int32_t>{7}));

  engine::Ref<ItemDetailPopup> notUsable = Open(Model(15, false, 0));
  InputSimulator::Tap(notUsable->button->gameObject());
  ASSERT_TRUE(world.TickUntil([&] { return !notUsable; }, 200, 0.05));
  EXPECT_EQ(used.size(), 1u);

  // The limit runs out while the popup is open: the use shows the expiry popup instead.
  engine::Ref<ItemDetailPopup> late = Open(Model(15, true, kNow + 60));
  EXPECT_FALSE(late->IsLimitTimeOverWhenInit());
  // 60 s past the limit. The flag taken at set-up stays false, so the tap gets past the first
  // check in UseItem and is stopped by the second.
  SetServerTime(kNow + 120);
  InputSimulator::Tap(late->button->gameObject());
  LudraSimplePopup* expiry = nullptr;
  // The notice is a separate popup and takes some ticks to appear, so the test searches for it by
  // type.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        expiry = engine::FindObjectOfType<LudraSimplePopup>();
        return expiry != nullptr;
      },
      200, 0.05));
  EXPECT_EQ(expiry->TitleText(), "Time up");
  EXPECT_EQ(expiry->Text(), "Expired");
  EXPECT_EQ(used.size(), 1u);

  // Over already when set up: nothing but the close.
  SetServerTime(kNow);
  // One second past the limit at set-up is enough: the item is marked usable, yet the button has
  // the normal sprite.
  engine::Ref<ItemDetailPopup> over = Open(Model(15, true, kNow - 1));
  EXPECT_TRUE(over->IsLimitTimeOverWhenInit());
  EXPECT_EQ(over->buttonImg->SpriteName(), ItemDetailPopup::NormalButtonSprite);
}

// Each kind of icon data keeps its id and count in a different sub-object, and ids differ from
// counts so that a swap would be noticed. The names come from the item tables written in SetUp.
TEST_F(ItemDetailTest, IconDataConvertsByType) {
  struct Case {
    ItemIconData data;
    int32_t id, count;
    std::string name;
  } cases[] = {{ItemIconData(ItemIconData::Equip{}, 3, 3, 2, 5, 1), 3, 2, "Sword"},
               {ItemIconData(2, 5, 4, 1, 3, 2), 5, 4, "Hero"},
               {ItemIconData(25, 1, 6), 1, 6, "Gold medal"}};
  for (const Case& c : cases) {
    auto m = LudraDetailPopupIconModel::IconCreateDataConvert(c.data);
    EXPECT_EQ(m->Id(), c.id);
    EXPECT_EQ(m->Count(), c.count);
    EXPECT_EQ(static_cast<int32_t>(m->Type()), c.data.ItemType);
    EXPECT_EQ(m->Name(), c.name);
    EXPECT_FALSE(m->CanUse());
  }
}

}  // namespace
}  // namespace Ludra
