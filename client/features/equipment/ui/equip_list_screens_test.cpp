// The equipment list, rebirth and reinforce screens frame-stepped against the loopback server's
// equipment answers: the shared list and its sort changes, the rebirth screen's grey pieces and
// the browse list it hands on, and a reinforcement from the button through the server to the five
// result steps; the grey-out rule and the high-rarity caution as tables.
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/equipment_api.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/features/equipment/equip_utility.h"
#include "client/features/equipment/equipment_install.h"
#include "client/features/equipment/testing/equipment_test_tables.h"
#include "client/features/equipment/ui/equip_choice_icon_lists.h"
#include "client/features/equipment/ui/equip_icon_list_screen.h"
#include "client/features/equipment/ui/equip_info_screen.h"
#include "client/features/equipment/ui/equip_reinforce_screen.h"
#include "client/features/equipment/ui/equip_select_screen.h"
#include "client/features/equipment/ui/equip_sell_screen.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/screens/common/party/party_edit.h"
#include "client/screens/common/party/testing/party_test_support.h"
#include "client/screens/common/sort/party_edit_swap_model.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/sort/sort_menu_popup.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/see_line.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "testserver/equipment_answers.h"
#include "tools/content/content_builder.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using namespace equipment_testing;  // NOLINT: the fixture's ids read as names

// The fixture's master with a row for the last level too, so a piece can stand at the top cap.
std::vector<mdbuild::MasterTable> EquipListTables() {
  // Five rarities by thirty levels give 150 rows of 100 experience each. With that flat cost the
  // tests' arithmetic stays simple: 675 experience is six levels with 75 left over.
  std::vector<master_testing::Row> levels;
  for (int32_t r = 1; r <= 5; ++r)
    for (int32_t level = 1; level <= 30; ++level)
      levels.push_back({{"rarity", std::to_string(r)}, {"level", std::to_string(level)}, {"exp_max", "100"}});
  return EquipmentTables({master_testing::TableOf<MasterEquipmentRarityLevel>(levels)});
}

// Named by process id so that parallel test processes do not share files; tear-down is given the
// same path.
fs::path EquipListRoot() { return fs::temp_directory_path() / ("equip-lists-" + std::to_string(::getpid())); }

// "top" is fully grown (limit break 4 of 4 at its cap 30); "worn" is worn by the party.
const char* kEquipListLogin =
    R"({"TutorialStep":1000,"PlayerInfo":{"Money":1000,"TutorialStep":1000,"EquipmentLimit":100},"StoneInfo":{"Paid":0,"Free":0},
        "EquipmentList":[
          {"PlayerEquipmentId":"base","EquipmentId":101,"Level":8,"Exp":20,"LimitBreak":1,"ProtectFlg":0,"GetTime":1},
          {"PlayerEquipmentId":"same","EquipmentId":101,"Level":2,"Exp":0,"LimitBreak":2,"ProtectFlg":0,"GetTime":2},
          {"PlayerEquipmentId":"ore","EquipmentId":201,"Level":1,"Exp":0,"LimitBreak":0,"ProtectFlg":0,"GetTime":3},
          {"PlayerEquipmentId":"crown","EquipmentId":103,"Level":4,"Exp":0,"LimitBreak":1,"ProtectFlg":1,"GetTime":4},
          {"PlayerEquipmentId":"top","EquipmentId":102,"Level":30,"Exp":0,"LimitBreak":4,"ProtectFlg":0,"GetTime":5},
          {"PlayerEquipmentId":"worn","EquipmentId":104,"Level":3,"Exp":0,"LimitBreak":1,"ProtectFlg":0,"GetTime":6}],
        "PartyList":[{"PartyNo":1,"PartySlotInfoList":[{"PlayerEquipmentId":"worn"}]}]})";

// For the sell screen: three ordinary pieces of rarity 3, 4 and 5 (prices 300, 410 and 500), two
// free sell materials and a protected one (1000 each), and a piece worn by the party.
const char* kEquipSellLogin =
    R"({"TutorialStep":1000,"PlayerInfo":{"Money":1000,"TutorialStep":1000,"EquipmentLimit":100},"StoneInfo":{"Paid":0,"Free":0},
        "EquipmentList":[
          {"PlayerEquipmentId":"s3","EquipmentId":101,"Level":1,"Exp":0,"LimitBreak":0,"ProtectFlg":0,"GetTime":1},
          {"PlayerEquipmentId":"s4","EquipmentId":104,"Level":2,"Exp":0,"LimitBreak":0,"ProtectFlg":0,"GetTime":2},
          {"PlayerEquipmentId":"s5","EquipmentId":103,"Level":1,"Exp":0,"LimitBreak":0,"ProtectFlg":0,"GetTime":3},
          {"PlayerEquipmentId":"bar1","EquipmentId":301,"Level":1,"Exp":0,"LimitBreak":0,"ProtectFlg":0,"GetTime":4},
          {"PlayerEquipmentId":"bar2","EquipmentId":301,"Level":1,"Exp":0,"LimitBreak":0,"ProtectFlg":0,"GetTime":5},
          {"PlayerEquipmentId":"lockedbar","EquipmentId":301,"Level":1,"Exp":0,"LimitBreak":0,"ProtectFlg":1,"GetTime":6},
          {"PlayerEquipmentId":"worn","EquipmentId":102,"Level":3,"Exp":0,"LimitBreak":0,"ProtectFlg":0,"GetTime":7}],
        "PartyList":[{"PartyNo":1,"PartySlotInfoList":[{"PlayerEquipmentId":"worn"}]}]})";

// A player without equipment.
const char* kEquipNoneLogin =
    R"({"TutorialStep":1000,"PlayerInfo":{"Money":1000,"TutorialStep":1000,"EquipmentLimit":100},"StoneInfo":{"Paid":0,"Free":0},
        "EquipmentList":[],"PartyList":[{"PartyNo":1,"PartySlotInfoList":[{"PlayerEquipmentId":""}]}]})";

// Writes the tables and the chosen player's login answer before returning, so that they are on
// disk when the server gets the directory. The login text is the only thing that differs between
// the fixtures.
testserver::ServerOptions EquipListOptions(std::vector<std::string>* lines, const char* login) {
  fs::create_directories(EquipListRoot());
  content::WriteServerTables(EquipListTables(), EquipListRoot().string());
  // A temporary stream, closed and flushed at the end of the statement.
  std::ofstream(EquipListRoot() / "login.json") << login;
  testserver::ServerOptions o;
  o.root = EquipListRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// Base for the screen tests: it logs a player in against the loopback server and offers helpers
// that move between screens, wait for them and tap icons. Fixtures with another player only pass
// another login text.
class EquipListScreens : public testing_support::LoginScenario {
 protected:
  // The default argument lets GoogleTest construct this fixture without arguments, while derived
  // fixtures choose their own player.
  explicit EquipListScreens(const char* login = kEquipListLogin) : LoginScenario(EquipListOptions(&lines, login)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The server's handlers go in before the login, and the equipment screens are installed after
  // it. A failed login ends SetUp at the assertion, so the test body does not run.
  void SetUp() override {
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallEquipmentAnswers(server, answers);
    ClientScenario::SetUp();
    ASSERT_TRUE(LogIn(EquipListTables()));
    InstallEquipment();
    // The sink is static and captures this fixture, so TearDown has to clear it before the fixture
    // is destroyed.
    SeeLine::Sink() = [this](const std::string& line) { seen.push_back(line); };
    world->Tick();
  }
  void TearDown() override {
    SeeLine::Sink() = nullptr;
    TearDownLoggedIn(EquipListRoot());
  }
  // Runs frames until the current screen is a P and no move is under way. Waiting for both keeps a
  // test from acting in the middle of a transition. The result is null when another kind of screen
  // is current at the end of the wait.
  template <class P>
  P* Current() {
    P* screen = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<P*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging();
    });
    return screen;
  }
  // Moves by screen name alone, without send parameters, and waits for the arrival. Screens that
  // need a piece handed over are reached through taps instead.
  template <class P>
  P* Enter(ScreenName name) {
    LudraTransitionScreenManager::Instance()->MoveScreen(name, {.dispose = true});
    return Current<P>();
  }
  // Reduces a list to its ids so that order and content can be compared in one expectation.
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<EquipmentInfoModel>>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m->UniqueEquipId());
    return out;
  }
  // Expects the tap to arrive, on grey icons too. Whether the screen then acts on it is for the
  // test to check, so a refused pick is not mistaken for a tap that missed.
  void Tap(EquipIcon* icon) { EXPECT_TRUE(engine::testing::Tap(icon->iconButton)); }
  // Waits for a result effect of the kind and closes it with a tap; none when it never showed.
  // `whileShown` checks what holds while it waits, before the tap's frames run on.
  template <class V>
  V* TapWhenShown(const std::function<void()>& whileShown = nullptr) {
    // Stays null if no effect shows before the wait ends, and then neither the check nor the tap
    // runs.
    V* shown = nullptr;
    RunUntil([&] {
      // Searched anew every frame, since the effect may not exist yet. Inactive instances and
      // those without a tap button are passed over.
      for (auto* e : engine::FindObjectsOfType<V>())
        if (e->gameObject()->activeInHierarchy() && e->_anyTapButton) shown = e;
      return shown != nullptr;
    });
    if (shown) {
      if (whileShown) whileShown();
      EXPECT_TRUE(engine::testing::Tap(shown->_anyTapButton));
    }
    return shown;
  }
  // A player's long press: held where a tap would reach the icon.
  void LongPress(EquipIcon* icon) {
    // The assertion fills in the point to press. If it fails it leaves only this helper, and the
    // calling test goes on.
    engine::Vector2 at;
    ASSERT_TRUE(engine::testing::TapReaches(icon->iconButton->gameObject(), at));
    engine::InputSimulator::Hold(at.x, at.y, 0.6f);
  }
  // Goes the player's way, by a tap on the rebirth list, so the reinforce screen receives both the
  // base and the browse list. Each failing step records its own message and returns null, so
  // callers must check the result.
  EquipReinforceScreenPresenter* OpenReinforceOn(const std::string& id) {
    auto* rebirth = Enter<EquipRebirthScreenPresenter>(ScreenName::EquipRebirthScreen);
    if (!rebirth) {
      ADD_FAILURE() << "no rebirth";
      return nullptr;
    }
    auto* cell = rebirth->ScrollView()->FindCell(id);
    if (!cell) {
      ADD_FAILURE() << "no cell " << rebirth->CellDataList().size() << " shown " << rebirth->ScrollView()->ShownCells().size();
      return nullptr;
    }
    Tap(cell->EquipIcon_.get());
    return Current<EquipReinforceScreenPresenter>();
  }
  // `lines` is what the server printed, used to count requests; `seen` is what the client reported
  // through SeeLine.
  std::vector<std::string> lines, seen;
};

