// The battle field's 3D units on fixture models loaded through the resource layer, frame-stepped
// at 60 and 30 fps: the marker table, the creation steps and the order of the lists, a next wave,
// taps on real units, the motion rules, the hit moment, the view's looks and circle shadow, and
// the field-wide fades.
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_target_cursor.h"
#include "client/battle/hud/unit/unit_effect_text.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/presentation/effects/barrier_effect.h"
#include "client/battle/presentation/effects/count_skill_ui.h"
#include "client/battle/presentation/effects/provocation_effect.h"
#include "client/battle/presentation/stage/in_game_back_ground_setter.h"
#include "client/battle/presentation/units/effect_unit_furniture.h"
#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/presentation/units/hud_unit_furniture.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/presentation/testing/recording_unit_furniture.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

// Tests on this fixture run once for each frame rate below, so waits are given in seconds and
// turned into frames with GetParam(). An expectation that holds at one rate alone points to a rule
// counted in frames.
class BattlePresentationUnits : public UnitsWorld, public ::testing::WithParamInterface<int> {
 protected:
  // One frame lasts 1/60 s (about 0.017) or 1/30 s (about 0.033).
  double Dt() const override { return 1.0 / GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationUnits, ::testing::Values(60, 30));

// ---- the marker table ----------------------------------------------------------------------------

class UnitMarker3d : public ICharacter3dInGameBasePresenter {
 public:
  // A unit that answers for its battle data and nothing else. That is enough for the marker table,
  // so its cases need no loaded model.
  explicit UnitMarker3d(UnitPtr u) : u_(std::move(u)) {}
  UnitPtr BaseBattleDataModel() const override { return u_; }

 private:
  UnitPtr u_;
};

// Follows an enemy from wave size and index to a marker number, and from there to the marker's
// transform. A wave of four, for example, puts index 0 on marker 1 and index 3 on marker 4.
TEST_P(BattlePresentationUnits, MarkerTableLayoutsAndTheMendedRequests) {
  // The scene's markers stand where the docs place them.
  ASSERT_EQ(info_->PlayerDefaultTransformList().size(), 4u);
  ASSERT_EQ(info_->EnemyDefaultTransformList().size(), 9u);
  for (int i = 0; i < 4; ++i) ExpectAt(info_->PlayerDefaultTransformList()[i]->position(), kPlayerMarkers[i], "player " + S(i));
  for (int i = 0; i < 9; ++i) ExpectAt(info_->EnemyDefaultTransformList()[i]->position(), kEnemyMarkers[i], "enemy " + S(i));
  // The side-wide transforms are kept by side: slot 0 for the players, slot 1 for the enemies.
  EXPECT_EQ(info_->PlayerSideAllTransform(), info_->_sideAllTransformsList[0].get());
  EXPECT_EQ(info_->EnemySideAllTransform(), info_->_sideAllTransformsList[1].get());

  // An empty marker means the request has no answer: the number is empty, the transform is null
  // and a line is logged.
  struct Case {
    int32_t count, index;
    std::optional<int32_t> marker;
  } cases[] = {{1, 0, 6},
               {2, 0, 2},
               {2, 1, 3},
               {3, 0, 5},
               {3, 1, 6},
               {3, 2, 7},
               {4, 0, 1},
               {4, 3, 4},
               // mended: beyond the layout, and counts without one, answer none
               {2, 2, std::nullopt},
               {1, -1, std::nullopt},
               {0, 0, std::nullopt},
               {5, 0, std::nullopt}};
  for (const auto& c : cases) {
    // Cleared for each case, so that the line of an earlier bad request cannot satisfy the check
    // of a later one.
    world_->ClearLogs();
    EXPECT_EQ(info_->GetEnemyPositionTableIndex(c.index, c.count), c.marker) << c.count << "/" << c.index;
    // The transform must agree with the number, so both lookups are asked with the same pair.
    engine::Transform* t = info_->GetEnemyDefaultTransform(c.index, c.count);
    if (c.marker) {
      EXPECT_EQ(t, info_->EnemyDefaultTransformList()[*c.marker].get());
    } else {
      EXPECT_EQ(t, nullptr);
      EXPECT_TRUE(Logged("InGameUnitTransformInfo.GetEnemyPositionTableIndex")) << c.count << "/" << c.index;
    }
  }

  // Players by index; another side has no marker.
  EXPECT_EQ(info_->GetDefaultPositionTransform(3, Side::Player), info_->PlayerDefaultTransformList()[3].get());
  world_->ClearLogs();
  // Four players use the indices 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(info_->GetDefaultPositionTransform(4, Side::Player), nullptr);
  EXPECT_TRUE(Logged("no player marker 4"));
  EXPECT_EQ(info_->GetDefaultPositionTransform(0, Side::PlayerAll), nullptr);

  // A wave of one extra-large enemy stands on 8 whatever is asked; with company, an error and 8.
  UnitList xl = Enemies(1, 1, 2);
  UnitMarker3d alone(xl[0]);
  // The table keeps what was registered last, and the calls after this depend on it until the next
  // registration.
  info_->RegistSortieEnemyInfo({{0, &alone}});
  EXPECT_EQ(info_->GetEnemyPositionTableIndex(0, 1), 8);
  EXPECT_EQ(info_->GetDefaultPositionTransform(0, Side::Enemy), info_->EnemyDefaultTransformList()[8].get());
  world_->ClearLogs();
  UnitList normal = Enemies(1);
  UnitMarker3d company(normal[0]);
  // The large enemy is at index 1 here, and still both indices answer 8 instead of the 2 and 3 of
  // a plain wave of two. The count stays 2, so the error does not drop a unit.
  info_->RegistSortieEnemyInfo({{0, &company}, {1, &alone}});
  EXPECT_TRUE(Logged("must be alone"));
  EXPECT_EQ(info_->GetEnemyPositionTableIndex(0, 2), 8);
  EXPECT_EQ(info_->GetEnemyPositionTableIndex(1, 2), 8);
  EXPECT_EQ(info_->SortieEnemyCount(), 2);
  // A plain wave again: the registered count drives the enemy side.
  info_->RegistSortieEnemyInfo({{0, &company}});
  // Registering a plain wave must clear the large mark. If it stuck, index 0 would still answer
  // marker 8 and not 6, the place of a single enemy.
  EXPECT_FALSE(info_->IsXLSizeEnemy());
  EXPECT_EQ(info_->GetDefaultPositionTransform(0, Side::Enemy), info_->EnemyDefaultTransformList()[6].get());
}

// ---- creation ------------------------------------------------------------------------------------

TEST_P(BattlePresentationUnits, SixPlayersMakeFourUnitsWithTheirFurnitureInOrder) {
  // Two more players than the field takes, so that the cut at four is seen as well as the set-up
  // of those who stay.
  UnitList players = Players(6);
  UnitList enemyUnits = Enemies(4);
  CreateStage(players, enemyUnits);
  ASSERT_EQ(presenter_->PlayerOrderList().size(), 4u);
  auto dic = presenter_->PlayerOrderDic();
  ASSERT_EQ(dic.size(), 4u);
  // The map is keyed by battle position, so key i has to hold the player given at place i.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dic.at(i)->BaseBattleDataModel(), players[i]) << i;
  // The two left over exist as battle data but have no unit, and the lookup by id answers null for
  // them.
  for (int i = 4; i < 6; ++i) EXPECT_EQ(presenter_->GetPlayerCharacter3dPresenter(players[i]->UniqueUnitId()), nullptr);
  EXPECT_TRUE(Recorded("Director.RegistCharacter(players=0,1,2,3 enemies=0,1,2,3)"));
  EXPECT_EQ(director_->RegisteredPlayers(), dic);

  // One player's steps in the set-up's order, and where each piece went.
  auto* p = presenter_->GetPlayerCharacter3dPresenter(players[0]->UniqueUnitId());
  ASSERT_NE(p, nullptr);
  // The link runs both ways: the presenter knows its battle data and the data knows its presenter.
  // The cast makes both sides the same pointer type for the comparison.
  EXPECT_EQ(p->BaseBattleDataModel()->Character3dInGame().get(), static_cast<ICharacter3dInGameBasePresenter*>(p));
  // A unit stands where its presenter's object stands; a unit left off the field stands nowhere.
  EXPECT_EQ(players[0]->Character3dTransform(), p->transform());
  EXPECT_EQ(players[4]->Character3dTransform(), nullptr);
  auto* enemy3d = presenter_->GetEnemyCharacter3dPresenter(enemyUnits[1]->UniqueUnitId());
  ASSERT_NE(enemy3d, nullptr);
  EXPECT_EQ(enemyUnits[1]->Character3dTransform(), enemy3d->transform());
  // The side-specific link is set beside the general one, and must point to the same unit.
  EXPECT_EQ(enemyUnits[1]->CastToEnemy()->Enemy3d().get(), static_cast<IEnemyCharacter3dInGamePresenter*>(enemy3d));
  EXPECT_EQ(players[0]->CastToPlayer()->Player3d().get(), static_cast<IPlayerCharacter3dInGamePresenter*>(p));
  EXPECT_NE(enemyUnits[1]->Character3dTransform(), players[0]->Character3dTransform());
  EXPECT_EQ(p->RootCharacterObject()->name(), "Unit1");
  // The description is matched in part, from the side to the motion, so fields printed after these
  // may change without breaking the test.
  EXPECT_NE(
      engine::DescribeComponent(*p).find("InGameUnit(side=player index=0 id=" + players[0]->UniqueUnitId() + " motion=1012"),
      std::string::npos)
      << engine::DescribeComponent(*p);
  const std::string id = players[0]->UniqueUnitId();
  // The recorder's calls in the order the set-up must make them. Only their relative order
  // matters, so calls of other units may lie in between.
  const std::vector<std::string> order{
      "Gauge(" + id + ").Create",
      "Gauge(" + id + ").Initialize(role=2 type=1 hp=1000/1000 sp=0/" + S(players[0]->CurrentLevelSpLimit()) + " mp=10)",
      "Gauge(" + id + ").FadeOut(0)",
      "Icons(" + id + ").Create",
      "Icons(" + id + ").Initialize(3,1,1)",
      "Icons(" + id + ").SetIconSize(40)",
      "Icons(" + id + ").SetCellWidth(56)",
      "Icons(" + id + ").FadeOut(0)",
      "Cursor(" + id + ").Create",
      "Cursor(" + id + ").Initialize(player)",
      "Arrow(" + id + ").Create",
      "Text(" + id + ").Create",
      "Text(" + id + ").Initialize(40)",
      "Icons(" + id + ").Register(0)"};
  // Compares neighbours, which is enough to prove the order of the whole list.
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(IndexOf(order[i - 1]), IndexOf(order[i])) << order[i];
  // The icons hang under the gauge, so they move with it and need no tracking of their own; their
  // place is given relative to the gauge.
  EXPECT_EQ(p->UnitStatusIconGroupPresenter->Object()->transform()->parent(), p->HpSpGaugePresenter->Object()->transform());
  const engine::Vector3 icons = p->UnitStatusIconGroupPresenter->Object()->transform()->localPosition();
  EXPECT_FLOAT_EQ(icons.x, -95);
  EXPECT_FLOAT_EQ(icons.y, 42);
  // The offset under which the gauge is registered with the unit's tracking object, not its place
  // on the screen.
  const engine::Vector3 gauge = Offset(p, p->HpSpGaugePresenter.get());
  EXPECT_FLOAT_EQ(gauge.y, -0.1f);
  // The cursor: under the model's root, raised by the stage's offset + 0.001, on layer 12 with its children.
  engine::GameObject* cursor = p->TargetCursorPresenter->Object();
  EXPECT_EQ(cursor->transform()->parent(), p->RootCharacterObject()->transform());
  EXPECT_FLOAT_EQ(cursor->transform()->localPosition().y, kCursorOffset + 0.001f);
  EXPECT_EQ(cursor->layer(), 12);
  // The layer has to reach the children too, or parts of the cursor would stay on another layer
  // than its root.
  EXPECT_EQ(cursor->transform()->GetChild(0)->gameObject()->layer(), 12);
  EXPECT_EQ(p->RootCharacterObject()->layer(), Character3dInGameBaseView::kModelLayer);
  // The player's text at the head; the arrow 0.2 above the gauge point.
  engine::GameObject* head = p->Parts()->Head.get();
  engine::GameObject* uiGauge = p->Parts()->UiGauge.get();
  ASSERT_TRUE(head && uiGauge);
  // The expected heights are taken from the model's own parts, so another fixture model does not
  // change these checks.
  EXPECT_FLOAT_EQ(Offset(p, p->UnitEffectTextPresenter.get()).y, head->transform()->position().y);
  EXPECT_FLOAT_EQ(Offset(p, p->CommandTargetArrowPresenter.get()).y, uiGauge->transform()->position().y + 0.2f);

  // Enemies: counters before the gauge, texts 1.0 / 1.5 above the feet by index, markers of four.
  const int markersOfFour[] = {1, 2, 3, 4};
  // The height alternates with the index, which keeps the texts of neighbouring enemies apart: 1.0
  // for 0 and 2, 1.5 for 1 and 3.
  const float textRise[] = {1.0f, 1.5f, 1.0f, 1.5f};
  auto enemies = presenter_->EnemyOrderDic();
  ASSERT_EQ(enemies.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    auto* e = dynamic_cast<EnemyCharacter3dInGamePresenter*>(enemies.at(i));
    ASSERT_NE(e, nullptr);
    const std::string eid = e->BaseBattleDataModel()->UniqueUnitId();
    EXPECT_LT(IndexOf("Counters(" + eid + ").Create"), IndexOf("Gauge(" + eid + ").Create"));
    EXPECT_LT(IndexOf("Gauge(" + eid + ").Create"), IndexOf("Icons(" + eid + ").Create"));
    EXPECT_TRUE(Recorded("Cursor(" + eid + ").Initialize(enemy)"));
    ExpectAt(e->transform()->position(), kEnemyMarkers[markersOfFour[i]], "enemy unit " + S(i));
    // Measured from the Foot part, so the model's height plays no role; the small tolerance allows
    // for the float addition.
    EXPECT_NEAR(Offset(e, e->UnitEffectTextPresenter.get()).y, e->Parts()->Foot->transform()->position().y + textRise[i], 1e-5f);
    for (const auto& [index, player] : presenter_->PlayerOrderDic())
      EXPECT_LT(e->UiTrackingObject->transform()->GetSiblingIndex(),
                dynamic_cast<PlayerCharacter3dInGamePresenter*>(player)->UiTrackingObject->transform()->GetSiblingIndex())
          << "enemy UI beneath the players'";
  }
}

// The list is filled as loads finish and the map by position. One load that ends early makes the
// two differ: the unit at position 2 comes first in the list but stays under key 2 in the map.
TEST_P(BattlePresentationUnits, ListsFollowLoadOrderWhileTheMapsFollowPositions) {
  // Index 2's model is not on the server: its load ends at once, so it finishes first.
  UnitList players = Players(4);
  players[2] = Player(3, kMissingModel);
  CreateStage(players, Enemies(1));
  auto list = presenter_->PlayerOrderList();
  // A missing model still yields a unit, so the wave keeps its four members.
  ASSERT_EQ(list.size(), 4u);
  // Had the list followed positions, the player at index 0 would be here.
  EXPECT_EQ(list[0]->BaseBattleDataModel(), players[2]);
  auto dic = presenter_->PlayerOrderDic();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dic.at(i)->BaseBattleDataModel(), players[i]) << i;
  // The lookups: by id within a side only; the ignore lists keep every other unit.
  EXPECT_EQ(presenter_->GetPlayerCharacter3dPresenter(presenter_->EnemyOrderList()[0]->BaseBattleDataModel()->UniqueUnitId()),
            nullptr);
  // One of four is left out, which gives 3; with null there is nobody to leave out, which gives 4.
  EXPECT_EQ(presenter_->GetIgnorePlayerList(list[1]).size(), 3u);
  EXPECT_EQ(presenter_->GetIgnorePlayerList(nullptr).size(), 4u);
}

