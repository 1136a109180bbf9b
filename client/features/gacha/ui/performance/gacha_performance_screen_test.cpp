// The gacha performance screen frame-stepped on a logged-in client: the movie's ending by the best
// rarity, the pick-ups, the normal run through every item to the result screen, the skip button's
// rules, the replay of one obtained item, and the stages' rarity classes and turning SSR circle.
#include "client/features/gacha/ui/performance/gacha_performance_screen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "client/core/log/localization.h"
#include "client/core/util/collection_helpers.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/gacha/gacha_install.h"
#include "client/features/gacha/testing/gacha_performance_fixture.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/movie/movie.h"
#include "testserver/endpoint_answers.h"
#include "tools/content/content_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using State = GachaPerformanceScreenPresenter::PerformanceState;
using Movie = GachaPerformanceMovieView::MovieEnum;

using gacha_testing::GachaPerformanceItem;
using gacha_testing::GachaPerformanceOptions;
using gacha_testing::GachaPerformanceRoot;
using gacha_testing::GachaPerformanceTables;

// Stand-ins for the screens the performance leaves for.
template <ScreenName N>
class GachaPerformanceTarget : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return N; }
};
// The text of the screen's name is both the template key and the name of the created object. One
// instantiation per target screen gives a bare presenter that only reports which screen it is.
template <ScreenName N>
void GachaPerformanceRegisterTarget() {
  const std::string name(ScreenNameText(N));
  // The name is captured by copy because the factory can run long after this function, and its
  // local string, are gone.
  engine::Templates::Register(name, [name] {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<GachaPerformanceTarget<N>>();
    return go;
  });
}

