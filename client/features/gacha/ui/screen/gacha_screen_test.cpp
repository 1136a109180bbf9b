// The gacha screen against the loopback server's gacha answers, frame-stepped: the tables built
// from the list (an event-ticket gacha only while its ticket is held), the first table chosen by
// series or kind, arrows and flicks with the scroll bar and the funds panel, a draw from a table's
// button through its confirmation into the run-wide store, and the day-change notice.
#include "client/features/gacha/ui/screen/gacha_screen.h"
#include "client/screens/common/popups/material_limit_notify_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/gacha/gacha_install.h"
#include "client/features/gacha/ui/performance/gacha_performance_screen.h"
#include "client/features/gacha/ui/result/gacha_result_screen.h"
#include "client/features/gacha/ui/screen/gacha_kinds.h"
#include "client/features/gacha/ui/popups/gacha_determine_confirm_popups.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "testserver/endpoint_answers.h"
#include "testserver/equipment_answers.h"
#include "testserver/gacha_answers.h"
#include "tools/content/content_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;

// The process id in the name keeps test processes running at the same time out of each other's
// files. The path is worked out again at each call, by the options builder and by TearDown, so it
// must stay the same for the whole life of the process.
fs::path GachaScreenRoot() { return fs::temp_directory_path() / ("gacha-screen-" + std::to_string(::getpid())); }

// Four gachas: a period-limited one (a 10-draw of 300 stones, a paid draw of 100, a free daily
// draw), a bronze-ticket one, and two event-ticket ones, of which the player holds only ticket 8.
std::vector<mdbuild::MasterTable> GachaScreenTables() {
  using master_testing::TableOf;
  // The series ids must match those in the gacha JSON below. The type column decides the kind of
  // table: type 3 gives the ticket kind and type 6 the event-ticket kind, which the first-table
  // test relies on. The series text of series 1 is what the shared panel is expected to show.
  return {TableOf<MasterGachaSeries>({{{"series_id", "1"}, {"type", "1"}, {"priority", "1"}, {"series_text", "swords"}},
                                      {{"series_id", "2"}, {"type", "3"}, {"priority", "2"}, {"series_text", "tickets"}},
                                      {{"series_id", "3"}, {"type", "6"}, {"priority", "3"}, {"series_text", "event 7"}},
                                      {{"series_id", "4"}, {"type", "6"}, {"priority", "4"}, {"series_text", "event 8"}}}),
          TableOf<MasterEquipment>({{{"equipment_id", "101"}, {"name", "Sword"}, {"type", "1"}, {"rarity", "3"}},
                                    {{"equipment_id", "105"}, {"name", "Great Sword"}, {"type", "1"}, {"rarity", "5"}}})};
}

// Buttons are listed 110, 103, 104 for series 1, and the screen builds them in the reverse order,
// so the tests find the free draw at index 0, the paid draw at 1 and the 10-draw at 2. Adding or
// moving a record here shifts those indexes. Series 3 and 4 differ only in ids and in the ticket
// they consume, 7 or 8, so holding ticket 8 alone is what separates them.
const char* kGachaScreenContent =
    R"({"seed":5,"series":[
        {"SeriesId":1,"TypeValue":2,"GuaranteedRarity":5,
         "Pool":[{"ItemType":3,"ItemId":101,"Weight":9},{"ItemType":3,"ItemId":105,"Weight":1}],
         "ButtonList":[{"GachaId":110,"Option":0,"StepMax":0,"OneTapSummonTimes":10,"ConsumeType":1,"ConsumeValue":300},
                       {"GachaId":103,"Option":0,"StepMax":0,"OneTapSummonTimes":1,"ConsumeType":2,"ConsumeValue":100},
                       {"GachaId":104,"Option":10,"StepMax":1,"OneTapSummonTimes":1,"ConsumeType":1,"ConsumeValue":0}]},
        {"SeriesId":2,"TypeValue":2,"GuaranteedRarity":0,"Pool":[{"ItemType":3,"ItemId":101,"Weight":1}],
         "ButtonList":[{"GachaId":201,"Option":0,"StepMax":0,"OneTapSummonTimes":1,"ConsumeType":10,"ConsumeValue":1}]},
        {"SeriesId":3,"TypeValue":2,"GuaranteedRarity":0,"Pool":[{"ItemType":3,"ItemId":101,"Weight":1}],
         "ButtonList":[{"GachaId":301,"Option":0,"StepMax":0,"OneTapSummonTimes":1,"ConsumeType":21,"ConsumeId":7,"ConsumeValue":1}]},
        {"SeriesId":4,"TypeValue":2,"GuaranteedRarity":0,"Pool":[{"ItemType":3,"ItemId":101,"Weight":1}],
         "ButtonList":[{"GachaId":401,"Option":0,"StepMax":0,"OneTapSummonTimes":1,"ConsumeType":21,"ConsumeId":8,"ConsumeValue":1}]}],
        "tutorialRetry":{"GachaId":103}})";