// Builds waves of one, two and three and compares the units with the layout for that size, then
// replaces a wave while players stand on the field.
TEST_P(BattlePresentationUnits, MarkersPerWaveSizeAndANextWave) {
  for (int count : {1, 2, 3}) {
    // The first pass finds no enemy to delete, which must do no harm; later passes remove the wave
    // before.
    presenter_->DeleteAllSideUnit(UnitSide::Enemy);
    Run(presenter_->CreateEnemyUnitsEnumerator(Enemies(count, count), count));
    presenter_->RegistCharacterToDirector();
    // The expected markers come from the table itself, whose numbers are checked in the marker
    // table's own test.
    const std::vector<int32_t>& layout = InGameUnitTransformInfo::EnemyDefaultPositionDic().at(count);
    auto dic = presenter_->EnemyOrderDic();
    ASSERT_EQ(dic.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      ExpectAt(dynamic_cast<EnemyCharacter3dInGamePresenter*>(dic.at(i))->transform()->position(), kEnemyMarkers[layout[i]],
               S(count) + " enemies, unit " + S(i));
  }

  // A stage, then the next wave: the old enemies go (with their UI), the players stay.
  UnitList players = Players(2);
  Run(presenter_->CreatePlayerUnitsEnumerator(players));
  // A copy taken before the change, so that the same unit objects, and not merely as many, can be
  // asked for afterwards.
  auto before = presenter_->PlayerOrderList();
  // A reference that can tell whether its object is still there, which a plain pointer could not
  // after the deletion.
  engine::Ref<EnemyCharacter3dInGamePresenter> old = presenter_->EnemyOrderList()[0];
  engine::Ref<UiTrackingObject> oldUi = old->UiTrackingObject;
  presenter_->DeleteAllSideUnit(UnitSide::Enemy);
  // Gives the deletion a frame before the lists and references are looked at.
  world_->Tick(Dt());
  EXPECT_TRUE(presenter_->EnemyOrderList().empty());
  EXPECT_TRUE(presenter_->EnemyOrderDic().empty());
  Run(presenter_->CreateEnemyUnitsEnumerator(Enemies(2, 2), 2));
  presenter_->RegistCharacterToDirector();
  EXPECT_FALSE(old.alive());
  EXPECT_FALSE(oldUi.alive());
  EXPECT_EQ(presenter_->PlayerOrderList(), before);
  // The director must hear of the new wave last, with the players still in place.
  EXPECT_EQ(recorder_->Calls().back(), "Director.RegistCharacter(players=0,1 enemies=0,1)");
  EXPECT_EQ(info_->SortieEnemyCount(), 2);
  world_->ClearLogs();
  // A number that is no side is reported and deletes nothing, so both enemies are still there.
  presenter_->DeleteAllSideUnit(static_cast<UnitSide>(7));
  EXPECT_TRUE(Logged("InGame3dUnitPresenter.DeleteAllSideUnit"));
  EXPECT_EQ(presenter_->EnemyOrderList().size(), 2u);
}

// Shows what happens to an enemy made with a null marker: the creation goes through, and the unit
// stays where its parent is.
TEST_P(BattlePresentationUnits, AnEnemyWithoutAMarkerStaysAtItsParentsOrigin) {
  // Five enemies: four are made, on the markers of four; a request past them has no marker.
  Run(presenter_->CreateEnemyUnitsEnumerator(Enemies(5), 1));
  EXPECT_EQ(presenter_->EnemyOrderList().size(), 4u);
  // The parent is moved off the world's origin, so that standing at the parent and standing at
  // zero can be told apart.
  unitParent_->SetPosition({1, 0, 1});
  world_->ClearLogs();
  // Index 4 in a wave of 4 has no marker, since its indices end at 3. The null is passed on as the
  // marker.
  Run(presenter_->CreateEnemyEnumerator(0, Enemies(1)[0], canvas_, unitParent_, camera3d_,
                                        director_->GetEnemyDefaultTransform(4, 4)));
  EXPECT_TRUE(Logged("beyond the layout of 4 enemies"));
  auto list = presenter_->EnemyOrderList();
  // The expected pair is the parent's x and z.
  ExpectAt(list.back()->transform()->position(), {1, 1}, "the unmarked enemy");
}

// ---- taps ----------------------------------------------------------------------------------------

TEST_P(BattlePresentationUnits, TapsPickTheRealUnits) {
  // The first half checks which unit a screen point hits, the second how a run of touches turns
  // into clicks, long taps and ends.
  UnitList players = Players(4);
  UnitList enemies = Enemies(1);
  CreateStage(players, enemies);
  // Players on their markers (the director's default positioning), seen from the director's camera.
  auto dic = presenter_->PlayerOrderDic();
  // Put straight onto the markers, so that the screen points worked out from the markers below
  // meet the bodies.
  for (int i = 0; i < 4; ++i)
    dynamic_cast<PlayerCharacter3dInGamePresenter*>(dic.at(i))->transform()->SetPosition(
        info_->PlayerDefaultTransformList()[i]->position());
  world_->Tick(Dt());
  InGameCommandWaitCharacterTap tap;
  // No point counts as covered by something else, so the result depends on the units alone.
  tap.IsAnyRaycastTap = [](engine::Vector2, int) { return false; };
  // Aims 0.75 above the marker, at the body and not at the ground between the feet.
  const auto at = [&](const engine::Vector3& p) { return camera3d_->WorldToScreenPoint(p + engine::Vector3{0, 0.75f, 0}); };
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(tap.RaySubRoutine(camera3d_, at(info_->PlayerDefaultTransformList()[i]->position()), 0), players[i]) << i;
  // A single enemy stands on marker 6.
  EXPECT_EQ(tap.RaySubRoutine(camera3d_, at(info_->EnemyDefaultTransformList()[6]->position()), 0), enemies[0]);
  // With nothing under the point the answer is null, not the nearest unit.
  EXPECT_EQ(tap.RaySubRoutine(camera3d_, at({0, 4, 0}), 0), nullptr);

  // The command wait's gestures on two real units (a, b) and open ground (g), one letter a frame.
  const UnitPtr a = players[0], b = players[1];
  std::vector<std::string> events;
  const auto name = [&](const UnitPtr& u) { return u == a ? "a" : u == b ? "b" : "?"; };
  // The listeners write into one list, so their order is checked along with their number.
  tap.OnClickedListener = [&](const UnitPtr& u) { events.push_back(std::string("click ") + name(u)); };
  tap.OnLongTapStartListener = [&](const UnitPtr& u) { events.push_back(std::string("long ") + name(u)); };
  tap.OnLongTapChangedListener = [&](const UnitPtr& u) { events.push_back(std::string("change ") + name(u)); };
  tap.OnTapEndListener = [&] { events.push_back("end"); };
  // The letter g takes the point of a and moves it 2000 along y, far away from the units. Other
  // letters than b and g mean a.
  const auto point = [&](char c) {
    engine::Vector3 p = at(info_->PlayerDefaultTransformList()[c == 'b' ? 1 : 0]->position());
    if (c == 'g') p.y += 2000;
    return engine::Vector3{p.x, p.y, 0};
  };
  // The first letter starts the touch and the last one ends it; those between cost a frame each.
  // So "aag" starts on a, holds on a for one frame and lets go over open ground.
  const auto touch = [&](const std::string& path) {
    events.clear();
    tap.OnTapStart(camera3d_, point(path.front()), 0);
    for (size_t i = 1; i + 1 < path.size(); ++i) {
      world_->Tick(Dt());
      tap.OnTapping(camera3d_, point(path[i]), 0);
    }
    tap.OnTapEnd(camera3d_, point(path.back()), 0);
    return events;
  };
  // At 60 fps this is 34 letters, which leaves 32 frames between start and end, about 0.53 s; at
  // 30 fps it is 19 letters and 17 frames, about 0.57 s. The case just short of the limit has 28
  // or 13 frames, below 0.5 s at both rates.
  const std::string hold(GetParam() / 2 + 4, 'a');  // held still for over 0.5 s
  using V = std::vector<std::string>;
  // An empty list is a stronger demand than a lone end: a touch begun on open ground, or slid to
  // another unit too early, tells the listeners nothing at all.
  struct Case {
    const char* name;
    std::string path;
    V expected;
  } cases[] = {
      {"tap", "aaa", {"click a", "end"}},
      {"released elsewhere", "aag", {"end"}},
      {"begun on open ground", "gaa", {}},
      {"slid onto another unit before the hold", "aabb", {}},
      {"long tap", hold, {"long a", "end"}},
      {"long tap then another unit", hold + "bb", {"long a", "change b", "end"}},
      {"held just short of 0.5 s", std::string(GetParam() / 2, 'a'), {"click a", "end"}},
  };
  // The same object serves the cases in turn, so this also shows that no gesture leaves anything
  // behind for the next.
  for (const auto& c : cases) EXPECT_EQ(touch(c.path), c.expected) << c.name;
}

// ---- motions -------------------------------------------------------------------------------------

TEST_P(BattlePresentationUnits, MotionFollowUpsAndDroppedCallbacks) {
  // The timelines last two seconds, long enough to test what happens while one is playing. They
  // are published before the stage is made, because the units load them on creation.
  fx_->PublishTimelines(kPlayerModel, 3, 2.0);
  fx_->PublishTimelines(kEnemyModel, 4, 2.0);
  fx_->PublishEffects();
  CreateStage(Players(1), Enemies(1));
  auto* p = presenter_->PlayerOrderList()[0];
  Character3dMotionBaseController* c = p->MotionController();
  ASSERT_NE(c, nullptr);
  // A row says which motion ended, what is reserved after it and how often the listener runs.
  // Damage, for example, reserves a cross-faded Idle and calls once; a looping motion that comes
  // round reserves nothing and calls nobody.
  struct Case {
    MotionEnum ended;
    bool loop;
    int32_t next;  // the reserved follow-up, or nothing
    bool crossFade;
    int calls;
  } cases[] = {
      {MotionEnum::DefenseStart, false, static_cast<int32_t>(MotionEnum::DefenseLoop), false, 1},
      {MotionEnum::Damage, false, static_cast<int32_t>(MotionEnum::Idle), true, 1},
      {MotionEnum::Idle, false, MotionReservation::kNothing, false, 1},
      {MotionEnum::DefenseEnd, false, MotionReservation::kNothing, false, 1},
      {MotionEnum::DefenseLoop, true, MotionReservation::kNothing, false, 0},
  };
  for (const auto& k : cases) {
    world_->Tick(Dt());  // empties any reservation
    int calls = 0;
    p->OnEndMotionStateListener = [&] { ++calls; };
    // The end is reported by hand, so the rule is tested without waiting for a clip to run out.
    p->OnEndAnimation(k.ended, k.loop, false);
    EXPECT_EQ(c->reservation().ReservationMotionNameEnum, k.next) << static_cast<int>(k.ended);
    if (k.next != MotionReservation::kNothing) {
      EXPECT_EQ(c->reservation().IsCrossFade, k.crossFade) << static_cast<int>(k.ended);
      // The fade length has a meaning for a cross-fade alone, so other rows do not look at it.
      if (k.crossFade) {
        EXPECT_FLOAT_EQ(c->reservation().FadeLength, 0.3f);
      }
    }
    EXPECT_EQ(calls, k.calls) << static_cast<int>(k.ended);
  }
  // With the end pause set, an end pauses the motion and calls nobody.
  world_->Tick(Dt());
  int paused = 0;
  p->OnEndMotionStateListener = [&] { ++paused; };
  p->SetIsEndMotionPause(true);
  // Damage is chosen because it would normally reserve an Idle; with the end pause on, that
  // follow-up must be missing too.
  p->OnEndAnimation(MotionEnum::Damage, false, false);
  EXPECT_EQ(paused, 0);
  EXPECT_TRUE(c->IsPause);
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, MotionReservation::kNothing);
  // Both are undone, since dropping the end pause does not by itself let the paused motion run on,
  // and the steps below need it running.
  p->SetIsEndMotionPause(false);
  p->PauseMotion(false);

  // During an overdrive the motion plays, but its callback is dropped.
  int dropped = 0;
  p->DirectionState()->IsOveriveDirection = true;
  // Emptied first, so that a callback stored by the next call would show up.
  p->OnEndMotionStateListener = nullptr;
  p->PlayMotion(MotionEnum::Damage, true, [&] { ++dropped; });
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Damage));
  EXPECT_FALSE(p->OnEndMotionStateListener);
  p->DirectionState()->IsOveriveDirection = false;
  // Lets the damage motion run out into Idle. A callback kept anywhere would have had its chance
  // to run by then.
  ASSERT_TRUE(Until([&] { return c->CurrentMotionNameEnum == MotionEnum::Idle; }));
  EXPECT_EQ(dropped, 0);

  // While a timeline motion plays, likewise.
  p->PlayMotion(TimelineMotion::Win, nullptr, nullptr);
  // The start is waited for, because the rules below hold while the timeline is playing and not
  // from the moment it is asked for.
  ASSERT_TRUE(Until([&] { return p->IsTimelinePlaying(); })) << "the win timeline never played";
  int kept = 0;
  // Set once the timeline is playing, so a replacement by the following PlayMotion can be noticed.
  p->OnEndMotionStateListener = [&] { ++kept; };
  p->PlayMotion(MotionEnum::Damage, true, [&] { ++dropped; });
  p->OnEndAnimation(MotionEnum::Damage, false, false);
  EXPECT_EQ(kept, 0) << "no motion end is reported while the timeline plays";
  // Called directly: the count going to 1 proves that the listener is still the one set above.
  p->OnEndMotionStateListener();
  EXPECT_EQ(kept, 1) << "the listener was not replaced";
  EXPECT_EQ(dropped, 0);

  // An enemy keeps only its death and awakening timelines.
  std::set<TimelineMotion> timelines;
  // A set, because the order in the dictionary does not matter.
  for (const auto& [motion, asset] : presenter_->EnemyOrderList()[0]->TimeLineMotionDic()) timelines.insert(motion);
  EXPECT_EQ(timelines, (std::set<TimelineMotion>{TimelineMotion::Death, TimelineMotion::Awoke}));
  // The player still has its Win timeline, so the cut concerns enemies and not the loading as
  // such.
  EXPECT_TRUE(p->TimeLineMotionDic().count(TimelineMotion::Win));
}