// Logs a client in, writes short movie files, and registers bare targets for the two screens the
// performance leaves for. A test stores a draw in the run-wide `GachaResultModel`, enters the
// screen through `Enter` or `EnterStored`, then taps buttons and steps frames until a state or a
// screen is reached. `SetUp` must finish before a screen is entered, since preparation needs the
// tables, movies and templates it puts in place.
class GachaPerformanceTest : public testing_support::LoginScenario {
 protected:
  GachaPerformanceTest() : LoginScenario(GachaPerformanceOptions()) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    // The server's answers are installed before the login below, which already talks to that
    // server.
    testserver::InstallEndpointAnswers(server);
    ClientScenario::SetUp();
    // A failed login ends `SetUp` here. The test framework then skips the test body but still runs
    // `TearDown`.
    ASSERT_TRUE(LogIn(GachaPerformanceTables()));
    // The start and each ending are half a second: the movie ends a second after the start button.
    const fs::path movies = GachaPerformanceRoot() / "movies";
    sdk::movie::MovieSystem::SetFolder(movies.string());
    // All three endings are written because a best rarity of 5 draws its ending at random, so a
    // draw with a rarity-5 item may ask for any one of them.
    for (const char* part : {"start", "rarity_01", "rarity_02", "rarity_03"})
      sdk::movie::WriteMovieFile((movies / GachaPerformanceMovieView::MoviePath /
                                  (std::string("gacha_movie_") + part + GachaPerformanceMovieView::MovieSuffix))
                                     .string(),
                                 {500, 1920, 1080, 30});
    InstallGacha();
    // A normal draw ends on the first target, the replay of one item on the second. `Reaches` can
    // only succeed for a screen the manager is able to create.
    GachaPerformanceRegisterTarget<ScreenName::GachaResultScreen>();
    GachaPerformanceRegisterTarget<ScreenName::BelongingsScreen>();
    world->Tick();
  }
  void TearDown() override {
    // The model outlives the test's world, so it is emptied here. Otherwise the next test could
    // enter with this test's draw or with its stored return screen.
    GachaResultModel::Instance() = GachaResultModel();
    TearDownLoggedIn(GachaPerformanceRoot());
  }
  // Stores the items as a normal draw and enters the screen. The replay test stores its data by
  // another call and therefore uses `EnterStored` directly.
  GachaPerformanceScreenPresenter* Enter(std::vector<GachaItemInfo> items) {
    ResponseGachaSummon r{};
    r.GachaResult = std::move(items);
    GachaResultModel::Instance().Save(nullptr, nullptr, r);
    return EnterStored();
  }
  // Enters with whatever the model holds and steps frames until the screen can be used. The result
  // is null if another screen was current at the last look, so callers check it before using it.
  GachaPerformanceScreenPresenter* EnterStored() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaPerformanceScreen, {.dispose = true});
    GachaPerformanceScreenPresenter* screen = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<GachaPerformanceScreenPresenter*>(m->CurrentScreen());
      // Being the current screen is not enough: the change must be over and the buttons bound, or
      // a tap would reach a button that does nothing yet.
      return screen && !m->IsScreenChanging() && screen->IsPrepared();
    });
    return screen;
  }
  // Waits for the end of the change as well as for the name, so the next step of a test does not
  // start in the middle of a transition. False means the wait ran out.
  bool Reaches(ScreenName name) {
    return RunUntil([name] {
      auto* m = LudraTransitionScreenManager::Instance();
      return !m->IsScreenChanging() && m->CurrentScreenName() == name;
    });
  }
  // A draw of one unit whose overdrive level rose, started: its grade-up effect once it shows.
  OutGameUpgradeEffectView* OverdriveUpEffect() {
    // The key in this table has to equal `UpOverDriveLevelKey`, through which the screen finds the
    // text of the effect.
    Localization::LoadTable("English", "Key,English\nGachaPerformanceUpOverDriveLevel,Overdrive up\n");
    GachaItemInfo up = GachaPerformanceItem(2, 2001);
    // A rise of 2 above the earlier level 1 makes this unit a duplicate that grew, which is the
    // condition for the upgrade effect after its reveal.
    up.TotalBeforeOverDriveLevel = 1, up.TotalUpOverDriveLevel = 2;
    auto* screen = Enter({up});
    if (!screen) return nullptr;
    // The waits belong to this screen instance, so they can only be shortened after entering, and
    // they are set before the start button so that the whole run uses them.
    screen->_gachaPerformanceParameter = {0.1f, 0.1f, 0.1f, 0.1f};
    if (!engine::testing::Tap(screen->ScreenView()->GachaStartButton)) return nullptr;
    OutGameUpgradeEffectView* effect = nullptr;
    // The effect object may exist before it is displayed, so only one that is active in the
    // hierarchy counts. If none shows up in time the result stays null.
    RunUntil([&] {
      for (auto* e : engine::FindObjectsOfType<OutGameUpgradeEffectView>())
        if (e->gameObject()->activeInHierarchy()) effect = e;
      return effect != nullptr;
    });
    return effect;
  }
  // The reference turns false once the screen is destroyed. A run that leaves the screen too early
  // therefore ends in a failed wait and not in a read of a dead object.
  bool ReachesState(GachaPerformanceScreenPresenter* s, State state) {
    engine::Ref<GachaPerformanceScreenPresenter> ref(s);
    return RunUntil([&] { return ref && ref->CurrentState() == state; });
  }
  static int32_t Now(GachaPerformanceScreenPresenter* s) { return s->ScreenModel()->NowGachaCount; }
  // The position counts in the list now shown, not in the whole draw. After a switch to pick-ups
  // of the four-item draw, position 0 is id 105, which was at index 1. `at` throws on a position
  // outside the list.
  static int32_t ShownId(GachaPerformanceScreenPresenter* s) { return s->ShownList().at(Now(s)).ItemId; }
};

// Items of the tests: a plain sword (index 0), a new great sword (1, pick-up), an old rarity-4
// shield (2, not a pick-up), a new rarity-4 character (3, pick-up).
std::vector<GachaItemInfo> GachaPerformanceDraw() {
  // The arguments are the item type (3 equipment, 2 character), the id, and 1 for a new item. The
  // pick-ups thus sit at indices 1 and 3, with a plain item before each, which lets the skip tests
  // see whether plain items are passed over.
  return {GachaPerformanceItem(3, 101), GachaPerformanceItem(3, 105, 1), GachaPerformanceItem(3, 104),
          GachaPerformanceItem(2, 2001, 1)};
}