// Opens the plain list, changes its sort, then checks that the information screen receives the
// list in the new order.
TEST_F(EquipListScreens, EquipListShowsEveryPieceFollowsTheSortAndOpensTheInformationInItsOrder) {
  auto* screen = Enter<EquipListScreenPresenter>(ScreenName::EquipListScreen);
  ASSERT_NE(screen, nullptr);
  auto* list = screen->ScrollView();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(screen->CellDataList().size(), 6u);
  EXPECT_FALSE(list->IsNotFoundShown());
  auto* crown = list->FindCell("crown");
  ASSERT_NE(crown, nullptr);
  EXPECT_TRUE(crown->EquipIcon_->lockImage->gameObject()->activeSelf());
  EXPECT_FALSE(crown->EquipIcon_->GrayoutMask()->activeSelf()) << "no grey-out on the plain list";

  // A new sort from the tab rebuilds the list; every cell carries the new type.
  SortSetting hp(SortType::Hp, nullptr, false);
  // The tab's listener is called directly, which leaves the sort menu out of this test; the menu
  // has a test of its own.
  screen->SortMenuTab()->OnEquipSortSettingDataChangedListener(hp);
  for (const auto& c : screen->CellDataList()) EXPECT_EQ(c->SortType, static_cast<int32_t>(SortType::Hp));
  // Taken after the sort, because the order on display at the tap is what the information screen
  // must step through.
  const auto order = Ids(screen->ShownModels());

  // A tap opens the information screen on the piece, stepping through the list as shown.
  Tap(list->FindCell("same")->EquipIcon_.get());
  auto* info = Current<EquipInfoScreenPresenter>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ScreenModel()->UniqueEquipId, "same");
  EXPECT_EQ(Ids(info->ScreenModel()->EquipmentList), order);
  EXPECT_FALSE(list->OnEquipIconClickedListener) << "the list left with its screen's listeners";
}

// Checks the refusal of unusable bases from three sides: the tap does nothing, the piece sorts to
// the end, and the browse list leaves it out.
TEST_F(EquipListScreens, EquipRebirthGreysWhatCannotBeABaseAndHandsOnTheUsablePieces) {
  auto* screen = Enter<EquipRebirthScreenPresenter>(ScreenName::EquipRebirthScreen);
  ASSERT_NE(screen, nullptr);
  auto* list = screen->ScrollView();
  for (const char* id : {"ore", "top"}) {
    auto* cell = list->FindCell(id);
    ASSERT_NE(cell, nullptr) << id;
    EXPECT_TRUE(cell->EquipIcon_->GrayoutMask()->activeSelf()) << id;
    Tap(cell->EquipIcon_.get());
    // Gives a move one frame to start, so that the unchanged screen below means something.
    world->Tick();
    EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreen(), screen) << "a tap on " << id << " does nothing";
  }
  // Pieces that cannot be a base sort to the end.
  const auto shown = Ids(screen->ShownModels());
  // Must hold before the fixed indexes 0 to 5 below are used.
  ASSERT_EQ(shown.size(), 6u);
  // Which of the two comes last is left open; only that they fill the last two places matters.
  EXPECT_TRUE((shown[4] == "ore" || shown[5] == "ore") && (shown[4] == "top" || shown[5] == "top"));
  const auto browse = Ids(screen->BrowseList());
  // The ore (a material at its cap 1 with no limit break to gain) and "top" are fully grown.
  EXPECT_EQ(browse, (std::vector<std::string>{shown[0], shown[1], shown[2], shown[3]}));

  // The long press of a grey piece still opens its information.
  LongPress(list->FindCell("top")->EquipIcon_.get());
  auto* info = Current<EquipInfoScreenPresenter>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ScreenModel()->UniqueEquipId, "top");
}

// Chooses a sort by real taps in the popup and then enters another equipment list to see that the
// setting is shared.
TEST_F(EquipListScreens, EquipSortMenuOffersTheReinforceAndSellSortsAndRebuildsTheList) {
  auto* screen = Enter<EquipRebirthScreenPresenter>(ScreenName::EquipRebirthScreen);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(engine::testing::Tap(screen->SortMenuTab()->_view->SortButton));
  auto* menu = Zel::UI::testing::WaitActivePopup<Popups::EquipSortMenuPopup>(*world);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->ReinforceButton->gameObject()->activeSelf()) << "an equipment list screen";
  EXPECT_TRUE(menu->SellButton->gameObject()->activeSelf());
  EXPECT_TRUE(menu->AttributeButtons().empty()) << "no attribute filter";
  EXPECT_TRUE(engine::testing::Tap(menu->SellButton->_button));
  EXPECT_TRUE(engine::testing::Tap(menu->_decideButton));
  // The list may be empty for a moment while it is rebuilt, so emptiness is tested before front()
  // is called.
  ASSERT_TRUE(RunUntil([&] {
    return !screen->CellDataList().empty() && screen->CellDataList().front()->SortType == static_cast<int32_t>(SortType::Sell);
  }));
  for (const auto& c : screen->CellDataList()) EXPECT_EQ(c->SortType, static_cast<int32_t>(SortType::Sell));
  // One setting for every equipment list: the next list starts on it.
  auto* list = Enter<EquipListScreenPresenter>(ScreenName::EquipListScreen);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->CellDataList().front()->SortType, static_cast<int32_t>(SortType::Sell));
}