// An idle asked for during the guard loop goes through DefenseEnd first. The caller's callback
// must wait for the idle and not run at the end of that inserted motion.
TEST_P(BattlePresentationUnits, TheGuardIsLoweredBeforeTheIdle) {
  Run(presenter_->CreatePlayerUnitsEnumerator(Players(1)));
  auto* p = presenter_->PlayerOrderList()[0];
  Character3dMotionBaseController* c = p->MotionController();
  p->StartGuardDirection();
  EXPECT_TRUE(p->DirectionState()->IsDefenseState);
  // The guard begins with DefenseStart and goes on into DefenseLoop by the follow-up rule, so the
  // loop has to be waited for.
  ASSERT_TRUE(Until([&] { return c->CurrentMotionNameEnum == MotionEnum::DefenseLoop; }));
  // Asked again while guarding: no new start.
  p->StartGuardDirection();
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, MotionReservation::kNothing);

  int done = 0;
  // What gets reserved is DefenseEnd, although Idle was asked for; the idle is remembered for
  // later together with this callback.
  p->PlayMotion(MotionEnum::Idle, false, [&] { ++done; });
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::DefenseEnd));
  EXPECT_TRUE(c->reservation().IsCrossFade);
  std::vector<MotionEnum> seen;
  // Notes a motion when it differs from the one before, so the result is the path of motions,
  // whatever number of frames they took.
  ASSERT_TRUE(Until([&] {
    if (seen.empty() || seen.back() != c->CurrentMotionNameEnum) seen.push_back(c->CurrentMotionNameEnum);
    return c->CurrentMotionNameEnum == MotionEnum::Idle;
  }));
  EXPECT_EQ(seen, (std::vector<MotionEnum>{MotionEnum::DefenseLoop, MotionEnum::DefenseEnd, MotionEnum::Idle}));
  // The caller's callback is the idle's end callback, not the lowering's (the idle loops, so it
  // has not run yet).
  EXPECT_EQ(done, 0);
  // The listener has to be there before it is called by hand, or the call itself would fail.
  ASSERT_TRUE(p->OnEndMotionStateListener);
  p->OnEndMotionStateListener();
  EXPECT_EQ(done, 1);

  // From the start of a guard (not yet looping) the idle comes directly.
  p->PlayMotion(MotionEnum::DefenseStart, false, nullptr);
  world_->Tick(Dt());
  // DefenseStart has not reached the loop, so there is no raised guard to lower and Idle is
  // reserved straight away.
  p->PlayMotion(MotionEnum::Idle, true, nullptr);
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Idle));
}

// Counts the effect objects under the model just before and just after the 0.4 s mark.
TEST_P(BattlePresentationUnits, TheChargeEffectComes0Point4SecondsIntoTheCharge) {
  using Key = Character3dEffectKey;
  const auto& id = Character3dEffectConst::CharacterChargeId;
  const std::string key = Character3dEffectNameTable::GetEffectAssetKey(Key(id.Id, id.Variation, Key::EffectType::Other));
  // The key is a path; the part after the last slash names both the template file and its root
  // object, which is how the effect is found again below.
  const std::string name = key.substr(key.rfind('/') + 1);
  const std::string doc = R"({"format":"ludra-template","version":1,"root":{"name":")" + name +
                          R"(","components":[{"type":"EffectController","fields":{"_duration":5,"_isLoop":true}}]}})";
  // Must be published before the unit is made, as the effect is loaded together with the model.
  fx_->PublishFile(key, name + ".template", std::vector<uint8_t>(doc.begin(), doc.end()));
  Run(presenter_->CreatePlayerUnitsEnumerator(Players(1)));
  auto* p = presenter_->PlayerOrderList()[0];
  ASSERT_NE(p->InGameView()->ChargeEffect(), nullptr) << "the charge effect is loaded with the model";
  // Matches part of the name, since an instance may carry more than the template's name.
  const auto charges = [&] {
    int n = 0;
    for (int i = 0; i < p->RootCharacterObject()->transform()->childCount(); ++i)
      if (p->RootCharacterObject()->transform()->GetChild(i)->gameObject()->name().find(name) != std::string::npos) ++n;
    return n;
  };
  p->StartChargeDirection();
  EXPECT_EQ(p->MotionController()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Charge));
  EXPECT_TRUE(p->MotionController()->reservation().IsCrossFade);
  // 21 frames at 60 fps or 10 at 30 fps, about 0.35 s at most.
  world_->Ticks(static_cast<int>(GetParam() * 0.35), Dt());
  EXPECT_EQ(charges(), 0);
  // Brings the total to 28 frames at 60 fps or 14 at 30 fps, about 0.47 s and so past the mark.
  // Exactly one effect proves that the start does not make it twice.
  world_->Ticks(static_cast<int>(GetParam() * 0.1) + 1, Dt());
  EXPECT_EQ(charges(), 1);
}

