// Trading an exchange ticket against the loopback server: the ticket's choice split into units and
// equipment with the possession marks, the one selection and the confirm button, the equipment
// limit stopping the confirmation, the confirmation texts of a unit not held, held below and at
// the top overdrive level and of equipment, and the exchange itself: one ticket less on the
// server, the replay stored for the performance, every other popup gone and the result texts.
#include "client/features/shop/ui/exchange_ticket_popups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/shop_entry.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/material_limit_notify_command.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "testserver/shop_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// Ticket 6 offers unit 101, unit 102, equipment 201 and an item of type 4 (not listed).
fs::path TicketRoot() { return fs::temp_directory_path() / ("exchange-ticket-" + std::to_string(::getpid())); }
// Writes the server's files first and then hands back options that point at them, so it has to run
// before the server starts. The sink keeps the pointer `lines` and appends to it whenever the
// server prints, which means the vector must outlive the server.
testserver::ServerOptions TicketOptions(std::vector<std::string>* lines) {
  fs::create_directories(TicketRoot() / "tables");
  // The server's copy of the reward table. The same four rows are given to the client in `SetUp`;
  // a row changed here has to be changed there too, or the popup offers something the server does
  // not know.
  std::ofstream(TicketRoot() / "tables" / "master_exchange_ticket_reward.json")
      << R"([{"exchange_ticket_id":"6","item_type":"2","item_id":"101"},{"exchange_ticket_id":"6","item_type":"2","item_id":"102"},)"
      << R"({"exchange_ticket_id":"6","item_type":"3","item_id":"201"},{"exchange_ticket_id":"6","item_type":"4","item_id":"1"}])";
  // Two tickets, so one trade leaves a count of 1 and not an emptied entry. Unit 102 is held at
  // overdrive 2 and luck 10, the values the exchange test later sees rise; unit 101 is absent and
  // so counts as not held.
  std::ofstream(TicketRoot() / "login.json") << R"({"ExchangeTicketList":[{"ExchangeTicketId":6,"Count":2}],)"
                                             << R"("UnitList":[{"UnitId":102,"Level":1,"Luck":10,"OverDriveLevel":2}]})";
  testserver::ServerOptions o;
  o.root = TicketRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// Looks at the present moment without running the world, which suits checks that a popup is
// absent. With several active popups of the type the last one found wins; with none the result is
// null.
template <class T>
T* ActivePopup() {
  T* found = nullptr;
  for (auto* p : engine::FindObjectsOfType<T>())
    if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
  return found;
}

// Stands in for the equipment area's limit notice: ends the run early when the box is full.
class FullBoxCommand : public PopupCommandBase {
 public:
  // `full` decides the whole outcome: true marks the run as force-ended, false lets the caller go
  // on to the confirmation.
  explicit FullBoxCommand(bool full) : full_(full) {}
  // Finishes without steps of its own and ignores the callback it is given, so the force-end flag
  // is all that the caller can react to.
  engine::Steps Execute(std::function<void()>) override {
    SetIsForceEnd(full_);
    return engine::Steps::Empty();
  }

 private:
  bool full_;
};

class ExchangeTicketScenario : public testing_support::LoginScenario {
 protected:
  // `lines` is declared in this class and so is constructed after the base. Only its address is
  // taken here; the server must not print until the constructor is through.
  ExchangeTicketScenario() : LoginScenario(TicketOptions(&lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The shop answers go in before the login, so the server can already reply to an exchange when
  // the first test step runs. The templates come last, because opening a popup needs them
  // registered.
  void SetUp() override {
    testserver::InstallShopAnswers(server, testserver::InstallEndpointAnswers(server));
    ClientScenario::SetUp();
    using master_testing::TableOf;
    // Rarity 4: luck 1 to 20, 8 a copy; duplicates give crystal 41, the limit break uses crystal 40.
    ASSERT_TRUE(
        LogIn({TableOf<MasterUnit>({{{"unit_id", "101"}, {"name", "Aria"}, {"rarity", "4"}},
                                    {{"unit_id", "102"}, {"name", "Bran"}, {"rarity", "4"}},
                                    {{"unit_id", "103"}, {"name", "Cato"}, {"rarity", "4"}}}),
               TableOf<MasterUnitRarity>({{{"rarity", "4"},
                                           {"luck_min", "1"},
                                           {"luck_max", "20"},
                                           {"luck_add", "8"},
                                           {"get_unit_limit_break_crystal_id", "41"},
                                           {"use_unit_limit_break_crystal_id", "40"}}}),
               TableOf<MasterUnitLimitBreakCrystal>({{{"unit_limit_break_crystal_id", "41"}, {"name", "Star crystal"}}}),
               TableOf<MasterDuplicateUnitCrystalIgnore>({{{"duplicate_unit_crystal_ignore_id", "1"}, {"unit_id", "999"}}}),
               TableOf<MasterEquipment>({{{"equipment_id", "201"}, {"name", "Blade"}, {"rarity", "3"}}}),
               TableOf<MasterExchangeTicket>({{{"exchange_ticket_id", "6"}, {"name", "Choice ticket"}}}),
               TableOf<MasterExchangeTicketReward>(
                   {{{"exchange_ticket_reward_id", "1"}, {"exchange_ticket_id", "6"}, {"item_type", "2"}, {"item_id", "101"}},
                    {{"exchange_ticket_reward_id", "2"}, {"exchange_ticket_id", "6"}, {"item_type", "2"}, {"item_id", "102"}},
                    {{"exchange_ticket_reward_id", "3"}, {"exchange_ticket_id", "6"}, {"item_type", "3"}, {"item_id", "201"}},
                    {{"exchange_ticket_reward_id", "4"}, {"exchange_ticket_id", "6"}, {"item_type", "4"}, {"item_id", "1"}}})}));
    // Short texts with visible placeholders keep the expected strings below readable. The keys
    // must match the constants of the popup classes letter by letter, including the spelling in
    // `kWithTicketKey`.
    Localization::LoadTable(
        "Japanese",
        "Key,Japanese\nExchangeConfrimPopupExchangeWithTicketText,Trade?\n"
        "ExchangeConfirmPopupCrystalGetText,Gives {0}\nHaveUnitPopup_NotGetCrystal,No crystal\n"
        "ExchangeConfirmPopupOverdriveLevelUpText,OD {0}>{1}\nExchangeConfirmPopupLuckyLevelUpText,Luck {0}>{1}\n"
        "ExchangeConfirmPopupExchangeResult,Got {0}\nExchangeConfirmPopupExchangeResultItemGet,Plus {0}\n"
        "ExchangeConfirmPopupConfirmTitle,Confirm\nExchangeConfirmPopupResultTitle,Result\n"
        "ExchangeableItemSelectPopupTitle,Pick one\n");
    Popups::RegisterCommonPopupTemplates();
    RegisterExchangeTicketPopupTemplates();
    // The result model is one instance shared by all tests of the process. A replay left by an
    // earlier test would make the exchange look stored and would break the refusal test, which
    // expects none.
    GachaResultModel::Instance().Clear();
    GachaResultModel::Instance().IsPerformanceOnly = false;
  }
  void TearDown() override {
    // The command hook and the performance parameters are global as well. Emptying them keeps a
    // lambda set by one test from running in the next.
    CapacityCheckServices::EquipmentCountLimitCommand() = nullptr;
    GachaResultModel::Instance().GachaPerformanceOnlyParam = {};
    TearDownLoggedIn(TicketRoot());
  }
  // Takes the same entry point as the belongings screen, so the reward rows and possession marks
  // are worked out by the real code. The result is null if the popup does not become active in
  // time, hence the assertion in the callers.
  ExchangeableItemSelectPopup* OpenChoice() {
    EXPECT_TRUE(OpenExchangeableItemSelectPopup(6));
    return Zel::UI::testing::WaitActivePopup<ExchangeableItemSelectPopup>(*world);
  }
  // Null past the end of the list. Cells stand in data order, so for ticket 6 the units are 101 at
  // index 0 and 102 at index 1.
  static ExchangeableItemSelectScrollViewCell* Cell(ExchangeableItemSelectScrollView* view, size_t i) {
    return i < view->Cells().size() ? view->Cells()[i].get() : nullptr;
  }
  // Changes the client's player data alone; the server still has what the login file said. That is
  // enough for `ConfirmationText`, which is worked out on the client, but not for a real exchange.
  static void SetUnit(int32_t id, int32_t od, int32_t luck) {
    UnitInfo u;
    u.UnitId = id;
    u.Level = 1;
    u.OverDriveLevel = od;
    u.Luck = luck;
    auto& list = DataManager::MutablePlayerData().UnitList;
    // An entry of the same unit is dropped before the new one is added. The cases below set unit
    // 101 three times, and a leftover entry could be found in place of the latest values.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const UnitInfo& x) { return x.UnitId == id; }), list.end());
    list.push_back(u);
  }
  std::vector<std::string> lines;
};

// Follows one selection through both lists: pick a unit, move the pick to the equipment, then drop
// it. The confirm button and its sprite have to follow each change.
TEST_F(ExchangeTicketScenario, TheChoiceSplitsIntoUnitsAndEquipmentAndOneIconIsSelectedAtATime) {
  auto* p = OpenChoice();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Title->text(), "Pick one");
  EXPECT_EQ(p->TicketId, 6);
  ASSERT_EQ(p->unitListScrollView->Cells().size(), 2u) << "the item of type 4 is not listed";
  ASSERT_EQ(p->equipListScrollView->Cells().size(), 1u);
  auto* aria = Cell(p->unitListScrollView.get(), 0);
  auto* bran = Cell(p->unitListScrollView.get(), 1);
  auto* blade = Cell(p->equipListScrollView.get(), 0);
  EXPECT_EQ(aria->Data()->Id(), 101);
  EXPECT_FALSE(aria->characterIcon->inPossessionObject->activeSelf());
  EXPECT_TRUE(bran->characterIcon->inPossessionObject->activeSelf()) << "unit 102 is held";
  EXPECT_EQ(blade->equipIcon.get() != nullptr, true);
  EXPECT_EQ(blade->characterIcon.get(), nullptr) << "an equipment cell has only the equipment icon";

  // Nothing is picked when the popup opens, so the button starts disabled with the neutral sprite.
  EXPECT_FALSE(p->confirmButton->IsInteractable());
  EXPECT_EQ(p->confirmButtonImage->SpriteName(), "button_normal");
  EXPECT_TRUE(engine::testing::Tap(bran->characterIcon->iconButton));
  EXPECT_TRUE(p->confirmButton->IsInteractable()) << "a held unit can still be chosen";
  EXPECT_EQ(p->confirmButtonImage->SpriteName(), "button_positive");
  EXPECT_TRUE(engine::testing::Tap(blade->equipIcon->iconButton));
  EXPECT_FALSE(bran->Data()->IsSelectedTarget()) << "a tap in the other list clears the first pick";
  EXPECT_TRUE(blade->Data()->IsSelectedTarget());
  EXPECT_TRUE(blade->equipIcon->IsSelect());
  EXPECT_TRUE(engine::testing::Tap(blade->equipIcon->iconButton));
  EXPECT_FALSE(blade->Data()->IsSelectedTarget()) << "the picked icon tapped again clears the pick";
  EXPECT_FALSE(p->confirmButton->IsInteractable());
  EXPECT_TRUE(engine::InputSimulator::Tap(p->confirmButton->gameObject()));  // disabled: the touch lands on it
  world->Tick();
  EXPECT_EQ(ActivePopup<ExchangeConfirmPopup>(), nullptr) << "no pick, no confirmation";
}

// Runs the same taps twice, once with the limit command ending the flow early and once letting it
// through, so the command is the only difference between the rounds.
TEST_F(ExchangeTicketScenario, EquipmentWaitsForRoomInTheBox) {
  for (bool full : {true, false}) {
    SCOPED_TRACE(full ? "box full" : "room left");
    // The hook holds a factory that is called with the behaviour asking for the check. `full` is
    // captured by value because the lambda stays in the hook after this round's variable is gone.
    CapacityCheckServices::EquipmentCountLimitCommand() = [full](engine::MonoBehaviour*) {
      return std::make_shared<FullBoxCommand>(full);
    };
    auto* p = OpenChoice();
    ASSERT_NE(p, nullptr);
    auto* blade = Cell(p->equipListScrollView.get(), 0);
    EXPECT_TRUE(engine::testing::Tap(blade->equipIcon->iconButton));
    EXPECT_TRUE(engine::testing::Tap(p->confirmButton));
    // Open within a few seconds when there is room; never while the box is full.
    auto* confirm = Zel::UI::testing::WaitActivePopup<ExchangeConfirmPopup>(*world, full ? 0.5 : 5);
    EXPECT_EQ(confirm != nullptr, !full);
    if (confirm) {
      EXPECT_EQ(confirm->TicketId, 6);
    }
    // The next round must start without the popups of this one, or the wait could find an old
    // confirmation. The tick lets the destruction take effect.
    LudraPopupManager::Instance()->DestroyAllPopup();
    world->Tick();
  }
}

// Calls the static text function directly, with no popup open. The cases run in order on shared
// player data, so a unit set by one case is still held in those after it.
TEST_F(ExchangeTicketScenario, TheConfirmationSaysWhatTheTradeGives) {
  struct Case {
    const char* name;
    ItemType type;
    int32_t id, od, luck;  // od 0: not held
    std::string text;
  };
  // Start common to all the texts. The crystal line is expected before the closing tag, while the
  // overdrive and luck lines follow it.
  const std::string open = "<line-height=150%>Trade?\n";
  // Luck grows by 8 a copy up to 20: 15 + 8 = 23 is shown as 20, and 5 + 8 = 13 stays as it is. At
  // overdrive 5 there is no level left to gain, so the crystal for duplicates is named instead.
  // Unit 103 serves as the unit not held because no case and no login data add it.
  const Case cases[] = {
      {"unit not held", ItemType::Unit, 103, 0, 0, open + "</line-height>"},
      {"held at 2, luck capped", ItemType::Unit, 101, 2, 15, open + "</line-height>OD 2>3\nLuck 15>20\n"},
      {"held at 2, luck steps", ItemType::Unit, 101, 2, 5, open + "</line-height>OD 2>3\nLuck 5>13\n"},
      {"held at 5, crystal", ItemType::Unit, 101, 5, 20, open + "Gives Star crystal\n</line-height>"},
      {"equipment", ItemType::Equipment, 201, 0, 0, open + "</line-height>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With `od` at 0 the player data is left alone, which keeps unit 103 missing and is irrelevant
    // for equipment.
    if (c.od > 0) SetUnit(c.id, c.od, c.luck);
    EXPECT_EQ(ExchangeConfirmPopup::ConfirmationText(c.type, c.id), c.text);
  }
}

// The result is built from the exchange answer and not from the units held, so a filled struct is
// all the test needs.
TEST_F(ExchangeTicketScenario, TheResultNamesTheItemAndWhatTheCopyGave) {
  ExchangeTicketItemInfo unit{};
  unit.ItemType = 2;
  unit.ItemId = 101;
  unit.TotalBeforeOverDriveLevel = 2;
  unit.TotalUpOverDriveLevel = 3;
  unit.TotalBeforeLuck = 5;
  unit.TotalUpLuck = 13;
  unit.UnitLimitBreakCrystalId = 0;
  EXPECT_EQ(ExchangeConfirmPopup::ResultText(unit), "<line-height=150%>Got Aria\n</line-height>OD 2>3\nLuck 5>13\n");
  // The same unit as a copy that gave a crystal: with levels of 2 and 2 and luck of 5 and 5 both
  // rise lines vanish, and the crystal line appears. It stands after the closing tag here, unlike
  // in the confirmation.
  unit.UnitLimitBreakCrystalId = 41;
  unit.TotalUpOverDriveLevel = 2;
  unit.TotalUpLuck = 5;
  EXPECT_EQ(ExchangeConfirmPopup::ResultText(unit), "<line-height=150%>Got Aria\n</line-height>Plus Star crystal\n");
  // Luck figures and a crystal id are filled in on purpose: for equipment the text must still be
  // the name line alone.
  ExchangeTicketItemInfo blade{};
  blade.ItemType = 3;
  blade.ItemId = 201;
  blade.TotalBeforeLuck = 1;
  blade.TotalUpLuck = 2;  // never read for equipment
  blade.UnitLimitBreakCrystalId = 41;
  EXPECT_EQ(ExchangeConfirmPopup::ResultText(blade), "<line-height=150%>Got Blade\n</line-height>");
}

// Runs the whole trade against the server, then checks in turn the popup, the stored replay, the
// client's ticket count and the server's log.
TEST_F(ExchangeTicketScenario, TheExchangeSpendsOneTicketStoresTheReplayAndTurnsThePopupIntoTheResult) {
  auto* choice = OpenChoice();
  ASSERT_NE(choice, nullptr);
  auto* bran = Cell(choice->unitListScrollView.get(), 1);
  EXPECT_TRUE(engine::testing::Tap(bran->characterIcon->iconButton));
  EXPECT_TRUE(engine::testing::Tap(choice->confirmButton));
  auto* confirm = Zel::UI::testing::WaitActivePopup<ExchangeConfirmPopup>(*world);
  ASSERT_NE(confirm, nullptr);
  // The exchange removes popups, so from here on the popup is reached through a reference that can
  // be tested, not through the raw pointer.
  engine::Ref<ExchangeConfirmPopup> held(confirm);
  EXPECT_EQ(confirm->titleText->text(), "Confirm");
  EXPECT_FALSE(confirm->tips->gameObject()->activeSelf());
  EXPECT_EQ(confirm->itemIcon->IconAssetKey().empty(), false);

  EXPECT_TRUE(engine::testing::Tap(confirm->button));
  // The answer arrives over the loopback connection some frames later; the result state is the
  // sign that it has been handled.
  ASSERT_TRUE(RunUntil([&] { return held && held->IsResultState(); }));
  EXPECT_EQ(held->titleText->text(), "Result");
  // The luck comes from the answer: 10 to 11. The client's own table, with 8 a copy, would have
  // given 18, so this also shows that the confirmation's forecast is not reused.
  EXPECT_EQ(held->sentenceText->text(), "<line-height=150%>Got Bran\n</line-height>OD 2>3\nLuck 10>11\n");
  // Leaves a few frames for the removal of the other popups to finish.
  for (int i = 0; i < 5; ++i) world->Tick();
  EXPECT_EQ(ActivePopup<ExchangeableItemSelectPopup>(), nullptr) << "every other popup is gone";
  ASSERT_TRUE(held);

  auto& store = GachaResultModel::Instance();
  // The flag marks the stored summon as a replay. It holds one entry, the unit received, and the
  // parameters name the screen and the action that follow the performance.
  EXPECT_TRUE(store.IsPerformanceOnly);
  ASSERT_TRUE(store.ResponseGachaSummon.has_value());
  ASSERT_EQ(store.ResponseGachaSummon->GachaResult->size(), 1u);
  EXPECT_EQ((*store.ResponseGachaSummon->GachaResult)[0].ItemId, 102);
  EXPECT_EQ((*store.ResponseGachaSummon->GachaResult)[0].TotalUpOverDriveLevel, 3);
  EXPECT_EQ(store.GachaPerformanceOnlyParam.NextScreen, ScreenName::BelongingsScreen);
  ASSERT_TRUE(store.GachaPerformanceOnlyParam.NextScreenAction);

  // Starting at -1 tells a missing ticket entry apart from one whose count is 0.
  int tickets = -1;
  for (const auto& t : DataManager::PlayerData()->ExchangeTicketList)
    if (t.ExchangeTicketId == 6) tickets = t.Count;
  EXPECT_EQ(tickets, 1) << "the answer's SetInfo spends one of the two tickets";
  // The client's count could be right while the server's is not, so the log is checked too.
  // Exactly one matching line also shows that the tap sent a single request.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("Action=exchangeticket ExchangeTicketId=6 ItemType=2 ItemId=102 TicketsLeft=1") !=
                                   std::string::npos;
                          }),
            1);

  // The result's button closes it: its handler alone, as the button is not shown at this point.
  held->button->onClick.Invoke();
  // Either outcome counts as closed: the popup is already destroyed, or it still exists but has
  // left the active state. `held` is tested first because the state cannot be read from a
  // destroyed popup.
  ASSERT_TRUE(RunUntil([&] { return !held || held->CurrentState() != Zel::UI::Popup::PopupState::Active; }));
}

