// The battle units' life directions (death, revival, reraise, guts, the petrified path, the frozen
// damage look, the abnormal looks) and their hit and value directions (hit reaction, numbers,
// texts and their tables), frame-stepped at 60 and 30 fps on the character fixture's models; and
// the battle's own writes of a death.
#include <set>

#include "client/battle/presentation/models/in_game_text_effect.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/sequence/in_game_presentation_writes.h"
#include "client/battle/sequence/testing/recording_seams.h"
#include "client/core/log/localization.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

using A = SkillEnum::AbnormalType;

// Runs each life test at two frame rates on one player unit. `MakePlayer` publishes the timelines
// and creates the unit, `Start` begins a direction, `StepTo` advances the world to a moment
// counted from that start, and `CallsOf` reads back what the recorder caught. A test must call
// `MakePlayer` first, because `player_` and `id_` are empty until then. Times are checked a little
// before and a little after each expected moment, so the same numbers hold at both rates.
class BattlePresentationUnitsLife : public UnitsWorld, public ::testing::WithParamInterface<int> {
 protected:
  // The parameter is a frame rate, so a step is 1/60 s or 1/30 s. It must match the rate `StepTo`
  // multiplies by, or its seconds would not be world seconds.
  double Dt() const override { return 1.0 / GetParam(); }
  // Adds to the base world what these directions need before a unit exists: a model with the extra
  // motions, a circle shadow and the effects. The base set-up comes first because the publishing
  // goes through `fx_`.
  void SetUp() override {
    UnitsWorld::SetUp();
    // The tired, falling and getting-up motions too.
    FixtureModel model;
    // Pairs of motion id and length in seconds. A motion that a direction plays has to be listed
    // here for the model to have it.
    model.motions = {{1012, 1.0f}, {1022, 1.0f}, {5021, 0.3f}, {5022, 0.5f}, {5023, 0.3f},
                     {6010, 0.4f}, {6032, 2.0f}, {6033, 2.0f}, {2032, 0.8f}};
    fx_->PublishModel(model);
    SetQuality(0);
    // 0.6 is the full shadow alpha the tests compare with: the death starts from it and the
    // revival must come back to it.
    fx_->PublishCircleShadow(0.6f);
    fx_->PublishEffects();
  }
  // A player unit whose death and awakening timelines last `timeline` seconds (none: not loaded).
  PlayerCharacter3dInGamePresenter* MakePlayer(std::optional<double> timeline) {
    // With no value nothing is published, which is how a test gets a unit whose death and
    // awakening timelines are missing.
    if (timeline) fx_->PublishTimelines(kPlayerModel, 3, *timeline);
    player_ = Player(1);
    Run(presenter_->CreatePlayerUnitsEnumerator({player_}));
    // A single unit was created, so it is the first in the order list. A test that makes a second
    // unit has to delete the first one before calling this again.
    auto* p = presenter_->PlayerOrderList().at(0);
    // The shadow can appear some frames after the unit itself, and `ShadowAlpha` dereferences it
    // without a check, so the wait belongs here rather than in each test.
    EXPECT_TRUE(Until([&] { return p->InGameView()->CircleShadowObject() != nullptr; })) << "no shadow";
    // Puts the fade notices into the same recorder as the gauge, icon and text calls, so that a
    // test can check their order relative to each other.
    p->CharacterAlphaChangeListener = [this](bool out) { recorder_->Record(out ? "Alpha(out)" : "Alpha(back)"); };
    id_ = player_->UniqueUnitId();
    return p;
  }
  // The file is named after the last part of the path; a path without a slash gives the whole
  // path, since `npos + 1` wraps to 0. A length of 0.5 is written as 0.500000 in the document.
  void PublishClip(const std::string& path, float length) {
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string doc = R"({"name":")" + name + R"(","length":)" + std::to_string(length) + "}";
    fx_->PublishFile(path, name + ".anim", std::vector<uint8_t>(doc.begin(), doc.end()));
  }
  // Reads the tint's alpha from the shadow's shared material. The shadow object must already
  // exist, which `MakePlayer` waits for.
  static float ShadowAlpha(Character3dInGameBasePresenter* p) {
    return p->InGameView()
        ->CircleShadowObject()
        ->GetComponent<engine::MeshRenderer>()
        ->sharedMaterial()
        ->GetColor("_TintColor")
        .a;
  }
  static float UiAlpha(Character3dInGameBasePresenter* p) { return p->UiTrackingObject->_canvasGroup->alpha(); }
  // Starts a direction; `Frames(s)` steps to `s` seconds after its start.
  engine::Coroutine Start(Character3dInGameBasePresenter* p, engine::Steps steps) {
    // Frames are counted anew for each direction. The coroutine's first step runs inside the start
    // call, so what a direction does at once can be checked before any tick.
    started_ = 0;
    return p->StartCoroutine(std::move(steps));
  }
  // The target is absolute, not a further wait: after `StepTo(0.3)`, `StepTo(0.5)` adds 0.2 s, and
  // an earlier target does nothing.
  void StepTo(double seconds) {
    // Rounds to the nearest frame. 0.75 s is frame 45 at 60 fps, but frame 23 at 30 fps, which is
    // about 0.767 s; checks therefore need to stay at least a frame away from the moment they
    // test.
    const int frame = static_cast<int>(seconds * GetParam() + 0.5);
    while (started_ < frame) {
      world_->Tick(Dt());
      ++started_;
    }
  }
  // Returns the calls with the prefix in the order they were made, and keeps the alpha notices
  // whatever the prefix is. Expected lists must therefore include any "Alpha(...)" entries
  // recorded since the last clear.
  std::vector<std::string> CallsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : recorder_->Calls())
      if (c.rfind(prefix, 0) == 0 || c.rfind("Alpha(", 0) == 0) out.push_back(c);
    return out;
  }
  // Writes to the battle data alone; no look or icon changes until a direction reads the data.
  // Needs `player_`, so it comes after `MakePlayer`.
  void GiveStatus(A type) {
    auto s = std::make_shared<UnitStatusData>();
    s->UnitStatus = UnitStatusType::Abnormal;
    s->StatusId = static_cast<int32_t>(type);
    player_->StatusDataGroup.StatusDataList.push_back(s);
  }

  std::shared_ptr<PlayerBattleDataModel> player_;
  std::string id_;
  // Frames ticked since the last `Start`.
  int started_ = 0;
};
INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationUnitsLife, ::testing::Values(60, 30));