// 1,320 free and 50 paid stones, 1,500 friend points, two bronze tickets, one event ticket 8.
const char* kGachaScreenLogin =
    R"({"TutorialStep":1000,"PlayerInfo":{"Money":1000,"TutorialStep":1000,"EquipmentLimit":100,"FriendPoint":1500},
        "StoneInfo":{"Paid":50,"Free":1320},"GachaTicketList":[{"GachaTicketId":1,"Count":2}],
        "EventGachaTicketList":[{"EventGachaTicketId":8,"Count":1}],"EquipmentList":[],"PartyList":[]})";

// The tables and both JSON files are written before the options are returned, so the root is
// complete by the time a server is built from it. The print hook keeps the pointer and appends
// each server line to that vector, which therefore has to outlive the use of the hook.
testserver::ServerOptions GachaScreenOptions(std::vector<std::string>* lines) {
  fs::create_directories(GachaScreenRoot());
  content::WriteServerTables(GachaScreenTables(), GachaScreenRoot().string());
  std::ofstream(GachaScreenRoot() / "login.json") << kGachaScreenLogin;
  std::ofstream(GachaScreenRoot() / "gacha.json") << kGachaScreenContent;
  testserver::ServerOptions o;
  o.root = GachaScreenRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

class GachaScreenTest : public testing_support::LoginScenario {
 protected:
  // The base class is constructed before the lines member, so only the address of lines is handed
  // over here.
  GachaScreenTest() : LoginScenario(GachaScreenOptions(&lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The order matters: the endpoint answers come first because the equipment and gacha answers are
  // installed on top of the object they return, and all three are in place before the scenario
  // starts and logs in. The login must succeed before the popup templates and the gacha feature
  // are set up, so a failed login ends the set-up at once.
  void SetUp() override {
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallEquipmentAnswers(server, answers);
    testserver::InstallGachaAnswers(server, answers);
    ClientScenario::SetUp();
    ASSERT_TRUE(LogIn(GachaScreenTables()));
    // These sentences are what the later text checks read: a button that draws ten times shows "10
    // draws", and the day-change notice is titled "New day".
    Localization::LoadTable("English",
                            "Key,English\nGacha_DateChangePopupTitle,New day\nGacha_DateChangePopupText,The gacha changed\n"
                            "Gacha_ConsumeStoneConfirm,Draw {0} with stones?\nGachaButtonTimesText,{0} draws\n");
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    InstallGacha();
    world->Tick();
  }
  // The flag is static and outlives the test, and a confirmed draw leaves it true. Without the
  // reset the next test would start with its day-change check silenced.
  void TearDown() override {
    GachaTransitionState::IsMoveToGachaPerformance() = false;
    TearDownLoggedIn(GachaScreenRoot());
  }
  // Moves to a new gacha screen and ticks until it can be used. The optional fill gets the new
  // screen's model through the move's send parameter, early enough to decide which table is shown
  // first. Callers check the result for null before using it.
  GachaScreenPresenter* Enter(std::function<void(GachaScreenModel&)> fill = nullptr) {
    // Entering again from the gacha screen: wait for the new one.
    engine::Ref<GachaScreenPresenter> before(
        dynamic_cast<GachaScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen()));
    LudraTransitionScreenManager::Instance()->MoveScreen<GachaScreenPresenter>(
        ScreenName::GachaScreen, {.dispose = true, .makeScreenAhead = true, .sendParam = [fill](GachaScreenPresenter* screen) {
                                    if (screen && fill && screen->ScreenModel()) fill(*screen->ScreenModel());
                                  }});
    GachaScreenPresenter* screen = nullptr;
    // The current screen may still be the old gacha screen for some frames, and it would pass the
    // other conditions, so the one noted before the move is ruled out by its address. When there
    // was no gacha screen before, the reference is empty and that condition drops out.
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<GachaScreenPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging() && screen->IsPrepared() && (!before || before.get() != screen);
    });
    return screen;
  }
  // Returns the names of the active tables in table order. Comparing the whole list with a single
  // name proves both that the right table is shown and that the others are hidden.
  static std::vector<std::string> ShownTables(GachaScreenPresenter* screen) {
    std::vector<std::string> shown;
    for (const auto& t : screen->GachaTables())
      if (t->gameObject()->activeSelf()) shown.push_back(t->gameObject()->name());
    return shown;
  }
  template <class T>
  T* ActivePopup() {
    return Zel::UI::testing::WaitActivePopup<T>(*world);
  }
  std::vector<std::string> lines;
};