TEST_F(GachaPerformanceTest, GachaPerformancePickupsAndTheMovieEndingByBestRarity) {
  struct Case {
    GachaItemInfo item;
    bool pickup;
  } cases[] = {{GachaPerformanceItem(3, 105), true},    {GachaPerformanceItem(3, 104, 1), true},
               {GachaPerformanceItem(3, 104), false},   {GachaPerformanceItem(2, 2001), false},
               {GachaPerformanceItem(2, 3001), true},   {GachaPerformanceItem(3, 101, 1), false},
               {GachaPerformanceItem(1, 105, 1), false}};
  // The cases vary one condition at a time: id 104 counts only while new, ids 105 and 3001 count
  // without being new, and 101 does not count even when new. Id 105 under type 1 is not the great
  // sword, so the type has to be looked at as well as the id.
  for (const Case& c : cases)
    EXPECT_EQ(GachaPerformanceScreenPresenter::IsPickup(c.item), c.pickup) << c.item.ItemType << "/" << c.item.ItemId;

  using P = GachaPerformanceScreenPresenter;
  EXPECT_EQ(P::GetGachaPerformanceRarity({GachaPerformanceItem(3, 101)}), Movie::Rarity_01);
  // The best item decides, not the first: rarity 4 of the second item outweighs the sword and
  // gives the second ending.
  EXPECT_EQ(P::GetGachaPerformanceRarity({GachaPerformanceItem(3, 101), GachaPerformanceItem(3, 104)}), Movie::Rarity_02);
  EXPECT_EQ(P::GetGachaPerformanceRarity({GachaPerformanceItem(1, 105)}), Movie::Rarity_01) << "an item counts for nothing";
  EXPECT_EQ(P::GetGachaPerformanceRarity({}), Movie::Rarity_01);
  // Best rarity 5: r = the seeded generator's next value mod 100; below 10 → 1, below 20 → 2, else 3.
  Zel::Common::RandomUtility::Seed(43);
  // Runs in step with the shared generator from the same seed. This holds only while each call
  // below takes exactly one value and nothing else draws in between; one extra draw would shift
  // all later comparisons.
  std::mt19937_64 same(43);
  int counts[4] = {};
  for (int i = 0; i < 1000; ++i) {
    // For example 7 gives the first ending, 10 and 19 the second, and 20 the third.
    const uint64_t r = same() % 100;
    const Movie expected = r < 10 ? Movie::Rarity_01 : r < 20 ? Movie::Rarity_02 : Movie::Rarity_03;
    const Movie got = P::GetGachaPerformanceRarity({GachaPerformanceItem(3, 101), GachaPerformanceItem(2, 3001)});
    ASSERT_EQ(got, expected) << "draw " << i;
    ++counts[static_cast<int>(got)];
  }
  // Of 1000 draws 80% should be the third ending and 10% each of the others. The array has four
  // places because the enum value, 1 to 3, is used as the index, and place 0 stays unused.
  EXPECT_NEAR(counts[3], 800, 60);
  EXPECT_NEAR(counts[1], 100, 40);
  EXPECT_NEAR(counts[2], 100, 40);
}