// Follows one reinforcement from the picks to the new base. The prediction is checked before the
// request, the five result steps in order as they play, and then the model, the money and the
// lists against the server's answer.
TEST_F(EquipListScreens, EquipReinforceFromTheButtonThroughTheServerToTheFiveResultSteps) {
  auto* screen = OpenReinforceOn("base");
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ScreenView();
  auto* m = screen->ScreenModel();
  auto* list = screen->MaterialList();
  EXPECT_EQ(m->SelectedBaseEquipModel->UniqueEquipId(), "base");
  EXPECT_TRUE(v->leftEquipChangeButton->gameObject()->activeSelf());
  // Six pieces are held and one of them is the base, which leaves five.
  EXPECT_EQ(list->Cells().size(), 5u) << "every piece but the base";
  EXPECT_EQ(v->currentPossessionText->text(), "6");
  EXPECT_EQ(v->maxPossessionText->text(), "100");
  EXPECT_TRUE(list->FindCell("crown")->IsGrayout()) << "protected";
  EXPECT_TRUE(list->FindCell("worn")->IsGrayout()) << "worn";
  EXPECT_FALSE(v->IsReinforceButtonActive());

  // Two materials: 20 + 155 + 500 experience from level 8 under the cap 15, cost 350.
  Tap(list->FindCell("same")->EquipIcon_.get());
  Tap(list->FindCell("ore")->EquipIcon_.get());
  // The ore costs 50 and "same" the remaining 300.
  EXPECT_EQ(m->CostGold().Value(), 350);
  EXPECT_EQ(v->goldCost->text(), "350");
  EXPECT_TRUE(v->IsReinforceButtonActive());
  auto* panel = screen->equipReinforceSelectedBaseEquipPresenter.get();
  auto* board = screen->StatusBoard();
  ASSERT_NE(board, nullptr);
  const auto& predicted = board->BoardView()->UpgradeTexts();
  // The sum is 675 experience. At 100 a level that is six levels, so 8 becomes 14 with 75 left
  // over.
  EXPECT_EQ(predicted.AddLevel, "14");
  // Each limit break adds 5 to this sword's cap: 15 at one, 20 at two, 25 at three.
  EXPECT_EQ(predicted.AddLevelMax, "25") << "two limit breaks from the same sword raise the cap";
  EXPECT_TRUE(predicted.AddLevelYellow) << "the level rises";
  EXPECT_EQ(board->view->Shown().NowLevel, "8");
  EXPECT_EQ(board->view->Shown().MaxLevel, "15") << "the board's level stays the base's until the result";
  EXPECT_EQ(panel->ShownStars(), 3);
  EXPECT_EQ(panel->view->equipName->text(), "Equip101");
  // The level rises: the held gauge empties, the preview's ratio is drawn over it, and the next
  // line names the preview's remainder in the highlight colour.
  EXPECT_EQ(panel->ShownGauges().Current, 0.0f);
  // Compared with the preview model's own ratio, so the test checks that the panel draws the model
  // and does not repeat the formula.
  EXPECT_EQ(panel->ShownGauges().Preview, m->AfterEquipModel->ExperienceRatio());
  EXPECT_EQ(panel->ShownNextLevel().Line, EquipReinforceBoardRules::NextLine::NextExperience);
  EXPECT_TRUE(panel->ShownNextLevel().Highlight);
  EXPECT_EQ(predicted.NextExp, std::to_string(m->AfterEquipModel->NextExperience()));

  // Rarity 3 among the materials: the caution first, then the request.
  EXPECT_TRUE(engine::testing::Tap(v->ReinforceButton));
  // One frame for the caution to appear before it is looked up.
  world->Tick();
  auto alerts = engine::FindObjectsOfType<EquipReinforceAlertPopup>();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_TRUE(engine::testing::Tap(alerts.front()->okButton));
  // Kept for the checks further down, which watch the skip screen come and go over the whole
  // result.
  StrengthenStageEffectView* stage = screen->stageEffectPresenter->_view.get();
  ASSERT_TRUE(RunUntil([&] { return stage->IsSkipScreenEnable(); })) << "the flights start under the skip screen";
  EXPECT_EQ(screen->GatherEffects(), (std::vector<std::pair<int32_t, float>>{{0, 0.0f}, {1, 0.15f}}));
  // If a step had already run here, the result would have started while the materials were still
  // flying.
  EXPECT_TRUE(screen->RanEffectStates().empty()) << "the result waits for the flights";
  // A limit break happened: its result (the caps before and after) waits for a tap.
  auto* limitBreak =
      TapWhenShown<OutGameSkillLimitBreakEffectView>([&] { EXPECT_EQ(screen->RanEffectStates(), (std::vector<int32_t>{1})); });
  ASSERT_NE(limitBreak, nullptr);
  // The gauge counts up level by level; the level-up result follows and waits for a tap.
  ASSERT_NE(TapWhenShown<OutGameSuccessEffectView>(), nullptr);
  // One entry for every level gained, from 9 up to 14: the starting level 8 is not reported, and
  // no level is jumped over.
  EXPECT_EQ(screen->ReportedLevels(), (std::vector<int32_t>{9, 10, 11, 12, 13, 14}));
  EXPECT_FALSE(stage->IsSkipScreenEnable()) << "hidden for the level-up result";
  ASSERT_TRUE(RunUntil([&] { return !screen->IsReinforcing(); }));
  // The steps come in this order, and the list is read only once the reinforcement has ended, so a
  // step played twice or left out would show.
  EXPECT_EQ(screen->RanEffectStates(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(board->view->Shown().NowLevel, "14");
  EXPECT_EQ(board->view->Shown().MaxLevel, "25");
  EXPECT_FALSE(board->BoardView()->_predictionLevelObject->activeSelf()) << "the new base stands against itself";

  // The base model itself has taken over the result, not only the texts on the board.
  EXPECT_EQ(m->SelectedBaseEquipModel->CurrentLevel(), 14);
  EXPECT_EQ(m->SelectedBaseEquipModel->LimitBreak(), 3);
  // 1000 at login less the cost of 350.
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 650);
  // Both materials are used up, which also takes the possession count from 6 to 4.
  EXPECT_EQ(list->FindCell("same"), nullptr);
  EXPECT_EQ(list->FindCell("ore"), nullptr);
  EXPECT_EQ(v->currentPossessionText->text(), "4");
  EXPECT_EQ(m->CostGold().Value(), 0);
  EXPECT_FALSE(v->IsReinforceButtonActive());
  EXPECT_TRUE(m->MaterialDataList().empty());
  // back() must not be called on an empty vector, so this has to be an assertion that ends the
  // test.
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(seen.back().find("base level 8 -> 14 limit break 1 -> 3"), std::string::npos) << seen.back();
  // One press, with a caution in between, must lead to exactly one upgrade request.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Action=upgrade") != std::string::npos; }),
            1);
}

// First walks the bases by buttons and flicks, then makes the server refuse an upgrade and checks
// that the screen keeps its selection and can be used again.
TEST_F(EquipListScreens, EquipReinforceBaseChangesWrapAndAFailedRequestReturnsToIdle) {
  auto* screen = OpenReinforceOn("base");
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ScreenView();
  auto* m = screen->ScreenModel();
  const auto browse = Ids(m->EquipmentList);
  // Six pieces less the ore and "top" leave four, the modulus for every index below.
  ASSERT_EQ(browse.size(), 4u) << "the fully grown pieces are left out";
  const int32_t start = m->EquipmentIndex;
  // -1, -1, +1 and 0 (the same one again) end one before the start, wrapping.
  for (int32_t step : {-1, -1, 1, 0}) screen->EquipChangeButtonAction(step);
  // From index 0 the steps give 3, 2, 3 and 3. The formula agrees: (0 - 1) % 4 is -1 in C++, and
  // -1 + 4 is 3.
  EXPECT_EQ(m->EquipmentIndex, ((start - 1) % 4 + 4) % 4);
  EXPECT_EQ(m->SelectedBaseEquipModel->UniqueEquipId(), browse[static_cast<size_t>(m->EquipmentIndex)]);
  // Flicks as the buttons: towards the left the next, towards the right the one before, up the same
  // one again with the selection cleared.
  const int32_t at = m->EquipmentIndex;
  Tap(screen->MaterialList()->Cells().front()->EquipIcon_.get());
  const std::pair<MoveDirection, int32_t> flicks[] = {
      {MoveDirection::Left, (at + 1) % 4}, {MoveDirection::Right, at}, {MoveDirection::Up, at}};
  for (const auto& [direction, index] : flicks) {
    // Calls the handler itself, so the result does not depend on how a gesture is recognised.
    screen->OnFlick(direction);
    EXPECT_EQ(m->EquipmentIndex, index);
  }
  EXPECT_TRUE(m->MaterialDataList().empty());
  for (int guard = 0; guard < 5 && m->SelectedBaseEquipModel->UniqueEquipId() != "base"; ++guard)
    screen->EquipChangeButtonAction(1);
  // The loop before this tries at most five steps, more than the four bases, so a missing "base"
  // fails here and does not hang.
  ASSERT_EQ(m->SelectedBaseEquipModel->UniqueEquipId(), "base");

  // The material turns protected on the server behind the client's back: the upgrade is refused
  // (1101), and the screen comes back to idle with its selection and the header.
  auto* list = screen->MaterialList();
  // Picked while it is still free. Protecting it first would grey it out and no request would be
  // sent.
  Tap(list->FindCell("same")->EquipIcon_.get());
  ASSERT_TRUE(v->IsReinforceButtonActive());
  bool protectedOnServer = false;
  // The request goes straight through the API and not through a screen, which leaves the reinforce
  // screen holding a pick that the server will refuse.
  ASSERT_TRUE(Run(EquipmentApi::RequestEquipmentProtectEnumerator("same", EquipmentApi::FlgStatus::Protect,
                                                                  [&](bool ok) { protectedOnServer = ok; })));
  ASSERT_TRUE(protectedOnServer);
  EXPECT_TRUE(engine::testing::Tap(v->ReinforceButton));
  world->Tick();
  // "same" has rarity 3, so the caution stands between the button and the request; accepting it
  // lets the upgrade go out.
  for (auto* alert : engine::FindObjectsOfType<EquipReinforceAlertPopup>()) EXPECT_TRUE(engine::testing::Tap(alert->okButton));
  ASSERT_TRUE(RunUntil([&] { return ui->LastOpen() != nullptr; })) << "the transport shows the refusal";
  EXPECT_FALSE(LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ModalType::Common)))
      << "lowered as the answer arrived";
  EXPECT_FALSE(screen->IsReinforcing());
  EXPECT_TRUE(screen->RanEffectStates().empty()) << "no result played";
  EXPECT_FALSE(m->MaterialDataList().empty()) << "the selection stays";
  // A refused upgrade costs nothing: the money is still the login's 1000.
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 1000);
}

