// The mixer view against the loopback server's mixer answers: the list by priority (equal ones
// in the server's order, a mixer without a master row left out), a mix through its confirmation
// and result back to the same mixer with its new points or, after the last step, to the list; the
// step reset for stones with the stone shop on a shortage; a refused mix; and the sale.
#include "client/features/shop/ui/mixer_materials.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/features/shop/ui/mixer_effect.h"
#include "client/features/shop/ui/mixer_popups.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "testserver/endpoint_answers.h"
#include "testserver/shop_answers.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;
using Row = master_testing::Row;

// The test server's clock stands still at this moment, so time limits derived from it come out the
// same on each run. It is seven hours before midnight, and adding those 7 * 3600 seconds gives
// 1'800'025'200, which still fits the int32_t that ConvertToDateTime is given.
constexpr int64_t kMixerViewFriday = 1'800'000'000;  // Friday 2027-01-15 17:00:00 server time

// The process id keeps test processes running side by side out of each other's files. The path is
// the same for the whole process, so the tests in it share one directory, and TearDown hands that
// directory to TearDownLoggedIn.
fs::path MixerViewRoot() { return fs::temp_directory_path() / ("mixer-view-" + std::to_string(::getpid())); }

// 42 "Once" (priority 5): one step of 30, no reset. 43 "Costly" (priority 5, after 42 in the
// server's list): one step of 30 for 5000 gold. 41 "Daily" (priority 1): two steps of 60 for 100
// gold each, 50 gold drawn per step, four resets (7, 6, … stones); its reset type 1 is no step
// type. 44 has no master row on the device. Limit-break material 1002 is worth 30 points; skill
// material 3 sells for 50 gold; a sale row with an open time that is no time never opens.
const std::vector<Row> kMixerViewMixers = {
    {{"vorrel_mixer_id", "41"},
     {"priority", "1"},
     {"name", "Daily"},
     {"description", "Mixes daily"},
     {"step_type", "0"},
     {"step_max", "2"},
     {"consume_value", "60"},
     {"gold_cost", "100"},
     {"material_group", "1"},
     {"item_type", "4"},
     {"item_id", "0"},
     {"sale_flag", "0"},
     {"reset_type", "1"},
     {"reset_count", "4"},
     {"reset1_stone_use", "7"},
     {"reset2_stone_use", "6"},
     {"reset3_stone_use", "7"},
     {"reset4_stone_use", "8"}},
    {{"vorrel_mixer_id", "42"},
     {"priority", "5"},
     {"name", "Once"},
     {"step_type", "0"},
     {"step_max", "1"},
     {"consume_value", "30"},
     {"gold_cost", "0"},
     {"material_group", "1"},
     {"sale_flag", "0"},
     {"reset_type", "0"},
     {"reset_count", "0"}},
    {{"vorrel_mixer_id", "43"},
     {"priority", "5"},
     {"name", "Costly"},
     {"step_type", "0"},
     {"step_max", "1"},
     {"consume_value", "30"},
     {"gold_cost", "5000"},
     {"material_group", "1"},
     {"sale_flag", "0"},
     {"reset_type", "0"}},
};
// One piece is worth 30 points, which fixes the tap counts in the tests: one tap fills the single
// step of 42 or 43, two taps fill one 60-point step of 41, and four taps fill both.
const std::vector<Row> kMixerViewMaterials = {
    {{"material_group", "1"}, {"item_type", "11"}, {"item_id", "1002"}, {"priority", "1"}, {"item_point", "30"}}};
// Both items are held when a test starts (four of item 2, one of item 4), so item 4 can be absent
// from the sale list only because of its open time, not for want of stock.
const std::vector<Row> kMixerViewSells = {{{"item_type", "13"}, {"item_id", "2"}, {"sell_gold", "50"}, {"open_time", "1"}},
                                          {{"item_type", "13"}, {"item_id", "4"}, {"sell_gold", "50"}, {"open_time", "soon"}}};

