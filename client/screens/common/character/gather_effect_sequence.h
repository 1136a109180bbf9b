#pragma once
// Plays a list of gather flights one after another: each waits its own time after the one before
// it started, then flies (curved or straight); the list completes once every flight has landed,
// counted in list order at most one a frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/screens/common/effects/gather_effect.h"
#include "engine/steps.h"

namespace Ludra {

class GatherEffectSequence {
 public:
  struct GatherEffectEntry {
    engine::Ref<GatherEffect> Effect;
    float WaitTime = 0;
  };

  void Add(GatherEffect* effect, float waitTime) { _effectList.push_back({engine::Ref<GatherEffect>(effect), waitTime}); }
  // Destroys every flight of the list and empties it.
  void Clear();
  // Run by the owner's step runner. A second play while one runs ends at once; an empty list
  // completes in its first step.
  engine::Steps Play(bool isBezier);

  const std::vector<GatherEffectEntry>& EffectList() const { return _effectList; }
  bool IsPlay() const { return _isPlay; }
  std::function<void(int32_t)> OnStart, OnEnd;
  std::function<void()> OnComplete;

 private:
  std::vector<GatherEffectEntry> _effectList;
  bool _isPlay = false;
};

}  // namespace Ludra