// The stand-alone base-choice and sell lists, on the fixture's pieces: the base, a second sword,
// an ore (reinforce material), a protected crown, a fully grown spear and a piece worn in a party.
TEST_F(EquipListScreens, EquipChoiceListsFollowTheirScreensRules) {
  // The same models feed both lists, so any difference between the two comes from the lists' own
  // rules.
  const auto models = EquipUtility::CreatePlayerEquipDataModelList();
  // Builds a text under the list for its message, which a list made by hand has to be given.
  auto notFound = [](engine::Component* list) {
    return engine::GameObject::CreateUI("NotFound", list->transform())->AddComponent<engine::Text>();
  };
  // The list is built without its screen, so only its own rules and listeners are at work. Prefab
  // and message text are set before it is initialised.
  auto* rebirth = engine::GameObject::CreateUI("RebirthList", engine::testing::MakeCanvas("Canvas")->transform())
                      ->AddComponent<EquipRebirthIconScrollView>();
  rebirth->equipIconPrefab = AssetPathTable::GetEquipIconPrefab();
  rebirth->NotFoundText = notFound(rebirth);
  rebirth->Initialize();
  // The listeners record ids in the order they are called, which lets one comparison check both
  // who got through and who did not.
  std::vector<std::string> tapped, pressed;
  rebirth->OnEquipIconClickedListener = [&](EquipRebirthIconScrollViewCell* c) {
    tapped.push_back(c->Data->EquipmentInfoModel->UniqueEquipId());
  };
  rebirth->OnEquipIconLongPressedListener = [&](EquipRebirthIconScrollViewCell* c) {
    pressed.push_back(c->Data->EquipmentInfoModel->UniqueEquipId());
  };
  rebirth->Activate(EquipRebirthIconCellData::CreateScrollViewCellDataList(models));
  ASSERT_EQ(rebirth->Cells().size(), 6u);
  EXPECT_FALSE(rebirth->IsNotFoundShown());
  // Every piece gets one tap and one long press. The two lists below therefore differ by exactly
  // the grey pieces.
  for (const auto& [id, grey] : std::vector<std::pair<std::string, bool>>{
           {"base", false}, {"crown", false}, {"worn", false}, {"ore", true}, {"top", true}}) {
    EXPECT_EQ(rebirth->FindCell(id)->IsGrayout(), grey) << id;
    Tap(rebirth->FindCell(id)->EquipIcon_.get());
    LongPress(rebirth->FindCell(id)->EquipIcon_.get());
  }
  EXPECT_TRUE(rebirth->FindCell("crown")->EquipIcon_->lockImage->gameObject()->activeSelf());
  EXPECT_EQ(tapped, (std::vector<std::string>{"base", "crown", "worn"})) << "a piece that cannot be a base takes no tap";
  EXPECT_EQ(pressed, (std::vector<std::string>{"base", "crown", "worn", "ore", "top"})) << "long presses always pass";
  // An empty list after a full one must bring up the message in place of the old cells.
  rebirth->Activate({});
  EXPECT_TRUE(rebirth->IsNotFoundShown());
  EXPECT_EQ(rebirth->NotFoundText->text(), Localization::Get("Equip_NotFoundReinforceItem"));

  auto* sell = engine::GameObject::CreateUI("SellList", engine::testing::MakeCanvas("SellCanvas")->transform())
                   ->AddComponent<EquipSellIconScrollView>();
  sell->equipIconPrefab = AssetPathTable::GetEquipIconPrefab();
  sell->NotFoundText = notFound(sell);
  sell->equipSellDirector = sell->gameObject()->AddComponent<EquipSellDirector>();
  auto rows = EquipSellIconCellData::CreateScrollViewCellDataList(models);
  // Marks only "worn" as in use. The rows do not get this from a party here; the test sets it by
  // hand.
  for (auto& r : rows) r->SetIsEdit(r->PlayerEquipDataModel->UniqueEquipId() == "worn");
  EquipSellPickMap picked;
  // "base" is in the map before the list is activated, so its frame has to come from the
  // director's pick and not from a tap.
  picked["base"] = EquipIconCellData::CreateScrollViewCellData(models.front(), ScreenName::EquipSellScreen);
  sell->equipSellDirector->Initialize(&picked);
  std::vector<int32_t> gold;
  // Records the signed change of each tap rather than a running total.
  sell->OnAddSellGoldListener = [&](int32_t g) { gold.push_back(g); };
  sell->Activate(rows);
  EXPECT_TRUE(sell->FindCell("base")->IsSelected()) << "the director's pick is framed";
  EXPECT_TRUE(sell->FindCell("worn")->EquipIcon_->editImage->gameObject()->activeSelf());
  for (const char* id : {"crown", "worn"}) {
    EXPECT_TRUE(sell->FindCell(id)->IsGrayout()) << id;
    Tap(sell->FindCell(id)->EquipIcon_.get());
  }
  EXPECT_TRUE(gold.empty()) << "protected and worn pieces take no tap";
  // Read from the cell so that the expectation does not repeat a price from the tables.
  const int32_t price = sell->FindCell("same")->Data->PlayerEquipDataModel->Price();
  Tap(sell->FindCell("same")->EquipIcon_.get());
  Tap(sell->FindCell("same")->EquipIcon_.get());
  // The second tap takes back exactly what the first one added, so the amounts cancel out.
  EXPECT_EQ(gold, (std::vector<int32_t>{price, -price}));
  EXPECT_FALSE(sell->FindCell("same")->IsSelected());
  sell->Activate({});
  EXPECT_EQ(sell->NotFoundText->text(), Localization::Get("Equip_NotFoundSellItem"));
}

// Adds a player made for selling, the common popups for the confirmation, and helpers that come in
// through the top screen's menu.
class EquipSellScreens : public EquipListScreens {
 protected:
  EquipSellScreens() : EquipListScreens(kEquipSellLogin) {}
  void SetUp() override {
    EquipListScreens::SetUp();
    Popups::RegisterCommonPopupTemplates();
  }
  // Enters by the menu and not by a direct move, because coming from the top is also what starts
  // with an empty pick.
  EquipSellScreenPresenter* EnterFromTop() {
    auto* top = Enter<EquipTopScreenPresenter>(ScreenName::EquipTopScreen);
    if (!top) return nullptr;
    TapMenu(top, EquipMenuType::Sell);
    return Current<EquipSellScreenPresenter>();
  }
  // Taps the first button of the type and stops. A menu without such an entry is recorded as a
  // failure, since the tests could not go on to the screen they want.
  void TapMenu(EquipTopScreenPresenter* top, EquipMenuType type) {
    for (const auto& b : top->TopView()->buttons)
      if (b.Type == type) {
        EXPECT_TRUE(engine::testing::Tap(b.Button));
        return;
      }
    ADD_FAILURE() << "no menu entry of type " << static_cast<int32_t>(type);
  }
  // Looks the cell up at every call, so it also works after the list has been rebuilt; the id must
  // be on display.
  void Pick(EquipSellScreenPresenter* s, const std::string& id) { Tap(s->ScrollView()->FindCell(id)->EquipIcon_.get()); }
  // Reads the director's map and not the icons, so it shows what would be sold. The ids come in
  // the map's order, not in the order of the taps.
  static std::vector<std::string> Picked(EquipSellScreenPresenter* s) {
    std::vector<std::string> out;
    for (const auto& [id, cell] : s->Director()->SellDataList()) out.push_back(id);
    return out;
  }
  // Tells whether a piece is still on display; the tests use it to see that a sale has gone
  // through.
  bool HasCell(EquipSellScreenPresenter* s, const std::string& id) { return s->ScrollView()->FindCell(id) != nullptr; }
};

