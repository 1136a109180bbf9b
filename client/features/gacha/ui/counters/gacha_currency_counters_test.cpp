// The held-currency counters frame-stepped on the player data: the count with separators once
// read, refreshed each frame, kept while the player info is missing, and the ticket counter's
// image by ticket id.
#include "client/features/gacha/ui/counters/gacha_currency_counters.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// Each test starts with the tutorial over, 1234567 friend points and 100 stones in two parts, and
// builds its counters by hand instead of from an asset.
class CurrencyCounterViews : public ::testing::Test {
 protected:
  CurrencyCounterViews() { sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>()); }
  void SetUp() override {
    PlayerInfo info;
    info.TutorialStep = 1000;
    info.FriendPoint = 1234567;
    ApiSetInfo set;
    set.PlayerInfo = info;
    DataManager::MutablePlayerData().UpdateBySetInfo(set);
    // Stones are written straight to the player data, because the set above carries only
    // PlayerInfo.
    DataManager::MutablePlayerData().StoneInfo.Free = 30;
    DataManager::MutablePlayerData().StoneInfo.Paid = 70;
  }
  // The pointer to member names the view's number field, so one helper serves each view type; out
  // hands the created text back for the checks.
  template <class P, class V>
  P* Make(engine::Ref<engine::Text> V::*text, engine::Ref<engine::Text>& out) {
    engine::GameObject* go = PopupLayout::MakeRect("Counter", nullptr, {}, {200, 40});
    auto* p = go->AddComponent<P>();
    auto* v = go->AddComponent<V>();
    // Sitting on the same object does not link the two; the presenter finds its view only through
    // this reference.
    p->view = v;
    out = PopupLayout::MakeText("Num", go->transform(), {}, {160, 40});
    // A marker: while the text still reads "asset", no count has been written.
    out->SetText("asset");
    v->*text = out;
    return p;
  }
  engine::TestWorld world;
};

TEST_F(CurrencyCounterViews, CurrencyCounterShowsTheHeldCountEachFrame) {
  engine::Ref<engine::Text> stoneText, pointText;
  auto* stone = Make<HavingStonePresenter, HavingStoneView>(&HavingStoneView::stoneNumText, stoneText);
  auto* points = Make<HavingFriendPointPresenter, HavingFriendPointView>(&HavingFriendPointView::friendPointText, pointText);
  // The tick runs Refresh, which returns at once because there is no model yet.
  world.Tick();
  EXPECT_EQ(stoneText->text(), "asset") << "never initialised: no model, nothing shown";
  stone->Initialize();
  points->Initialize();
  // No tick has passed since Initialize, so both models still hold -1 and the filter stops it.
  EXPECT_EQ(stoneText->text(), "asset") << "the start value -1 shows nothing";
  world.Tick();
  EXPECT_EQ(stoneText->text(), "100") << "30 free and 70 paid";
  EXPECT_EQ(pointText->text(), "1,234,567");
  // 999930 free and 70 paid make 1000000, which checks the sum and a second separator together.
  DataManager::MutablePlayerData().StoneInfo.Free = 999930;
  world.Tick();
  EXPECT_EQ(stoneText->text(), "1,000,000");
  // Without the player info the last text stays.
  DataManager::MutablePlayerData() = PlayerData();
  // SetStone now returns before it touches the model, so no notification reaches the text.
  world.Tick();
  EXPECT_EQ(stoneText->text(), "1,000,000");
}

TEST_F(CurrencyCounterViews, CurrencyCounterTicketImageAndCountById) {
  engine::Ref<engine::Text> text;
  auto* ticket = Make<HavingGachaTicketPresenter, HavingGachaTicketView>(&HavingGachaTicketView::havingTicketNumText, text);
  ticket->view->ticketImage = PopupLayout::MakeRect("Ticket", ticket->transform(), {}, {40, 40})->AddComponent<engine::Image>();
  ticket->view->eventTicketImage =
      PopupLayout::MakeRect("EventTicket", ticket->transform(), {}, {40, 40})->AddComponent<engine::Image>();
  // Id 2 lies within 1 to 3, so the plain ticket image is the one to show.
  ticket->Initialize(2);
  world.Tick();
  EXPECT_EQ(text->text(), "0") << "no record of the silver ticket";
  EXPECT_TRUE(ticket->view->ticketImage->gameObject()->activeSelf());
  EXPECT_FALSE(ticket->view->eventTicketImage->gameObject()->activeSelf());
  EXPECT_FALSE(ticket->view->TicketSprite.empty());

  auto& player = DataManager::MutablePlayerData();
  player.EventGachaTicketList = {GachaEventTicketInfo{}};
  // 3001 lies outside 1 to 3, so the count must come from this event ticket record.
  player.EventGachaTicketList[0].EventGachaTicketId = 3001;
  player.EventGachaTicketList[0].Count = 4;
  // Initialising the same presenter again binds a new model to the same view, and the two images
  // must swap.
  ticket->Initialize(3001);
  world.Tick();
  EXPECT_EQ(text->text(), "4");
  EXPECT_FALSE(ticket->view->ticketImage->gameObject()->activeSelf());
  EXPECT_TRUE(ticket->view->eventTicketImage->gameObject()->activeSelf());
  EXPECT_EQ(ticket->view->EventTicketIconPath, ResourcePathUtility::GetEventGachaTicketIconPath(3001));
}

}  // namespace
}  // namespace Ludra