TEST_F(GachaPerformanceTest, GachaPerformanceNormalRunShowsEveryItemThenTheResultScreen) {
  auto* screen = Enter(GachaPerformanceDraw());
  ASSERT_NE(screen, nullptr);
  auto* view = screen->ScreenView();
  EXPECT_EQ(screen->PickupIndexList(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(screen->ScreenModel()->GachaCount, 4);
  EXPECT_NE(screen->ShowResultNameLog().find("[movieのレアリティ : "), std::string::npos);
  // The stages are optional on this screen, so their presence is settled before the checks below
  // go through them.
  ASSERT_TRUE(view->_movieView && view->_magicCircleView && view->_resultView);
  EXPECT_EQ(view->_movieView->MovieFiles.size(), 2u) << "start and ending as one movie";
  // Preparing asked for the performance's background and loaded both source materials of every
  // circle, centre circles and parts alike.
  EXPECT_EQ(view->_background->SpriteCustom()->AssetKey(), ResourcePathUtility::GetBackgroundImagePath(11));
  std::vector<GachaPerformanceMagicCircle*> circles{view->_magicCircleView->_magicCircleCharacterIcon.get(),
                                                    view->_magicCircleView->_magicCircleEquipIcon.get()};
  for (auto& part : view->_magicCircleView->_magicCircleParts) circles.push_back(part.get());
  // More than the two centre circles must be in the list, or the loop would pass without having
  // looked at a single part.
  ASSERT_GT(circles.size(), 2u);
  for (auto* c : circles) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->IsMaterialLoaded());
    EXPECT_EQ(c->_radialGradationMat->name(), "material/gacha/magic_circle_radial_gradation");
    EXPECT_EQ(c->_radialRainbowGradationMat->name(), "material/gacha/magic_circle_radial_rainbow_gradation");
    EXPECT_EQ(c->_radialGradationMat->shader()->name(), "Ludra/Gacha/RadialGradation");
  }
  // The movie waits, paused on its first frame, for the start button.
  for (int i = 0; i < 120; ++i) world->Tick();
  // 120 frames are two seconds at 60 a second, twice the length of the whole movie. If it had
  // started by itself, the state would have moved on by now.
  EXPECT_EQ(screen->CurrentState(), State::Movie);
  EXPECT_TRUE(engine::testing::Tap(view->GachaStartButton));
  ASSERT_TRUE(ReachesState(screen, State::MagicCircle));
  EXPECT_EQ(ShownId(screen), 101);
  ASSERT_TRUE(ReachesState(screen, State::Result));
  EXPECT_EQ(view->_resultView->Name(), "Sword");
  // A tap during the next-item wait moves on at once.
  engine::Ref<GachaPerformanceScreenPresenter> ref(screen);
  // The flag marks the stretch in which a tap may cut the wait short. A tap before it would not
  // test the early move to the next item.
  ASSERT_TRUE(RunUntil([&] { return ref->ScreenModel()->IsTapSkipRoop; }));
  EXPECT_TRUE(engine::testing::Tap(view->OverlayButton));
  // Both values are read directly after the tap, with no further waiting: the tap itself moves to
  // the next item and starts its circle.
  EXPECT_EQ(Now(screen), 1);
  EXPECT_EQ(screen->CurrentState(), State::MagicCircle);
  ASSERT_TRUE(ReachesState(screen, State::Result));
  // The second item is the new great sword, so the reveal carries its ruby text and the new mark,
  // which the first item gave no reason to show.
  EXPECT_EQ(view->_resultView->_nameRuby->text(), "Legend");
  EXPECT_TRUE(view->_resultView->_newEffect->activeSelf());
  // The remaining two items run through on their own waits with no more taps.
  ASSERT_TRUE(Reaches(ScreenName::GachaResultScreen));
}

TEST_F(GachaPerformanceTest, GachaPerformanceMovieInErrorCountsAsEndedOnceStarted) {
  // The files go before the screen is entered, because preparation is what opens them.
  fs::remove_all(GachaPerformanceRoot() / "movies" / GachaPerformanceMovieView::MoviePath);
  auto* screen = Enter({GachaPerformanceItem(3, 101)});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->ScreenView()->_movieView->MovieStatus(), sdk::movie::Status::Error);
  // Before the start button the screen waits on its first frame, movie or none.
  for (int i = 0; i < 60; ++i) world->Tick();
  EXPECT_EQ(screen->CurrentState(), State::Movie);
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->GachaStartButton));
  ASSERT_TRUE(ReachesState(screen, State::MagicCircle));
  EXPECT_FALSE(screen->ScreenView()->_movieView->IsPlayMovie) << "reported once";
  ASSERT_TRUE(Reaches(ScreenName::GachaResultScreen));
}