// Checks the refused picks, the running total and then one complete sale, including that the piece
// picked and dropped again is not sold.
TEST_F(EquipSellScreens, EquipSellPicksWhatIsFreeAndSellsThePickThroughTheConfirmation) {
  auto* screen = EnterFromTop();
  ASSERT_NE(screen, nullptr);
  auto* v = screen->SellView();
  EXPECT_EQ(screen->CellDataList().size(), 7u);
  EXPECT_EQ(v->currentPossessionText->text(), "7");
  EXPECT_EQ(v->maxPossessionText->text(), "100");
  EXPECT_FALSE(v->IsSellButtonActive());
  // Worn and protected pieces are grey and take no pick.
  for (const char* id : {"worn", "lockedbar"}) {
    auto* cell = screen->ScrollView()->FindCell(id);
    ASSERT_NE(cell, nullptr) << id;
    EXPECT_TRUE(cell->EquipIcon_->GrayoutMask()->activeSelf()) << id;
    Pick(screen, id);
  }
  EXPECT_TRUE(Picked(screen).empty());

  // Picking and un-picking comes back to where it stood.
  Pick(screen, "s3");
  Pick(screen, "s4");
  // 300 for "s3" and 410 for "s4".
  EXPECT_EQ(v->sellGoldText->text(), "710");
  EXPECT_EQ(v->selectText->text(), "2");
  EXPECT_TRUE(screen->ScrollView()->FindCell("s4")->EquipIcon_->IsSelect());
  // "s5" would add 500; picked twice, it must leave total and count as they were.
  Pick(screen, "s5");
  Pick(screen, "s5");
  EXPECT_EQ(v->sellGoldText->text(), "710");
  EXPECT_EQ(v->selectText->text(), "2");
  EXPECT_FALSE(screen->ScrollView()->FindCell("s5")->EquipIcon_->IsSelect());
  ASSERT_TRUE(v->IsSellButtonActive());

  // The confirmation's decision sends the pick once; the sold pieces leave, the gold is paid.
  EXPECT_TRUE(engine::testing::Tap(v->SellButton));
  auto* confirm = Zel::UI::testing::WaitActivePopup<Popups::LudraSimplePopup>(*world);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  // Waits for both the piece's disappearance and the end of the sale, so that the checks below do
  // not run halfway through the update.
  ASSERT_TRUE(RunUntil([&] { return !HasCell(screen, "s3") && !screen->IsSelling(); }));
  EXPECT_FALSE(HasCell(screen, "s4"));
  EXPECT_TRUE(HasCell(screen, "s5"));
  // 1000 at login plus the 710 of the pick.
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 1710);
  EXPECT_EQ(v->sellGoldText->text(), "0");
  EXPECT_EQ(v->selectText->text(), "0");
  EXPECT_FALSE(v->IsSellButtonActive());
  // Seven pieces less the two sold.
  EXPECT_EQ(v->currentPossessionText->text(), "5");
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Action=sell") != std::string::npos; }),
      1);
}

// A pick must outlive the visit to the information screen, except for what was protected there,
// but must not outlive a return to the top.
TEST_F(EquipSellScreens, EquipSellPickSurvivesTheInformationLessWhatBecameProtectedAndTheTopEmptiesIt) {
  auto* screen = EnterFromTop();
  ASSERT_NE(screen, nullptr);
  Pick(screen, "s3");
  Pick(screen, "s4");
  LongPress(screen->ScrollView()->FindCell("s3")->EquipIcon_.get());
  auto* info = Current<EquipInfoScreenPresenter>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(engine::testing::Tap(info->ScreenView()->LockButton));
  // Leaving before the answer would test the pick against a piece that is not protected yet.
  ASSERT_TRUE(RunUntil([&] { return !info->IsProtectRequesting(); }));
  info->OnBackScreen();
  // The pointer is the same as before: the sell screen was kept, not built again.
  ASSERT_EQ(Current<EquipSellScreenPresenter>(), screen);
  EXPECT_EQ(Picked(screen), (std::vector<std::string>{"s4"}));
  // Of the 710 picked, the 300 of the protected "s3" is gone.
  EXPECT_EQ(screen->SellView()->sellGoldText->text(), "410");
  EXPECT_TRUE(screen->ScrollView()->FindCell("s3")->EquipIcon_->GrayoutMask()->activeSelf());
  EXPECT_TRUE(screen->ScrollView()->FindCell("s4")->EquipIcon_->IsSelect());

  // Back to the top and in again: an empty pick.
  screen->OnBackScreen();
  ASSERT_NE(Current<EquipTopScreenPresenter>(), nullptr);
  TapMenu(Current<EquipTopScreenPresenter>(), EquipMenuType::Sell);
  // Fetched again, because after going through the top the earlier pointer need not be the current
  // screen.
  screen = Current<EquipSellScreenPresenter>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Picked(screen).empty());
  EXPECT_EQ(screen->SellView()->sellGoldText->text(), "0");
}

// Runs the recommended sale twice: once with two candidates, and once more with none left to see
// the popup's empty form.
TEST_F(EquipSellScreens, EquipSellRecommendedSaleSellsEveryFreeSellMaterialAtOneTap) {
  // Gives the two button names different texts, so the test can tell which of them the popup
  // chose.
  Localization::LoadTable("English", "Key,English\nCancelText,Cancel\nReturnText,Back\n");
  auto* screen = EnterFromTop();
  ASSERT_NE(screen, nullptr);
  Pick(screen, "s3");  // dropped by the recommended sale's success
  EXPECT_TRUE(engine::testing::Tap(screen->SellView()->RecommendedSellButton));
  auto* popup = Zel::UI::testing::WaitActivePopup<EquipSellRecommendedSellPopup>(*world);
  ASSERT_NE(popup, nullptr);
  // The two free bars share one row with their count.
  EXPECT_EQ(popup->scrollView->RowTexts(), (std::vector<std::string>{"Equip301 2"})) << "the protected bar is no candidate";
  // Two bars at 1000 each; the popup writes the sum with a thousands separator, unlike the sell
  // screen's plain "710".
  EXPECT_EQ(popup->sellGoldText->text(), "2,000");
  EXPECT_FALSE(popup->notFoundText->gameObject()->activeSelf());
  // With candidates the button cancels, under its own name.
  EXPECT_EQ(popup->cancelButtonText->text(), "Cancel");
  EXPECT_TRUE(engine::testing::Tap(popup->sellButton));
  ASSERT_TRUE(RunUntil([&] { return !HasCell(screen, "bar1") && !screen->IsSelling(); }));
  EXPECT_FALSE(HasCell(screen, "bar2"));
  EXPECT_TRUE(HasCell(screen, "lockedbar"));
  // 1000 plus 2000. The picked "s3" is not part of this sale, or its 300 would be in here as well.
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 3000);
  EXPECT_TRUE(Picked(screen).empty());
  // The popup closes after the sale and may be destroyed: held by a handle that says so.
  engine::Ref<EquipSellRecommendedSellPopup> first(popup);
  EXPECT_TRUE(RunUntil([&] { return !first || first->CurrentState() != Zel::UI::Popup::PopupState::Active; }));

  // Nothing left to recommend: the not-found line and a return button alone.
  EXPECT_TRUE(engine::testing::Tap(screen->SellView()->RecommendedSellButton));
  // Cleared so that the search below can only succeed with a popup that is active now, not with
  // the first one's pointer.
  popup = nullptr;
  // Filters by state because the first popup may still exist in another state.
  RunUntil([&] {
    for (auto* p : engine::FindObjectsOfType<EquipSellRecommendedSellPopup>())
      if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) popup = p;
    return popup != nullptr;
  });
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->notFoundText->gameObject()->activeSelf());
  EXPECT_FALSE(popup->sellButton->gameObject()->activeSelf());
  EXPECT_FALSE(popup->sellGoldRoot->activeSelf());
  EXPECT_EQ(popup->cancelButtonText->text(), "Back");
}

