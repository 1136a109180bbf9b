#pragma once
// The layout track: for the length of each clip the bound unit stands in a box (a world position,
// an extra rotation, a size), scaled uniformly to fit or fill it (or kept at its scale when it
// already fits), centred on the box and aligned to its middle, top or bottom; its particle
// systems take the same scale. At the clip's end the unit returns to its state at the clip's
// start or at the timeline's start; when the playable goes, to its own side's stand.
#include <map>
#include <memory>
#include <vector>

#include "client/battle/playables/unit_visibility_playables.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/core/util/scene_object_extensions.h"
#include "engine/particles/particles.h"
#include "engine/records.h"

namespace Ludra {

class CinemaDirector;

struct Character3dLayoutTypes {
  enum class ScaleType : int32_t { AspectFill = 0, AspectFit = 1 };
  enum class DefaultTransformType : int32_t { ClipIn = 0, TrackInit = 1 };
  enum class VerticalAlign : int32_t { Middle = 0, Top = 1, Bottom = 2 };
};

class Character3dLayoutPlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  using Types = Character3dLayoutTypes;
  // The unit's state when a clip starts.
  class Character3dProperty {
   public:
    explicit Character3dProperty(engine::Transform* transform);
    bool ContainsBoxBounds(const engine::Vector3& size) const;
    engine::Vector3 GetDefaultScale() const { return _defaultScale; }
    engine::Vector3 GetScaleRatio() const;
    void Setup(Types::VerticalAlign verticalAlign, const engine::Vector3& position, const engine::Vector3& rotation,
               const engine::Vector3& scale, const engine::Vector3& boxSize);
    void Rollback();
    void RollDefaultback(const Zel::Common::TransformSnapshot& snapshot);
    const engine::Bounds& Bounds() const { return _bounds; }

   private:
    void RestoreParticles();
    engine::Ref<engine::Transform> _transform;
    engine::Bounds _bounds;
    engine::Vector3 _defaultPosition, _defaultScale;
    engine::Quaternion _defaultRotation = engine::Quaternion::identity();
    std::vector<engine::Ref<engine::ParticleSystem>> _particleList;
    std::map<const engine::ParticleSystem*, engine::Vector3> _defaultParticleScaleMap;
  };

  engine::Vector3 Position = engine::Vector3::zero();
  engine::Vector3 Rotation = engine::Vector3::zero();
  engine::Vector3 Scale = engine::Vector3::one();
  Types::ScaleType ScaleType = Types::ScaleType::AspectFill;
  bool IsContainsBoundsNotScale = false;
  Types::VerticalAlign VerticalAlign = Types::VerticalAlign::Middle;
  Types::DefaultTransformType DefaultTransformType = Types::DefaultTransformType::ClipIn;
  std::shared_ptr<Zel::Common::TransformSnapshot> OwnTrackStartTransform;
  std::shared_ptr<Zel::Common::TransformSnapshot> OwnDefaltTransform;
  engine::Ref<engine::Transform> UnitTransform;

  static engine::Vector3 GetUnitScale(bool isMaxScale, const engine::Vector3& v);
  void SetFillScale();
  void SetFitScale();
  void SetupUnit(const engine::Vector3& position, const engine::Vector3& rotation, const engine::Vector3& scale);

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;

 private:
  std::unique_ptr<Character3dProperty> _unitProperty;
};

struct Character3dLayoutPlayableClip : LudraPlayableClipBase<Character3dLayoutPlayableBehaviour> {
  PlayableFloat3 Position;
  PlayableFloat3 Rotation;
  PlayableFloat3 Scale{1, 1, 1};
  int32_t ScaleType = 0;
  bool IsContainsBoundsNotScale = false;
  int32_t VerticalAlign = 0;
  int32_t DefaultTransformType = 0;
  void DrawCube() {}
  ENGINE_RECORD(Character3dLayoutPlayableClip, Position, Rotation, Scale, ScaleType, IsContainsBoundsNotScale, VerticalAlign,
                DefaultTransformType)
};
class Character3dLayoutPlayableTrack
    : public Character3dBasePlayableTrack<Character3dLayoutPlayableClip, Character3dLayoutPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dLayoutPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                  engine::GameObject* owner,
                                                                                  engine::TimelineClip& clip) override;
};

void RegisterLayoutPlayableTypes();

}  // namespace Ludra