// Covers the plain death from its immediate writes to its end. Three lengths overlap: the UI fades
// in 0.45 s, the shadow in 1.5 s, and the 2 s timeline decides when the direction is over.
TEST_P(BattlePresentationUnitsLife, DeathFadesWritesAndWaitsForTheDeathTimeline) {
  auto* p = MakePlayer(2.0);
  GiveStatus(A::Poison);
  player_->ElementCharge(SkillEnum::ElementChargeKind::Flame, 2);
  p->StartGuardDirection();
  // As many ticks as the frame rate, each of one frame, make exactly one second at either rate.
  world_->Ticks(GetParam(), Dt());  // the shadow and the tracking UI fully shown
  ASSERT_FLOAT_EQ(ShadowAlpha(p), 0.6f);
  // The fade is checked from a fully visible UI, so the alpha is forced to 1 whatever the second
  // above left it at.
  p->UiTrackingObject->_canvasGroup->SetAlpha(1);
  // Drops what the creation and the guard recorded; the exact lists below would otherwise contain
  // those calls.
  recorder_->Clear();

  engine::Coroutine death = Start(p, p->DeadAnimaitonEnumerator(false));
  // The battle's writes and the state, at once.
  EXPECT_TRUE(player_->StatusDataGroup.StatusDataList.empty());
  EXPECT_EQ(player_->ElementChargeLevel, 0);
  EXPECT_FALSE(p->DirectionState()->IsPlayDirection);
  EXPECT_FALSE(p->DirectionState()->IsDefenseState);
  // The order matters: the fade is announced first, then the icons are released, and they are
  // registered again with 0 because the status list is empty by then.
  EXPECT_EQ(CallsOf("Icons(" + id_),
            (std::vector<std::string>{"Alpha(out)", "Icons(" + id_ + ").ReleaseAll", "Icons(" + id_ + ").Register(0)"}));
  StepTo(0.3);
  EXPECT_GT(UiAlpha(p), 0.0f);
  StepTo(0.5);
  EXPECT_FLOAT_EQ(UiAlpha(p), 0.0f) << "the tracking UI is out after 0.45 s";
  // Halfway through the shadow's 1.5 s, so the alpha must lie strictly between its two ends.
  StepTo(0.75);
  EXPECT_GT(ShadowAlpha(p), 0.0f);
  EXPECT_LT(ShadowAlpha(p), 0.6f);
  StepTo(1.55);
  EXPECT_FLOAT_EQ(ShadowAlpha(p), 0.0f) << "the shadow is gone after 1.5 s";
  EXPECT_TRUE(p->Model()->Is3dObjectEnabled().Value()) << "shown while dying";
  // 0.1 s before the 2 s timeline ends. Both fades are already over, so nothing but the timeline
  // can still hold the direction.
  StepTo(1.9);
  EXPECT_TRUE(death.IsRunning()) << "waits for the death timeline";
  StepTo(2.2);
  EXPECT_FALSE(death.IsRunning());
  EXPECT_FALSE(p->Model()->Is3dObjectEnabled().Value());
  // The alpha is handed back as the very last call, after the model was hidden.
  EXPECT_EQ(recorder_->Calls().back(), "Alpha(back)");
  EXPECT_TRUE(Recorded("Barrier(" + id_ + ").Update(0)"));
}

// The revival shows whatever the battle data holds when it starts, keeps the UI hidden for 0.8 s
// and ends with the 2 s awakening timeline.
TEST_P(BattlePresentationUnitsLife, ReviveSetsTheDataValuesAndComesBackAt0Point8Seconds) {
  auto* p = MakePlayer(2.0);
  // A full death comes first, so that the model is hidden and the UI and shadow are out when the
  // revival begins.
  Run(p->DeadAnimaitonEnumerator(false));
  player_->SetCurrentHp(640);
  player_->SetCurrentMp(7);
  player_->SetCurrentSp(30);
  // Has to follow the death, which empties the status list. This one status is the 1 in
  // "Register(1)" below.
  GiveStatus(A::Poison);
  recorder_->Clear();
  engine::Coroutine revive = Start(p, p->ReviveAnimaitonEnumerator());
  EXPECT_TRUE(p->Model()->Is3dObjectEnabled().Value());
  EXPECT_EQ(CallsOf("Gauge(" + id_), (std::vector<std::string>{"Alpha(out)", "Gauge(" + id_ + ").SetHp(640)",
                                                               "Gauge(" + id_ + ").SetMp(7)", "Gauge(" + id_ + ").SetSp(30)"}));
  EXPECT_TRUE(Recorded("Icons(" + id_ + ").Register(1)"));
  StepTo(0.75);
  EXPECT_FLOAT_EQ(UiAlpha(p), 0.0f);
  // 0.8 s hidden plus the 0.2 s fade makes 1.0 s; the check sits just after it.
  StepTo(1.05);
  EXPECT_FLOAT_EQ(UiAlpha(p), 1.0f) << "in over 0.2 s from 0.8 s";
  StepTo(1.6);
  EXPECT_NEAR(ShadowAlpha(p), 0.6f, 1e-5f);
  StepTo(1.9);
  EXPECT_TRUE(revive.IsRunning()) << "waits for the awakening timeline";
  // The flag that the death cleared stays down until the revival has ended, although the UI and
  // shadow are already back.
  EXPECT_FALSE(p->DirectionState()->IsPlayDirection);
  StepTo(2.2);
  EXPECT_FALSE(revive.IsRunning());
  EXPECT_TRUE(p->DirectionState()->IsPlayDirection);
  EXPECT_EQ(recorder_->Calls().back(), "Alpha(back)");
}

