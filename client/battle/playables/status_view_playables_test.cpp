/*
 * Checks which skill status effect each clip of a status view track shows, and that playing the
 * clip marks the statuses of that effect as shown. The fixture builds a battle with two players
 * and one enemy, sets up a CinemaDirector over it and hands out a command result whose effects are
 * deliberately out of manage-id order. The test first asks the track directly for its pairing of
 * clips and effects. It then plays the same kind of result twice through the director, once as a
 * buff skill and once as an overdrive, stepping the time by hand and reading the flags back from
 * the result.
 */
#include "client/battle/playables/status_view_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;

class DirectionPlayableStatusView : public UnitsWorld {
 protected:
  void SetUp() override {
    // Options 1 (a buff), 2 (a debuff) and 3 (a dispel) of skill 1.
    AddDetail({1, 1, 300'000'001, 0});
    AddBuff(300'000'001, 1, 3, 0);
    AddDetail({2, 1, 400'000'001, 0});
    AddDebuff(400'000'001, 1, 3, 0);
    AddDetail({3, 1, 850'000'001, 0});
    AddDispel(850'000'001, 1, 1);
    UnitsWorld::SetUp();
    // The rig template is registered ahead of Initialize so that it can already be created by its
    // path when the director is set up.
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    players_ = Players(2);
    CreateStage(players_, Enemies(1));
    // The order dictionaries come from the presenter, so the stage with both sides has to exist
    // before the characters are registered.
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
  }
  // Sets nothing but the option; the caller fills the status or dispel list. The manage id must be
  // one of the options added in SetUp, since it decides the effect's place in the clip order.
  static EffectPtr Effect(int32_t manageId) {
    auto e = std::make_shared<InGameOneEffectResultData>();
    e->Option = SkillOption::Active(manageId, 1);
    return e;
  }
  // With avoided set to true the entry stands for a miss, which the timeline must leave unmarked.
  AddedStatusData Added(const UnitPtr& target, UnitStatusType type, bool avoided = false) {
    AddedStatusData a;
    a.Target = target;
    a.UnitStatusData = std::make_shared<UnitStatusData>(type, 1, 10.0f, 3, 0, 0, 0, 0, 0);
    a.IsAvoided = avoided;
    return a;
  }
  // The command result: a dispel (3), a damage effect without an option, a buff (1) with a hit
  // and a miss, a debuff (2).
  std::shared_ptr<InGameOneCommandResultData> Result() {
    auto r = std::make_shared<InGameOneCommandResultData>();
    auto dispel = Effect(3);
    DispelData d;
    d.Target = players_[1];
    d.DispelStatusList.push_back(std::make_shared<UnitStatusData>(UnitStatusType::Debuff, 1, 10.0f, 3, 0, 0, 0, 0, 0));
    d.DispelType = SkillEnum::DispelType::Debuff;
    // The list holds its own copy of d, so every field is filled in before this push, and the test
    // reads the flag from the list.
    dispel->DispelList.push_back(d);
    r->EffectResultList.push_back(dispel);
    // An effect without an option must neither take up a clip nor shift the others: the buff still
    // goes to clip index 0 although it stands third in this list.
    r->EffectResultList.push_back(std::make_shared<InGameOneEffectResultData>());
    auto buff = Effect(1);
    buff->StatusList.push_back(Added(players_[0], UnitStatusType::Buff));
    buff->StatusList.push_back(Added(players_[1], UnitStatusType::Buff, true));
    r->EffectResultList.push_back(buff);
    auto debuff = Effect(2);
    debuff->StatusList.push_back(Added(players_[1], UnitStatusType::Debuff));
    r->EffectResultList.push_back(debuff);
    return r;
  }
  // Four clips at 0.1, 0.3, 0.5, 0.7 (0.1 s each), added out of order, on a 1 s timeline.
  std::shared_ptr<engine::TimelineAsset> Timeline() {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_status");
    auto track = std::make_shared<Character3dStatusViewPlayableTrack>();
    for (double start : {0.5, 0.1, 0.7, 0.3}) track->AddClip(std::make_shared<Character3dStatusViewPlayableClip>(), start, 0.1);
    t->AddRootTrack(track);
    // This clip ends at 0.95 + 0.05 = 1.0, which gives the timeline its length. It has a track of
    // its own so that the first track keeps exactly four clips. The test stops at 0.75, before it
    // begins.
    auto tail = std::make_shared<Character3dStatusViewPlayableTrack>();
    tail->AddClip(std::make_shared<Character3dStatusViewPlayableClip>(), 0.95, 0.05);
    t->AddRootTrack(tail);
    return t;
  }
  InGameCommandDirectionData Data(const std::shared_ptr<InGameOneCommandResultData>& r) {
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({0, 1});
    d.SetTargetUnitSideType(PSide::PlayerAll);
    d.SetOneCommandResultData(r);
    return d;
  }
  // Evaluating right after the time is set makes clips start and end at once, without a frame
  // loop. Times inside a clip, such as 0.15 for the one at 0.1 to 0.2, keep clear of its edges.
  void At(double time) {
    cinema_->_playableDirector->SetTime(time);
    cinema_->_playableDirector->Evaluate();
  }
  CinemaDirector* cinema_ = nullptr;
  UnitList players_;
};