// The select screen for slot 0 of a party whose slot 0 wears "base" and slot 1 "worn".
class EquipSelectScreens : public EquipListScreens {
 protected:
  // The party is put together by hand with a third, empty slot, and slot 0 is named as the one
  // being edited. This has to be set before a test enters the screen, which takes slot and party
  // from the swap model.
  void SetUp() override {
    EquipListScreens::SetUp();
    InstallPartyEdit();
    party.PartyNo = 1;
    party.PartySlotInfoList = std::vector<PartySlotInfo>(3);
    (*party.PartySlotInfoList)[0].PlayerEquipmentId = "base";
    (*party.PartySlotInfoList)[1].PlayerEquipmentId = "worn";
    (*party.PartySlotInfoList)[2].PlayerEquipmentId = "";
    PartyEditSwapModel::SetEditPartySwapSourceInfo(party, 0);
  }
  // These hooks are static and would otherwise carry over into the next test. They are cleared
  // before the base fixture takes the login down.
  void TearDown() override {
    PartyEditSwapModel::EditPartyReader() = nullptr;
    LudraScreenManager::PartyEditManagePresenterFactory() = nullptr;
    EquipListScreens::TearDown();
  }
  // "none" stands for no choice, so a failed comparison prints a readable word and no null pointer
  // is followed.
  std::string Chosen(EquipSelectScreenPresenter* s) const {
    return s->Selected() ? s->Selected()->PlayerEquipDataModel->UniqueEquipId() : std::string("none");
  }
  void TapSelect(EquipSelectScreenPresenter* s, const std::string& id) {
    Tap(s->SelectView()->ScrollView->FindCell(id)->EquipIcon_.get());
  }
  // Reads the party being edited. "?" means there is none, which keeps it apart from the empty
  // string of a slot without equipment.
  std::string SlotEquipment(int32_t slot) const {
    auto working = PartyEditSwapModel::GetEditPartyInfoModel();
    return working ? working->PartySlotInfoList()[static_cast<size_t>(slot)].PlayerEquipmentId.value_or("") : "?";
  }
  PartyInfo party;
};

// Covers the whole choice on a party with two pieces worn: the first choice, the refusal of
// another slot's piece, the toggling, a sort change, and the decision written into slot 0 alone.
TEST_F(EquipSelectScreens, EquipSelectChoosesTheSlotsPieceFirstGreysOtherSlotsAndDecides) {
  auto* screen = Enter<EquipSelectScreenPresenter>(ScreenName::EquipSelectScreen);
  ASSERT_NE(screen, nullptr);
  auto* list = screen->SelectView()->ScrollView.get();
  ASSERT_EQ(screen->Entries().size(), 6u);
  // The party's pieces first, the leader's before the others.
  EXPECT_EQ(screen->Entries()[0]->PlayerEquipDataModel->UniqueEquipId(), "base");
  EXPECT_EQ(screen->Entries()[1]->PlayerEquipDataModel->UniqueEquipId(), "worn");
  EXPECT_EQ(Chosen(screen), "base") << "the slot's own piece is the first choice";
  EXPECT_TRUE(list->FindCell("base")->EquipIcon_->IsSelect());
  EXPECT_FALSE(list->FindCell("base")->EquipIcon_->GrayoutMask()->activeSelf());
  auto* image = screen->SelectView()->characterImagePresenter.get();
  ASSERT_NE(image, nullptr) << "the slot's unit is drawn beside the board";
  EXPECT_TRUE(image->transform()->IsChildOf(screen->SelectView()->characterImageRoot.get()));

  // Another slot's piece is grey with the worn mark and takes no tap.
  EXPECT_TRUE(list->FindCell("worn")->EquipIcon_->GrayoutMask()->activeSelf());
  EXPECT_TRUE(list->FindCell("worn")->EquipIcon_->editImage->gameObject()->activeSelf());
  TapSelect(screen, "worn");
  EXPECT_EQ(Chosen(screen), "base");

  // A tap chooses, the same tap again un-chooses; a protected piece can be chosen.
  const std::pair<const char*, const char*> taps[] = {{"same", "same"}, {"same", "none"}, {"crown", "crown"}};
  // Starts from "base": the first tap moves the choice to "same", the second clears it, and the
  // third chooses the protected "crown". Protection blocks selling and reinforcing, not wearing.
  for (const auto& [id, chosen] : taps) {
    TapSelect(screen, id);
    EXPECT_EQ(Chosen(screen), chosen) << "after " << id;
  }
  EXPECT_FALSE(list->FindCell("base")->EquipIcon_->IsSelect());
  EXPECT_TRUE(list->FindCell("crown")->EquipIcon_->IsSelect());

  // A sort change keeps the choice by its id and does not bring back the slot's piece.
  screen->SortMenuTab()->OnEquipSortSettingDataChangedListener(SortSetting(SortType::Hp, nullptr, false));
  EXPECT_EQ(Chosen(screen), "crown");
  EXPECT_TRUE(screen->SelectView()->ScrollView->FindCell("crown")->EquipIcon_->IsSelect());

  EXPECT_TRUE(engine::testing::Tap(screen->SelectView()->DecisionButton));
  // The decision changes the edited slot only; slot 1 still holds its piece.
  EXPECT_EQ(SlotEquipment(0), "crown");
  EXPECT_EQ(SlotEquipment(1), "worn");
}

// Tapping the slot's own piece clears the first choice, and deciding then writes an empty id,
// which is how a piece is taken off.
TEST_F(EquipSelectScreens, EquipSelectDecidingWithNothingChosenTakesTheSlotsPieceOff) {
  auto* screen = Enter<EquipSelectScreenPresenter>(ScreenName::EquipSelectScreen);
  ASSERT_NE(screen, nullptr);
  TapSelect(screen, "base");
  EXPECT_EQ(Chosen(screen), "none");
  EXPECT_TRUE(engine::testing::Tap(screen->SelectView()->DecisionButton));
  EXPECT_EQ(SlotEquipment(0), "");
}

// Looks at a piece that may not be chosen, so that a choice taken over from the information screen
// would show as "worn" instead of "same".
TEST_F(EquipSelectScreens, EquipSelectChoiceComesBackFromTheInformationScreen) {
  auto* screen = Enter<EquipSelectScreenPresenter>(ScreenName::EquipSelectScreen);
  ASSERT_NE(screen, nullptr);
  TapSelect(screen, "same");
  ASSERT_EQ(Chosen(screen), "same");
  LongPress(screen->SelectView()->ScrollView->FindCell("worn")->EquipIcon_.get());
  auto* info = Current<EquipInfoScreenPresenter>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ScreenModel()->UniqueEquipId, "worn") << "a long press is never blocked";
  info->OnBackScreen();
  ASSERT_EQ(Current<EquipSelectScreenPresenter>(), screen);
  EXPECT_EQ(Chosen(screen), "same") << "found again by its id, not the slot's piece";
  EXPECT_TRUE(screen->SelectView()->ScrollView->FindCell("same")->EquipIcon_->IsSelect());
}

// The same screens for a player whose equipment list is empty.
class EquipNoEquipment : public EquipListScreens {
 protected:
  EquipNoEquipment() : EquipListScreens(kEquipNoneLogin) {}
};

// Visits three lists with nothing to show. The select screen must also cope with a slot that names
// a piece no longer held, and deciding there clears that id.
TEST_F(EquipNoEquipment, EquipListsShowTheNotFoundMessageAndTheSelectDecisionUnequips) {
  auto* list = Enter<EquipListScreenPresenter>(ScreenName::EquipListScreen);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->CellDataList().empty());
  EXPECT_TRUE(list->ScrollView()->IsNotFoundShown());
  auto* rebirth = Enter<EquipRebirthScreenPresenter>(ScreenName::EquipRebirthScreen);
  ASSERT_NE(rebirth, nullptr);
  EXPECT_TRUE(rebirth->ScrollView()->IsNotFoundShown());

  // This fixture's set-up does not install the party editing, so the test does so here and clears
  // the static hooks itself at the end.
  InstallPartyEdit();
  // A copy, so the made-up id goes into the swap model without touching the player's own party.
  PartyInfo party = DataManager::PlayerData()->PartyList.front();
  (*party.PartySlotInfoList)[0].PlayerEquipmentId = "gone";  // a piece the player no longer holds
  PartyEditSwapModel::SetEditPartySwapSourceInfo(party, 0);
  auto* select = Enter<EquipSelectScreenPresenter>(ScreenName::EquipSelectScreen);
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->SelectView()->ScrollView->IsNotFoundShown());
  EXPECT_EQ(select->Selected(), nullptr);
  EXPECT_TRUE(engine::testing::Tap(select->SelectView()->DecisionButton));
  // The "?" stands for an id that was not set at all; the expectation is one that is set and
  // empty.
  EXPECT_EQ(PartyEditSwapModel::GetEditPartyInfoModel()->PartySlotInfoList()[0].PlayerEquipmentId.value_or("?"), "");
  PartyEditSwapModel::EditPartyReader() = nullptr;
  LudraScreenManager::PartyEditManagePresenterFactory() = nullptr;
}