// Without timelines both directions still run their UI fades, log the missing motion and leave the
// same end state as usual.
TEST_P(BattlePresentationUnitsLife, MissingTimelinesAreLoggedAndTheDirectionsGoOn) {
  auto* p = MakePlayer(std::nullopt);
  engine::Coroutine death = Start(p, p->DeadAnimaitonEnumerator(false));
  // The death is over here, well before the 1.5 s that the shadow's fade takes when a timeline is
  // loaded, so the UI's fade alone sets its length.
  StepTo(0.6);  // the tracking UI's 0.45 s
  EXPECT_FALSE(death.IsRunning()) << "no end of a motion that never plays";
  EXPECT_TRUE(Logged("Death:タイムラインモーションがない為再生ができません"));
  EXPECT_FALSE(p->Model()->Is3dObjectEnabled().Value());
  engine::Coroutine revive = Start(p, p->ReviveAnimaitonEnumerator());
  // The UI is back at 0.8 + 0.2 = 1.0 s, and with no timeline to wait for that is the end: still
  // running at 0.9 s, finished at 1.1 s.
  StepTo(0.9);
  EXPECT_TRUE(revive.IsRunning()) << "the tracking UI still comes back";
  StepTo(1.1);
  EXPECT_FALSE(revive.IsRunning());
  EXPECT_TRUE(Logged("Awoke:タイムラインモーションがない為再生ができません"));
  EXPECT_TRUE(p->DirectionState()->IsPlayDirection);
}

// A petrified unit keeps its look through death and rises by a shader clip in place of the
// awakening timeline. A clip that failed to load is skipped, and the rising still completes.
TEST_P(BattlePresentationUnitsLife, APetrifiedUnitDiesPetrifiedAndRisesThroughTheShaderClip) {
  struct Case {
    const char* name;
    std::optional<float> clip;  // none: the clip failed to load
    double end;                 // the rising's end: the UI back at 1.0 s, then the clip
  } cases[] = {{"failed clip", std::nullopt, 1.0}, {"clip of 0.5 s", 0.5f, 1.5}};
  // The failed case must stay first: once the clip is published, a unit made later would find it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Published before the unit is made, since the clip is already expected in the unit's
    // direction state right after creation.
    if (c.clip) PublishClip(ResourcePathUtility::GetReviveShaderParamClipPath(3), *c.clip);
    // Removes the unit of the previous pass, so that `MakePlayer` finds the new one at the head of
    // the order list.
    presenter_->DeleteAllSideUnit(UnitSide::Player);
    auto* p = MakePlayer(2.0);
    EXPECT_EQ(p->DirectionState()->ReviveDirectionShaderAnimClip != nullptr, c.clip.has_value());
    p->PlayAbnormalDirection(A::Petrify, false);
    EXPECT_FALSE(p->DirectionState()->IsPlayDirection);
    EXPECT_TRUE(p->InGameView()->IsPetrified());
    // A later abnormal look must not replace the petrified one: the last type stays Petrify, not
    // Sleep.
    p->PlayAbnormalDirection(A::Sleep, false);
    EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Petrify)) << "petrified stays";
    Run(p->DeadAnimaitonEnumerator(false));
    EXPECT_TRUE(p->InGameView()->IsPetrified()) << "the look stays through death";
    engine::Coroutine revive = Start(p, p->ReviveAnimaitonEnumerator());
    StepTo(0.2);
    EXPECT_NE(p->PlayingTimelineMotion(), TimelineMotion::Awoke) << "no awakening timeline";
    // The clip starts after the UI is back, not beside it: 1.0 s without a clip, 1.0 + 0.5 = 1.5 s
    // with it. Either is shorter than the 2 s awakening timeline, which confirms that the timeline
    // was not waited for.
    StepTo(c.end - 0.1);
    EXPECT_TRUE(revive.IsRunning());
    StepTo(c.end + 0.1);
    EXPECT_FALSE(revive.IsRunning());
    EXPECT_TRUE(p->DirectionState()->IsPlayDirection);
    EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Petrify));
  }
}

// A reraise plays a death and an awakening in one direction, 1 s of timeline each. Unlike the
// plain death it leaves the statuses and the element charge in the battle data.
TEST_P(BattlePresentationUnitsLife, ReraiseShowsTheHealWhileHiddenAndKeepsMp) {
  auto* p = MakePlayer(1.0);
  GiveStatus(A::Poison);
  player_->ElementCharge(SkillEnum::ElementChargeKind::Flame, 1);
  // Gives MP a known value, so that a gauge write of it would show up as "SetMp(4)".
  player_->SetCurrentMp(4);
  recorder_->Clear();
  // 500 is the HP and 25 the SP that the gauge is given; the list holds the statuses to show, here
  // none.
  engine::Coroutine reraise = Start(p, p->ReraiseAnimationEnumerator(500, 25, {}));
  EXPECT_EQ(player_->StatusDataGroup.StatusDataList.size(), 1u) << "statuses stay";
  EXPECT_EQ(player_->ElementChargeLevel, 1) << "the charge stays";
  // The UI leaves in 0.2 s here, against 0.45 s in a plain death.
  StepTo(0.25);
  EXPECT_FLOAT_EQ(UiAlpha(p), 0.0f) << "out over 0.2 s";
  StepTo(0.9);
  EXPECT_TRUE(p->Model()->Is3dObjectEnabled().Value());
  StepTo(1.1);
  // The alpha notice goes back just before the heal number and out again right after it, so the
  // number falls between the two fades.
  EXPECT_EQ(CallsOf("Text(" + id_ + ").Heal"),
            (std::vector<std::string>{"Alpha(out)", "Alpha(back)", "Text(" + id_ + ").Heal(500)", "Alpha(out)"}));
  EXPECT_TRUE(Recorded("Gauge(" + id_ + ").SetHp(500)"));
  EXPECT_TRUE(Recorded("Gauge(" + id_ + ").SetSp(25)"));
  EXPECT_FALSE(Recorded("Gauge(" + id_ + ").SetMp(4)")) << "MP untouched";
  // The 0 matches the empty list passed to the enumerator, although the unit's data held one
  // status when the direction started.
  EXPECT_TRUE(Recorded("Icons(" + id_ + ").Register(0)"));
  // Death and awakening run one after the other, 1 s + 1 s = 2 s, so the direction is still
  // running at 1.9 s and over by 2.2 s.
  StepTo(1.9);
  EXPECT_TRUE(reraise.IsRunning()) << "the awakening timeline of 1 s after the death's";
  StepTo(2.2);
  EXPECT_FALSE(reraise.IsRunning());
  EXPECT_TRUE(p->DirectionState()->IsPlayDirection);
}