// A setting with three switches, so that a test case can put together what a stage would say about
// the run's effect.
class MoveEffectSetting : public IUnitMotionEffectSetting {
 public:
  bool enabled = true, runOff = false, other = false;
  bool Enabled() const override { return enabled; }
  // Switches off the run and leaves other motions alone.
  bool IsDisabled(MotionEnum m) const override { return runOff && m == MotionEnum::Run; }
  // Gives the same replacement for whatever motion is asked about; empty means that the table's
  // effect is kept.
  std::optional<Character3dEffectKey> OverrideEffect(MotionEnum) const override {
    if (!other) return std::nullopt;
    return Character3dEffectKey(7, 1, Character3dEffectKey::EffectType::Other);
  }
};

// The effect is chosen when the unit is made: a setting may switch it off or replace it, and
// without either the table's effect is used.
TEST_P(BattlePresentationUnits, TheStageSettingChoosesTheMoveEffect) {
  using Key = Character3dEffectKey;
  // Publishes an empty template under the effect's own key and returns the name its object will
  // have.
  const auto publish = [&](const Key& k) {
    const std::string key = Character3dEffectNameTable::GetEffectAssetKey(k);
    const std::string name = key.substr(key.rfind('/') + 1);
    const std::string doc = R"({"format":"ludra-template","version":1,"root":{"name":")" + name + R"("}})";
    fx_->PublishFile(key, name + ".template", std::vector<uint8_t>(doc.begin(), doc.end()));
    return name;
  };
  const std::string run = publish(EffectResourcePathTable::MotionEffectDic().at(MotionEnum::Run));
  const std::string other = publish(Key(7, 1, Key::EffectType::Other));
  MoveEffectSetting setting;
  struct Case {
    const char* name;
    bool enabled, runOff, override;
    // The row without a setting has the other two switches on as well, so it would fail if the
    // unit saw the setting at all.
    std::string effect;  // empty: none
  } cases[] = {{"no setting", false, true, true, run},
               {"run off", true, true, false, ""},
               {"another effect", true, false, true, other},
               {"the table's", true, false, false, run}};
  for (const auto& c : cases) {
    setting.enabled = c.enabled;
    setting.runOff = c.runOff;
    setting.other = c.override;
    // Null stands for a stage with no setting. The pointer refers to the local object, which
    // outlives the units made in the loop.
    presenter_->SetMotionEffectSetting(c.enabled ? &setting : nullptr);
    // The units are made anew for each row, because the setting has to be in place when their
    // effects are loaded.
    presenter_->DeleteAllSideUnit(UnitSide::Player);
    Run(presenter_->CreatePlayerUnitsEnumerator(Players(1)));
    engine::GameObject* move = presenter_->PlayerOrderList()[0]->InGameView()->MoveEffect();
    EXPECT_EQ(move ? move->name() : std::string(), c.effect) << c.name;
  }
}

// The stage's setting as the units read it, asked of its source at each read (the stage loads
// after the presenter is made): it applies only while an enabled setting is shown.
TEST(BattlePresentationUnitsStage, TheStagesMotionEffectSettingIsReadAsTheStageShowsIt) {
  using Key = Character3dEffectKey;
  // Empty at first, as before the stage has loaded. The lambda looks at it on each call.
  std::optional<MotionEffectSetting> shown;
  // Made once and used for the whole table, which proves that no answer is kept from an earlier
  // row.
  StageMotionEffectSetting setting([&shown]() -> const MotionEffectSetting* { return shown ? &*shown : nullptr; });
  struct Case {
    const char* name;
    std::optional<MotionEffectSetting> stage;
    bool enabled, runOff, flotageOff;
    std::optional<Key> run, flotage;
  } cases[] = {
      {"no stage", std::nullopt, false, false, false, std::nullopt, std::nullopt},
      {"a setting switched off", MotionEffectSetting{false, true, true, 3, 0, 2, 0}, false, false, false, std::nullopt,
       std::nullopt},
      {"the run's effect off", MotionEffectSetting{true, true, false, 3, 1, 2, 4}, true, true, false,
       Key(3, 1, Key::EffectType::Other), Key(2, 4, Key::EffectType::Other)},
      {"the float's effect off", MotionEffectSetting{true, false, true, 5, 0, 6, 0}, true, false, true,
       Key(5, 0, Key::EffectType::Other), Key(6, 0, Key::EffectType::Other)},
  };
  for (const auto& c : cases) {
    // Changes what the source shows without telling the setting.
    shown = c.stage;
    EXPECT_EQ(setting.Enabled(), c.enabled) << c.name;
    EXPECT_EQ(setting.IsDisabled(MotionEnum::Run), c.runOff) << c.name;
    EXPECT_EQ(setting.IsDisabled(MotionEnum::Flotage), c.flotageOff) << c.name;
    // The replacement key is given even where the motion's effect is off: in the row with the run
    // off, the run still answers 3 and 1. A caller has to ask IsDisabled as well.
    EXPECT_EQ(setting.OverrideEffect(MotionEnum::Run), c.run) << c.name;
    EXPECT_EQ(setting.OverrideEffect(MotionEnum::Flotage), c.flotage) << c.name;
    // Motions other than the run and the float have no replacement, whatever the stage shows.
    EXPECT_EQ(setting.OverrideEffect(MotionEnum::Idle), std::nullopt) << c.name;
  }
}

// A subscriber is used up by the moment it hears. The first moment runs a, the second runs the b
// added since, and the third finds nobody, so both counts end at 1.
TEST_P(BattlePresentationUnits, TheHitMomentRunsEachSubscriberOnce) {
  Run(presenter_->CreatePlayerUnitsEnumerator(Players(1)));
  auto* p = presenter_->PlayerOrderList()[0];
  int a = 0, b = 0, removed = 0;
  p->AddJustHitGameCommandListener([&] { ++a; });
  // The returned handle is what removes the subscriber again, here before the first moment comes.
  const auto gone = p->AddJustHitGameCommandListener([&] { ++removed; });
  p->RemoveJustHitGameCommandListener(gone);
  p->OnJustHitGameCommandListener();
  p->AddJustHitGameCommandListener([&] { ++b; });
  p->OnJustHitGameCommandListener();
  p->OnJustHitGameCommandListener();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(removed, 0);
}

// Plain table checks that need no unit. In the voice choice the second argument wins: with it set,
// the death voice comes whatever the first one says.
TEST(BattlePresentationUnitsSounds, VoicesAndAbnormalSounds) {
  using P = Character3dInGameBasePresenter;
  using V = VoiceDefine::TypePrefix;
  EXPECT_EQ(P::DamagedVoiceOf(false, false), V::Ingame_Damage_01);
  EXPECT_EQ(P::DamagedVoiceOf(true, false), V::Ingame_Damage_02);
  EXPECT_EQ(P::DamagedVoiceOf(true, true), V::Ingame_Death);
  EXPECT_EQ(P::DamagedVoiceOf(false, true), V::Ingame_Death);
  using A = SkillEnum::AbnormalType;
  const std::pair<A, int32_t> sounds[] = {{A::Poison, 20},  {A::Sealed, 22},   {A::Sleep, 21}, {A::Paralyze, 23},
                                          {A::Petrify, 24}, {A::Bleeding, 37}, {A::Burn, 38},  {A::Frozen, 39},
                                          {A::Curse, 40},   {A::Stun, 25}};
  // The type is looked up and then dereferenced, so a type without a sound has to be checked
  // apart, as the line below does with None.
  for (const auto& [type, se] : sounds) EXPECT_EQ(static_cast<int32_t>(*P::AbnormalSeOf(type)), se) << static_cast<int>(type);
  EXPECT_FALSE(P::AbnormalSeOf(A::None).has_value());
}

// ---- the view ------------------------------------------------------------------------------------

class BattlePresentationUnitsView : public UnitsWorld {
 protected:
  // Publishes the look of an abnormal type (a plain effect template).
  void PublishLook(SkillEnum::AbnormalType type) {
    // The same table the view uses, so the published key is the one it will ask for.
    const auto& k = EffectResourcePathTable::AbnormalTypeEffectDic().at(type);
    const std::string key = Character3dEffectNameTable::GetEffectAssetKey(k);
    const std::string name = key.substr(key.rfind('/') + 1);
    // A looping effect, so it does not run out while the test is looking at it.
    const std::string doc = R"({"format":"ludra-template","version":1,"root":{"name":")" + name +
                            R"(","components":[{"type":"EffectController","fields":{"_duration":5,"_isLoop":true}}]}})";
    fx_->PublishFile(key, name + ".template", std::vector<uint8_t>(doc.begin(), doc.end()));
  }
  // The last part of the effect's path, which is also the name PublishLook gave to the template's
  // root.
  std::string EffectName(SkillEnum::AbnormalType type) const {
    const auto& k = EffectResourcePathTable::AbnormalTypeEffectDic().at(type);
    const std::string key = Character3dEffectNameTable::GetEffectAssetKey(k);
    return key.substr(key.rfind('/') + 1);
  }
  // Answers false for null, so a look that is gone simply does not match.
  static bool Named(engine::GameObject* g, const std::string& name) { return g && g->name().find(name) != std::string::npos; }
  // Until the pending look has come (or been dropped), and a few frames more.
  void Settle() {
    // Asks for the view again at each call, so the helper needs nothing from the test but the
    // first player.
    Character3dInGameBaseView* v = presenter_->PlayerOrderList()[0]->InGameView();
    // The remembered name is emptied when an answer comes in, which makes it the sign that no load
    // is pending.
    ASSERT_TRUE(Until([&] { return v->LastLoadStartEffectName().empty(); })) << "the look never came";
    for (int i = 0; i < 5; ++i) world_->Tick(Dt());
  }
};

// Works on the view itself and so passes by the presenter's own refusals. It shows two separate
// places for looks, the static one and the other one, and how a late load is dropped.
TEST_F(BattlePresentationUnitsView, AbnormalLooksAndTheStaleLoad) {
  using A = SkillEnum::AbnormalType;
  // Sealed and Petrify are not published: the first has no look, and the second changes the motion
  // and shader instead of loading one.
  for (A t : {A::Poison, A::Sleep, A::Frozen, A::Bleeding, A::Curse}) PublishLook(t);
  Run(presenter_->CreatePlayerUnitsEnumerator(Players(1)));
  auto* p = presenter_->PlayerOrderList()[0];
  Character3dInGameBaseView* v = p->InGameView();
  engine::GameObject* head = p->Parts()->Head.get();
  engine::GameObject* foot = p->Parts()->Foot.get();

  // Poison outside the turn end shows nothing; at the turn end it shows at the head.
  v->PlayAbnormalDirection(A::Poison, false, false);
  EXPECT_TRUE(v->LastLoadStartEffectName().empty());
  // Waits although nothing should be pending, so that a look started by mistake would have time to
  // appear.
  Settle();
  EXPECT_EQ(v->AbnormalTypeEffect(), nullptr);
  v->PlayAbnormalDirection(A::Poison, true, false);
  Settle();
  ASSERT_TRUE(Named(v->AbnormalTypeEffect(), EffectName(A::Poison)));
  // Being a child of the head part, the look follows the head through the motions.
  EXPECT_EQ(v->AbnormalTypeEffect()->transform()->parent(), head->transform());

  // Sleep outside the turn end: the tired motion and the static look.
  v->PlayAbnormalDirection(A::Sleep, false, false);
  // The view asks for the tired motion itself, beside whatever the presenter does.
  EXPECT_EQ(p->MotionController()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Tired));
  Settle();
  ASSERT_TRUE(Named(v->StaticAbnormalTypeEffect(), EffectName(A::Sleep)));
  // Sealed has no look; None removes the static look and keeps the poison.
  v->PlayAbnormalDirection(A::Sealed, true, false);
  EXPECT_TRUE(v->LastLoadStartEffectName().empty());
  v->PlayAbnormalDirection(A::None, false, false);
  Settle();
  EXPECT_EQ(v->StaticAbnormalTypeEffect(), nullptr);
  // The poison was put up at the turn end and lies in the other place, which None outside the turn
  // end leaves alone.
  EXPECT_TRUE(Named(v->AbnormalTypeEffect(), EffectName(A::Poison)));

  // Frozen at the turn end sits at the feet.
  v->PlayAbnormalDirection(A::Frozen, true, false);
  Settle();
  // Poison and Frozen share one place, so the newer look has replaced the older.
  ASSERT_TRUE(Named(v->AbnormalTypeEffect(), EffectName(A::Frozen)));
  EXPECT_EQ(v->AbnormalTypeEffect()->transform()->parent(), foot->transform());

  // Two loads whose answers overlap: the first answer empties the remembered name, so the second
  // is dropped.
  v->PlayAbnormalDirection(A::Bleeding, true, false);
  // Asked for before the first load has answered, so the remembered name is now that of the curse.
  v->PlayAbnormalDirection(A::Curse, true, false);
  Settle();
  world_->Ticks(30, Dt());  // long after the second answer too
  // The first answer is used although a newer look was asked for, and the late curse does not
  // replace it.
  EXPECT_TRUE(Named(v->AbnormalTypeEffect(), EffectName(A::Bleeding)));
  EXPECT_TRUE(v->LastLoadStartEffectName().empty());

  // Petrified: motion paused, shader locked, looks gone; the stop of all directions undoes it.
  v->PlayAbnormalDirection(A::Petrify, false, false);
  EXPECT_TRUE(v->IsPetrified());
  EXPECT_EQ(v->AbnormalTypeEffect(), nullptr);
  EXPECT_TRUE(v->ShaderControllerPresenter->IsNotChange);
  EXPECT_TRUE(p->MotionController()->IsPause);
  // Goes through the presenter, which passes the stop on to this view; the four effects of
  // petrification checked above are undone except for the removed look.
  p->StopAllDirection();
  EXPECT_FALSE(v->IsPetrified());
  EXPECT_FALSE(v->ShaderControllerPresenter->IsNotChange);
  EXPECT_FALSE(p->MotionController()->IsPause);
}