// Writes the rows as a JSON array of objects, with numbers left as strings just as the rows hold
// them. The tables directory must exist already, since opening a stream does not create it. The
// temporary stream closes at the end of its statement, so the file is complete on return.
void MixerViewWriteTable(const std::string& name, const std::vector<Row>& rows) {
  boost::json::array a;
  for (const Row& r : rows) {
    boost::json::object o;
    for (const auto& [k, v] : r) o[k] = v;
    a.push_back(std::move(o));
  }
  std::ofstream(MixerViewRoot() / "tables" / (name + ".json")) << boost::json::serialize(a);
}

// The callback stores the pointer it is given, so the vector has to be alive whenever the server
// prints a line.
testserver::ServerOptions MixerViewOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = MixerViewRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// Sets up the same world twice, once in the server's files and once in the device's player data
// and master tables, then builds a mixer view on a bare canvas. The helpers below poll the running
// world, because lists, popups and fades need several frames to settle.
class MixerViewScenario : public testing_support::LoginScenario {
 protected:
  MixerViewScenario() : LoginScenario(MixerViewOptions(&lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The order matters: tables and login record are written first, then the clock and answers are
  // installed, then the client starts and logs in. Player data is filled in after the login, and
  // the view is built last, when its data and popup templates are in place.
  void SetUp() override {
    fs::create_directories(MixerViewRoot() / "tables");
    // Only the server's copy gets the extra mixer 44; the device's table further down is built
    // from kMixerViewMixers. With priority 9 it would head the list, so its absence there is plain
    // to see.
    std::vector<Row> serverMixers = kMixerViewMixers;
    serverMixers.push_back({{"vorrel_mixer_id", "44"},
                            {"priority", "9"},
                            {"step_type", "0"},
                            {"step_max", "1"},
                            {"consume_value", "1"},
                            {"material_group", "1"}});
    MixerViewWriteTable("master_vorrel_mixer", serverMixers);
    // Mixer 41 has a single possible draw, so its result is certain: 50 gold for each step. The
    // money checked in the tests relies on that.
    MixerViewWriteTable("master_vorrel_mixer_draw", {{{"vorrel_mixer_draw_id", "1"},
                                                      {"vorrel_mixer_id", "41"},
                                                      {"item_type", "4"},
                                                      {"item_id", "0"},
                                                      {"item_count", "50"},
                                                      {"rate", "1"}}});
    MixerViewWriteTable("master_vorrel_mixer_material", kMixerViewMaterials);
    MixerViewWriteTable("master_vorrel_sell", kMixerViewSells);
    // The server's record of the player. The stones, 2 paid and 5 free, add up to exactly the 7
    // that the first reset of mixer 41 costs. The same holdings are set on the device below, so a
    // change here needs the same change there.
    std::ofstream(MixerViewRoot() / "login.json")
        << R"({"PlayerInfo":{"Money":1000},"StoneInfo":{"Paid":2,"Free":5},)"
        << R"("UnitLimitBreakMaterialList":[{"UnitLimitBreakMaterialId":1002,"Count":10}],)"
        << R"("UnitSkillUpgradeMaterialList":[{"UnitSkillUpgradeMaterialId":2,"Count":4},{"UnitSkillUpgradeMaterialId":4,"Count":1}]})";
    server.SetClock([] { return kMixerViewFriday; });
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallShopAnswers(server, answers);
    ClientScenario::SetUp();
    // The client takes its time from the API info of the current session, and so follows the
    // server's fixed clock.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return ApiServices::Session().GetApiInfo().Time; };
    using master_testing::TableOf;
    // A failed login ends SetUp here with a fatal failure. GoogleTest then skips the test body, so
    // no test runs with a null view, but TearDown is still called.
    ASSERT_TRUE(LogIn({TableOf<MasterVorrelMixer>(kMixerViewMixers), TableOf<MasterVorrelMixerMaterial>(kMixerViewMaterials),
                       TableOf<MasterVorrelSell>(kMixerViewSells)}));
    // The login answers no holdings: the device starts from what the server seeds its record with.
    auto& player = DataManager::MutablePlayerData();
    player.PlayerInfo.Money = 1000;
    player.StoneInfo.Paid = 2;
    player.StoneInfo.Free = 5;
    UnitLimitBreakMaterialInfo shard;
    shard.UnitLimitBreakMaterialId = 1002;
    shard.Count = 10;
    // The assignment replaces the whole list, so the possession counts in the tests start from
    // exactly these numbers.
    player.UnitLimitBreakMaterialList = {shard};
    UnitSkillUpgradeMaterialInfo scroll, other;
    scroll.UnitSkillUpgradeMaterialId = 2;
    scroll.Count = 4;
    other.UnitSkillUpgradeMaterialId = 4;
    other.Count = 1;
    player.UnitSkillUpgradeMaterialList = {scroll, other};
    // These short templates expose the arguments they are given. A reset costing 7 stones, the
    // first one, reads "7 stones #1", so one comparison checks both the price and the reset
    // number.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nDailyShopScreenMixerStep,{0} left\nDailyShopScreenMixerResetStep,{0}/{1}\n"
                            "DailyShopScreenMixerStepTimeLimit,{0}\nDailyShopScreenMixerResetPopupText,{0} stones #{1}\n"
                            "DailyShopScreenMixerConfirmationPopupHeaderRecycle,{0} draws\n"
                            "DailyShopScreenMixerConfirmationPopupHeaderSell,{0} gold\n"
                            "DailyShopScreenMixerStepFormat,{0}/{1}\n");
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    RegisterMixerPopupTemplates();
    using namespace PopupLayout;
    // The view is wired by hand, field by field, and gets no _effect. The test of the flying light
    // replaces it with one from BuildDailyShopMixerView.
    engine::GameObject* root = engine::GameObject::CreateUI("Mixer", engine::testing::MakeScreenCanvas("Canvas")->transform());
    view = root->AddComponent<DailyShopMixerView>();
    view->_group = root->AddComponent<engine::CanvasGroup>();
    engine::GameObject* list = MakeRect("MixerList", root->transform(), {}, {600, 0});
    view->_mixerListRoot = list->AddComponent<engine::CanvasGroup>();
    view->_mixerListView = BuildDailyShopMixerListScrollView(list->transform());
    engine::GameObject* materials = MakeRect("MaterialRoot", root->transform(), {}, {600, 0});
    view->_materialListRoot = materials->AddComponent<engine::CanvasGroup>();
    view->_materialList = BuildDailyShopMixerMaterialListScrollView(materials->transform());
    view->_footer = MakeRect("Footer", root->transform(), {0, -400}, {600, 100});
    engine::GameObject* button = MakeRect("FooterButton", view->_footer->transform(), {}, {200, 60});
    button->AddComponent<engine::Image>();
    view->_footerButton = button->AddComponent<LudraColorTintButton>();
    view->_footerCurrentPoint = MakeText("CurrentPoint", view->_footer->transform(), {}, {200, 40});
    view->_footerRequiredMoneyText = MakeText("RequiredMoney", view->_footer->transform(), {}, {200, 40});
    view->_footerReceiveMoneyText = MakeText("ReceiveMoney", view->_footer->transform(), {}, {200, 40});
    view->_footerStepText = MakeText("Step", view->_footer->transform(), {}, {200, 40});
    view->_stepTimeLimit = MakeText("StepTimeLimit", root->transform(), {}, {200, 40});
    view->_noneMaterialPanel = MakeRect("NoneMaterial", root->transform(), {}, {400, 100});
    // Init comes after all the fields above are assigned, and one frame passes before a test
    // touches the view.
    view->Init();
    world->Tick();
  }
  void TearDown() override {
    // The time source is reached through a static accessor and would outlive this test, so it is
    // cleared before the logged-in session is torn down.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    TearDownLoggedIn(MixerViewRoot());
  }

  // Looks once, without advancing the world, and returns null when no popup of this type is fully
  // open. One that is still opening or closing does not count, so use WaitActive when it is
  // expected to arrive.
  template <class T>
  T* Active() {
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  template <class T>
  T* WaitActive() {
    return Zel::UI::testing::WaitActivePopup<T>(*world);
  }
  // Waits until the list can be tapped: top state, a cell for 41, and the fade finished. It needs
  // mixer 41 in the list and can't succeed without it. False means the wait ran out.
  bool ListShown() {
    return RunUntil([&] {
      if (view->CurrentState != DailyShopMixerView::State::Top || !view->MixerList() || !view->MixerCellOf(41)) return false;
      for (const auto& d : *view->MixerList())  // the cells show the list kept, not an older one
        if (d->Id == 41 && view->MixerCellOf(41)->Mixer() != d) return false;
      return view->_mixerListRoot->alpha() == 1.0f;
    });
  }
  // Waits for the material screen of one given mixer, faded in and unlocked. After a mix that
  // leads back to the same mixer, the old screen could already meet these conditions, so wait for
  // the new data first.
  bool MaterialsShown(int32_t mixer) {
    return RunUntil([&] {
      return view->CurrentState == DailyShopMixerView::State::Select && view->Footer().Id == mixer && view->CellOf(11, 1002) &&
             view->_group->alpha() == 1.0f && !view->IsDisplayLocked();
    });
  }
  // The cell is used without a null check, so call this only after ListShown has succeeded.
  void TapMixer(int32_t id) { EXPECT_TRUE(engine::testing::Tap(view->MixerCellOf(id)->_button)); }
  // Each tap adds one piece of material 1002, worth 30 points. The cell is looked up afresh for
  // each tap.
  void TapMaterial(int n) {
    for (int i = 0; i < n; ++i) EXPECT_TRUE(engine::testing::Tap(view->CellOf(11, 1002)->_button));
  }
  // The footer's confirmation, its OK, and the result closed once it shows.
  void MixAndCloseResult() {
    EXPECT_TRUE(engine::testing::Tap(view->_footerButton));
    auto* confirm = WaitActive<DailyShopMixerConfirmationPopup>();
    // An ASSERT in a helper returns from the helper only and the calling test runs on. The callers
    // therefore assert ListShown straight afterwards.
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
    auto* result = WaitActive<DailyShopMixerResultPopup>();
    ASSERT_NE(result, nullptr);
    result->Close();
  }
  // Counts requests since the server started, not since the last call. The first list fetch is
  // included, so a count of 2 for the list path means one refetch.
  int Sent(const std::string& path) {
    int n = 0;
    for (const auto& r : server.Requests())
      if (r.path == path) ++n;
    return n;
  }
  // Returns a default DateTime for a mixer that is not listed, which fails a comparison with a
  // real limit instead of crashing. The list itself must have been loaded.
  Zel::Common::DateTime MixerLimit(int32_t id) {
    for (const auto& d : *view->MixerList())
      if (d->Id == id) return d->timeLimit;
    return {};
  }
  std::vector<int32_t> ListedIds() {
    std::vector<int32_t> ids;
    for (const auto& d : *view->MixerList()) ids.push_back(d->Id);
    return ids;
  }
  std::vector<std::string> lines;
  // Not owned here: the component belongs to its game object, and the pointer is dangling once
  // that object is destroyed.
  DailyShopMixerView* view = nullptr;
};

TEST_F(MixerViewScenario, MixersAreListedByPriorityAndTheLastStepLeadsBackToTheList) {
  EXPECT_FALSE(view->CanRecycle()) << "no list yet";
  view->SetMixerList();
  ASSERT_TRUE(ListShown());
  // Higher priority comes first, so 42 and 43 with 5 stand before 41 with 1.
  EXPECT_EQ(ListedIds(), (std::vector<int32_t>{42, 43, 41})) << "equal priorities in the server's order; 44 has no master row";
  EXPECT_TRUE(view->CanRecycle());
  auto* daily = view->MixerCellOf(41);
  EXPECT_EQ(daily->_name->text(), "Daily");
  // Points gathered against the 60 that one step consumes. Below, "2 left" counts the steps and
  // "0/4" the resets used out of those allowed.
  EXPECT_EQ(daily->_point->text(), "0/60");
  EXPECT_EQ(daily->_step->text(), "2 left");
  EXPECT_EQ(daily->_resetText->text(), "0/4");
  EXPECT_FALSE(daily->_completeMark->activeSelf());
  EXPECT_EQ(view->MixerCellOf(42)->_resetText->text(), "") << "no reset";

  // The one step of 42: back to the list, where it is complete and a tap does nothing.
  TapMixer(42);
  ASSERT_TRUE(MaterialsShown(42));
  // 30 points pay for the only step of 42, which costs no gold.
  TapMaterial(1);
  MixAndCloseResult();
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(Sent("/recyclemixer/draw"), 1);
  // The cell is fetched again because the list was rebuilt after the mix.
  auto* once = view->MixerCellOf(42);
  EXPECT_TRUE(once->_completeMark->activeSelf());
  // With its step used and no resets to buy, the mixer has no tap handler. A completed mixer with
  // resets left, such as 41, still reacts and offers the reset.
  EXPECT_FALSE(once->Mixer()->TapEvent);
  EXPECT_TRUE(engine::testing::Tap(once->_button));
  // There is no event to wait for when nothing should happen, so twenty frames give an unwanted
  // popup or screen change time to appear.
  world->Ticks(20);
  EXPECT_EQ(view->CurrentState, DailyShopMixerView::State::Top);
  EXPECT_EQ(Active<Popups::LudraSimplePopup>(), nullptr);
}

// The view as the shop builds it: the chosen material's light flies into the mixer with its
// absorption sound before the result opens.
TEST_F(MixerViewScenario, TheShopsViewFliesTheChosenMaterialsBeforeTheResultOpens) {
  // Plain 60 by 60 rectangles stand in for the two effect prefabs and are registered before the
  // view is built.
  for (const char* path : {"prefab/effect/outgame/eff_strengthen_light", "prefab/effect/outgame/eff_strengthen_absorption"})
    engine::Templates::Register(path, [path] { return PopupLayout::MakeRect(path, nullptr, {}, {60, 60}); });
  // The view from SetUp is destroyed at once, so only the shop-built view remains and the helpers
  // work on it through the reassigned pointer.
  engine::Object::DestroyImmediate(view->gameObject());
  view = BuildDailyShopMixerView(engine::testing::MakeScreenCanvas("ShopCanvas")->transform(), nullptr);
  ASSERT_NE(view->_effect.get(), nullptr);
  view->Init();
  world->Tick();
  view->SetMixerList();
  ASSERT_TRUE(ListShown());
  TapMixer(41);
  ASSERT_TRUE(MaterialsShown(41));
  TapMaterial(2);
  EXPECT_TRUE(engine::testing::Tap(view->_footerButton));
  auto* confirm = WaitActive<DailyShopMixerConfirmationPopup>();
  ASSERT_NE(confirm, nullptr);
  // Forgets the sounds of the taps so far, so the count below covers only what follows the OK.
  LudraSoundManager::ClearRecordedSystemSe();
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  bool flew = false;
  int soundsBeforeResult = -1;
  // The condition runs repeatedly and samples as it goes. A flight is over before the result
  // opens, so flew has to remember that one was seen. The sounds are counted when the result popup
  // first exists, even if it is not active yet; -1 means not counted so far.
  ASSERT_TRUE(RunUntil([&] {
    flew = flew || view->_effect->ActiveCount() > 0;
    if (engine::FindObjectsOfType<DailyShopMixerResultPopup>().empty()) return false;
    if (soundsBeforeResult < 0) {
      soundsBeforeResult = 0;
      for (const auto& r : LudraSoundManager::RecordedSystemSe())
        if (r.se == SeDefine::System::MaterialAbsorption) ++soundsBeforeResult;
    }
    return true;
  }));
  EXPECT_TRUE(flew) << "a light flies from the chosen cell";
  EXPECT_EQ(soundsBeforeResult, 1) << "one absorption sound per flight, before the result";
  EXPECT_EQ(view->_effect->ActiveCount(), 0) << "every flight ended before the result opened";
  // The two pieces tapped came from one cell, so they share one flight.
  EXPECT_EQ(view->_effect->_effectList.size(), 1u) << "one chosen cell, one pooled slot";
  EXPECT_NE(WaitActive<DailyShopMixerResultPopup>(), nullptr);
}

TEST_F(MixerViewScenario, AMixWithStepsLeftShowsTheSameMixerAgainWithItsDailyRenewal) {
  view->SetMixerList();
  ASSERT_TRUE(ListShown());
  TapMixer(41);
  ASSERT_TRUE(MaterialsShown(41));
  const auto midnight = ServerTimeUtility::ConvertToDateTime(static_cast<int32_t>(kMixerViewFriday + 7 * 3600));
  EXPECT_EQ(MixerLimit(41), midnight) << "17:00: the next midnight";
  EXPECT_TRUE(view->_stepTimeLimit->text().ends_with(Localization::Get(ServerTimeUtility::HoursKey)))
      << view->_stepTimeLimit->text();
  TapMaterial(2);  // 60 points: one of two steps, 100 gold
  EXPECT_TRUE(engine::testing::Tap(view->_footerButton));
  auto* confirm = WaitActive<DailyShopMixerConfirmationPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_headerText->text(), "1 draws");
  EXPECT_EQ(confirm->_footerText->text(), "100 gold");
  ASSERT_EQ(confirm->Rewards().size(), 1u);
  // Two pieces of material were tapped, though they make only one draw.
  EXPECT_EQ(confirm->Rewards()[0].Count, 2);
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  // The lock may be short, so the wait also ends if the result is already open.
  EXPECT_TRUE(RunUntil([&] { return view->IsDisplayLocked() || Active<DailyShopMixerResultPopup>(); }));
  auto* result = WaitActive<DailyShopMixerResultPopup>();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(view->IsDisplayLocked()) << "unlocked once the effect ended";
  result->Close();
  // The footer already showed mixer 41 before the mix, so MaterialsShown alone could pass on the
  // old screen. The second list request and the step count falling from 2 to 1 prove that the new
  // data has arrived.
  ASSERT_TRUE(RunUntil([&] { return Sent("/recyclemixer/list") == 2 && view->Footer().CanStep == 1; }));
  ASSERT_TRUE(MaterialsShown(41));
  EXPECT_EQ(view->Footer().CanStep, 1);
  EXPECT_EQ(view->Footer().TotalPoint(), 0);
  EXPECT_EQ(MixerLimit(41), midnight) << "the daily renewal, not its reset type's Monday";
  EXPECT_TRUE(view->_stepTimeLimit->text().ends_with(Localization::Get(ServerTimeUtility::HoursKey)))
      << "hours to midnight, not days to Monday: " << view->_stepTimeLimit->text();
  // 1000 held, less 100 for the step, plus the 50 drawn, makes 950. Two of the ten pieces are gone
  // as well, which leaves 8.
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 950);
  EXPECT_EQ(view->CellOf(11, 1002)->Material()->Possession, 8);
}