// The status effects in manage-id order: buff (1) at the first clip, debuff (2) at the second,
// dispel (3) at the third; the fourth clip has none. A missed status stays unmarked; the shown
// ones are marked shown in the timeline outside an overdrive and not marked in one.
TEST_F(DirectionPlayableStatusView, ClipsShowTheStatusEffectsInManageIdOrderAndMarkThem) {
  auto track = std::make_shared<Character3dStatusViewPlayableTrack>();
  for (double start : {0.5, 0.1, 0.7, 0.3}) track->AddClip(std::make_shared<Character3dStatusViewPlayableClip>(), start, 0.1);
  auto result = Result();
  // List positions 2, 3 and 0 hold manage ids 1, 2 and 3. The comparison is by pointer, so the
  // track has to return the very effects of this result, not equal ones.
  const std::vector<EffectPtr> want = {result->EffectResultList[2], result->EffectResultList[3], result->EffectResultList[0],
                                       nullptr};
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(Character3dStatusViewPlayableTrack::GetSkillStatusEffect(result.get(), i), want[i]) << i;
  // The index follows start time, not the order of adding: starts 0.5, 0.1, 0.7, 0.3 give indices
  // 2, 0, 3, 1.
  EXPECT_EQ(track->GetClipIndex(track->clips()[0]), 2);  // the clip at 0.5
  EXPECT_EQ(track->GetClipIndex(track->clips()[1]), 0);  // at 0.1

  for (bool overdrive : {false, true}) {
    // Playing writes the flags into the result, so each pass needs a fresh one; otherwise marks
    // from the first pass would show up in the overdrive pass.
    auto r = Result();
    if (overdrive)
      cinema_->PlayOverdriveTimeline(Data(r), nullptr, nullptr);
    else
      cinema_->PlayBuffSkillTimeline(Data(r), nullptr, nullptr);
    cinema_->PlayTimeLine(Timeline());
    At(0.0);
    At(0.15);
    const auto& buff = r->EffectResultList[2]->StatusList;
    EXPECT_EQ(buff[0].IsShowedInTimeline, !overdrive) << overdrive;
    EXPECT_FALSE(buff[1].IsShowedInTimeline) << "a missed status";
    EXPECT_FALSE(r->EffectResultList[3]->StatusList[0].IsShowedInTimeline) << "not yet its clip";
    At(0.35);
    EXPECT_EQ(r->EffectResultList[3]->StatusList[0].IsShowedInTimeline, !overdrive) << overdrive;
    EXPECT_FALSE(r->EffectResultList[0]->DispelList[0].IsShowedInTimeline);
    At(0.55);
    EXPECT_EQ(r->EffectResultList[0]->DispelList[0].IsShowedInTimeline, !overdrive) << overdrive;
    // Enters the fourth clip, which has no effect left to show, so playback with a null effect is
    // exercised too.
    At(0.75);
    cinema_->StopTimeLine();
  }
}

}  // namespace
}  // namespace Ludra