// The unit is made again at each quality, since the shadow is decided on creation.
TEST_F(BattlePresentationUnitsView, CircleShadowOnlyAtTheLowestQuality) {
  fx_->PublishCircleShadow();
  for (int32_t quality : {0, 1, 2}) {
    SetQuality(quality);
    presenter_->DeleteAllSideUnit(UnitSide::Player);
    Run(presenter_->CreatePlayerUnitsEnumerator(Players(1)));
    auto* p = presenter_->PlayerOrderList()[0];
    // At quality 0 the shadow is waited for, because its template has to load first.
    if (quality == 0) {
      ASSERT_TRUE(Until([&] { return p->InGameView()->CircleShadowObject() != nullptr; })) << "no shadow at quality 0";
    }
    // Time enough for a shadow that should not be there to turn up at the higher qualities;
    // checking at once would prove nothing.
    world_->Ticks(30, Dt());
    EXPECT_EQ(p->InGameView()->CircleShadowObject() != nullptr, quality == 0) << "quality " << quality;
  }
  // Without battle data there is no shadow, and a line says why.
  engine::GameObject* bare = engine::InstantiateTemplate(AssetPathTable::GetIngame3dPlayerCharacterPrefab());
  auto* unbound = bare->GetComponent<PlayerCharacter3dInGamePresenter>();
  // Null battle data is the point here: the request must end with a log line and not with a
  // shadow.
  unbound->Initialize(nullptr);
  unbound->CreateCircleShadow(bare);
  EXPECT_TRUE(Logged(Character3dInGameBasePresenter::kNoBattleData));
}

// A barrier whose change takes a few frames, noting when each starts and ends.
class TakesFramesBarrier : public IUnitBarrierEffect {
 public:
  // The log is shared by the units of a test and must outlive them; the id tells their lines
  // apart.
  TakesFramesBarrier(std::vector<std::string>* log, std::string id) : log_(log), id_(std::move(id)) {}
  void HideAllEffect() override {}
  void UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>&) override {
    log_->push_back("start " + id_);
    framesLeft_ = 3;
  }
  // Asking is what moves the time on: after a start the first two questions answer true, and the
  // third logs the end and answers false. The caller must therefore ask once a frame, and the
  // counter is mutable because the method is const.
  bool IsUpdatingBarrierViewStatus() const override {
    if (framesLeft_ == 0) return false;
    if (--framesLeft_ == 0) log_->push_back("end " + id_);
    return framesLeft_ > 0;
  }

 private:
  std::vector<std::string>* log_;
  std::string id_;
  mutable int framesLeft_ = 0;
};

// Both names make the same changes and differ in their waiting, so the order of starts and ends in
// one shared log is all that has to be compared.
TEST_P(BattlePresentationUnits, BarrierDirectionAllTogetherOrOneUnitAfterAnother) {
  UnitList players = Players(3), enemies = Enemies(1);
  CreateStage(players, enemies);
  // Dead before the update begins, so this unit may not appear in the log in either case.
  players[1]->SetCurrentHp(0);
  std::vector<std::string> log;
  // The real barriers are replaced after the creation, so that nothing from the set-up gets into
  // the log.
  for (auto* unit : presenter_->PlayerOrderList())
    unit->BarrierEffectPresenter = std::make_shared<TakesFramesBarrier>(&log, unit->BaseBattleDataModel()->UniqueUnitId());
  for (auto* unit : presenter_->EnemyOrderList())
    unit->BarrierEffectPresenter = std::make_shared<TakesFramesBarrier>(&log, "enemy");
  const std::string p0 = players[0]->UniqueUnitId(), p2 = players[2]->UniqueUnitId();

  auto together = presenter_->PlayHudEnumerator("Units.UpdateBarrierDirection(all)");
  ASSERT_TRUE(together.has_value());
  Run(std::move(*together));
  EXPECT_EQ(log, (std::vector<std::string>{"start " + p0, "start " + p2, "start enemy", "end " + p0, "end " + p2, "end enemy"}))
      << "every living unit's change starts at once, players first, and the step waits for the last";

  // Emptied so that the second order is read by itself.
  log.clear();
  auto oneByOne = presenter_->PlayHudEnumerator("Units.UpdateBarrierDirection(each)");
  ASSERT_TRUE(oneByOne.has_value());
  Run(std::move(*oneByOne));
  EXPECT_EQ(log, (std::vector<std::string>{"start " + p0, "end " + p0, "start " + p2, "end " + p2, "start enemy", "end enemy"}))
      << "each unit's change runs to its end before the next starts; the dead take no part";
}

// Goes through showing and hiding by group, the named steps of the sequence and the display region
// on one stage. Later parts build on the state left by earlier ones, so their order matters.
TEST_P(BattlePresentationUnits, ShowingHidingAndDisplayOfUnits) {
  UnitList players = Players(3);
  CreateStage(players, Enemies(1));
  // Looks the unit up by its id at each use.
  const auto player = [&](int i) { return presenter_->GetPlayerCharacter3dPresenter(players[i]->UniqueUnitId()); };
  const auto enabled = [&](int i) { return player(i)->Model()->Is3dObjectEnabled().Value(); };
  players[2]->SetCurrentHp(0);
  // The unit passed in is the exception: the others are hidden, dead or not.
  presenter_->HideAllPlayer(player(0));
  EXPECT_TRUE(enabled(0));
  EXPECT_FALSE(enabled(1));
  EXPECT_FALSE(enabled(2));
  // Hidden by hand, so that the next call can show whether it leaves its exception alone or
  // switches it on.
  player(0)->Model()->Set3dObjectEnabled(false);
  presenter_->ShowAllPlayer(player(0));
  EXPECT_FALSE(enabled(0)) << "the unit passed in is left alone";
  EXPECT_TRUE(enabled(1));
  EXPECT_FALSE(enabled(2)) << "a dead unit is never shown again";
  // The living units' barriers are hidden at the battle's end; the dead's are left.
  recorder_->Clear();
  presenter_->HideAllBarrierEffect();
  EXPECT_TRUE(Recorded("Barrier(" + players[0]->UniqueUnitId() + ").HideAll"));
  EXPECT_FALSE(Recorded("Barrier(" + players[2]->UniqueUnitId() + ").HideAll"));
  // The sequence's barrier update of all units brings every living unit's barrier to its statuses.
  recorder_->Clear();
  auto update = presenter_->PlayHudEnumerator("Units.UpdateBarrierDirection(all)");
  ASSERT_TRUE(update.has_value()) << "the unit presenter takes the name";
  Run(std::move(*update));
  EXPECT_TRUE(Recorded("Barrier(" + players[0]->UniqueUnitId() + ").Update(0)"));
  EXPECT_TRUE(Recorded("Barrier(" + players[1]->UniqueUnitId() + ").Update(0)"));
  EXPECT_FALSE(Recorded("Barrier(" + players[2]->UniqueUnitId() + ").Update(0)")) << "not the dead's";
  // The boss start hides the party's sleeping units and shows them again; the others stay.
  players[1]->StatusDataGroup.StatusDataList.push_back(std::make_shared<UnitStatusData>(
      UnitStatusType::Abnormal, static_cast<int32_t>(SkillEnum::AbnormalType::Sleep), 0.0f, 3, 0, 0, 0, 0, 0));
  player(0)->Model()->Set3dObjectEnabled(true);
  // The step acts as soon as it is asked for, so the result is checked without running what it
  // returns.
  ASSERT_TRUE(presenter_->PlayHudEnumerator("Units.SetNotMoveAbnormalPlayerEnabled(false)").has_value());
  EXPECT_TRUE(enabled(0));
  EXPECT_FALSE(enabled(1));
  presenter_->PlayHudEnumerator("Units.SetNotMoveAbnormalPlayerEnabled(true)");
  EXPECT_TRUE(enabled(1));
  // The sleep is taken away again, or it would count in the parts that follow.
  players[1]->StatusDataGroup.StatusDataList.clear();
  // An argument that is neither true nor false makes the name unknown, so no steps come back.
  EXPECT_FALSE(presenter_->PlayHudEnumerator("Units.SetNotMoveAbnormalPlayerEnabled(maybe)").has_value());
  // The continue's revival plays the unit's rising and is waited for; an unknown unit has none.
  auto rise = presenter_->PlayHudEnumerator("Units.ReviveAnimation(" + players[1]->UniqueUnitId() + ")");
  ASSERT_TRUE(rise.has_value());
  // Starting the coroutine runs its first step at once, which is why the next check can tell a
  // rise that takes time from one that is already over.
  engine::Coroutine rising = presenter_->StartCoroutine(std::move(*rise));
  EXPECT_TRUE(rising.IsRunning()) << "the rising takes its time";
  EXPECT_TRUE(Until([&] { return !rising.IsRunning(); }));
  auto nobody = presenter_->PlayHudEnumerator("Units.ReviveAnimation(nobody)");
  ASSERT_TRUE(nobody.has_value());
  // An unknown id still gives steps, but they end on the first one, so a sequence waiting for them
  // goes straight on.
  EXPECT_FALSE(presenter_->StartCoroutine(std::move(*nobody)).IsRunning());
  // The status icons are rebuilt for the living.
  presenter_->UpdateUnitBuffDebuffIcon();
  EXPECT_TRUE(Recorded("Icons(" + players[1]->UniqueUnitId() + ").ReleaseAll"));
  EXPECT_FALSE(Recorded("Icons(" + players[2]->UniqueUnitId() + ").ReleaseAll"));

  // Entering the display fades the tracking UI in, unless the unit takes no part in directions.
  const auto alpha = [&](int i) { return player(i)->UiTrackingObject->_canvasGroup->alpha(); };
  player(1)->OnDisplay3dModel(false);
  EXPECT_FLOAT_EQ(alpha(1), 0);
  player(1)->OnDisplay3dModel(true);
  // Two seconds of frames, more than the fade needs.
  world_->Ticks(GetParam() * 2, Dt());
  EXPECT_FLOAT_EQ(alpha(1), 1);
  // The unit still counts as being in the display region, but its UI goes out at once instead of
  // fading in.
  player(1)->DirectionState()->IsPlayDirection = false;
  player(1)->OnDisplay3dModel(true);
  EXPECT_FLOAT_EQ(alpha(1), 0);
  EXPECT_TRUE(player(1)->IsDisplayIn3dModel);
  // During an overdrive only the pop-up layer follows the display region.
  player(0)->DirectionState()->IsOveriveDirection = true;
  const float before = alpha(0);
  player(0)->OnDisplay3dModel(false);
  // The alpha is compared with its value before the call, since the test is about no change and
  // not about a certain number.
  EXPECT_FLOAT_EQ(alpha(0), before);
  EXPECT_EQ(recorder_->Calls().back(), "Text(" + players[0]->UniqueUnitId() + ").SetCanvasIgnoreParentGroups(false)");
  player(0)->DirectionState()->IsOveriveDirection = false;

  // The winning face stays after the win timeline; any other timeline's end resets the face.
  player(0)->ChangeFace(FaceType::F02_Attack);
  // Called directly with a face set before. Win leaves that face, and Death then puts back the
  // default on the same unit.
  player(0)->EndTimelineMotionInitialize(TimelineMotion::Win);
  EXPECT_EQ(player(0)->CurrentFace(), FaceType::F02_Attack);
  player(0)->EndTimelineMotionInitialize(TimelineMotion::Death);
  EXPECT_EQ(player(0)->CurrentFace(), FaceType::F00_Default);
}