// The select screen's board for a unit of 100 HP and nothing else, with and without the Sword
// (30 HP and 101 speed at level 1).
class EquipSelectBoard : public party_testing::PartyFixture {
 protected:
  // Builds the view by hand with the parts it reads: two texts, the status board and the type and
  // role marks. All of them must be in place before Initialize. The unit's id 7 matches the row
  // given to the master data.
  void SetUp() override {
    PartyFixture::SetUp();
    Give({{7, 70, 1, 3, 100}}, {}, EquipListTables());
    engine::GameObject* g = engine::GameObject::CreateUI("Board");
    view = g->AddComponent<EquipSelectScreenView>();
    // The loop goes over the addresses of the view's references, so the new texts are stored in
    // the view itself.
    for (auto* t : {&view->equipNameText, &view->equipPassiveSkillInfoText})
      *t = engine::GameObject::CreateUI("Text", g->transform())->AddComponent<engine::Text>();
    view->StatusBoard = CharacterScreenLayout::MakeStatusBoard(g->transform(), {}, {600, 360});
    auto* board = dynamic_cast<StatusBoardView*>(view->StatusBoard->view.get());
    engine::GameObject* mark = engine::GameObject::CreateUI("TypeRoleMark", board->transform());
    board->roleIcon = mark->AddComponent<SetRoleIcon>();
    board->roleIcon->typeBgImage = mark->AddComponent<LudraImageCustom>();
    board->roleIcon->roleMarkImage =
        engine::GameObject::CreateUI("RoleMark", mark->transform())->AddComponent<LudraImageCustom>();
    view->Initialize();
    Localization::LoadTable("English", "Key,English\nCommon_PlusValue,+{0}\n");
    UnitInfo info;
    info.UnitId = 7;
    info.Level = 1;
    info.LimitBreak = 0;
    unit = std::make_shared<UnitModel>(info);
  }
  // Loads a table with nothing but its header, so that this test's string does not stay behind for
  // others.
  void TearDown() override {
    Localization::LoadTable("English", "Key,English\n");
    PartyFixture::TearDown();
  }
  // The texts as the board last set them, which saves reading each text object.
  const StatusBoardViewBase::ShownTexts& Shown() const { return view->StatusBoard->view->Shown(); }
  EquipSelectScreenView* view = nullptr;
  std::shared_ptr<UnitModel> unit;
};

// Updates the same view three times, with a piece, without one, and without a unit, so leftovers
// from the update before would be noticed.
TEST_F(EquipSelectBoard, EquipSelectBoardAddsTheChoiceToTheUnitOrShowsTheUnitAlone) {
  const EquipmentInfoModel sword(Piece("e", kSword3));
  unit->Type = 2;
  view->UpdateView(unit.get(), &sword, false);
  // 100 of the unit plus 30 of the sword; the gain stands beside it on its own.
  EXPECT_EQ(Shown().Hp, "130");
  EXPECT_EQ(Shown().AddHp, "(+30)");
  EXPECT_EQ(Shown().Offense, "0");
  // A piece that adds nothing still shows its gain, as +0. The gains are hidden only when there is
  // no piece.
  EXPECT_EQ(Shown().AddOffense, "(+0)");
  EXPECT_EQ(Shown().Speed, "101");
  EXPECT_EQ(Shown().AddSpeed, "(+101)");
  EXPECT_TRUE(view->StatusBoard->view->addHpText->gameObject()->activeSelf());
  EXPECT_TRUE(view->equipNameText->gameObject()->activeSelf());
  EXPECT_EQ(view->equipNameText->text(), "Equip101");
  EXPECT_EQ(Shown().NowLevel, "1");
  EXPECT_EQ(view->ShownExpRatio, 0.0f) << "no rarity-level row: no gauge";
  // The unit's type and role marks.
  const auto* marks = dynamic_cast<StatusBoardView*>(view->StatusBoard->view.get())->roleIcon.get();
  EXPECT_EQ(marks->typeBgImage->SpriteName(), "icon_type_2_0");
  EXPECT_EQ(marks->roleMarkImage->SpriteName(), "icon_role_" + std::to_string(unit->Role));

  // Null means that nothing is chosen: the unit's own values remain, and the gains and the piece's
  // texts are switched off.
  view->UpdateView(unit.get(), nullptr, false);
  EXPECT_EQ(Shown().Hp, "100");
  EXPECT_EQ(Shown().Speed, "0");
  for (auto* add : {view->StatusBoard->view->addHpText.get(), view->StatusBoard->view->addOffenseText.get(),
                    view->StatusBoard->view->addDefenseText.get(), view->StatusBoard->view->addSpeedText.get()})
    EXPECT_FALSE(add->gameObject()->activeSelf());
  EXPECT_FALSE(view->equipNameText->gameObject()->activeSelf());
  EXPECT_FALSE(view->equipPassiveSkillInfoText->gameObject()->activeSelf());

  // Without a unit the board stays as it was.
  view->UpdateView(nullptr, &sword, false);
  // Still 100 from the call before; with the sword added it would be 130.
  EXPECT_EQ(Shown().Hp, "100");
}

// For rules that need only master data: no login, server or screen.
class EquipReinforceRules : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Install(EquipListTables());
  }
};

