/*
 * PlayState records the watched state; the check made in LateUpdate compares the animator with
 * that record and clears it before telling the listener.
 */
#include "client/ui/framework/widgets/animator_presenter.h"

#include "client/core/util/action_extensions.h"

namespace Ludra {

void AnimatorPresenter::PlayState(const std::string& stateName) {
  playingStateName_ = stateName;
  if (_animator) {
    _animator->Play(kResetStateName, 0, 0);
    _animator->Play(stateName, 0, 0);
  }
  isPlaying_ = true;
}

void AnimatorPresenter::ConfirmationPlayedStateEnd() {
  if (!isPlaying_ || !_animator) return;
  engine::AnimatorStateInfo info = _animator->GetCurrentAnimatorStateInfo(0);
  // The name is checked too, since another state may have reached its end.
  if (info.normalizedTime < 1 || !info.IsName(playingStateName_)) return;
  // Initialize clears the member, so the listener needs this copy. Resetting first lets the
  // listener call PlayState again without losing the new state.
  std::string name = playingStateName_;
  Initialize();
  Zel::Common::SafeCall(OnEndPlayedStateListener, name);
}

}  // namespace Ludra
