#pragma once
// The resource object of an audio clip, for the framework's own engine-audio sound: a clip is a
// sub-asset of its bundle, so a request names it.
#include "client/resources/manager/zel_res_object.h"
#include "engine/audio/audio.h"

namespace Zel::ResourceControl {

class Zel_AudioClip : public Zel_ResObjectOf<Zel_AudioClip> {
 public:
  using Zel_ResObjectOf::Zel_ResObjectOf;
  bool IsSubAssetRequire() const override { return true; }
  // The loaded object when it is an audio clip, else null.
  engine::AudioClip* Resource() const { return dynamic_cast<engine::AudioClip*>(Zel_ResObject::Resource()); }
  void SetResource(engine::AudioClip* clip) { Zel_ResObject::SetResource(clip); }
};

}  // namespace Zel::ResourceControl