TEST_F(GachaPerformanceTest, GachaPerformanceWithoutItsStagesStillEnds) {
  // A stage that is not there reports its end at once: every item is still shown in turn.
  engine::Templates::Unregister(ResourcePathUtility::GetGachaPerformanceMagicCirclePrefabPath());
  // The templates are taken away after `SetUp` installed them and before entering, since the
  // stages are created from them during preparation.
  engine::Templates::Unregister(ResourcePathUtility::GetGachaPerformanceResultPrefabPath());
  auto* screen = Enter({GachaPerformanceItem(3, 101), GachaPerformanceItem(3, 104)});
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->ScreenView()->_magicCircleView);
  EXPECT_FALSE(screen->ScreenView()->_resultView);
  screen->_gachaPerformanceParameter = {0.1f, 0.1f, 0.1f, 0.1f};
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->GachaStartButton));
  // Both items pass without a circle or a reveal to report their end. If an absent stage reported
  // nothing, the run would stop at the first item and this wait would run out.
  ASSERT_TRUE(Reaches(ScreenName::GachaResultScreen));
}

TEST_F(GachaPerformanceTest, GachaPerformanceAnOverdriveLevelUpShowsTheGradeUpEffectThenGoesOn) {
  OutGameUpgradeEffectView* effect = OverdriveUpEffect();
  ASSERT_NE(effect, nullptr) << "the revealed unit's overdrive level rose";
  // The text is polled, since the effect can already be active in a frame before its text is set.
  EXPECT_TRUE(RunUntil([&] { return effect->AnimationText() == "Overdrive up"; }));
  ASSERT_TRUE(Reaches(ScreenName::GachaResultScreen)) << "the effect removes itself and the run ends";
  // Puts back a table without entries, so the text does not carry over into later tests.
  Localization::LoadTable("English", "Key,English\n");
}

TEST_F(GachaPerformanceTest, GachaPerformanceATapOnTheGradeUpEffectEndsItAndTheRevealsGoOn) {
  OutGameUpgradeEffectView* effect = OverdriveUpEffect();
  ASSERT_NE(effect, nullptr);
  // The tap removes the effect before its own end, so its completion never comes.
  EXPECT_TRUE(engine::testing::Tap(effect->_anyTapButton));
  // The effect is not touched after the tap, because the tap destroys it. Only the arrival at the
  // result screen shows that the waiting sequence noticed this.
  ASSERT_TRUE(Reaches(ScreenName::GachaResultScreen)) << "the reveals do not wait for an effect that has gone";
  Localization::LoadTable("English", "Key,English\n");
}

TEST_F(GachaPerformanceTest, GachaPerformanceTrailNamesEachRevealInOrder) {
  auto* screen = Enter({GachaPerformanceItem(3, 101), GachaPerformanceItem(3, 104)});
  ASSERT_NE(screen, nullptr);
  screen->_gachaPerformanceParameter = {0.1f, 0.1f, 5.0f, 0.1f};
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->GachaStartButton));
  engine::Ref<GachaPerformanceScreenPresenter> ref(screen);
  ASSERT_TRUE(ReachesState(screen, State::ResultEnd));
  // The exact text can be compared because a best rarity of 4 has a fixed ending. A rarity-5 item
  // would make the first entry depend on the random draw. The count in each entry starts at 1,
  // while list positions start at 0.
  EXPECT_EQ(ref->ShowResultNameLog(),
            "[movieのレアリティ : Rarity_02][1回目 : type Equipment : 名前 Sword][2回目 : type Equipment : 名前 Shield]");
  // After the last reveal a tap does nothing in the normal mode; the screen leaves by itself.
  EXPECT_TRUE(engine::testing::Tap(ref->ScreenView()->OverlayButton));
  EXPECT_EQ(ref->CurrentState(), State::ResultEnd);
  ASSERT_TRUE(Reaches(ScreenName::GachaResultScreen));
}

