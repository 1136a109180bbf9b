/*
 * Polls one animator layer: the hash of the state to watch is taken at construction or given to
 * Initialize, and keepWaiting compares it with the layer's current state.
 */
#include "client/core/app/animation_waits.h"

namespace Zel::Common {

WaitForEndAnimation::WaitForEndAnimation(engine::Animator* animator, int32_t layerNo) : _animator(animator), _layerNo(layerNo) {
  // With a null animator the hash stays 0, and keepWaiting returns false before comparing it.
  if (animator) _lastStateHash = animator->GetCurrentAnimatorStateInfo(layerNo).fullPathHash;
}

void WaitForEndAnimation::Initialize(engine::Animator* animator, int32_t layerNo, int32_t hash) {
  _animator = animator;
  _layerNo = layerNo;
  _lastStateHash = hash;
}

bool WaitForEndAnimation::keepWaiting() {
  engine::Animator* a = _animator.get();
  if (!a) return false;  // a destroyed animator has nothing left to wait for
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(_layerNo);
  return info.fullPathHash == _lastStateHash && info.normalizedTime < 1.0f;
}

}  // namespace Zel::Common