// Guts uses motions, not timelines: down for 0.2 + 1 s, then up for 0.8 + 0.2 s, about 2.2 s in
// all. The 3 s timelines are published so that waiting for one would break the end check.
TEST_P(BattlePresentationUnitsLife, GutsFallsForASecondAndNeverTellsTheUnitFadesOut) {
  auto* p = MakePlayer(3.0);
  recorder_->Clear();
  engine::Coroutine gats = Start(p, p->GatsAnimationEnumerator(80, 10, {}));
  // The fall is the ordinary death motion, cross-faded from what the unit was doing, and it is
  // already reserved when the start call returns.
  EXPECT_EQ(p->MotionController()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Death));
  EXPECT_TRUE(p->MotionController()->reservation().IsCrossFade);
  // Down: the UI out over 0.2 s, then 1 s.
  StepTo(1.1);
  EXPECT_FALSE(Recorded("Text(" + id_ + ").Heal(80)"));
  // The unit gets up at 0.2 + 1 = 1.2 s. The checks at 1.1 s and 1.3 s bracket the heal number,
  // and by the second one the gauge writes and the awakening motion have come too.
  StepTo(1.3);
  EXPECT_TRUE(Recorded("Text(" + id_ + ").Heal(80)"));
  EXPECT_TRUE(Recorded("Gauge(" + id_ + ").SetHp(80)"));
  EXPECT_TRUE(Recorded("Gauge(" + id_ + ").SetSp(10)"));
  EXPECT_EQ(p->MotionController()->CurrentMotionNameEnum, MotionEnum::Awoke);
  // Up: the UI back 0.8 s in over 0.2 s; no timeline waited for.
  StepTo(2.1);
  EXPECT_TRUE(gats.IsRunning());
  // Just past the expected 2.2 s and well short of the 3 s a timeline would take.
  StepTo(2.35);
  EXPECT_FALSE(gats.IsRunning());
  EXPECT_FALSE(Recorded("Alpha(out)"));
  EXPECT_TRUE(Recorded("Alpha(back)"));
  EXPECT_TRUE(p->DirectionState()->IsPlayDirection);
}

// The frozen damage look holds the unit's motion for the length of its clip and then releases it;
// the poison look, run first, leaves no pause behind.
TEST_P(BattlePresentationUnitsLife, TheFrozenDamageLookPausesTheMotionForItsClip) {
  PublishClip(ResourcePathUtility::GetAbnormalDamageShaderParamClipPath(static_cast<int32_t>(A::Frozen)), 0.4f);
  auto* p = MakePlayer(1.0);
  Run(p->AbnormalShaderAnimaitonEnumerator(A::Poison));
  EXPECT_FALSE(p->MotionController()->IsPause);
  engine::Coroutine frozen = Start(p, p->AbnormalShaderAnimaitonEnumerator(A::Frozen));
  // Inside the clip's 0.4 s, so the motion has to be paused; 0.55 s lies after it, where the pause
  // must be gone again.
  StepTo(0.3);
  EXPECT_TRUE(p->MotionController()->IsPause);
  StepTo(0.55);
  EXPECT_FALSE(frozen.IsRunning());
  EXPECT_FALSE(p->MotionController()->IsPause);
}

// Walks one unit through the look rules in sequence. Each part starts from the state the one
// before it left, so the order of the blocks matters.
TEST_P(BattlePresentationUnitsLife, AbnormalLookRulesAndTheStatusUpdate) {
  auto* p = MakePlayer(1.0);
  auto* c = p->MotionController();
  // A static type plays the tired motion each time; the same other type only once.
  for (int i = 0; i < 2; ++i) {
    // A tick consumes the pending reservation. Without it the second pass would see the Tired
    // motion reserved by the first and prove nothing.
    world_->Tick(Dt());
    p->PlayAbnormalDirection(A::Sleep, false);
    EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Tired)) << i;
  }
  p->PlayAbnormalDirection(A::Poison, true);
  EXPECT_FALSE(p->InGameView()->LastLoadStartEffectName().empty() &&
               p->DirectionState()->LastAbnormalDirectionType != static_cast<int32_t>(A::Poison));
  EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Poison));
  // No abnormal status at the turn end: back to the idle.
  ASSERT_TRUE(Until([&] { return c->CurrentMotionNameEnum != MotionEnum::Idle; }));
  // The poison above was shown directly and never put into the battle data, so the update finds no
  // abnormal status and resets both the motion and the last type.
  p->UpdateStatusDirection(true);
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Idle));
  EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::None));
  // A static status without an uncontrollable one left (never the case in the rules): nothing.
  // The last uncontrollable status is shown.
  GiveStatus(A::Paralyze);
  // The paralysis is now in the data, so the update shows it and records its type, even when not
  // called for the turn end.
  p->UpdateStatusDirection(false);
  EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Paralyze));
  // Stopping every direction clears the guard and returns to the idle, leaving the flags.
  p->StartGuardDirection();
  p->StopAllDirection();
  EXPECT_FALSE(p->DirectionState()->IsDefenseState);
  EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Paralyze));
  // Dead: no look changes at all.
  p->DeadImmediate();
  // The immediate death hides the model within the call; no frame has to pass.
  EXPECT_FALSE(p->Model()->Is3dObjectEnabled().Value());
  p->PlayAbnormalDirection(A::Poison, true);
  // Poison did replace Sleep on the living unit above. Here the type stays Paralyze, so it is
  // being dead that blocks the change.
  EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Paralyze));
}

// ---- the battle's writes of a death ----------------------------------------------------------------

class BattlePresentationUnitsWrites : public UnitsWorld {};

// Checks the data side of a death without any presentation: what is wiped, and which downed units
// count as dying for good.
TEST_F(BattlePresentationUnitsWrites, TheDeathWritesAndTheUnitsACommandShowsDying) {
  UnitList units = Players(3);
  auto status = std::make_shared<UnitStatusData>();
  // A buff, because a death clears the whole status list and not just the abnormal states.
  status->UnitStatus = UnitStatusType::Buff;
  status->StatusId = 100;
  units[0]->StatusDataGroup.StatusDataList.push_back(status);
  units[0]->ElementCharge(SkillEnum::ElementChargeKind::Flame, 3);
  InGamePresentationWrites::OnUnitDeath(*units[0]);
  EXPECT_TRUE(units[0]->StatusDataGroup.StatusDataList.empty());
  EXPECT_EQ(units[0]->ElementChargeLevel, 0);
  EXPECT_EQ(units[0]->ElementChargeKind, SkillEnum::ElementChargeKind::None);

  InGameOneCommandResultData result;
  auto effect = std::make_shared<InGameOneEffectResultData>();
  // Units brought back are listed as dead too. The dying ones are this list minus the reraise and
  // guts lists: three downed, `units[1]` and `units[2]` return, which leaves `units[0]`.
  effect->DeadUnitList = {units[0], units[1], units[2]};
  result.EffectResultList.push_back(effect);
  result.ReraiseUnitList.emplace_back(units[1], 10, 0, std::vector<UnitStatusPtr>{});
  result.GatsUnitList.emplace_back(units[2], 1, 0, std::vector<UnitStatusPtr>{});
  EXPECT_EQ(InGamePresentationWrites::DyingUnitsOf(result), (UnitList{units[0]}));
}