TEST_F(MixerViewScenario, AResetAtExactlyItsPriceIsSentAndAShortageOpensTheStoneShopThenTheResetAgain) {
  view->SetMixerList();
  ASSERT_TRUE(ListShown());
  TapMixer(41);
  ASSERT_TRUE(MaterialsShown(41));
  // 4 * 30 = 120 points, enough for two steps of 60, so the mix leads back to the list and not to
  // the same mixer.
  TapMaterial(4);  // both steps
  MixAndCloseResult();
  ASSERT_TRUE(ListShown());
  ASSERT_TRUE(view->MixerCellOf(41)->_completeMark->activeSelf());

  TapMixer(41);
  auto* reset = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->Text(), "7 stones #1");
  EXPECT_TRUE(engine::testing::Tap(reset->_okButton));  // 7 stones held
  // The reset rebuilds the list, so the cell is looked up on each pass and may be missing for a
  // while. "1/4" shows that the new list counts the reset.
  ASSERT_TRUE(RunUntil([&] {
    auto* cell = view->MixerCellOf(41);
    return Sent("/recyclemixer/resetstep") == 1 && cell && cell->_resetText->text() == "1/4";
  }));
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(PlayerManager::PlayerModel().Stone(), 0);

  TapMixer(41);
  ASSERT_TRUE(MaterialsShown(41));
  // Four more of the six pieces left; the gold also suffices, at 200 for both steps with 100 drawn
  // back each time.
  TapMaterial(4);
  MixAndCloseResult();
  ASSERT_TRUE(ListShown());
  TapMixer(41);
  reset = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_NE(reset, nullptr);
  // The second reset has its own price, 6 after 7, so the text shows that the price follows the
  // reset number. No stones are left to pay it.
  EXPECT_EQ(reset->Text(), "6 stones #2");
  EXPECT_TRUE(engine::testing::Tap(reset->_okButton));
  auto* shop = WaitActive<Popups::StoneShopPopup>();
  ASSERT_NE(shop, nullptr) << "no stones: the stone shop instead of the request";
  // Still the one request from the first reset: the shortage is noticed on the device before
  // anything is sent.
  EXPECT_EQ(Sent("/recyclemixer/resetstep"), 1);
  shop->Close();
  reset = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_NE(reset, nullptr) << "the reset asked again once the shop is gone";
  EXPECT_EQ(reset->Text(), "6 stones #2");
}

