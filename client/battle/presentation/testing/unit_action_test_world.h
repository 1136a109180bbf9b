#pragma once
// The unit directions' test world: the battle units' world (real 3D units on the character
// fixture's models, the scene's marker table), a controller on the recording host, and a frame
// clock that tells on which frame each recorded call came. A direction built before frame 1 runs
// its first advance in frame 1, so an event at t seconds comes in frame ceil(t × fps).
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "client/battle/presentation/directions/unit_action_clip_names.h"
#include "client/battle/presentation/directions/unit_action_controller.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "engine/tween/tween.h"
#include "client/battle/presentation/directions/testing/recording_unit_action_host.h"

namespace Ludra {
namespace {

class DirectionsWorld : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    host_ = std::make_unique<RecordingUnitActionHost>(recorder_);
    host_->info = info_;
    controller_ = engine::GameObject::Create("UnitActionController")->AddComponent<InGameCommonUnitActionController>();
    controller_->Initialize(host_.get());
  }
  void TearDown() override {
    host_.reset();
    UnitsWorld::TearDown();
  }
  double Dt() const override { return 1.0 / fps_; }

  // The stage with its units registered with the controller; the recorder starts empty.
  // `xlLast`: the last enemy is of model size XL (enemy 2 of the master), the others M.
  void Stage(int players, int enemies, bool xlLast = false) {
    UnitList list = Enemies(enemies, 1, 1);
    if (xlLast && !list.empty()) {
      EnemyBattleDataModel::EnemyInfo info;
      info.EnemyId = 2;
      info.Position = enemies;
      auto e = EnemyBattleDataModel::Create(info, {}, 1, false);
      e->SetCurrentHp(e->HpLimit());
      list.back() = e;
    }
    CreateStage(Players(players), list);
    controller_->UpdateSortieDictionayFromSeam(director_->RegisteredPlayers(), director_->RegisteredEnemies());
    Restart();
  }
  // The frame clock and the recorder from zero (the next direction built starts in frame 1).
  void Restart() {
    recorder_->Clear();
    world_->ClearLogs();
    seen_ = 0;
    frame_ = 0;
    frames_.clear();
  }
  int ErrorCount(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : world_->logs()) n += l.type == engine::LogType::Error && l.text.find(fragment) != std::string::npos;
    return n;
  }
  Character3dInGameBasePresenter* P(int32_t i) const { return controller_->Get3dUnitBySideType(Side::Player, i); }
  Character3dInGameBasePresenter* E(int32_t i) const { return controller_->Get3dUnitBySideType(Side::Enemy, i); }

  static std::shared_ptr<engine::TimelineAsset> Timeline(const std::string& name, double seconds) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName(name);
    t->SetDurationMode(engine::DurationMode::FixedLength);
    t->SetFixedDuration(seconds);
    return t;
  }
  // One command of `user` on `target`, with a result that names its dead.
  static UnitActionDirectionArgs Command(Side userSide, int32_t user, Side targetSide, std::vector<int32_t> targets) {
    UnitActionDirectionArgs a;
    a.UseUnitSideType = userSide;
    a.UseUnitIndex = user;
    a.TargetUnitSideType = targetSide;
    a.TargetUnitIndexList = std::move(targets);
    a.OneCommandResultData = std::make_shared<InGameOneCommandResultData>();
    return a;
  }
  static void Dies(UnitActionDirectionArgs& a, Character3dInGameBasePresenter* unit) {
    auto effect = std::make_shared<InGameOneEffectResultData>();
    effect->DeadUnitList.push_back(unit->BaseBattleDataModel());
    a.OneCommandResultData->EffectResultList.push_back(effect);
  }
  static void Protect(UnitActionDirectionArgs& a, int32_t protectee) {
    a.OneCommandResultData->ProtectionInfo.ProtectionActive = true;
    a.ProtecteeIndex = protectee;
  }

  // Runs one frame and notes the frame of every call recorded in it.
  void Frame() {
    ++frame_;
    world_->Tick(Dt());
    const auto& calls = recorder_->Calls();
    for (; seen_ < calls.size(); ++seen_) frames_.emplace_back(calls[seen_], frame_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    ASSERT_TRUE(done()) << "never happened";
  }
  // The frame a call first came in; -1 when it never came.
  int FrameOf(const std::string& call) const {
    for (const auto& [c, f] : frames_)
      if (c == call) return f;
    return -1;
  }
  int CountOf(const std::string& call) const {
    int n = 0;
    for (const auto& [c, f] : frames_) n += c == call;
    return n;
  }
  // Every recorded call with that prefix, also those made between frames.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : recorder_->Calls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // The frame of an event at t seconds.
  int At(double seconds) const { return static_cast<int>(std::ceil(seconds * fps_ - 1e-6)); }
  static void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
  }
  static engine::Vector3 Approach(const engine::Vector3& target, const engine::Vector3& from, float radius) {
    engine::Vector3 d = from - target;
    if (d.magnitude() <= radius) return from;
    return target + d.normalized() * radius;
  }

  double fps_ = 60;
  std::unique_ptr<RecordingUnitActionHost> host_;
  InGameCommonUnitActionController* controller_ = nullptr;
  size_t seen_ = 0;
  int frame_ = 0;
  std::vector<std::pair<std::string, int>> frames_;
};

}  // namespace
}  // namespace Ludra