// An enemy a command downs loses its element charge whether it stays down or a guts or reraise
// status brings it back; a player unit brought back keeps its own. Both presentations write it.
TEST_F(BattlePresentationUnitsWrites, EveryEnemyACommandDownsLosesItsElementCharge) {
  // Both ways of finishing a command must leave the same data. The units are made anew in each
  // pass, since the first pass has already emptied the enemies' charges.
  for (const bool standIn : {false, true}) {
    SCOPED_TRACE(standIn ? "the stand-in's direction" : "the direction's write");
    UnitList players = Players(2), enemies = Enemies(3);
    for (const auto& u : {players[0], players[1], enemies[0], enemies[1], enemies[2]})
      u->ElementCharge(SkillEnum::ElementChargeKind::Flame, 2);
    // Held by a shared pointer because `FinishAtOnce` takes the pointer, while `OnCommandDeaths`
    // takes the object.
    auto result = std::make_shared<InGameOneCommandResultData>();
    auto effect = std::make_shared<InGameOneEffectResultData>();
    // enemies[0] stays down, enemies[1] comes back by guts, enemies[2] by reraise, players[0] by
    // guts; players[1] is not hit.
    effect->DeadUnitList = {enemies[0], enemies[1], enemies[2], players[0]};
    result->EffectResultList.push_back(effect);
    result->GatsUnitList.emplace_back(enemies[1], 1, 0, std::vector<UnitStatusPtr>{});
    result->ReraiseUnitList.emplace_back(enemies[2], 10, 0, std::vector<UnitStatusPtr>{});
    result->GatsUnitList.emplace_back(players[0], 1, 0, std::vector<UnitStatusPtr>{});
    if (standIn)
      ICommandResultDirection::FinishAtOnce(result, nullptr);
    else
      InGamePresentationWrites::OnCommandDeaths(*result);
    for (const auto& e : enemies) {
      EXPECT_EQ(e->ElementChargeLevel, 0);
      EXPECT_EQ(e->ElementChargeKind, SkillEnum::ElementChargeKind::None);
    }
    // `players[0]` was downed and returned by guts just as `enemies[1]` was, so the difference in
    // outcome comes from the side alone.
    EXPECT_EQ(players[0]->ElementChargeLevel, 2) << "a player unit brought back keeps its charge";
    EXPECT_EQ(players[1]->ElementChargeLevel, 2);
  }
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// ---- hits, numbers and texts -----------------------------------------------------------------------

class BattlePresentationUnitsHits : public UnitsWorld, public ::testing::WithParamInterface<int> {
 protected:
  // The same parameter as in the life tests: a frame rate, giving steps of 1/60 s or 1/30 s.
  double Dt() const override { return 1.0 / GetParam(); }
  // Publishes an effect template; its instances are named after it.
  std::string PublishEffect(const Character3dEffectKey& k) {
    // The asset key comes from the same table type the effect keys belong to, and the returned
    // name is its last path part, which `ChildrenNamed` then searches for.
    const std::string key = Character3dEffectNameTable::GetEffectAssetKey(k);
    const std::string name = key.substr(key.rfind('/') + 1);
    const std::string doc = R"({"format":"ludra-template","version":1,"root":{"name":")" + name +
                            R"(","components":[{"type":"EffectController","fields":{"_duration":5}}]}})";
    fx_->PublishFile(key, name + ".template", std::vector<uint8_t>(doc.begin(), doc.end()));
    return name;
  }
  // Creates one unit and clears the recorder, so that the lists in these tests start with the
  // test's own calls. No timelines are published and the shadow is not waited for.
  PlayerCharacter3dInGamePresenter* MakePlayer() {
    player_ = Player(1);
    Run(presenter_->CreatePlayerUnitsEnumerator({player_}));
    id_ = player_->UniqueUnitId();
    recorder_->Clear();
    return presenter_->PlayerOrderList().at(0);
  }
  // The text layer's calls, without its name.
  std::vector<std::string> TextCalls() const {
    std::vector<std::string> out;
    // The unit's id is part of the prefix, so calls to another unit's text layer would be left
    // out.
    const std::string prefix = "Text(" + id_ + ").";
    for (const auto& c : recorder_->Calls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
    return out;
  }
  // Looks at direct children and matches part of the name, so an instance whose name has something
  // added to the template's still counts.
  int ChildrenNamed(engine::GameObject* parent, const std::string& name) const {
    int n = 0;
    for (int i = 0; i < parent->transform()->childCount(); ++i)
      if (parent->transform()->GetChild(i)->gameObject()->name().find(name) != std::string::npos) ++n;
    return n;
  }
  std::shared_ptr<PlayerBattleDataModel> player_;
  std::string id_;
};
INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationUnitsHits, ::testing::Values(60, 30));