TEST_F(GachaPerformanceTest, GachaPerformanceSkipButtonRules) {
  {  // During the movie with pick-ups: the first pick-up's circle; a second press leaves.
    auto* screen = Enter(GachaPerformanceDraw());
    ASSERT_NE(screen, nullptr);
    // The start button has not been pressed, so this skip also has to get past a movie that is
    // still waiting on its first frame.
    EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->SkipButton));
    EXPECT_TRUE(screen->IsPickupSkipMode());
    EXPECT_EQ(screen->CurrentState(), State::MagicCircle);
    // The shown list has been replaced by the two pick-ups of the four items, and the position
    // starts again from 0 in it.
    ASSERT_EQ(screen->ShownList().size(), 2u);
    EXPECT_EQ(ShownId(screen), 105);
    EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->SkipButton));
    ASSERT_TRUE(Reaches(ScreenName::GachaResultScreen));
  }
  {  // Without pick-ups the first press leaves, also before the movie starts.
    // The sword's rarity is too low and the shield is not new, so the pick-up list is empty and
    // there is nothing for a first press to switch to.
    auto* screen = Enter({GachaPerformanceItem(3, 101), GachaPerformanceItem(3, 104)});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->SkipButton));
    ASSERT_TRUE(Reaches(ScreenName::GachaResultScreen));
  }
  {  // On a plain item's circle: the next pick-up's circle. On a pick-up's circle: that pick-up at
     // once, then only later pick-ups; in pick-up mode a tap after a reveal moves on.
    auto* screen = Enter(GachaPerformanceDraw());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->GachaStartButton));
    ASSERT_TRUE(ReachesState(screen, State::MagicCircle));
    ASSERT_EQ(ShownId(screen), 101);
    EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->SkipButton));
    // The state is the same as before the press, so only the position and the id below prove that
    // another item's circle is running.
    EXPECT_EQ(screen->CurrentState(), State::MagicCircle);
    EXPECT_EQ(Now(screen), 0) << "position in the pick-up list";
    EXPECT_EQ(ShownId(screen), 105);
    EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->OverlayButton));
    EXPECT_EQ(screen->CurrentState(), State::Result) << "a tap in pick-up mode reveals without waiting";
    EXPECT_EQ(screen->ScreenView()->_resultView->Name(), "Great Sword");
    EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->OverlayButton));
    // The second pick-up follows directly. The old shield, which lies between the two in the draw,
    // is passed over.
    EXPECT_EQ(ShownId(screen), 2001);
    EXPECT_EQ(screen->CurrentState(), State::MagicCircle);
  }
}

TEST_F(GachaPerformanceTest, GachaPerformanceSkipOnAPickupCircleRevealsItAtOnce) {
  // The pick-ups are at indices 0 and 2. The plain sword between them would show up as the next
  // item if the skip did not change the list.
  auto* screen = Enter({GachaPerformanceItem(3, 105, 1), GachaPerformanceItem(3, 101), GachaPerformanceItem(3, 104, 1)});
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->GachaStartButton));
  ASSERT_TRUE(ReachesState(screen, State::MagicCircle));
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->SkipButton));
  EXPECT_EQ(screen->CurrentState(), State::Result);
  EXPECT_EQ(ShownId(screen), 105);
  EXPECT_TRUE(screen->ScreenView()->_magicCircleView->IsMagicCirclePlayableDirectorStop);
  // The stopped circle's end report starts nothing: the reveal runs to its end and the next
  // pick-up (index 2) follows.
  engine::Ref<GachaPerformanceScreenPresenter> ref(screen);
  // The state was already `Result` above, so `MagicCircle` can only mean that the next item has
  // begun.
  ASSERT_TRUE(RunUntil([&] { return ref && ref->CurrentState() == State::MagicCircle; }));
  EXPECT_EQ(ShownId(screen), 104);
}

