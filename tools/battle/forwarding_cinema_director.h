/*
 * Holds one inner ICinemaDirector and answers each call by making the same call on it with the
 * same arguments. Layers stack: a derived class hands the director it covers to the constructor,
 * overrides what it observes and goes on through inner_, so a call passes from the outermost layer
 * down to the battle's director and its result comes back the same way. Innermost walks that chain
 * when the director underneath is needed itself.
 */
#pragma once
// A director seam that hands every call to the inner seam unchanged. The trace and the hang watch
// derive from it and override only what they observe, so a director operation added later still
// reaches the battle's director through them.
#include <memory>
#include <string>
#include <utility>

#include "client/battle/sequence/in_game_seams.h"

namespace Ludra::battle_tool {

class ForwardingCinemaDirector : public ICinemaDirector {
 public:
  // The inner director must not be null: the forwarding methods call through it without a check.
  explicit ForwardingCinemaDirector(std::shared_ptr<ICinemaDirector> inner) : inner_(std::move(inner)) {}
  const std::shared_ptr<ICinemaDirector>& Inner() const { return inner_; }
  // The seam under any forwarding layers.
  static std::shared_ptr<ICinemaDirector> Innermost(std::shared_ptr<ICinemaDirector> director) {
    while (auto* forwarding = dynamic_cast<ForwardingCinemaDirector*>(director.get())) director = forwarding->Inner();
    // Reached once the cast gives null, so with two layers over a real director the loop steps
    // twice and returns the third. A null argument also fails the cast and comes back as null.
    return director;
  }
  void SetInGameBehaviour(InGameBehaviourBase* behaviour) override { inner_->SetInGameBehaviour(behaviour); }
  // Returns the inner director's own coroutine, not a new one around it, so this layer adds no
  // step to the caller's sequence.
  engine::Steps PlayEnumerator(const std::string& cinemaName) override { return inner_->PlayEnumerator(cinemaName); }
  engine::Camera* MainCamera() override { return inner_->MainCamera(); }
  void RegistCharacter(const Character3dOrderDic& players, const Character3dOrderDic& enemies) override {
    inner_->RegistCharacter(players, enemies);
  }
  void SetCharacterDirectorModePostion(int32_t mode) override { inner_->SetCharacterDirectorModePostion(mode); }
  engine::Steps LoadStageMapEnumerator(const std::string& path) override { return inner_->LoadStageMapEnumerator(path); }
  engine::Steps LoadStageMapEffectEnumerator(const std::string& path) override {
    return inner_->LoadStageMapEffectEnumerator(path);
  }
  engine::Steps LoadOverdriveMapEnumerator(const std::string& path) override { return inner_->LoadOverdriveMapEnumerator(path); }
  engine::Steps LoadCharacterShadowmapEnumerator() override { return inner_->LoadCharacterShadowmapEnumerator(); }
  void ViewSwitchMap(bool isStageMap) override { inner_->ViewSwitchMap(isStageMap); }
  void PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callback) override {
    inner_->PlayInGameCommonCamera(clipName, isTransition, std::move(callback));
  }
  void PlayPlayerFocusDirection(ICharacter3dInGameBasePresenter* player) override { inner_->PlayPlayerFocusDirection(player); }
  engine::Transform* GetEnemyDefaultTransform(int32_t index, int32_t count) override {
    return inner_->GetEnemyDefaultTransform(index, count);
  }
  float TargetCursorOffsetY() const override { return inner_->TargetCursorOffsetY(); }
  int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* unit, int32_t side) const override {
    return inner_->GetCharacterOrderIndex(unit, side);
  }
  engine::Transform* GetDefaultPositionTransform(int32_t index, int32_t side) override {
    return inner_->GetDefaultPositionTransform(index, side);
  }
  // The callback is moved on, so a derived class that wants to see the direction's reports has to
  // wrap it before passing it to the inner director.
  void PlayCommonDirection(int32_t directionType, std::function<void(ICommandResultDirection::Callback)> callback) override {
    inner_->PlayCommonDirection(directionType, std::move(callback));
  }
  void QuarnIngameStage() override { inner_->QuarnIngameStage(); }
  void StartDirectorFade(int32_t fadeType, float seconds) override { inner_->StartDirectorFade(fadeType, seconds); }
  void PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> onFinished) override {
    inner_->PlayEscapeTimeline(std::move(asset), std::move(onFinished));
  }
  void CreateLastKillEffect(engine::Transform* parent) override { inner_->CreateLastKillEffect(parent); }
  engine::Steps LastKillEffectEnumerator(bool isBossWave) override { return inner_->LastKillEffectEnumerator(isBossWave); }
  Character3dOrderDic SortieEnemyList() const override { return inner_->SortieEnemyList(); }
  engine::GameObject* DirectorObject() const override { return inner_->DirectorObject(); }

 protected:
  // Protected so that an override can continue the call itself; one that leaves that out stops the
  // call at its layer.
  std::shared_ptr<ICinemaDirector> inner_;
};

}  // namespace Ludra::battle_tool