// Pins the pure lookups from a hit or status type to its sound and text key. The key strings are
// compared letter for letter, because they are what the localisation table is searched with.
TEST(BattlePresentationUnitsHitTables, SoundsAndTextKeys) {
  using P = Character3dInGameBasePresenter;
  using Se = SeDefine::InGame;
  EXPECT_EQ(P::HitSeOf(false, true), Se::Damage);
  EXPECT_EQ(P::HitSeOf(false, false), Se::Damage);
  // The second argument matters just for a critical hit, where it selects between the taken and
  // the given sound; without a critical both values give the plain damage sound.
  EXPECT_EQ(P::HitSeOf(true, true), Se::TakenDamageCritical);
  EXPECT_EQ(P::HitSeOf(true, false), Se::GivenDamageCritical);
  EXPECT_EQ(P::TotalSeOf(true), Se::GivenDamageCritical);
  EXPECT_EQ(P::TotalSeOf(false), Se::Damage);

  using B = SkillEnum::BuffType;
  // Several types may share one key, as PowerTypeUp and HeartTypeUp do, and an empty key marks a
  // type without a text of its own.
  const std::pair<B, const char*> buffs[] = {
      {B::AttackUpAll, "InGameEffectAddAttackUpAll"},
      {B::SkillAttackUpMagic, "InGameEffectAddSkillAttackUpMagic"},
      {B::DefenseUpPhysics, "InGameEffectAddDefenseUpPhysics"},
      {B::AvoidanceUp, "InGameEffectAddAvoidanceUp"},
      {B::FlameResistanceUp, "InGameEffectAddFlameResistanceUp"},
      {B::ShiningResistanceUp, "InGameEffectAddShiningResistanceUp"},
      {B::PoisonResistanceUp, "InGameEffectAddPoisonResistanceUp"},
      {B::PowerTypeUp, "InGameEffectAdAttribute"},
      {B::HeartTypeUp, "InGameEffectAdAttribute"},
      {B::WaterUp, "InGameEffectAddElement"},
      {B::HumanKiller1, "InGameEffectAddTribeKiller1"},
      {B::ChaosKiller13, "InGameEffectAddTribeKiller13"},
      {B::SpUp, "InGameEffectAddSpUp"},
      {B::SleepExploit, "InGameEffectAddAbnormalExploit"},
      {B::AllAbnormalExploit, "InGameEffectAddAbnormalExploit"},
      {B::SupporterBonus, ""},
      {B::FirstSpUp, ""},
      {B::GoldUp, ""},
      {B::FriendPointUp, ""},
  };
  for (const auto& [type, key] : buffs) EXPECT_EQ(P::BuffTextKeyOf(type), key) << static_cast<int>(type);
  using D = SkillEnum::DebuffType;
  EXPECT_EQ(P::DebuffTextKeyOf(D::AttackDownAll), "InGameEffectAddAttackDownAll");
  EXPECT_EQ(P::DebuffTextKeyOf(D::AvoidanceDown), "InGameEffectAddAvoidanceDown");
  EXPECT_EQ(P::DebuffTextKeyOf(D::ThunderResistanceDown), "InGameEffectAddThunderResistanceDown");
  using V = SkillEnum::AdvantageType;
  // The last five entries, from Counter on, have no advantage text, so their key must be empty.
  const std::pair<V, const char*> advantages[] = {{V::ResistPoizon, "InGameEffectResistancePoision"},
                                                  {V::ResistAll, "InGameEffectResistanceResistAll"},
                                                  {V::Provocation, "InGameEffectProvocation"},
                                                  {V::Protection, "InGameEffectProtection"},
                                                  {V::DamageCutMagic, "InGameEffectResistanceDamageCutMagic"},
                                                  {V::NoEffectAbnormal, "InGameEffectResistanceNoEffectAbnormal"},
                                                  {V::Counter, ""},
                                                  {V::ParryCounter, ""},
                                                  {V::Reraise, ""},
                                                  {V::Gats, ""},
                                                  {V::Regene, ""}};
  for (const auto& [type, key] : advantages) EXPECT_EQ(P::AdvantageTextKeyOf(type), key) << static_cast<int>(type);
  using A = SkillEnum::AbnormalType;
  EXPECT_EQ(P::AbnormalTextKeyOf(A::Poison), "InGameEffectAddPoision");
  EXPECT_EQ(P::AbnormalTextKeyOf(A::Stun), "InGameEffectAddStun");
  using X = SkillEnum::DispelType;
  // Five kinds come down to three keys: Buff, Advantage and BuffAdvantage all show the buff text.
  const std::pair<X, const char*> dispels[] = {{X::All, "InGameEffectDispelAll"},
                                               {X::Debuff, "InGameEffectDispelDebuff"},
                                               {X::Buff, "InGameEffectDispelBuff"},
                                               {X::Advantage, "InGameEffectDispelBuff"},
                                               {X::BuffAdvantage, "InGameEffectDispelBuff"}};
  for (const auto& [type, key] : dispels) EXPECT_EQ(P::DispelTextKeyOf(type), key) << static_cast<int>(type);
}

// Every state, dispel and one-word text a unit pops up has its text in the built-in table, in both
// languages: none of them pops up empty.
TEST(BattlePresentationUnitsHitTables, EveryPopUpKeyHasItsTextInTheBuiltInTable) {
  using P = Character3dInGameBasePresenter;
  // Starts from the six one-word texts. Being a set, it counts a key shared by several types once.
  std::set<std::string> keys = {InGameTextEffectParamTable::RegenerationKey, InGameTextEffectParamTable::HighRegenerationKey,
                                InGameTextEffectParamTable::RefreshKey,      InGameTextEffectParamTable::DamageCutKey,
                                InGameTextEffectParamTable::WeakKey,         InGameTextEffectParamTable::MissKey};
  // Every value a status id can take; the kinds without a text give an empty key.
  for (int32_t v = -1; v <= 1000; ++v) {
    // Goes through the raw numbers rather than the named types, so a newly added type within the
    // range is picked up without touching this test.
    for (const std::string& key :
         {P::BuffTextKeyOf(static_cast<SkillEnum::BuffType>(v)), P::DebuffTextKeyOf(static_cast<SkillEnum::DebuffType>(v)),
          P::AdvantageTextKeyOf(static_cast<SkillEnum::AdvantageType>(v)),
          P::AbnormalTextKeyOf(static_cast<SkillEnum::AbnormalType>(v)),
          P::DispelTextKeyOf(static_cast<SkillEnum::DispelType>(v))})
      if (!key.empty()) keys.insert(key);
  }
  // 6 + 41 + 24 + 18 + 10 + 3 = 102. Adding a status type with a new key changes this sum, and the
  // new key then needs a text in both languages.
  EXPECT_EQ(keys.size(), 102u) << "6 one-word texts, 41 buff, 24 debuff, 18 advantage, 10 abnormal and 3 dispel keys";
  for (const char* language : {"Japanese", "English"}) {
    engine::TestWorld world;
    Localization::Load(language);
    // The failure message names the language and the key, which is enough to find the missing row.
    for (const std::string& key : keys) EXPECT_FALSE(Localization::Get(key).empty()) << language << " " << key;
  }
}

