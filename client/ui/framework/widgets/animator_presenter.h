#pragma once
// Plays one named state of an animator from its start and reports, once, when that state has
// played to its end (checked after the frame's updates).
#include <functional>
#include <string>

#include "client/core/app/mono_base.h"
#include "engine/anim/animator.h"

namespace Ludra {

class AnimatorPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr const char* EmptyStateName = "New State";
  // Played before the watched state so that it starts afresh.
  static constexpr const char* kResetStateName = "Reset";

  AnimatorPresenter() = default;
  AnimatorPresenter(const AnimatorPresenter& o) : MonoBase(o), _animator(o._animator) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_animator); }

  engine::AnimatorStateInfo AnimatorStateInfo() const {
    return _animator ? _animator->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
  }
  void Initialize() {
    isPlaying_ = false;
    playingStateName_.clear();
  }
  void PlayState(const std::string& stateName);
  void ConfirmationPlayedStateEnd();
  void LateUpdate() override { ConfirmationPlayedStateEnd(); }

  const std::string& PlayingStateName() const { return playingStateName_; }
  bool IsPlaying() const { return isPlaying_; }

  engine::Ref<engine::Animator> _animator;
  std::function<void(const std::string&)> OnEndPlayedStateListener;

 private:
  std::string playingStateName_;
  bool isPlaying_ = false;
};

}  // namespace Ludra
