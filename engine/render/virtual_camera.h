#pragma once
// A blend-list virtual camera: child virtual cameras played one after another, each held for a
// time after blending in. It is a record only: what it would show is never solved (nothing
// reads a pose), but its entries, targets and total length can be read.
#include <vector>

#include "engine/game_object.h"

namespace engine {

class BlendListCamera : public Behaviour {
 public:
  struct Instruction {
    Ref<GameObject> camera;  // the virtual camera of the entry (may be empty)
    float hold = 0;          // seconds shown after the blend
    float blend = 0;         // seconds of blending in from the previous entry
  };
  BlendListCamera() = default;
  BlendListCamera(const BlendListCamera&) = default;

  std::vector<Instruction> instructions;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  bool loop = false;
  int priority = 10;

  // Sum of hold + blend over the entries that have a camera.
  float Duration() const {
    float d = 0;
    for (const auto& i : instructions)
      if (i.camera) d += i.hold + i.blend;
    return d;
  }
  void RemapReferences(const CloneMap& map) override {
    for (auto& i : instructions) map.Remap(i.camera);
    map.Remap(follow);
    map.Remap(lookAt);
  }
};

}  // namespace engine