// This boss's gauge is placed on the canvas and not on the tracking object, and its icon row has
// its own measures.
TEST_P(BattlePresentationUnits, AWorldRaidBossGaugeIsFixedOnTheScreen) {
  EnemyBattleDataModel::EnemyInfo info;
  info.EnemyId = 1;
  info.Position = 1;
  auto boss = EnemyBattleDataModel::Create(info, {}, 1, true);
  // HP is set to the limit by hand, so that the boss counts as alive when its unit is made.
  boss->SetCurrentHp(boss->HpLimit());
  Run(presenter_->CreateEnemyUnitsEnumerator({boss}, 1));
  auto* e = presenter_->EnemyOrderList().at(0);
  EXPECT_TRUE(e->IsWorldRaidBoss);
  engine::GameObject* gauge = e->HpSpGaugePresenter->Object();
  EXPECT_EQ(gauge->transform()->parent(), canvas_.Canvas);
  // The first child of the canvas, so the other pieces on the canvas come after it.
  EXPECT_EQ(gauge->transform()->GetSiblingIndex(), 0);
  // The tracking object moves what is registered with it, so a fixed gauge must be missing from
  // its list.
  for (const auto& [object, offset] : e->UiTrackingObject->RegisterObjectList())
    EXPECT_NE(object.get(), gauge) << "it follows nothing";
  const std::string id = boss->UniqueUnitId();
  EXPECT_TRUE(Recorded("BossGauge(" + id + ").FadeOut(0)"));
  EXPECT_TRUE(Recorded("Icons(" + id + ").Initialize(10,1,1)"));
  EXPECT_TRUE(Recorded("Icons(" + id + ").SetIconSize(34)"));
  EXPECT_TRUE(Recorded("Icons(" + id + ").SetCellWidth(50)"));
  EXPECT_TRUE(Recorded("Icons(" + id + ").SetSpacing(-3.41,0)"));
  const engine::Vector3 icons = e->UnitStatusIconGroupPresenter->Object()->transform()->localPosition();
  EXPECT_FLOAT_EQ(icons.x, -224.6f);
  EXPECT_FLOAT_EQ(icons.y, -26.42f);
}

// Takes three defeated enemies through the drop: one without a treasure, one whose template is
// loaded and one whose template is missing. All three must end as done, or the battle would wait
// for them.
TEST_P(BattlePresentationUnits, TreasureDropOfADefeatedEnemy) {
  // A silver drop on the server, no rainbow one; death timelines of 1 s (no wait before the drop).
  const std::string silver = ResourcePathUtility::GetDropItemPrefabName(RarityColor::Silver, false);
  // A bare root is enough, since the test looks for the object and for the component added to it.
  const std::string doc = R"({"format":"ludra-template","version":1,"root":{"name":")" + silver + R"("}})";
  fx_->PublishFile(silver, silver + ".template", std::vector<uint8_t>(doc.begin(), doc.end()));
  fx_->PublishTimelines(kEnemyModel, 4, 1.0);
  fx_->PublishEffects();
  UnitList enemies = Enemies(3);
  auto* none = dynamic_cast<EnemyBattleDataModel*>(enemies[0].get());
  auto* silverBox = dynamic_cast<EnemyBattleDataModel*>(enemies[1].get());
  auto* rainbowBox = dynamic_cast<EnemyBattleDataModel*>(enemies[2].get());
  // Zero means no treasure; the other two take their number from the colour.
  none->TreasureBox = 0;
  silverBox->TreasureBox = static_cast<int32_t>(RarityColor::Silver);
  rainbowBox->TreasureBox = static_cast<int32_t>(RarityColor::Rainbow);
  Run(presenter_->CreateEnemyUnitsEnumerator(enemies, 1));
  const auto enemy = [&](int i) { return presenter_->GetEnemyCharacter3dPresenter(enemies[i]->UniqueUnitId()); };
  auto* silverView = dynamic_cast<EnemyCharacter3dInGameView*>(enemy(1)->View());
  // Exactly one template: silver was published, and rainbow has nothing to load.
  ASSERT_TRUE(Until([&] { return silverView->LoadedDropTemplateCount() == 1; })) << "the drop template never came";

  // No treasure: done in the first step.
  engine::Coroutine first = enemy(0)->StartCoroutine(enemy(0)->ItemDropEffectEnumerator());
  // Over on the first step, without costing the battle a frame.
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(enemy(0)->IsItemDropDone());

  // Silver: the drop at the body, done 1.13 s later.
  engine::Coroutine drop = enemy(1)->StartCoroutine(enemy(1)->ItemDropEffectEnumerator());
  world_->Tick(Dt());
  // Looks under the name with the clone mark first and then under the plain one, as either may be
  // given to the instance.
  engine::GameObject* made = world_->Find(silver + "(Clone)");
  if (!made) made = world_->Find(silver);
  ASSERT_NE(made, nullptr);
  // This component is what takes the object away again, so that drops do not pile up on the stage.
  ASSERT_NE(made->GetComponent<Zel::Common::DestroyEffect>(), nullptr);
  const engine::Vector3 body = enemy(1)->Parts()->Body->transform()->position();
  EXPECT_NEAR(made->transform()->position().y, body.y, 1e-4f);
  // With the one frame above this comes to about 1.02 s at 60 fps and 1.03 s at 30 fps, still
  // before 1.13 s.
  world_->Ticks(static_cast<int>(GetParam() * 1.0), Dt());
  EXPECT_TRUE(drop.IsRunning());
  // Another 0.3 s brings the total to about 1.3 s, past the end at both rates.
  world_->Ticks(static_cast<int>(GetParam() * 0.3), Dt());
  EXPECT_FALSE(drop.IsRunning());
  EXPECT_TRUE(enemy(1)->IsItemDropDone());

  // Rainbow without a template: an error line, and done at once.
  engine::Coroutine missing = enemy(2)->StartCoroutine(enemy(2)->ItemDropEffectEnumerator());
  world_->Ticks(2, Dt());
  EXPECT_TRUE(Logged("no drop item template for treasure box 3"));
  // The mark is set on failure too, so that whoever waits for the drop is not held up.
  EXPECT_TRUE(enemy(2)->IsItemDropDone());
}

// ---- field-wide fades ----------------------------------------------------------------------------

TEST_P(BattlePresentationUnits, TheClearHidesDeadAndPetrifiedPlayersAlike) {
  // One standing, one dead and one petrified player, to show that hiding asks who is down and not
  // merely who has no HP.
  UnitList players = Players(3);
  UnitList enemies = Enemies(1);
  CreateStage(players, enemies);
  const auto shown = [&](int i) {
    return presenter_->GetPlayerCharacter3dPresenter(players[i]->UniqueUnitId())->Model()->Is3dObjectEnabled().Value();
  };
  players[1]->SetCurrentHp(0);
  players[2]->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Petrify);
  // These two checks fix the case before the call: down without being dead. If either failed, the
  // result below would prove nothing.
  ASSERT_TRUE(players[2]->IsDeadOrKnockedOut());
  ASSERT_FALSE(players[2]->IsDead());
  presenter_->HideDeadUnitObjects(players);
  EXPECT_TRUE(shown(0)) << "a standing unit stays";
  EXPECT_FALSE(shown(1)) << "a dead unit is hidden";
  EXPECT_FALSE(shown(2)) << "a petrified unit is down too and is hidden";
}