// The heal effect changes size at 1000: 999 spawns the small one, 1000 the middle one. The number
// itself is shown in any case.
TEST_P(BattlePresentationUnitsHits, HealEffectBySizeAndTheNumbers) {
  const std::string small = PublishEffect(EffectResourcePathTable::HealSmallEffect());
  const std::string middle = PublishEffect(EffectResourcePathTable::HealMiddleEffect());
  auto* p = MakePlayer();
  engine::GameObject* foot = p->Parts()->Foot.get();
  struct Case {
    int64_t heal;
    bool effect;
    int small, middle;  // effects at the feet after the call
  } cases[] = {{999, true, 1, 0}, {1000, true, 1, 1}, {5, false, 1, 1}};
  // The counts add up over the cases, as earlier effects are still at the feet. The third case
  // heals 5 with the effect switched off, so both counts stay at 1.
  for (const auto& c : cases) {
    Run(p->ShowHealCountEnumerator(c.heal, c.effect));
    EXPECT_EQ(ChildrenNamed(foot, small), c.small) << c.heal;
    EXPECT_EQ(ChildrenNamed(foot, middle), c.middle) << c.heal;
  }
  // Three hits, 120 damage, critical and not a curse; the total in the next call has the last two
  // flags the other way round, so a mix-up of the two would show in the list.
  Run(p->ShowHitAndDamageEnumerator(3, 120, true, false));
  Run(p->ShowTotalDamageEnumerator(360, false, true));
  Run(p->ShowDamageOnlyEnumerator(40, -1));
  p->HideDamageOnly(7);
  Run(p->ShowMpRecoverCountEnumerator(2, false));
  Run(p->ShowSpBoostCountEnumerator(15));
  EXPECT_EQ(TextCalls(), (std::vector<std::string>{"Heal(999)", "Heal(1000)", "Heal(5)", "Damage(hits=3 damage=120 critical)",
                                                   "Total(damage=360 curse)", "DamageOnly(damage=40 id=-1)", "HideDamageOnly(7)",
                                                   "Mp(2)", "Sp(15)"}));
}

// A state already shown in the timeline, or of no type, pops up nothing; the others choose a row
// of material and size by their kind.
TEST_P(BattlePresentationUnitsHits, StateTextsTheirTemplatesAndWhatSuppressesThem) {
  auto* p = MakePlayer();
  using B = SkillEnum::BuffType;
  using V = SkillEnum::AdvantageType;
  AddedStatusData shown;
  shown.IsShowedInTimeline = true;
  AddedStatusData fresh;
  // Left at its defaults, so it is not marked as shown. It proves that passing data does not by
  // itself suppress a text.
  DispelData dispelShown;
  dispelShown.IsShowedInTimeline = true;
  // Shown by the timeline, or no type: nothing.
  Run(p->AddBuffStateDirectionEnumerator(B::AttackUpAll, &shown, true));
  // No status data is passed here, so it is the None type alone that suppresses the text.
  Run(p->AddBuffStateDirectionEnumerator(B::None, nullptr, true));
  Run(p->DispelEnumerator(SkillEnum::DispelType::All, &dispelShown));
  Run(p->AddAbnormalityStateDirectionEnumerator(SkillEnum::AbnormalType::Poison, &shown));
  EXPECT_TRUE(TextCalls().empty());
  // The suppressed poison changed no look either: the last type is still -1.
  EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, -1);
  // Each template is the material's row (texts are localised; the tests have none).
  Run(p->AddBuffStateDirectionEnumerator(B::GoldUp, &fresh, true));
  Run(p->AddDeBuffStateDirectionEnumerator(SkillEnum::DebuffType::SpeedDown, nullptr, false));
  // One call, two texts: the regeneration's own in the Heal row and then the usual one in the
  // Advantage row. That is why eight calls give nine entries below.
  Run(p->AddAdvantageStateDirectionEnumerator(V::Regene, nullptr));
  Run(p->AddAdvantageStateDirectionEnumerator(V::Provocation, nullptr));
  // Removing a debuff is good for the unit and uses the Buff row.
  Run(p->DispelEnumerator(SkillEnum::DispelType::Debuff, nullptr));
  Run(p->ShowAvoidedEnumerator());
  Run(p->WeakKillerEnumerator());
  Run(p->DamageCutEnumerator());
  EXPECT_EQ(TextCalls(), (std::vector<std::string>{
                             R"(Text(material=Buff size=18 text=""))", R"(Text(material=Debuff size=18 text=""))",
                             R"(Text(material=Heal size=18 text=""))",  // the regeneration's row, then the advantage
                             R"(Text(material=Advantage size=18 text=""))", R"(Text(material=Advantage size=18 text=""))",
                             R"(Text(material=Buff size=18 text=""))", R"(Text(material=Miss size=30 text="MISS"))",
                             R"(Text(material=Weak size=30 text=""))",
                             R"(Text(material=NormalOutline size=30 text=""))",  // the damage cut is row 2
                         }));
  // An abnormal state shows its look first.
  Run(p->AddAbnormalityStateDirectionEnumerator(SkillEnum::AbnormalType::Sleep, nullptr));
  // Unlike the suppressed poison above, this state is not marked as shown, so both its look and
  // its text appear.
  EXPECT_EQ(p->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(SkillEnum::AbnormalType::Sleep));
  EXPECT_EQ(TextCalls().back(), R"(Text(material=Abnormal size=18 text=""))");
}