TEST_F(GachaScreenTest, GachaScreenBuildsATablePerShownGachaAndMovesBetweenThem) {
  // No series or kind is chosen here, so the screen opens on its first table.
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> names;
  for (const auto& t : screen->GachaTables()) names.push_back(t->gameObject()->name());
  // Event ticket 7 is not held: its gacha has no table.
  EXPECT_EQ(names, (std::vector<std::string>{"GachaTable1", "GachaTable2", "GachaTable4"}));
  // The model's list is filtered in the same way as the tables, so one index serves for both.
  // Series 4 thus sits at index 2, not 3.
  ASSERT_EQ(screen->ScreenModel()->GachaInfoModelList()->size(), 3u);
  EXPECT_EQ(screen->GachaTables()[1]->GachaType(), GachaTypes::ViewType::TicketGacha);
  EXPECT_EQ(ShownTables(screen), (std::vector<std::string>{"GachaTable1"}));
  EXPECT_FLOAT_EQ(screen->ScrollbarValue(), 0.0f);
  ASSERT_TRUE(screen->ScreenView()->_scrollbar);
  EXPECT_FLOAT_EQ(screen->ScreenView()->_scrollbar->value(), 0.0f);
  EXPECT_EQ(screen->ScreenView()->_scrollbar->Icons().size(), 3u) << "a pager icon per gacha shown";

  // The first table's buttons, one per record, made from the last record to the first; the free
  // daily draw is a free button.
  auto& buttons = screen->GachaTables()[0]->_view->Buttons;
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->gameObject()->name(), "GachaButton104");
  // Button 104 has the same consume type as the 10-draw but a consume value of 0 and another
  // option, and it must come out as a free button, not as a stone button priced 0.
  EXPECT_EQ(buttons[0]->Kind(), GachaButtonKind::Free);
  EXPECT_EQ(buttons[2]->gameObject()->name(), "GachaButton110");
  // The sibling index equals the index in the list, so the record that comes first in the data is
  // the last child.
  EXPECT_EQ(buttons[2]->transform()->GetSiblingIndex(), 2);
  EXPECT_EQ(buttons[2]->Kind(), GachaButtonKind::Stone);
  auto* stone = dynamic_cast<StoneGachaButtonView*>(buttons[2]->_view.get());
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->_gachaTimesText->text(), "10 draws");
  EXPECT_EQ(stone->_consumeValueText->text(), "300");
  // The shown table fills the shared panel; a gacha without pick-ups shows no character.
  GachaCommonView* common = screen->ScreenView()->_gachaCommonView.get();
  EXPECT_EQ(common->_seriesGachaDetailText->text(), "swords");
  EXPECT_TRUE(common->ProvideListButton->gameObject()->activeSelf());
  EXPECT_FALSE(common->CharacterDetailButton->gameObject()->activeSelf());
  EXPECT_FALSE(common->_characterInfoRoot->activeSelf());

  GachaInfoView* funds = screen->_infoView.get();
  // The stone text is the sum of both kinds, 1,320 free and 50 paid, written with a thousands
  // separator.
  EXPECT_EQ(funds->_stoneText->text(), "1,370");
  EXPECT_EQ(funds->_friendPointText->text(), "1,500");
  EXPECT_EQ(funds->_bronzeTicketText->text(), "2");
  // The login data has no gold ticket entry at all, and the panel shows that as 0.
  EXPECT_EQ(funds->_goldTicketText->text(), "0");
  // The event-ticket counter belongs to event-ticket gachas, so it stays hidden while the stone
  // gacha of series 1 is shown.
  EXPECT_FALSE(funds->_eventTicketCountGo->gameObject()->activeSelf());

  auto* view = screen->ScreenView();
  EXPECT_EQ(view->ArrowLeftButton->ClickedSystemSe(), SeDefine::System::Slide);
  // Each step starts from the table the step before it left, so the rows cannot be reordered
  // alone. The index runs 0, 1, 2, 0, 2, 2, 1. The scroll value is the index divided by the table
  // count less one: with three tables, index 1 gives 1 / 2 = 0.5 and index 2 gives 1.
  struct Step {
    const char* what;
    std::function<void()> act;
    int32_t index;
    float scroll;
  };
  const Step steps[] = {
      {"right arrow", [&] { EXPECT_TRUE(engine::testing::Tap(view->ArrowRightButton)); }, 1, 0.5f},
      {"flick to the left", [&] { screen->_flickImageDetector->OnFlickListener(MoveDirection::Left); }, 2, 1.0f},
      {"right arrow wraps", [&] { EXPECT_TRUE(engine::testing::Tap(view->ArrowRightButton)); }, 0, 0.0f},
      {"left arrow wraps", [&] { EXPECT_TRUE(engine::testing::Tap(view->ArrowLeftButton)); }, 2, 1.0f},
      {"flick up does nothing", [&] { screen->_flickImageDetector->OnFlickListener(MoveDirection::Up); }, 2, 1.0f},
      {"flick to the right", [&] { screen->_flickImageDetector->OnFlickListener(MoveDirection::Right); }, 1, 0.5f},
  };
  // After each action one frame is run, then the model's index, the presenter's scroll value, the
  // scroll bar itself and the visible table are compared, so that none of them can lag behind the
  // others unnoticed.
  for (const Step& s : steps) {
    s.act();
    world->Tick();
    EXPECT_EQ(screen->ScreenModel()->CurrentGachaTableIndex().Value(), s.index) << s.what;
    EXPECT_FLOAT_EQ(screen->ScrollbarValue(), s.scroll) << s.what;
    EXPECT_FLOAT_EQ(view->_scrollbar->value(), s.scroll) << s.what;
    EXPECT_EQ(ShownTables(screen), (std::vector<std::string>{screen->GachaTables()[s.index]->gameObject()->name()})) << s.what;
  }
  // The event-ticket gacha shows its ticket in the funds panel.
  EXPECT_TRUE(engine::testing::Tap(view->ArrowRightButton));
  // The last flick left index 1, so this arrow press leads to index 2, the table of series 4,
  // which consumes ticket 8. The player holds one of these, hence the count of 1 below.
  world->Tick();
  EXPECT_TRUE(funds->_eventTicketCountGo->gameObject()->activeSelf());
  EXPECT_EQ(funds->_eventTicketCountText->text(), "1");
  EXPECT_EQ(funds->EventTicketIconPath, ResourcePathUtility::GetEventGachaTicketIconPath(8));
}