// Interrupts the gauge with the back key. The board must jump to the final values, the remaining
// steps must still play, and the key must leave the screen only once it is idle.
TEST_F(EquipListScreens, EquipReinforceTheBackKeySkipsTheGaugeToTheNewBaseWithoutLimitBreakSteps) {
  auto* screen = OpenReinforceOn("base");
  ASSERT_NE(screen, nullptr);
  auto* list = screen->MaterialList();
  // One ore: 500 experience from level 8 under the cap 15, no limit break, no caution.
  Tap(list->FindCell("ore")->EquipIcon_.get());
  // 20 + 500 experience at 100 a level takes the base from 8 to 13 with 20 left over, so the cap
  // of 15 is not reached.
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->ReinforceButton));
  StrengthenStageEffectView* stage = screen->stageEffectPresenter->_view.get();
  auto* board = screen->StatusBoard();
  // The skip has to fall while the gauge is counting, so the test waits for the count to start.
  ASSERT_TRUE(RunUntil([&] { return board->IsCoroutineStart; })) << "the gauge runs";
  EXPECT_EQ(screen->RanEffectStates(), (std::vector<int32_t>{1, 2})) << "no limit break: the first step ends at once";
  EXPECT_TRUE(engine::FindObjectsOfType<OutGameSkillLimitBreakEffectView>().empty());
  ASSERT_TRUE(stage->IsSkipScreenEnable());
  screen->AndroidBack();  // the back key taps the skip screen while it shows
  ASSERT_EQ(Current<EquipReinforceScreenPresenter>(), screen) << "the back key did not leave";
  const auto& base = *screen->ScreenModel()->SelectedBaseEquipModel;
  // Counting to the end would report five levels, 9 to 13. Fewer show that the skip cut the count
  // short, while the level text below already has the final value.
  EXPECT_LT(screen->ReportedLevels().size(), static_cast<size_t>(base.CurrentLevel() - 8)) << "stopped before the end";
  EXPECT_EQ(board->view->Shown().NowLevel, std::to_string(base.CurrentLevel()));
  EXPECT_EQ(screen->equipReinforceSelectedBaseEquipPresenter->ShownGauges().Current,
            base.IsCurrentLevelMax() ? 1.0f : base.ExperienceRatio());
  // The skip ends the gauge only; the level-up result still comes and waits for its tap.
  ASSERT_NE(TapWhenShown<OutGameSuccessEffectView>(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !screen->IsReinforcing(); }));
  EXPECT_EQ(screen->RanEffectStates(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  screen->AndroidBack();
  EXPECT_NE(Current<EquipRebirthScreenPresenter>(), nullptr) << "idle again: the back key leaves";
}

// Drives the base panel directly, for star counts and a preview that an ordinary reinforcement
// would not easily produce.
TEST_F(EquipListScreens, EquipReinforceBasePanelStarsAndACapOnlyPreview) {
  auto* screen = OpenReinforceOn("base");
  ASSERT_NE(screen, nullptr);
  auto* panel = screen->equipReinforceSelectedBaseEquipPresenter.get();
  // The template star's place and width are read before any change, since the row is expected to
  // be laid out from them.
  auto* star = panel->view->rarityImageSrc.get();
  const float width = star->gameObject()->rectTransform()->sizeDelta().x;
  const engine::Vector2 at = star->gameObject()->rectTransform()->anchoredPosition();
  // Goes down from five to one and up to four again, so stars left over from a larger count, or
  // missing after a smaller one, would be seen.
  for (int32_t rarity : {5, 1, 4}) {
    panel->SetRarity(rarity);
    EXPECT_EQ(panel->ShownStars(), rarity);
  }
  std::vector<float> xs;
  for (engine::Transform* child : panel->view->rarityRoot->children())
    if (child->gameObject()->activeSelf()) xs.push_back(child->gameObject()->rectTransform()->anchoredPosition().x);
  // Four stars, as set last: the first at the template's place and the others one width further on
  // each time.
  EXPECT_EQ(xs, (std::vector<float>{at.x, at.x + width, at.x + 2 * width, at.x + 3 * width}));

  // At its cap of 15 with one more limit break previewed: the held gauge empties, the preview
  // fills, and the predicted cap shows in the plain font.
  const EquipmentInfoModel before(101, 15, 1, 0), after(101, 15, 2, 0);
  // Same level 15 on both sides, limit break 1 against 2: the cap goes from 15 to 20 while the
  // level does not rise, so the level keeps the plain font.
  panel->SetStatusBoard(before, after, false);
  const auto& shown = screen->StatusBoard()->BoardView()->UpgradeTexts();
  EXPECT_TRUE(screen->StatusBoard()->BoardView()->_predictionLevelObject->activeSelf());
  EXPECT_FALSE(shown.AddLevelYellow);
  EXPECT_EQ(shown.AddLevelMax, "20");
  EXPECT_EQ(panel->ShownGauges(), (EquipReinforceBoardRules::Gauges{0.0f, 1.0f}));
  EXPECT_EQ(panel->ShownNextLevel().Line, EquipReinforceBoardRules::NextLine::LimitBreakPossible);
}

// Makes the round trip twice, once from the plain list and once from the reinforce screen, which
// must get its selection back minus whatever was protected meanwhile.
TEST_F(EquipListScreens, EquipInfoBackReachesTheOpenerAndHandsTheReinforceSelectionBack) {
  // From the list: back reaches the same list screen, kept.
  auto* listScreen = Enter<EquipListScreenPresenter>(ScreenName::EquipListScreen);
  ASSERT_NE(listScreen, nullptr);
  Tap(listScreen->ScrollView()->FindCell("same")->EquipIcon_.get());
  auto* info = Current<EquipInfoScreenPresenter>();
  ASSERT_NE(info, nullptr);
  info->OnBackScreen();
  EXPECT_EQ(Current<EquipListScreenPresenter>(), listScreen);

  // From the reinforce screen: two picked, one protected on the information screen; back, the
  // protected one leaves the selection and the cost follows the other alone.
  auto* screen = OpenReinforceOn("base");
  ASSERT_NE(screen, nullptr);
  auto* list = screen->MaterialList();
  Tap(list->FindCell("same")->EquipIcon_.get());
  Tap(list->FindCell("ore")->EquipIcon_.get());
  ASSERT_EQ(screen->ScreenModel()->MaterialDataList().size(), 2u);
  LongPress(list->FindCell("same")->EquipIcon_.get());
  info = Current<EquipInfoScreenPresenter>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ScreenModel()->UniqueEquipId, "same");
  EXPECT_TRUE(engine::testing::Tap(info->ScreenView()->LockButton));
  // The answer must be in before going back, or the selection would be checked against the old
  // protect flag.
  ASSERT_TRUE(RunUntil([&] { return !info->IsProtectRequesting(); }));
  info->OnBackScreen();
  // The same presenter as before, so its base and selection are those the test set up.
  ASSERT_EQ(Current<EquipReinforceScreenPresenter>(), screen);
  const auto& picked = screen->ScreenModel()->MaterialDataList();
  // Checked before begin() is followed in the next line.
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked.begin()->first, "ore");
  EXPECT_EQ(screen->ScreenModel()->CostGold().Value(), 50) << "the ore's upgrade cost alone";
  EXPECT_TRUE(screen->MaterialList()->FindCell("ore")->IsSelected());
  EXPECT_TRUE(screen->MaterialList()->FindCell("same")->IsGrayout()) << "protected now";
}

// The grey-out rule: (cap reached, selected, worn, protected, own equipment) → grey.
TEST_F(EquipReinforceRules, EquipReinforceGreyOutRuleTable) {
  // No screen is needed: the rule is a static function of the cell's data, the model and two
  // flags.
  EquipReinforceScreenModel model;
  // The base below its limit-break maximum; the preview is the base.
  model.SetBaseEquip(std::make_shared<EquipmentInfoModel>(Piece("base", kSword3, 8, 1)));
  model.AfterEquipModel = model.SelectedBaseEquipModel;
  // The rows show the order of the rules. Worn or protected greys whatever else holds, even a
  // selected piece. Otherwise reaching the cap greys a piece unless it is already selected, so
  // that it can be taken back, or is the base's own equipment, which can still give a limit break.
  struct Case {
    bool cap, selected, worn, locked, own, grey;
  } cases[] = {
      {false, false, false, false, false, false}, {true, false, false, false, false, true},
      {true, true, false, false, false, false},   {true, false, false, false, true, false},
      {false, false, true, false, false, true},   {false, true, true, false, false, true},
      {false, true, false, true, false, true},    {true, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    EquipReinforceIconCellData data;
    // "Own" means the same equipment as the base, hence the sword; the spear stands for any other
    // piece.
    data.PlayerEquipDataModel = std::make_shared<EquipmentInfoModel>(Piece("m", c.own ? kSword3 : kSpear3, 1, 1, 0, c.locked));
    data.SetIsEdit(c.worn);
    EXPECT_EQ(EquipReinforceIconScrollView::IsGrayout(data, model, c.selected, c.cap), c.grey)
        << "cap " << c.cap << " selected " << c.selected << " worn " << c.worn << " locked " << c.locked << " own " << c.own;
  }
  // At the limit-break maximum the base's own pieces grey like any other at the cap.
  model.SetBaseEquip(std::make_shared<EquipmentInfoModel>(Piece("base", kSword3, 8, 4)));
  // With limit break 4 the base has none left to gain, so the exception for its own equipment
  // falls away.
  model.AfterEquipModel = model.SelectedBaseEquipModel;
  EquipReinforceIconCellData own;
  own.PlayerEquipDataModel = std::make_shared<EquipmentInfoModel>(Piece("m", kSword3));
  EXPECT_TRUE(EquipReinforceIconScrollView::IsGrayout(own, model, false, true));
}

// Removes the materials one by one and follows the highest rarity down from 5 to 3 to 1.
TEST_F(EquipReinforceRules, EquipReinforceHighRarityCautionNamesTheHighestOrdinaryPiece) {
  EquipReinforceMaterialMap materials;
  // Adds a free, unworn material under a chosen key; the keys decide the order in which the map is
  // visited.
  auto add = [&](const std::string& key, int32_t equipId) {
    materials[key] =
        EquipReinforceIconCellData::CreateScrollViewCellData(std::make_shared<EquipmentInfoModel>(Piece(key, equipId)), false);
  };
  EXPECT_EQ(EquipReinforceScreenPresenter::HighRarityOfMaterials(materials), 1) << "nothing: 1 star";
  add("a", kCrown5);
  add("b", kSword3);  // visited last in the map's order
  add("c", kOre3);    // reinforce material: not counted
  // The crown comes first and the sword after it, so code that simply kept the last rarity seen
  // would give 3 here.
  EXPECT_EQ(EquipReinforceScreenPresenter::HighRarityOfMaterials(materials), 5);
  materials.erase("a");
  EXPECT_EQ(EquipReinforceScreenPresenter::HighRarityOfMaterials(materials), 3);
  materials.erase("b");
  EXPECT_EQ(EquipReinforceScreenPresenter::HighRarityOfMaterials(materials), 1) << "materials alone need no caution";
}

}  // namespace
}  // namespace Ludra