TEST_F(GachaPerformanceTest, GachaPerformanceReplayOfOneItemEndsOnTheCallersScreen) {
  ResponseGachaSummon r{};
  r.GachaResult = std::vector<GachaItemInfo>{GachaPerformanceItem(3, 101)};
  // This call marks the stored data as performance only. `Enter` would store it as a normal draw,
  // with a movie and the result screen at the end.
  GachaResultModel::Instance().GachaPerformenceOnlyDataSave(r);
  bool shown = false;
  // The callback holds a reference to the local flag, so it has to run before the test returns.
  // The wait for the target screen below makes sure of that.
  GachaResultModel::Instance().GachaPerformanceOnlyParam = {ScreenName::BelongingsScreen, [&shown] { shown = true; }};
  auto* screen = EnterStored();
  ASSERT_NE(screen, nullptr);
  engine::Ref<GachaPerformanceScreenPresenter> ref(screen);
  // No button is tapped: a replay goes to the circle by itself.
  ASSERT_TRUE(RunUntil([&] { return ref && ref->CurrentState() == State::MagicCircle; }));
  EXPECT_FALSE(screen->ScreenView()->GachaStartButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->ScreenView()->SkipButton->gameObject()->activeSelf());
  EXPECT_TRUE(screen->ScreenView()->_movieView->MovieFiles.empty()) << "no movie";
  ASSERT_TRUE(Reaches(ScreenName::BelongingsScreen));
  EXPECT_TRUE(shown);
}

