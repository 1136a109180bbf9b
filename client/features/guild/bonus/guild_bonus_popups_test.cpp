// The two bonus popups: the thresholds of the player and of the guild with their reached marks,
// rewards and scroll start, and the received rewards split into coins and icons by section.
#include "client/features/guild/bonus/guild_bonus_popups.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/guild.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Fixture with three bonus rows, the player's and the guild's own points, and icon templates for
// two item types. Tests open a popup, wait for it through Active and then read its public widgets
// and cells.
class GuildBonusPopupTest : public guild_testing::GuildScreenScenario {
 protected:
  void SetUp() override {
    GuildScreenScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    // Bonus 1 at 50 (700 coins, 30 friend points, an empty third slot), 2 at 200 (1,000 coins), 3 at 1,000.
    UseClientData({TableOf<MasterLegionBonus>(
                      {Row{{"legion_bonus_id", "1"},
                           {"bonus_value", "50"},
                           {"item1_type", "4"},
                           {"item1_value", "700"},
                           {"item2_type", "5"},
                           {"item2_value", "30"},
                           {"item3_type", "0"},
                           {"item3_value", "9"}},
                       Row{{"legion_bonus_id", "2"}, {"bonus_value", "200"}, {"item1_type", "4"}, {"item1_value", "1000"}},
                       Row{{"legion_bonus_id", "3"}, {"bonus_value", "1000"}}})},
                  "GuildBonusPoint,{0} pt\nGuildBonusGuildTotalLabel,Guild total\nGuildSelfTotalPointLable,Own total\n");
    // The rows are judged against these points, while the total texts come from the server answer.
    // The first test keeps the two apart for the player: 60 here decides the marks, 1234 in the
    // answer is only printed.
    auto& legion = DataManager::MutablePlayerData().PlayerInfo.LegionInfo;
    legion->PlayerTotalPoint = 60;
    legion->LegionTotalPoint = 2000;
    // The number is the item type a template serves; bonus 1 pays in types 4 and 5, so both of its
    // filled slots find an icon.
    loader->iconObject.push_back({4, icon_testing::MakeIconTemplate<MoneyIcon>("MoneyIcon")});
    loader->iconObject.push_back({5, icon_testing::MakeIconTemplate<FriendPointIcon>("FriendPointIcon")});
  }
  // Pumps until a popup of this type reaches the Active state, as opening may take several frames.
  // The result is null when Pump gives up first, so callers assert on it before use.
  template <class Popup>
  Popup* Active() {
    Popup* found = nullptr;
    Pump([&] {
      // With several active popups the last one found wins, so a test that opens a second popup
      // first waits for the earlier one to go.
      for (auto* p : engine::FindObjectsOfType<Popup>())
        if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
      return found != nullptr;
    });
    return found;
  }
  // Only the master id is filled in; thresholds and rewards are looked up in the table by that id.
  static std::vector<LegionBonusInfo> Ids(std::initializer_list<int32_t> ids) {
    std::vector<LegionBonusInfo> out;
    for (int32_t id : ids) {
      LegionBonusInfo b;
      b.MasterLegionBonusId = id;
      out.push_back(b);
    }
    return out;
  }
  static LegionRewardInfo Reward(int32_t type, int64_t count) {
    LegionRewardInfo r;
    r.ItemType = type;
    r.Count = count;
    return r;
  }
  std::shared_ptr<ItemIconLoaderScriptableObject> loader = std::make_shared<ItemIconLoaderScriptableObject>();
};

TEST_F(GuildBonusPopupTest, TheInformationListsEachSidesThresholdsWithTheirMarksRewardsAndScrollStart) {
  ResponseLegionBonusList answer;
  LegionPlayerBonusInfo player;
  player.TotalPoint = 1234;
  player.LegionPoint = 56;
  player.LegionBonusInfoList = Ids({1, 2, 3});
  LegionLegionBonusInfo guild;
  guild.TotalPoint = 2000;
  // Ids in falling order, so the guild's rows show that the server's order is kept and nothing is
  // sorted by id or threshold.
  guild.LegionBonusInfoList = Ids({2, 1});
  answer.PlayerBonusInfo = player;
  answer.LegionBonusInfo = guild;
  bool closed = false;
  // Built by hand instead of through Show, which takes no icon factory, so that the factory and
  // the destroyed action are in place before Open runs.
  LudraPopupManager::CreateOncePopup<GuildBonusInfoPopup>(GuildBonusInfoPopup::PrefabPath, [&](GuildBonusInfoPopup* p) {
    p->itemIconLoaderSO = loader;
    p->Prepare(answer);
    p->SetDestroyedAction([&] { closed = true; });
  })->Open();
  GuildBonusInfoPopup* popup = Active<GuildBonusInfoPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->playerTotalText->text(), "1234 pt");
  EXPECT_EQ(popup->playerPointText->text(), "56 pt");
  EXPECT_EQ(popup->guildTotalText->text(), "2000 pt");

  // The player's tab first: 60 points reach only the first of three.
  ASSERT_EQ(popup->Cells().size(), 3u);
  EXPECT_TRUE(popup->playerTotalParent->activeSelf());
  EXPECT_FALSE(popup->guildTotalParent->activeSelf());
  EXPECT_EQ(popup->Cells()[0]->labelText->text(), "Own total");
  EXPECT_EQ(popup->Cells()[1]->pointText->text(), "200 pt");
  const bool reached[] = {true, false, false};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(popup->Cells()[i]->clearedMark->activeSelf(), reached[i]) << i;
  EXPECT_FLOAT_EQ(popup->ScrollBarValue(), 1.f) << "(3 - 1) / (3 - 1)";
  EXPECT_EQ(popup->Cells()[0]->IconCount(), 2u) << "the slot of type 0 shows nothing";
  // Bonus 3 has no item columns at all, so its row is valid but carries no icons.
  EXPECT_EQ(popup->Cells()[2]->IconCount(), 0u);

  // The guild's tab: 2,000 points reach both, in server order.
  popup->tabGroup->SelectedValue().SetValue(1);
  // Checked without a pump in between: changing the selected value has to rebuild the cells at
  // once.
  ASSERT_EQ(popup->Cells().size(), 2u);
  EXPECT_TRUE(popup->guildTotalParent->activeSelf());
  EXPECT_FALSE(popup->playerPointParent->activeSelf());
  EXPECT_EQ(popup->Cells()[0]->pointText->text(), "200 pt");
  EXPECT_EQ(popup->Cells()[0]->labelText->text(), "Guild total");
  EXPECT_TRUE(popup->Cells()[1]->clearedMark->activeSelf());
  // Two of two reached: (2 - 2) / (2 - 1) = 0, the start of the range.
  EXPECT_FLOAT_EQ(popup->ScrollBarValue(), 0.f);
  popup->tabGroup->SelectedValue().SetValue(0);
  EXPECT_EQ(popup->Cells()[0]->IconCount(), 2u) << "a new set-up replaces the icons";

  // The flag is set by the destroyed action, which may come some frames after the tap, so the test
  // pumps for it. The action writes to a local of this test, so the popup must be gone before the
  // test returns.
  EXPECT_TRUE(engine::testing::Tap(popup->confirmButton));
  EXPECT_TRUE(Pump([&] { return closed; }));
}