TEST_F(MixerViewScenario, ARefusedMixShowsItsCodeThenTheListUnlocked) {
  view->SetMixerList();
  ASSERT_TRUE(ListShown());
  TapMixer(43);
  ASSERT_TRUE(MaterialsShown(43));
  TapMaterial(1);
  EXPECT_FALSE(view->_footerButton->interactable()) << "5000 gold is more than held";
  // The button is disabled for lack of gold, so the confirmation is opened directly. That lets the
  // request reach the server and be refused there.
  view->ShowRecycleMaterialConfirmationPopup();
  auto* confirm = WaitActive<DailyShopMixerConfirmationPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_TRUE(RunUntil([&] { return !ui->popups.empty(); })) << "the API client's error popup";
  auto& error = ui->popups.back();
  EXPECT_EQ(error.content.title, "ConnectionError");
  EXPECT_NE(error.content.text.find("6604"), std::string::npos) << error.content.text;
  EXPECT_FALSE(error.content.closeButton);
  // The view stays locked while the error is open. Dismissing it is what leads to the new list and
  // the unlocking.
  EXPECT_TRUE(view->IsDisplayLocked());
  ui->Dismiss(error);
  ASSERT_TRUE(ListShown());
  EXPECT_FALSE(view->IsDisplayLocked());
  EXPECT_EQ(Sent("/recyclemixer/list"), 2) << "fetched again";
}