// At the tutorial's retry-draw step the guide, hidden when the player left home by the footer,
// shows its next entry (the stone draw) once the gacha screen has come in.
TEST_F(GachaScreenTest, GachaScreenInTheTutorialAdvancesTheGuideAsItComesIn) {
  // The step is set after the login, straight in the shared player data, and put back to 1000 at
  // the end. The recorded guide calls are static too, so they are cleared before entering, to
  // count only this entry, and again afterwards.
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 900;
  TutorialStateHelper::GuideCalls().clear();
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  const auto& calls = TutorialStateHelper::GuideCalls();
  // Exactly one call is wanted: none would leave the guide hidden, and a second would skip an
  // entry.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnNext"), 1) << "calls: " << calls.size();
  TutorialStateHelper::GuideCalls().clear();
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 1000;
}

TEST_F(GachaScreenTest, GachaScreenSideMenuSelectsATableAndTheStepPanelFollows) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GachaMenuTableView* menu = screen->_menuTableView.get();
  // The cells stand in the same order as the tables, so a cell's index can be used directly as a
  // table index. The cell at index 2 is named after series 4.
  ASSERT_EQ(menu->Cells().size(), 3u) << "one cell per table";
  EXPECT_EQ(menu->Cells()[2]->gameObject()->name(), "GachaMenuCell4");
  EXPECT_EQ(menu->CurrentCell(), menu->Cells()[0].get());
  // Three buttons: no step-up panel.
  EXPECT_FALSE(screen->_stepStateView->gameObject()->activeSelf());

  // A press on a cell must carry through to the model's index, and from there to the visible table
  // and the funds panel, which now shows the event ticket.
  EXPECT_TRUE(engine::testing::Tap(menu->Cells()[2]->_button));
  world->Tick();
  EXPECT_EQ(screen->ScreenModel()->CurrentGachaTableIndex().Value(), 2);
  EXPECT_EQ(ShownTables(screen), (std::vector<std::string>{"GachaTable4"}));
  EXPECT_TRUE(screen->_infoView->_eventTicketCountGo->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_stepStateView->gameObject()->activeSelf()) << "a lone button that is not a step-up";
  // The arrows leave the menu's highlight where the press put it.
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->ArrowRightButton));
  world->Tick();
  // The right arrow wraps from index 2 to 0, while the highlighted cell is still the one at index
  // 2. Table and highlight may therefore differ, and code must not derive one from the other.
  EXPECT_EQ(screen->ScreenModel()->CurrentGachaTableIndex().Value(), 0);
  EXPECT_EQ(menu->CurrentCell(), menu->Cells()[2].get());
}