// A hit reserves its reaction motion and leaves a listener that reserves the follow-up when that
// motion ends: Idle after the plain hit, Tired after the critical one.
TEST_P(BattlePresentationUnitsHits, TheHitReactionKeepsAGuardAndFollowsUpWithTiredOrIdle) {
  auto* p = MakePlayer();
  auto* c = p->MotionController();
  Run(p->DamageHitEnumerator(false, false, Character3dInGameBasePresenter::kAttackTimeLineNone,
                             ParticleSystemSimulationSpace::Non, true));
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Damage));
  // Asserted rather than expected, since calling an empty listener below would throw.
  ASSERT_TRUE(p->OnEndMotionStateListener);
  // Consumes the damage reservation, so the Idle checked next can have come from the listener
  // alone.
  world_->Tick(Dt());
  // The motion's end is signalled by hand, so the test does not depend on how long the damage
  // motion lasts.
  p->OnEndMotionStateListener();
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Idle));
  world_->Tick(Dt());
  Run(p->DamageHitEnumerator(true, true, Character3dInGameBasePresenter::kAttackTimeLineNone, ParticleSystemSimulationSpace::Non,
                             true));
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::CriticalDamage));
  world_->Tick(Dt());
  p->OnEndMotionStateListener();
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Tired));
  // Guarding, or asked for no motion: the motion stays.
  world_->Tick(Dt());
  // Set directly instead of through `StartGuardDirection`, to keep any motion of the guard out of
  // the reservation being checked.
  p->DirectionState()->IsDefenseState = true;
  Run(p->DamageHitEnumerator(true, false, 2, ParticleSystemSimulationSpace::Non, true));
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, MotionReservation::kNothing);
  // With the guard lifted, the last argument, false, is the one thing left that can stop the
  // reaction.
  p->DirectionState()->IsDefenseState = false;
  Run(p->DamageHitEnumerator(true, false, 2, ParticleSystemSimulationSpace::Non, false));
  EXPECT_EQ(c->reservation().ReservationMotionNameEnum, MotionReservation::kNothing);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// ---- a resumed battle's units ----------------------------------------------------------------------

class BattlePresentationUnitsResume : public UnitsWorld {};

// Shown as the record left them from their first frame: the dead dead (no model drawn), a unit
// in an uncontrollable state in the last such state, the others untouched.
TEST_F(BattlePresentationUnitsResume, DeadAndStunnedUnitsShowSoFromTheStart) {
  using A = SkillEnum::AbnormalType;
  // Adds one abnormal status to a unit's battle data. The order of calls is the order in the list,
  // and the resume picks the last uncontrollable one.
  auto give = [](const UnitPtr& u, A a) {
    auto s = std::make_shared<UnitStatusData>();
    s->UnitStatus = UnitStatusType::Abnormal;
    s->StatusId = static_cast<int32_t>(a);
    u->StatusDataGroup.StatusDataList.push_back(s);
  };
  UnitList players = Players(3);
  UnitList enemies = Enemies(2);
  // Zero HP in the data is all that marks this unit as dead; no death direction is played.
  players[0]->SetCurrentHp(0);
  give(players[1], A::Sleep);
  give(players[1], A::Poison);  // not uncontrollable: the sleep stays the state shown
  // The list is now Sleep, Poison, Stun. The last uncontrollable entry is Stun, so that is the
  // look expected, not the earlier Sleep.
  give(players[1], A::Stun);
  give(players[2], A::Poison);
  enemies[1]->SetCurrentHp(0);
  give(enemies[0], A::Paralyze);
  CreateStage(players, enemies);
  // Runs after the stage is created, because it needs the units' presenters to exist; no tick
  // follows, so the checks see the state before any frame has passed.
  presenter_->SeamHandle()->ApplyReturnDataAfter3dCreate(players, enemies);

  auto* dead = presenter_->GetPlayerCharacter3dPresenter(players[0]->UniqueUnitId());
  auto* stunned = presenter_->GetPlayerCharacter3dPresenter(players[1]->UniqueUnitId());
  auto* poisoned = presenter_->GetPlayerCharacter3dPresenter(players[2]->UniqueUnitId());
  auto* paralysed = presenter_->GetEnemyCharacter3dPresenter(enemies[0]->UniqueUnitId());
  auto* deadEnemy = presenter_->GetEnemyCharacter3dPresenter(enemies[1]->UniqueUnitId());
  // The pointers are dereferenced below, so a missing presenter has to end the test here.
  ASSERT_TRUE(dead && stunned && poisoned && paralysed && deadEnemy);
  EXPECT_FALSE(dead->Model()->Is3dObjectEnabled().Value());
  EXPECT_FALSE(deadEnemy->Model()->Is3dObjectEnabled().Value());
  EXPECT_EQ(stunned->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Stun));
  EXPECT_EQ(paralysed->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Paralyze));
  // The poison stays in the data; it is just not replayed as a look, and the unit remains visible.
  EXPECT_NE(poisoned->DirectionState()->LastAbnormalDirectionType, static_cast<int32_t>(A::Poison))
      << "only an uncontrollable state is shown on resume";
  EXPECT_TRUE(poisoned->Model()->Is3dObjectEnabled().Value());
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Back on the standing marker of its order index (the marker table's player row), at once; a
// unit the director does not know stays where it is.
TEST_F(BattlePresentationUnitsResume, ReturnDefaultTransformPutsTheUnitBackOnItsMarker) {
  UnitList players = Players(2);
  CreateStage(players, Enemies(1));
  auto* second = presenter_->GetPlayerCharacter3dPresenter(players[1]->UniqueUnitId());
  ASSERT_TRUE(second);
  // Position, rotation and scale are all moved off their defaults, so that a return which forgot
  // one of them would fail below.
  second->transform()->SetPositionAndRotation({5, 1, 7}, engine::Quaternion::Euler(0, 90, 0));
  second->transform()->SetLocalScale({2, 2, 2});
  engine::Coroutine back = presenter_->StartCoroutine(second->ReturnDefaultTransformEnumerator(director_.get()));
  // No tick has run since the start, so the whole return happens inside the start call.
  EXPECT_FALSE(back.IsRunning()) << "it ends in its first step";
  const engine::Vector3 p = second->transform()->position();
  // The second player's order index is 1, and its marker stands at (-0.8, 0, -2).
  EXPECT_NEAR(p.x, -0.8f, 1e-4);
  EXPECT_NEAR(p.y, 0.0f, 1e-4);
  EXPECT_NEAR(p.z, -2.0f, 1e-4);
  const engine::Vector3 forward = second->transform()->forward();
  // The yaw of 90 degrees set above had turned the unit to face along x; a z of 1 shows that the
  // rotation was reset as well.
  EXPECT_NEAR(forward.z, 1.0f, 1e-4) << "players look along +z";
  EXPECT_NEAR(second->transform()->localScale().x, 1.0f, 1e-4);

  // Not registered: nothing moves.
  RecordingCinemaDirector stranger(recorder_);
  second->transform()->SetPosition({5, 1, 7});
  presenter_->StartCoroutine(second->ReturnDefaultTransformEnumerator(&stranger));
  EXPECT_NEAR(second->transform()->position().x, 5.0f, 1e-4);
}

}  // namespace
}  // namespace Ludra
