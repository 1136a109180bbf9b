#include "client/battle/playables/layout_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;
using Types = Character3dLayoutTypes;

class DirectionPlayableLayout : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    CreateStage(Players(2), Enemies(1));
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    cinema_->SetCharacterDirectorModePostion(CinemaDirectorDefine::DirectorMode::Default);
    player_ = cinema_->SortiePlayers().at(1);
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({0});
    d.SetTargetUnitSideType(PSide::Enemy);
    cinema_->PlayPlayerAttack(d, 1, nullptr, nullptr);
  }
  // One layout clip at [0.1, 0.5) in group "Player2" (player 1) of a 1 s timeline.
  std::shared_ptr<engine::TimelineAsset> TimelineWith(std::shared_ptr<Character3dLayoutPlayableClip> clip) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_layout");
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName("Player2");
    auto track = std::make_shared<Character3dLayoutPlayableTrack>();
    track->AddClip(clip, 0.1, 0.4);
    g->AddChild(track);
    t->AddRootTrack(g);
    auto tail = std::make_shared<Character3dLayoutPlayableTrack>();
    tail->AddClip(std::make_shared<Character3dLayoutPlayableClip>(), 0.9, 0.1);
    t->AddRootTrack(tail);
    return t;
  }
  void At(double time) {
    cinema_->_playableDirector->SetTime(time);
    cinema_->_playableDirector->Evaluate();
  }
  static void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
  }
  engine::Bounds UnitBounds() const {
    return Character3dLayoutPlayableBehaviour::Character3dProperty(player_->transform()).Bounds();
  }

  CinemaDirector* cinema_ = nullptr;
  Character3dInGameBasePresenter* player_ = nullptr;
};

// Fit scales by the smallest of box size / model size over the axes and puts the model's centre
// on the box's centre (middle alignment); fill takes the largest component of the box size alone.
// The clip's end (`ClipIn`) puts the unit back as it stood at the clip's start.
TEST_F(DirectionPlayableLayout, FitAndFillScaleAndCentreTheModelAndTheClipEndRollsBack) {
  const engine::Bounds before = UnitBounds();
  const engine::Vector3 home = player_->transform()->position();
  ASSERT_GT(before.size().y, 0.0f);
  struct Case {
    Types::ScaleType type;
    engine::Vector3 box;
    float want;
  };
  const engine::Vector3 size = before.size();
  const float fit = std::min({1 / size.x, 1 / size.y, 1 / size.z});
  for (const Case& c : {Case{Types::ScaleType::AspectFit, {1, 1, 1}, fit}, Case{Types::ScaleType::AspectFill, {1, 3, 1}, 3.0f}}) {
    auto clip = std::make_shared<Character3dLayoutPlayableClip>();
    clip->Position = {1, 2, 3};
    clip->Scale = {c.box.x, c.box.y, c.box.z};
    clip->ScaleType = static_cast<int32_t>(c.type);
    cinema_->PlayTimeLine(TimelineWith(clip));
    At(0.0);
    At(0.2);
    EXPECT_NEAR(player_->transform()->localScale().x, c.want, 1e-4f);
    EXPECT_NEAR(player_->transform()->localScale().y, c.want, 1e-4f);
    ExpectNear(UnitBounds().center, {1, 2, 3}, "the model's centre on the box's");
    At(0.6);
    ExpectNear(player_->transform()->position(), home, "back at the clip's start");
    EXPECT_NEAR(player_->transform()->localScale().x, 1.0f, 1e-5f);
    cinema_->StopTimeLine();
  }
}

// Bottom alignment stands the model on the box floor, top puts its top on the box ceiling; a box
// that holds the model keeps its scale when asked to.
TEST_F(DirectionPlayableLayout, VerticalAlignmentAndContainedBoxKeepScale) {
  for (auto align : {Types::VerticalAlign::Bottom, Types::VerticalAlign::Top}) {
    auto clip = std::make_shared<Character3dLayoutPlayableClip>();
    clip->Position = {0, 5, 0};
    clip->Scale = {50, 50, 50};
    clip->IsContainsBoundsNotScale = true;
    clip->VerticalAlign = static_cast<int32_t>(align);
    cinema_->PlayTimeLine(TimelineWith(clip));
    At(0.0);
    At(0.2);
    EXPECT_NEAR(player_->transform()->localScale().y, 1.0f, 1e-5f) << "kept its scale";
    const engine::Bounds b = UnitBounds();
    if (align == Types::VerticalAlign::Bottom)
      EXPECT_NEAR(b.min().y, 5 - 25, 1e-3f);
    else
      EXPECT_NEAR(b.max().y, 5 + 25, 1e-3f);
    At(0.6);
    cinema_->StopTimeLine();
  }
}

// When the playable goes, a player unit returns to its own side's stand (not an enemy's), and a
// `TrackInit` clip's end returns it to where it stood when the timeline was built.
TEST_F(DirectionPlayableLayout, PlayerUnitReturnsToItsOwnStandWhenThePlayableGoes) {
  engine::Transform* stand = info_->GetDefaultPositionTransform(1, PSide::Player);
  ASSERT_NE(stand, nullptr);
  player_->transform()->SetPosition({7, 0, 7});  // moved before the timeline
  auto clip = std::make_shared<Character3dLayoutPlayableClip>();
  clip->Position = {1, 1, 1};
  clip->DefaultTransformType = static_cast<int32_t>(Types::DefaultTransformType::TrackInit);
  cinema_->PlayTimeLine(TimelineWith(clip));
  At(0.0);
  At(0.2);
  At(0.6);
  ExpectNear(player_->transform()->position(), {7, 0, 7}, "where the timeline found it");
  cinema_->StopTimeLine();
  ExpectNear(player_->transform()->position(), stand->position(), "its own stand");
}

}  // namespace
}  // namespace Ludra