TEST_F(GachaScreenTest, GachaScreenFirstTableBySeriesThenByKind) {
  // A series of 0 stands for no series chosen. The index column is the expected position among the
  // three tables built, with series 1, 2 and 4 at 0, 1 and 2.
  struct Case {
    const char* what;
    int32_t series;
    GachaTypes::ViewType kind;
    int32_t index;
  };
  using V = GachaTypes::ViewType;
  // The series is looked up first, then the kind, then the first table is taken. Series 4 with the
  // ticket kind gives 2, although the kind alone would give 1. Series 99 has no table, so the
  // event-ticket kind decides and finds series 4 at index 2. The friend kind matches no table,
  // which leaves index 0.
  const Case cases[] = {
      {"nothing chosen", 0, static_cast<V>(0), 0},
      {"no kind", 0, V::None, 0},
      {"the ticket kind", 0, V::TicketGacha, 1},
      {"the series wins over the kind", 4, V::TicketGacha, 2},
      {"a series not held open falls back to the kind", 99, V::EventTicketGacha, 2},
      {"a kind not in the list", 0, V::FriendGacha, 0},
  };
  for (const Case& c : cases) {
    // Every case enters the screen anew, because the first table is chosen while a screen is being
    // prepared. The choice is written into the new screen's own model, so nothing carries over
    // from the case before.
    auto* screen = Enter([c](GachaScreenModel& m) {
      m.SetGachaSeriesId(c.series);
      m.SetViewType(c.kind);
    });
    ASSERT_NE(screen, nullptr) << c.what;
    // The index the presenter picked and the one the model holds must agree, and just one table
    // may be visible, whichever rule made the choice.
    EXPECT_EQ(screen->FirstShowGachaTableIndex(), c.index) << c.what;
    EXPECT_EQ(screen->ScreenModel()->CurrentGachaTableIndex().Value(), c.index) << c.what;
    EXPECT_EQ(ShownTables(screen).size(), 1u) << c.what;
  }
}