// Sets two rules side by side: the gauge fade asks whether a unit is alive, the fade of the whole
// unit UI whether its model is shown. A dying enemy and a hidden living player get opposite
// answers from the two.
TEST_P(BattlePresentationUnits, FadesSkipTheDeadAndTheHidden) {
  UnitList players = Players(4);
  UnitList enemies = Enemies(3);
  CreateStage(players, enemies);
  const auto player = [&](int i) { return presenter_->GetPlayerCharacter3dPresenter(players[i]->UniqueUnitId()); };
  const auto enemy = [&](int i) { return presenter_->GetEnemyCharacter3dPresenter(enemies[i]->UniqueUnitId()); };
  // Reads the state kept by the recording piece, so no real gauge is needed.
  const auto shown = [](const std::shared_ptr<IInGameHpSpGauge>& g) { return RecordedStateOf(g.get())->Shown; };
  // Enemy 1 is dying (dead, still shown); player 2 is dead and hidden; player 3 is alive but hidden.
  enemies[1]->SetCurrentHp(0);
  players[2]->SetCurrentHp(0);
  // Hides the dead among the players given to it. Enemies are not in that list, so the dead enemy
  // 1 stays visible.
  presenter_->HideDeadUnitObjects(players);
  player(3)->Model()->Set3dObjectEnabled(false);
  EXPECT_FALSE(player(2)->Model()->Is3dObjectEnabled().Value());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(shown(player(i)->HpSpGaugePresenter)) << "gauges start hidden";

  // The rule here is life: the hidden player 3 gets a gauge because it is alive, and enemy 1 gets
  // none although it can be seen.
  Run(presenter_->FadeHpSpGaugeEnumerator(true, 0.2f));
  EXPECT_TRUE(shown(enemy(0)->HpSpGaugePresenter));
  EXPECT_FALSE(shown(enemy(1)->HpSpGaugePresenter));
  EXPECT_FALSE(shown(player(2)->HpSpGaugePresenter));
  EXPECT_TRUE(shown(player(3)->HpSpGaugePresenter));
  const std::string e0 = enemies[0]->UniqueUnitId(), e1 = enemies[1]->UniqueUnitId();
  // The enemy's tribe is put on its gauge with the fade; the player's gauge is not given one.
  EXPECT_TRUE(Recorded("Gauge(" + e0 + ").SetTribe(" + S(static_cast<int32_t>(enemies[0]->Tribe())) + ")"));
  EXPECT_FALSE(Recorded("Gauge(" + e1 + ").FadeIn(0.2)"));
  EXPECT_FALSE(Recorded("Gauge(" + players[0]->UniqueUnitId() + ").SetTribe(0)"));

  // Takes the gauges away again, so that what is shown afterwards comes from the second fade
  // alone.
  Run(presenter_->FadeHpSpGaugeEnumerator(false, 0.2f));
  Run(presenter_->FadeViewUnitUiEnumerator(true, 0.2f));
  EXPECT_TRUE(shown(enemy(1)->HpSpGaugePresenter)) << "a dying enemy still shown comes back";
  EXPECT_TRUE(RecordedStateOf(enemy(1)->UnitStatusIconGroupPresenter.get())->Shown);
  EXPECT_FALSE(shown(player(3)->HpSpGaugePresenter)) << "a hidden unit stays without UI";
  EXPECT_FALSE(shown(player(2)->HpSpGaugePresenter));
  EXPECT_TRUE(shown(player(0)->HpSpGaugePresenter));

  // The counters fade over their own 0.2 s, the living only.
  recorder_->Clear();
  Run(presenter_->FadeEnemySkillCountEnumerator(true, 5));
  EXPECT_TRUE(Recorded("Counters(" + e0 + ").FadeIn(0.2)"));
  EXPECT_FALSE(Recorded("Counters(" + e1 + ").FadeIn(0.2)"));

  // Command texts: an enemy's changes no gauge; a player's sets text and colour.
  presenter_->SetCommandText(enemies[0], "Attack", true);
  // The text of an enemy's command is dropped without an error.
  EXPECT_EQ(RecordedStateOf(enemy(0)->HpSpGaugePresenter.get())->CommandText, "");
  presenter_->SetCommandText(players[0], "Skill", false);
  EXPECT_EQ(RecordedStateOf(player(0)->HpSpGaugePresenter.get())->CommandText, "Skill");
  EXPECT_FALSE(RecordedStateOf(player(0)->HpSpGaugePresenter.get())->CommandTextEnabled);

  // The HUD seam's unit names.
  recorder_->Clear();
  const std::string e2 = enemies[2]->UniqueUnitId();
  // Lists calls that must be among those recorded for the name; further calls do not disturb the
  // case.
  struct Name {
    std::string name;
    std::vector<std::string> calls;
  } names[] = {
      {"Units.FadeInGauges",
       {"Counters(" + e0 + ").FadeIn(0.2)", "Gauge(" + e0 + ").FadeIn(0.2)", "Icons(" + e0 + ").FadeIn(0.2)"}},
      {"Units.FadeOutGauges",
       {"Counters(" + e2 + ").FadeOut(0.2)", "Gauge(" + e2 + ").FadeOut(0.2)", "Icons(" + e2 + ").FadeOut(0.2)"}},
      {"Units.FadeOutEnemySkillCount", {"Counters(" + e0 + ").FadeOut(0.2)"}},
      // The whole HUD's hide and show: gauges and icons at once.
      {"Units.FadeOutGauges(0)", {"Gauge(" + e2 + ").FadeOut(0)", "Icons(" + e2 + ").FadeOut(0)"}},
      {"Units.FadeInGauges(0)", {"Gauge(" + e0 + ").FadeIn(0)", "Icons(" + e0 + ").FadeIn(0)"}},
      {"Units.StopAllTargetCursorLoop", {"Cursor(" + e0 + ").StopLoop", "Cursor(" + e2 + ").StopLoop"}},
      {"EnemySkillCountReposition", {"Counters(" + e1 + ").SetCountInverval"}},
      {"DoEnemySkillCountDown", {"Counters(" + e0 + ").Count", "Counters(" + e2 + ").Count"}},
      {"TargetCursorLoop(" + e2 + ")", {"Cursor(" + e2 + ").StartLoop", "Cursor(" + e0 + ").StopLoop"}},
      {"TargetCursorSelected(" + e2 + ",stay)", {"Cursor(" + e2 + ").Selected(stay)"}},
      {"TargetCursorSelected(" + players[0]->UniqueUnitId() + ",fade)",
       {"Cursor(" + players[0]->UniqueUnitId() + ").Selected(fade)"}},
  };
  for (const auto& n : names) {
    // Without this, calls left from the row before could satisfy the next one.
    recorder_->Clear();
    auto steps = presenter_->PlayHudEnumerator(n.name);
    ASSERT_TRUE(steps.has_value()) << n.name;
    // The steps are run to their end, since part of the calls may come in a later step.
    Run(*steps);
    for (const auto& call : n.calls) EXPECT_TRUE(Recorded(call)) << n.name << ": " << call;
  }
  recorder_->Clear();
  presenter_->PlayHudEnumerator("DoEnemySkillCountDown");
  EXPECT_FALSE(Recorded("Counters(" + e1 + ").Count")) << "the dead count nothing";
  // A name that belongs to another part of the HUD is answered with nothing, which leaves it free
  // for that part to take.
  EXPECT_FALSE(presenter_->PlayHudEnumerator("CommandInput.Show").has_value());

  // With no units the fades end all the same.
  presenter_->DeleteAllSideUnit(UnitSide::Player);
  presenter_->DeleteAllSideUnit(UnitSide::Enemy);
  // With nobody to fade there is nothing to wait for, and the steps must still come to an end.
  Run(presenter_->FadeViewUnitUiEnumerator(true, 0.2f));
  Run(presenter_->FadeHpSpGaugeEnumerator(true, 0.2f));
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// ---- the HUD's furniture on real units -------------------------------------------------------------

class BattlePresentationUnitsHud : public UnitsWorld {};

// The units draw the HUD's widgets: the gauge with the unit's values, its icon grid under it, the
// cursor on its layer, the pop-up layer and the arrow on the tracking object; the counters stay
// the given factory's.
TEST_F(BattlePresentationUnitsHud, RealUnitsCarryTheHudsFurniture) {
  // Factories are nested: the outer one makes the HUD's pieces and asks the inner one for the
  // rest, here the recording counters. It has to be set before the stage is made, as the units
  // take their pieces on creation.
  presenter_->SetFurnitureFactory(
      std::make_shared<HudUnitFurnitureFactory>(std::make_shared<RecordingUnitFurnitureFactory>(recorder_)));
  UnitList players = Players(1);
  UnitList enemies = Enemies(1);
  // Set before the creation, so that the gauge has to start from 640 and not from the full 1000.
  players[0]->SetCurrentHp(640);
  CreateStage(players, enemies);
  auto* player = presenter_->GetPlayerCharacter3dPresenter(players[0]->UniqueUnitId());
  auto* enemy = presenter_->GetEnemyCharacter3dPresenter(enemies[0]->UniqueUnitId());
  ASSERT_TRUE(player && enemy);

  ASSERT_TRUE(player->HpSpGaugePresenter && player->HpSpGaugePresenter->Object());
  // Found through the object's component, which proves that the piece wraps the HUD's own gauge.
  auto* gauge = player->HpSpGaugePresenter->Object()->GetComponent<InGameHpSpGaugePresenter>();
  ASSERT_TRUE(gauge && gauge->Model());
  EXPECT_EQ(gauge->Model()->Hp, 640);
  EXPECT_EQ(gauge->Model()->HpLimit, 1000);
  // Under the tracking object the gauge follows its unit over the screen; the icon grid follows
  // along as the gauge's child.
  EXPECT_EQ(player->HpSpGaugePresenter->Object()->transform()->parent(), player->UiTrackingObject->transform());

  ASSERT_TRUE(player->UnitStatusIconGroupPresenter && player->UnitStatusIconGroupPresenter->Object());
  EXPECT_TRUE(player->UnitStatusIconGroupPresenter->Object()->GetComponent<UnitStatusIconGroupPresenter>());
  EXPECT_EQ(player->UnitStatusIconGroupPresenter->Object()->transform()->parent(),
            player->HpSpGaugePresenter->Object()->transform());

  // These pieces are the same for both sides, so one loop checks a player and an enemy.
  for (auto* unit : std::vector<Character3dInGameBasePresenter*>{player, enemy}) {
    ASSERT_TRUE(unit->TargetCursorPresenter && unit->TargetCursorPresenter->Object());
    EXPECT_TRUE(unit->TargetCursorPresenter->Object()->GetComponent<InGameTargetCursorPresenter>());
    EXPECT_EQ(unit->TargetCursorPresenter->Object()->layer(), Character3dInGameBasePresenter::kTargetCursorLayer);
    ASSERT_TRUE(unit->UnitEffectTextPresenter && unit->UnitEffectTextPresenter->Object());
    EXPECT_TRUE(unit->UnitEffectTextPresenter->Object()->GetComponent<UnitEffectTextPresenter>());
  }
  ASSERT_TRUE(player->CommandTargetArrowPresenter && player->CommandTargetArrowPresenter->Object());
  EXPECT_TRUE(player->CommandTargetArrowPresenter->Object()->GetComponent<InGameCommandTargetArrowPresenter>());
  // The counters are still the recording factory's.
  EXPECT_NE(enemy->CountSkillUiGroupPresenter, nullptr);
}

// The gauge piece's steps are the HUD gauge's own: each lasts the gauge's animation and leaves the
// gauge at the value the step gives (clamped to the limits, MP to 10; a hit already shown is not
// taken again). From HP 640/1000, SP 50/150, MP 3.
TEST_F(BattlePresentationUnitsHud, TheGaugePiecesStepsAnimateTheHudsGaugeToTheirValues) {
  presenter_->SetFurnitureFactory(
      std::make_shared<HudUnitFurnitureFactory>(std::make_shared<RecordingUnitFurnitureFactory>(recorder_)));
  UnitList players = Players(1);
  CreateStage(players, Enemies(1));
  auto* player = presenter_->GetPlayerCharacter3dPresenter(players[0]->UniqueUnitId());
  ASSERT_TRUE(player && player->HpSpGaugePresenter && player->HpSpGaugePresenter->Object());
  // The step is started on the piece, and the result is read from the HUD's gauge behind it, so
  // the passing on between them is what is tested.
  IInGameHpSpGauge& piece = *player->HpSpGaugePresenter;
  auto* gauge = piece.Object()->GetComponent<InGameHpSpGaugePresenter>();
  ASSERT_TRUE(gauge && gauge->Model());
  // Builds one hit. The second argument marks it as already shown, and such a hit must not be
  // taken off the gauge again.
  auto hit = [](int64_t damage, bool shown) {
    auto d = std::make_shared<OneDamageDetailData>();
    d->Damage = damage;
    d->HasShowed = shown;
    return HitDamageData{d, nullptr};
  };
  // A row names one step and the three values that must stand after it; the values the step does
  // not concern must keep their start.
  struct Case {
    const char* what;
    std::function<engine::Steps()> step;
    int64_t hp;
    int32_t sp, mp;
  };
  // Traced from the start values: the hits take 30 and 10 but not the shown 70, so 640 becomes
  // 600. Healing 500 stops at the limit of 1000, 200 more SP stops at 150, and 9 more MP would
  // make 12 but stops at 10.
  const std::vector<Case> cases = {
      {"damage value", [&] { return piece.DamageValueEnumerator(100); }, 540, 50, 3},
      {"hits, one shown",
       [&] {
         return piece.DamageEnumerator({hit(30, false), hit(70, true), hit(10, false)});
       },
       600, 50, 3},
      {"heal past the limit", [&] { return piece.HealEnumerator(500); }, 1000, 50, 3},
      {"update HP", [&] { return piece.UpdateHpEnumerator(200); }, 200, 50, 3},
      {"SP gained", [&] { return piece.GetSpEnumerator(60); }, 640, 110, 3},
      {"SP gained past the limit", [&] { return piece.GetSpEnumerator(200); }, 640, 150, 3},
      {"update SP", [&] { return piece.UpdateSpEnumerator(20); }, 640, 20, 3},
      {"MP set", [&] { return piece.SetMpEnumerator(8); }, 640, 50, 8},
      {"MP recovered past 10", [&] { return piece.MpRecoverEnumerator(9); }, 640, 50, 10},
  };
  for (const auto& c : cases) {
    // Put back for each row, so that the rows do not depend on their order.
    gauge->SetHp(640, 1000);
    gauge->SetSp(50, 150);
    gauge->SetMp(3);
    engine::Coroutine running = presenter_->StartCoroutine(c.step());
    int frames = 0;
    // The comma expression counts a frame and then answers false, so the wait goes on until the
    // step has ended.
    ASSERT_TRUE(Until([&] { return !running.IsRunning() || (++frames, false); })) << c.what;
    // A step that sets the value and ends at once would pass the checks below, so the time it took
    // is checked as well.
    EXPECT_GE(frames * Dt(), 0.3) << c.what << ": the step ended before the gauge moved";
    EXPECT_EQ(gauge->Model()->Hp, c.hp) << c.what;
    EXPECT_EQ(gauge->Model()->Sp, c.sp) << c.what;
    EXPECT_EQ(gauge->Model()->Mp, c.mp) << c.what;
  }
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// ---- the unit effects on real units --------------------------------------------------------------

class BattlePresentationUnitsEffects : public UnitsWorld {
 protected:
  // Publishes the three phases of the barrier. The start and end run out by themselves and the
  // loop stays, which lets the test wait for the loop and find it still there.
  void PublishMagicBarrier() {
    using State = BarrierEffectView::State;
    for (auto [state, duration, loop] :
         {std::tuple{State::Start, 0.4, false}, {State::Loop, 1.0, true}, {State::End, 0.2, false}}) {
      // The path depends on the barrier's type, size and phase, so this serves units of size S and
      // this one type.
      const std::string key =
          BarrierEffectView::TemplatePath(SkillEnum::AdvantageType::NoEffectMagic, BarrierEffectView::Size::S, state);
      const std::string name = key.substr(key.rfind('/') + 1);
      const std::string doc = R"({"format":"ludra-template","version":1,"root":{"name":")" + name +
                              R"(","components":[{"type":"EffectController","fields":{"_duration":)" + std::to_string(duration) +
                              R"(,"_isLoop":)" + (loop ? "true" : "false") + "}}]}}";
      fx_->PublishFile(key, name + ".template", std::vector<uint8_t>(doc.begin(), doc.end()));
    }
  }
};

// The counters are the effects' group with one counter per count skill, the barrier and the trail
// the effects' presenters on children of the unit: the barrier shows the unit's barrier status and
// the stage clear's stop reaches it; pieces whose unit has gone end at once.
TEST_F(BattlePresentationUnitsEffects, RealUnitsCarryTheirCountersBarrierAndTrail) {
  // Comes before the stage, so that the templates are there when the barrier asks for them.
  PublishMagicBarrier();
  // Three layers: the HUD's pieces outside, the effects' pieces in the middle, and the recorder
  // for what neither of them makes.
  presenter_->SetFurnitureFactory(std::make_shared<HudUnitFurnitureFactory>(
      std::make_shared<EffectUnitFurnitureFactory>(std::make_shared<RecordingUnitFurnitureFactory>(recorder_))));
  UnitList players = Players(1);
  UnitList enemies = Enemies(2);
  auto* counting = dynamic_cast<EnemyBattleDataModel*>(enemies[0].get());
  ASSERT_TRUE(counting);
  counting->CountSkillGroup.CountDataList.resize(2);
  // The three counts are set alike, so a counter starts with no change to animate.
  for (auto& c : counting->CountSkillGroup.CountDataList) c.RequiredCount = c.CurrentTurnCount = c.PrevTurnCount = 3;
  CreateStage(players, enemies);
  auto* player = presenter_->GetPlayerCharacter3dPresenter(players[0]->UniqueUnitId());
  ASSERT_TRUE(player);
  EXPECT_EQ(player->HpSpGaugePrefab(), BattleHudUnitTemplates::UnitGauge) << "the gauge's template is the HUD's";

  // The first enemy has two count skills and the second none. The second still gets a group, only
  // with nothing in it, so callers need no special case for it.
  for (auto [index, counters] : {std::pair{0, 2}, {1, 0}}) {
    auto* enemy = presenter_->GetEnemyCharacter3dPresenter(enemies[index]->UniqueUnitId());
    ASSERT_TRUE(enemy && enemy->CountSkillUiGroupPresenter && enemy->CountSkillUiGroupPresenter->Object()) << index;
    auto* group = enemy->CountSkillUiGroupPresenter->Object()->GetComponent<CountSkillUiGroupPresenter>();
    ASSERT_TRUE(group) << index;
    EXPECT_EQ(group->_countUiList.size(), static_cast<size_t>(counters)) << index;
  }
  EXPECT_FALSE(Recorded("Counters(" + enemies[0]->UniqueUnitId() + ").Create")) << "no stand-in counters";

  // The barrier sits on a child object of the unit, which is looked up by name.
  engine::Transform* barrierObject = player->transform()->Find("BarrierEffect");
  ASSERT_TRUE(barrierObject);
  auto* view = barrierObject->gameObject()->GetComponent<BarrierEffectView>();
  ASSERT_TRUE(view && barrierObject->gameObject()->GetComponent<BarrierEffectPresenter>());
  ASSERT_TRUE(player->BarrierEffectPresenter);
  // The statuses are given directly to the piece, so the unit's own status list stays empty.
  player->BarrierEffectPresenter->UpdateBarrierViewStatus({std::make_shared<UnitStatusData>(
      UnitStatusType::Advantage, static_cast<int32_t>(SkillEnum::AdvantageType::NoEffectMagic), 0.0f, 3, 0, 0, 0, 0, 0)});
  ASSERT_TRUE(Until([&] { return view->CurrentBarrierType() == SkillEnum::AdvantageType::NoEffectMagic; })) << "no barrier";
  // One more frame, so that the loop object is looked at after the change of type has been carried
  // out.
  world_->Tick(Dt());
  ASSERT_TRUE(view->_barrierLoopObject && view->_barrierLoopObject->activeSelf()) << "the barrier's loop stays";
  // Goes through the handle used by the rest of the battle and not through the unit, to show that
  // the call arrives here.
  presenter_->SeamHandle()->HideAllBarrierEffect();
  EXPECT_FALSE(view->_barrierLoopObject->activeSelf()) << "the stage clear stops the barrier";

  ASSERT_TRUE(player->ProvocationEffectPresenter);
  EXPECT_TRUE(player->transform()->Find("ProvocationEffect"));
  auto* enemy = presenter_->GetEnemyCharacter3dPresenter(enemies[0]->UniqueUnitId());
  Run(player->ProvocationEffectPresenter->StartAnimationEnumerator(enemy->transform(), enemy->Parts()));

  // The unit goes; the pieces it held end at once.
  std::shared_ptr<IUnitBarrierEffect> barrier = player->BarrierEffectPresenter;
  // The test shares ownership of these pieces, so they outlive their unit and can still be called
  // after it has gone.
  std::shared_ptr<IUnitProvocationEffect> trail = player->ProvocationEffectPresenter;
  std::shared_ptr<ICountSkillUiGroup> counters = enemy->CountSkillUiGroupPresenter;
  presenter_->DeleteAllSideUnit(UnitSide::Player);
  presenter_->DeleteAllSideUnit(UnitSide::Enemy);
  // Gives the deletion a frame, so that the unit's objects are really gone before the pieces are
  // called.
  world_->Tick(Dt());
  barrier->UpdateBarrierViewStatus({});
  barrier->StopBarrierEffect(true);
  barrier->HideAllEffect();
  engine::Steps trailSteps = trail->StartAnimationEnumerator(nullptr, nullptr);
  // No step is left to run, so a sequence that waits for the trail is not held up by a unit that
  // has gone.
  EXPECT_FALSE(trailSteps.MoveNext());
  // The piece still exists, but it must answer null and not hand out a pointer to the destroyed
  // object.
  EXPECT_EQ(counters->Object(), nullptr);
  engine::Steps dead = counters->DeadEnumerator();
  EXPECT_FALSE(dead.MoveNext());
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Uses the recording furniture of the plain world, since the names are judged by the calls and
// texts that arrive at the pieces.
class BattlePresentationUnitsHudNames : public UnitsWorld {};

// "TargetArrow.HideAll" hides every party unit's arrow; "CommandText(id)" shows the battle's
// command for that unit (this turn's, else last turn's) on its gauge in the enabled colour, and
// nothing for an uncontrollable unit, an enemy, an unknown id or without a command source.
TEST_F(BattlePresentationUnitsHudNames, ArrowsHideAndCommandTextsComeFromTheBattlesCommands) {
  // One player for a usable command, one for an uncontrollable one and one without a command; the
  // enemy serves as a unit that shows none.
  UnitList players = Players(3);
  UnitList enemies = Enemies(1);
  CreateStage(players, enemies);
  auto steps = presenter_->PlayHudEnumerator("TargetArrow.HideAll");
  ASSERT_TRUE(steps.has_value());
  for (const auto& p : players) EXPECT_TRUE(Recorded("Arrow(" + p->UniqueUnitId() + ").Hide")) << p->UniqueUnitId();

  // Answers null for a unit that is not a player or has no gauge, so the caller has to check
  // before reading.
  auto textOf = [&](const UnitPtr& u) -> const RecordedFurnitureState* {
    auto* unit = presenter_->GetPlayerCharacter3dPresenter(u->UniqueUnitId());
    return unit && unit->HpSpGaugePresenter ? RecordedStateOf(unit->HpSpGaugePresenter.get()) : nullptr;
  };
  // Without a source nothing is shown.
  ASSERT_TRUE(presenter_->PlayHudEnumerator("CommandText(" + players[0]->UniqueUnitId() + ")").has_value());
  ASSERT_TRUE(textOf(players[0]));
  EXPECT_EQ(textOf(players[0])->CommandText, "");

  auto guard = std::make_shared<InGameCommandData>(players[0], CommandMode::Guard);
  guard->SetUsedCommandName("Guard!");
  // Made without a mode, which gives an uncontrollable command. The next line holds on to that,
  // because the case below depends on it.
  auto stunned = std::make_shared<InGameCommandData>(players[1]);
  ASSERT_EQ(stunned->CommandType, CommandTypeEnum::Uncontrollable);
  std::vector<std::string> asked;
  // Notes each id it is asked for, which makes visible whether the source was asked even when
  // nothing is shown in the end.
  presenter_->SeamHandle()->SetCommandSource([&](const std::string& id) -> CommandPtr {
    asked.push_back(id);
    if (id == players[0]->UniqueUnitId()) return guard;
    if (id == players[1]->UniqueUnitId()) return stunned;
    return nullptr;
  });
  // An old text in the disabled colour, so that both the text and the colour have to change for
  // the checks to pass.
  presenter_->SetCommandText(players[0], "old", false);
  for (const auto& u : {players[0], players[1], players[2], enemies[0]})
    presenter_->PlayHudEnumerator("CommandText(" + u->UniqueUnitId() + ")");
  presenter_->PlayHudEnumerator("CommandText(nobody)");
  // Four units and one unknown id: the source is asked for all five, and whether the text is shown
  // is decided after its answer.
  EXPECT_EQ(asked.size(), 5u);
  EXPECT_EQ(textOf(players[0])->CommandText, "Guard!");
  EXPECT_TRUE(textOf(players[0])->CommandTextEnabled);
  EXPECT_EQ(textOf(players[1])->CommandText, "") << "an uncontrollable unit shows no command";
  // A null command leaves the gauge as it was, here with its empty text.
  EXPECT_EQ(textOf(players[2])->CommandText, "");

  // "CommandTextDisabled(id)": the same text in the disabled colour (a default not yet chosen).
  presenter_->SetCommandText(players[0], "old", true);
  ASSERT_TRUE(presenter_->PlayHudEnumerator("CommandTextDisabled(" + players[0]->UniqueUnitId() + ")").has_value());
  EXPECT_EQ(textOf(players[0])->CommandText, "Guard!");
  // The text was set in the enabled colour just before, so the colour must have been changed by
  // this name.
  EXPECT_FALSE(textOf(players[0])->CommandTextEnabled);
}

}  // namespace
}  // namespace Ludra