TEST_F(GuildBonusPopupTest, ReceivedRewardsSumTheirCoinsApartAndAnEmptySectionIsHidden) {
  struct Case {
    const char* what;
    std::vector<LegionRewardInfo> legion, player;
    bool guildShown, guildCoins;
    const char* guildCoinText;
    size_t guildRows;
    bool playerShown, playerCoins;
    size_t playerRows;
  };
  // 700 + 2,999,999,300 = 3,000,000,000 is above the signed 32-bit limit of 2,147,483,647, so the
  // sum has to be held in 64 bits. Coins take no row: the first case has two coin entries and zero
  // guild rows, the second has one coin entry of 5 and one row for the other reward.
  const Case cases[] = {
      {"coins only, and no coins",
       {Reward(4, 700), Reward(4, 2'999'999'300)},
       {Reward(5, 30)},
       true,
       true,
       "3,000,000,000",
       0,
       true,
       false,
       1},
      {"an empty player list", {Reward(5, 10), Reward(4, 5)}, {}, true, true, "5", 1, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GuildGetBonusPopup::Show(c.legion, c.player);
    GuildGetBonusPopup* popup = Active<GuildGetBonusPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->guildSection.root->activeSelf(), c.guildShown);
    EXPECT_EQ(popup->guildSection.coinParent->activeSelf(), c.guildCoins);
    EXPECT_EQ(popup->guildSection.coinText->text(), c.guildCoinText);
    EXPECT_EQ(popup->guildSection.cells.size(), c.guildRows);
    EXPECT_EQ(popup->playerSection.root->activeSelf(), c.playerShown);
    // A hidden section's coin line is left unchecked, because its state can't be seen.
    if (c.playerShown) {
      EXPECT_EQ(popup->playerSection.coinParent->activeSelf(), c.playerCoins);
    }
    EXPECT_EQ(popup->playerSection.cells.size(), c.playerRows);
    // The engine reference turns false when the popup is destroyed, which the raw pointer can't
    // show. Waiting for that keeps the next round's Active from finding the old popup.
    engine::Ref<GuildGetBonusPopup> gone(popup);
    EXPECT_TRUE(engine::testing::Tap(popup->confirmButton));
    ASSERT_TRUE(Pump([&] { return !gone; }));
  }
}

// The popup as the game opens it, without a factory given: its own icon templates make each
// reward's icon of its kind (friend points, guild experience, a unit), a count above one shown.
TEST_F(GuildBonusPopupTest, TheReceivedRewardsShowIconsOfTheirKindsFromThePopupsOwnTemplates) {
  GuildGetBonusPopup::Show({Reward(44, 60)}, {Reward(5, 30), Reward(2, 1)});
  GuildGetBonusPopup* popup = Active<GuildGetBonusPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->guildSection.cells.size(), 1u);
  ASSERT_EQ(popup->playerSection.cells.size(), 2u);
  auto* guildExp = popup->guildSection.cells[0]->gameObject()->GetComponentInChildren<GuildIcon>();
  ASSERT_NE(guildExp, nullptr);
  // Being active itself isn't enough: a hidden parent would still keep the icon off the screen.
  EXPECT_TRUE(guildExp->gameObject()->activeInHierarchy());
  EXPECT_TRUE(guildExp->countText->gameObject()->activeSelf()) << "a count above one is shown";
  auto* friendPoints = popup->playerSection.cells[0]->gameObject()->GetComponentInChildren<FriendPointIcon>();
  ASSERT_NE(friendPoints, nullptr);
  EXPECT_TRUE(friendPoints->countText->gameObject()->activeSelf());
  EXPECT_NE(popup->playerSection.cells[1]->gameObject()->GetComponentInChildren<CharacterIcon>(), nullptr);
}

}  // namespace
}  // namespace Ludra
