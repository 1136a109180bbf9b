#pragma once
// Waits and listeners on an animator's states: a wait that ends when the watched state is left
// or has run one pass, and a state behaviour that reports state entries and exits.
#include <cstdint>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/steps.h"

namespace Zel::Common {

class WaitForEndAnimation : public engine::CustomYieldInstruction {
 public:
  // Watches the state the animator is in now on that layer.
  WaitForEndAnimation(engine::Animator* animator, int32_t layerNo);
  void Initialize(engine::Animator* animator, int32_t layerNo, int32_t hash);
  // True while the current state is still the watched one and below one pass.
  bool keepWaiting() override;

 private:
  engine::Ref<engine::Animator> _animator;
  int32_t _lastStateHash = 0;
  int32_t _layerNo = 0;
};

class StateMachineExtension : public engine::StateMachineBehaviour {
 public:
  using Listener = std::function<void(engine::Animator*, const engine::AnimatorStateInfo&, int32_t)>;
  Listener OnEnterStateListener;
  Listener OnExitStateListener;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int32_t layer) override {
    if (OnEnterStateListener) OnEnterStateListener(animator, info, layer);
  }
  void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& info, int32_t layer) override {
    if (OnExitStateListener) OnExitStateListener(animator, info, layer);
  }
};

}  // namespace Zel::Common
