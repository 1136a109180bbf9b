#include "client/screens/common/character/gather_effect_sequence.h"

#include <string>

#include "client/core/log/debug_log.h"

namespace Ludra {

using Zel::Common::DebugLog;

void GatherEffectSequence::Clear() {
  for (auto& entry : _effectList)
    if (entry.Effect) engine::Object::Destroy(entry.Effect->gameObject());
  _effectList.clear();
}

engine::Steps GatherEffectSequence::Play(bool isBezier) {
  if (_isPlay) co_return;
  _isPlay = true;
  // The flights of this play: an addition or a clear meanwhile does not change what it waits on.
  const std::vector<GatherEffectEntry> flights = _effectList;
  // A flight with nothing to fly (its light did not load) never lands: it counts as landed.
  std::vector<bool> grounded(flights.size(), false);
  for (size_t i = 0; i < flights.size(); ++i) {
    if (flights[i].WaitTime > 0) co_yield engine::WaitForSeconds{flights[i].WaitTime};
    GatherEffect* effect = flights[i].Effect.get();
    if (!effect) continue;
    if (isBezier)
      effect->PlayBezierEffect();
    else
      effect->PlayEffect();
    if (!effect->IsTweening() && !effect->IsComplete()) {
      DebugLog::LogWarning("GatherEffectSequence: flight " + std::to_string(i) + " has nothing to fly");
      grounded[i] = true;
    }
    const int32_t index = static_cast<int32_t>(i);
    if (OnStart) OnStart(index);
    effect->OnComplete = [this, index] {
      if (OnEnd) OnEnd(index);
    };
  }
  size_t completed = 0;
  while (completed < flights.size()) {
    // A flight destroyed on its way counts as landed.
    const GatherEffect* effect = flights[completed].Effect.get();
    if (!effect || grounded[completed] || effect->IsComplete()) ++completed;
    if (completed < flights.size()) co_yield engine::NextFrame{};
  }
  _isPlay = false;
  if (OnComplete) OnComplete();
}

}  // namespace Ludra