TEST_F(MixerViewScenario, SellingPaysAndRebuildsTheSaleList) {
  EXPECT_TRUE(DailyShopMixerView::CanSell());
  view->SetMaterialSellList();
  // The sale list is in place as soon as the call returns, with no frames run in between.
  EXPECT_EQ(view->CurrentState, DailyShopMixerView::State::Sell);
  ASSERT_EQ(view->Materials().size(), 1u) << "material 4's open time is no time: never open";
  // Two of the four pieces at 50 gold each make the 100 gold in the confirmation.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(engine::testing::Tap(view->CellOf(13, 2)->_button));
  EXPECT_TRUE(engine::testing::Tap(view->_footerButton));
  auto* confirm = WaitActive<DailyShopMixerConfirmationPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_footerText->text(), "100 gold");
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  // The request alone is not enough: the rebuilt cell must show the 2 pieces left of 4. The lookup
  // is null-checked because the list is replaced meanwhile.
  ASSERT_TRUE(RunUntil([&] {
    return Sent("/recyclemixer/sell") == 1 && view->CellOf(13, 2) && view->CellOf(13, 2)->Material()->Possession == 2;
  }));
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 1100);
  // The rebuilt list starts with nothing selected, so the two pieces just sold are not still
  // marked for sale.
  EXPECT_EQ(view->CellOf(13, 2)->Material()->Count, 0);
}

}  // namespace
}  // namespace Ludra