TEST_F(GachaScreenTest, GachaScreenTablesRenderOnItsCamerasFadeWithItAndTakeRealTaps) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ScreenView();
  ASSERT_TRUE(v->_frontCamera && v->_backCamera);
  ASSERT_FALSE(screen->GachaTables().empty());
  // Hidden tables are checked as well as the shown one, since any of them can be brought up later
  // without being built again. Background and buttons belong to the back camera, and the effects
  // to the front one.
  for (auto& table : screen->GachaTables()) {
    SCOPED_TRACE(table->gameObject()->name());
    ASSERT_TRUE(table->BgCanvas() && table->UiCanvas() && table->EffectCanvas());
    EXPECT_EQ(table->BgCanvas()->worldCamera(), v->_backCamera.get());
    EXPECT_EQ(table->UiCanvas()->worldCamera(), v->_backCamera.get());
    EXPECT_EQ(table->EffectCanvas()->worldCamera(), v->_frontCamera.get());
    const auto groups = table->HavingCanvasGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0]->gameObject()->name(), "BgCanvas");
    EXPECT_EQ(groups[1]->gameObject()->name(), "UiCanvas");
    EXPECT_EQ(groups[2]->gameObject()->name(), "EffectCanvas");
    // Appended to the screen's own groups, in that order, so the screen's fades take them.
    auto at = std::find(v->CanvasGroups.begin(), v->CanvasGroups.end(), groups[0]);
    ASSERT_TRUE(at != v->CanvasGroups.end());
    // The three groups must follow one another from the position found. This check also guards the
    // two reads below, which would otherwise go past the end of the list.
    ASSERT_GE(v->CanvasGroups.end() - at, 3);
    EXPECT_EQ(at[1], groups[1]);
    EXPECT_EQ(at[2], groups[2]);
  }
  // The pick-up magic circle is among the 3D objects the screen fades.
  ASSERT_TRUE(v->_pickUp3dDirectPresenter && v->_pickUp3dDirectPresenter->MagicCircleMeshRenderer());
  engine::MeshRenderer* circle = v->_pickUp3dDirectPresenter->MagicCircleMeshRenderer();
  // The count must be exactly one, so the circle is neither left out of the fade list nor entered
  // twice.
  EXPECT_EQ(std::count_if(v->FadeMeshRendererList.begin(), v->FadeMeshRendererList.end(),
                          [circle](const auto& r) { return r.get() == circle; }),
            1);
  // A tap on the shown table's 10-draw button reaches it through its own layer.
  auto* ten = screen->GachaTables()[0]->_view->Buttons[2].get();
  // This goes through the input simulator with the button's object, unlike the other tests, which
  // tap the button component. The press may take some frames to be handled, so the test waits
  // until the button has recorded a step.
  ASSERT_TRUE(engine::InputSimulator::Tap(ten->_view->Button->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return ten->LastStep().has_value(); }));
  EXPECT_EQ(ten->LastStep(), GachaDrawStep::StoneConfirm);
}

TEST_F(GachaScreenTest, GachaScreenTenDrawGoesThroughItsConfirmationIntoTheStore) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  // The store is shared by the whole run and may still hold the draw of an earlier test, so it has
  // to be empty here for the wait below to mean anything.
  EXPECT_FALSE(GachaResultModel::Instance().ResponseGachaSummon) << "a fresh list empties the store";
  auto* ten = screen->GachaTables()[0]->_view->Buttons[2].get();
  EXPECT_TRUE(engine::testing::Tap(ten->_view->Button));
  // The button records the step it reached within the press itself, so no frame is needed before
  // this check.
  EXPECT_EQ(ten->LastStep(), GachaDrawStep::StoneConfirm);
  auto* popup = ActivePopup<FreeStoneGachaDetermineConfirmPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Bodies("/gacha/summon").empty()) << "nothing is sent before the confirmation";
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  // The response is optional and stays empty until the server has answered, so its presence marks
  // the end of the draw request. The checks after it read the stored gacha, button and result,
  // which are filled by then.
  ASSERT_TRUE(RunUntil([&] { return GachaResultModel::Instance().ResponseGachaSummon.has_value(); }));
  // The confirmed draw has raised the flag that marks the move to the performance, the same one
  // that keeps the day-change check quiet.
  EXPECT_TRUE(GachaScreenPresenter::IsMoveToGachaPerformance());
  ASSERT_EQ(Bodies("/gacha/summon").size(), 1u);
  EXPECT_NE(Bodies("/gacha/summon")[0].find("\"GachaId\":110"), std::string::npos) << Bodies("/gacha/summon")[0];
  EXPECT_EQ(GachaResultModel::Instance().GachaInfoModel->SeriesId(), 1);
  EXPECT_EQ(GachaResultModel::Instance().GachaButtonInfoModel->GachaId(), 110);
  EXPECT_EQ(GachaResultModel::Instance().ResponseGachaSummon->GachaResult->size(), 10u);
  // Free stones first: 1,320 − 300, and the player data matches the server's line.
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Free, 1020);
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Paid, 50);
  std::string state;
  // The loop keeps the last matching line, which is the newest state the server printed. If none
  // matched, the string stays empty and the check after it fails.
  for (const auto& l : lines)
    if (l.find("state: gacha") != std::string::npos) state = l;
  EXPECT_NE(state.find("Free=1020 Paid=50"), std::string::npos) << state;
  // The stone text follows the holdings each frame.
  world->Tick();
  // 1,020 free and 50 paid stones make 1,070.
  EXPECT_EQ(screen->_infoView->_stoneText->text(), "1,070");
}