TEST_F(GachaPerformanceTest, GachaPerformanceStagesByRarityClass) {
  // One entry supplies the loaded stages for all cases. The start button is left alone, so the
  // waiting movie keeps the run from changing the items that the loop sets directly on the view.
  auto* screen = Enter({GachaPerformanceItem(3, 105, 1)});
  ASSERT_NE(screen, nullptr);
  auto* circle = screen->ScreenView()->_magicCircleView.get();
  auto* reveal = screen->ScreenView()->_resultView.get();
  struct Case {
    GachaItemInfo item;
    GachaPerformanceMagicCircle::ShaderType material;
    int32_t effect;  // shown rarity effect, -1 none
    // The index is the rarity less one: rarity 5 shows entry 4, and an item without a class,
    // treated as rarity 1, shows entry 0. The rarity effects have only three steps: 5 gives 2, 4
    // gives 1, and lower ones give 0.
    int32_t stars;   // the star entry shown
    std::optional<GachaPerformanceResultView::FontType> font;
  } cases[] = {
      {GachaPerformanceItem(3, 105), GachaPerformanceMagicCircle::ShaderType::RadialRainbowGradation, 2, 4,
       GachaPerformanceResultView::FontType::Rainbow},
      {GachaPerformanceItem(2, 2001), GachaPerformanceMagicCircle::ShaderType::RadialGradation, 1, 3,
       GachaPerformanceResultView::FontType::Gold},
      {GachaPerformanceItem(3, 101), GachaPerformanceMagicCircle::ShaderType::RadialGradation, 0, 2,
       GachaPerformanceResultView::FontType::Common},
      // Neither character nor equipment: the stages treat it as rarity 1; the name font has no class.
      {GachaPerformanceItem(1, 5), GachaPerformanceMagicCircle::ShaderType::RadialGradation, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // An item without a font class leaves this value as it was. Without the reset the last case
    // would still hold `Common` from the sword before it.
    reveal->NameFont.reset();
    screen->ScreenView()->SetGachaResultInfo(c.item);
    world->Tick();
    world->Tick();
    const std::string what = std::to_string(c.item.ItemType) + "/" + std::to_string(c.item.ItemId);
    EXPECT_EQ(circle->_magicCircleParts[0]->Material, c.material) << what;
    // Every part wears its own copy of that source, with the centre point (0, 1).
    auto* part = circle->_magicCircleParts[0].get();
    ASSERT_NE(part->_overwriteMaterial, nullptr) << what;
    EXPECT_EQ(part->_circleImage->material(), part->_overwriteMaterial) << what;
    // Separate copies matter because shader values are set per material: on a shared one, a change
    // to one part would show on the others too.
    EXPECT_NE(part->_overwriteMaterial, circle->_magicCircleParts[1]->_overwriteMaterial) << what;
    EXPECT_EQ(part->_overwriteMaterial->shader()->name(), GachaPerformanceMagicCircle::ShaderName(c.material)) << what;
    EXPECT_FLOAT_EQ(part->_overwriteMaterial->GetFloat(GachaPerformanceMagicCircle::PointYProperty), 1.0f) << what;
    for (int i = 0; i < 3; ++i) {
      // Comparing the index with the expected one also checks that the effects of the previous
      // case were switched off.
      EXPECT_EQ(circle->_rarityEffects[i]->activeSelf(), i == c.effect) << what << " effect " << i;
      EXPECT_EQ(reveal->_rarityEffectsBack[i]->activeSelf(), i == c.effect) << what << " back " << i;
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reveal->_rarityEffectsStar[i]->activeSelf(), i == c.stars) << what << " star " << i;
    EXPECT_EQ(reveal->NameFont, c.font) << what;
    if (c.font) {
      ASSERT_NE(reveal->FontMaterial(*c.font), nullptr) << what;
      EXPECT_EQ(reveal->_name->material(), reveal->FontMaterial(*c.font)) << what << ": the name wears its font material";
      EXPECT_EQ(reveal->_name->material()->name(), AssetPathTable::GetGachaFontMaterial(*c.font)) << what;
    }
    // None of the cases is new, although the screen was entered with a new item, so a mark from
    // that item must not remain.
    EXPECT_FALSE(reveal->_newEffect->activeSelf()) << what;
  }
  EXPECT_EQ(reveal->Name(), "") << "an item has no name";
}

TEST_F(GachaPerformanceTest, GachaPerformanceSsrCircleTurnsFrom45AndFallsBackTo90) {
  auto* screen = Enter({GachaPerformanceItem(3, 105, 1)});
  ASSERT_NE(screen, nullptr);
  // The stage is switched on by hand, since the movie has not been started and the run has not
  // reached the circle.
  screen->ScreenView()->_magicCircleView->gameObject()->SetActive(true);
  auto* centre = screen->ScreenView()->_magicCircleView->_magicCircleEquipIcon.get();
  ASSERT_TRUE(centre->gameObject()->activeSelf());
  EXPECT_TRUE(centre->_isUpdate);
  EXPECT_EQ(centre->Colors.size(), 3u) << "three colours";
  centre->_angle = 45;
  // 100 degrees a second at factor 1: 315 degrees take 3.15 s.
  float last = centre->_angle;
  bool fellBack = false;
  // Four seconds of frames leave room beyond the 3.15 s of the turn, and a circle that does not
  // turn ends the loop instead of hanging the test.
  for (int i = 0; i < 60 * 4 && !fellBack; ++i) {
    world->Tick();
    // The angle only grows while turning, so the first drop is the fall back. `last` then keeps
    // the final angle before it.
    fellBack = centre->_angle < last;
    if (!fellBack) last = centre->_angle;
  }
  ASSERT_TRUE(fellBack);
  EXPECT_FLOAT_EQ(centre->_angle, 90.0f);
  // One frame adds 100/60, about 1.67 degrees. The last angle plus one step must reach 360, so the
  // circle did not fall back earlier than it had to.
  EXPECT_GE(last + 100.0f / 60, 360.0f);
  // The image's material turned with it, to the angle that reached 360.
  EXPECT_GE(centre->_circleImage->material()->GetFloat(GachaPerformanceMagicCircle::AngleProperty), 360.0f);
}

}  // namespace
}  // namespace Ludra
