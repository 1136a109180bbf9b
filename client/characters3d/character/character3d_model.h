#pragma once
// The data of one 3D character: whether its 3D object is shown (observable), its master
// character, its model id and the master motion rows that give each motion its face.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/characters3d/character/character3d_types.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/paths/motion_enum.h"
#include "engine/anim/animation_clip.h"
#include "engine/rx/rx.h"

namespace Ludra {

// Every master motion row (motion id, face id), read once when made.
class MasterMotionModel {
 public:
  MasterMotionModel();
  // The face of the first row of that motion; F00_Default without one.
  FaceType GetFaceId(int32_t motionId) const;
  FaceType GetFaceId(MotionEnum motion) const { return GetFaceId(static_cast<int32_t>(motion)); }

 private:
  std::vector<std::pair<int32_t, int32_t>> _rows;
};

class Character3dModel {
 public:
  virtual ~Character3dModel() = default;

  const engine::rx::ReactiveProperty<bool>& Is3dObjectEnabled() const { return _is3dObjectEnabled; }
  void Set3dObjectEnabled(bool enabled) { _is3dObjectEnabled.SetValue(enabled); }

  const std::optional<MasterCharacterModel>& CharacterModel() const { return _characterModel; }
  void SetCharacterModel(MasterCharacterModel model) { _characterModel = std::move(model); }
  const MasterMotionModel& GetMasterMotionModel() const { return _masterMotionModel; }

  int32_t CharacterId = 0;
  int32_t VariationId = 0;

 private:
  engine::rx::ReactiveProperty<bool> _is3dObjectEnabled{true};
  std::optional<MasterCharacterModel> _characterModel;
  MasterMotionModel _masterMotionModel;
};

// The battle character's model (its presenter comes with the battle presentation).
class Character3dInGameDirectionState : public Character3dModel {
 public:
  bool IsDefenseState = false;
  int32_t LastAbnormalDirectionType = -1;
  std::shared_ptr<engine::AnimationClip> ReviveDirectionShaderAnimClip;
  std::shared_ptr<engine::AnimationClip> FrozenDamageDirectionShaderAnimClip;
  bool IsOveriveDirection = false;
  bool IsPlayDirection = true;
};

// The model of the characters outside battle.
class Character3dOutGameModel : public Character3dModel {};

}  // namespace Ludra