// The equipment area's notice, as the hook hands it: it ends its queue by force (storage full) or not.
class GachaScreenCountLimitCommand : public PopupCommandBase {
 public:
  // The command does not own the counter. It belongs to the test, which must keep it alive for as
  // long as a command can run.
  explicit GachaScreenCountLimitCommand(bool full, int* runs) : full_(full), runs_(runs) {}
  // Counts the run, then sets whether the queue is to be ended by force, and finishes without
  // waiting for a frame.
  engine::Steps Execute(std::function<void()>) override {
    ++*runs_;
    SetIsForceEnd(full_);
    co_return;
  }

 private:
  bool full_;
  int* runs_;
};

TEST_F(GachaScreenTest, GachaScreenFullEquipmentStorageStopsTheDrawBeforeItsConfirmation) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  auto* ten = screen->GachaTables()[0]->_view->Buttons[2].get();
  int runs = 0;
  // The full case has to come first. The button keeps its last step, so after a press that reaches
  // the confirmation the check for an empty step could no longer hold.
  for (bool full : {true, false}) {
    // The hook is static while its function refers to the local counter, so it is cleared again
    // before the test returns. The flag is captured by value, so each pass builds its command with
    // its own setting.
    CapacityCheckServices::EquipmentCountLimitCommand() = [full, &runs](engine::MonoBehaviour*) {
      return std::make_shared<GachaScreenCountLimitCommand>(full, &runs);
    };
    EXPECT_TRUE(engine::testing::Tap(ten->_view->Button));
    // The notice command runs between the press and the confirmation, so the button gets a few
    // frames to come through it before its step is read.
    for (int i = 0; i < 5; ++i) world->Tick();
    EXPECT_EQ(ten->LastStep().has_value(), !full) << (full ? "a full storage: no confirmation" : "room left");
  }
  CapacityCheckServices::EquipmentCountLimitCommand() = nullptr;
  EXPECT_EQ(runs, 2) << "one notice check a press";
  // This popup comes from the second press, as the first one was stopped before any confirmation.
  // Nothing was confirmed, so no summon request may have been sent.
  EXPECT_NE(ActivePopup<FreeStoneGachaDetermineConfirmPopup>(), nullptr);
  EXPECT_TRUE(Bodies("/gacha/summon").empty());
}

TEST_F(GachaScreenTest, GachaScreenPaidDrawShortOfPaidStonesOpensThePurchaseConfirmation) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  // Index 1 is button 103, which costs 100 paid stones. The player has only 50, and the 1,320 free
  // stones do not count towards it, so the press leads to the purchase popup and sends no draw.
  auto* paid = screen->GachaTables()[0]->_view->Buttons[1].get();
  EXPECT_TRUE(engine::testing::Tap(paid->_view->Button));
  EXPECT_EQ(paid->LastStep(), GachaDrawStep::PaidStoneShortage);
  EXPECT_NE(ActivePopup<Popups::StonePurchaseConfirmPopup>(), nullptr);
  EXPECT_TRUE(Bodies("/gacha/summon").empty());
}

TEST_F(GachaScreenTest, GachaScreenNewDayWithAFreeDailyDrawAsksForARebuild) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  const int32_t today = ServerTimeUtility::GetCurrentDateTime().Day();
  // The number of list requests so far is the baseline, as entering the screen has already asked
  // for the list.
  const size_t lists = Bodies("/gacha/list").size();
  // While a draw moves on to the performance, the day change stays quiet.
  GachaTransitionState::IsMoveToGachaPerformance() = true;
  // Stores an entry day that differs from today whatever the date: day 5 gives 6, day 28 gives 1
  // and day 31 gives 4. The result also stays within 1 to 28, so it is a day every month has.
  GachaUtility::SetDayEnterGacha(today % 28 + 1);
  for (int i = 0; i < 5; ++i) world->Tick();
  EXPECT_EQ(Bodies("/gacha/list").size(), lists);

  // The stored day still differs, so lowering the flag is enough for the next check to raise the
  // notice. The change was held back during the move, not dropped.
  GachaTransitionState::IsMoveToGachaPerformance() = false;
  auto* notice = ActivePopup<Popups::LudraSimplePopup>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(GachaUtility::DayEnterGacha(), today) << "the check fires once per change";
  // One more list request has gone out along with the notice. The stored day is today again, so
  // the further frames below must not add another.
  EXPECT_EQ(Bodies("/gacha/list").size(), lists + 1);
  EXPECT_EQ(notice->TitleText(), "New day");
  for (int i = 0; i < 5; ++i) world->Tick();
  EXPECT_EQ(Bodies("/gacha/list").size(), lists + 1);
}