// Unit 103 exists in the master data but is not among the rewards of ticket 6. The choice popup
// would never list it, so the confirmation is created directly.
TEST_F(ExchangeTicketScenario, AChoiceTheTicketDoesNotOfferIsRefusedAndTheConfirmationStays) {
  auto* confirm =
      LudraPopupManager::CreateOncePopup<ExchangeConfirmPopup>(ExchangeConfirmPopup::PrefabPath, [](ExchangeConfirmPopup* p) {
        p->Initialize(std::make_shared<ExchangeableItemSelectScrollViewCellData>(ItemType::Unit, 103, false));
        p->TicketId = 6;
      });
  ASSERT_NE(confirm, nullptr);
  confirm->Open();
  ASSERT_NE(Zel::UI::testing::WaitActivePopup<ExchangeConfirmPopup>(*world), nullptr);
  engine::Ref<ExchangeConfirmPopup> held(confirm);
  EXPECT_TRUE(engine::testing::Tap(confirm->button));
  // Waits for the connection to end and not for the result state, which must never come here.
  ASSERT_TRUE(RunUntil([&] { return !ApiManager::Instance()->IsConnecting(); }));
  // Extra frames give a late handler the chance to change the popup, so that the checks below mean
  // something.
  for (int i = 0; i < 5; ++i) world->Tick();
  ASSERT_TRUE(held);
  EXPECT_FALSE(held->IsResultState());
  EXPECT_FALSE(GachaResultModel::Instance().ResponseGachaSummon.has_value());
}

}  // namespace
}  // namespace Ludra