TEST_F(GachaScreenTest, GachaScreenDrawPlaysThePerformanceThenTheResultAndBackReturnsToTheGacha) {
  // The screen is entered for series 2 on purpose, while the draw is made from series 1. The check
  // at the end can then tell the gacha that was drawn from the one the screen was first opened
  // with.
  GachaScreenPresenter* screen = Enter([](GachaScreenModel& m) { m.SetGachaSeriesId(2); });
  ASSERT_NE(screen, nullptr);
  // Back on the first table: the 10-draw of series 1.
  screen->ScreenModel()->SetGachaTableIndex(0);
  EXPECT_TRUE(engine::testing::Tap(screen->GachaTables()[0]->_view->Buttons[2]->_view->Button));
  auto* popup = ActivePopup<FreeStoneGachaDetermineConfirmPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  GachaPerformanceScreenPresenter* performance = nullptr;
  // The performance screen is ready only when it is current, the change has ended and it is
  // prepared. Before that its model and its skip button may not be used.
  ASSERT_TRUE(RunUntil([&] {
    auto* m = LudraTransitionScreenManager::Instance();
    performance = dynamic_cast<GachaPerformanceScreenPresenter*>(m->CurrentScreen());
    return performance && !m->IsScreenChanging() && performance->IsPrepared();
  }));
  EXPECT_EQ(performance->ScreenModel()->GachaCount, 10);
  // The guarantee: at least one rarity-5 piece, so the skip shows the pick-ups first.
  EXPECT_FALSE(performance->PickupIndexList().empty());
  // Skipping takes two presses here: the first switches to the pick-up pieces, the second leaves
  // for the result. Without a pick-up in the draw the first press would not enter that mode, so
  // the series' guaranteed rarity of 5 matters to this test.
  EXPECT_TRUE(engine::testing::Tap(performance->ScreenView()->SkipButton));
  EXPECT_TRUE(performance->IsPickupSkipMode());
  EXPECT_TRUE(engine::testing::Tap(performance->ScreenView()->SkipButton));
  GachaResultScreenPresenter* result = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    auto* m = LudraTransitionScreenManager::Instance();
    result = dynamic_cast<GachaResultScreenPresenter*>(m->CurrentScreen());
    return result && !m->IsScreenChanging();
  }));
  ASSERT_EQ(result->Icons().size(), 10u);
  EXPECT_EQ(result->ShownCounter(), GachaCurrencyCounterKind::Stone);
  // The result screen shows the holdings after the draw, 1,370 less 300.
  EXPECT_EQ(result->ScreenView()->HavingStone->view->stoneNumText->text(), "1,070");
  ASSERT_NE(result->RetryButton(), nullptr) << "the same 10-draw again";
  EXPECT_TRUE(result->RetryButton()->Model()->IsRetry());
  EXPECT_TRUE(engine::testing::Tap(result->ScreenView()->BackButton));
  GachaScreenPresenter* again = nullptr;
  // Waits for a gacha screen that is current and prepared. The result screen is the current one
  // when the press is made, so the old gacha screen cannot be mistaken for the new one.
  ASSERT_TRUE(RunUntil([&] {
    auto* m = LudraTransitionScreenManager::Instance();
    again = dynamic_cast<GachaScreenPresenter*>(m->CurrentScreen());
    return again && !m->IsScreenChanging() && again->IsPrepared();
  }));
  EXPECT_EQ(again->ScreenModel()->GachaSeriesId(), 1) << "the gacha just drawn";
  EXPECT_EQ(again->FirstShowGachaTableIndex(), 0);
}

}  // namespace
}  // namespace Ludra
