#pragma once
// The 3D characters shown outside battle (the out-game world, the gacha world and the
// investigation world): a base view that drops the character's effects when it is hidden, the
// world presenters with their loading effect while the model loads, an optional magic circle
// under the feet and their own rule for the motion that follows the end of a motion, and the
// views that put the loaded model on their world's layer.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/characters3d/character/character3d_base_presenter.h"
#include "engine/camera/camera.h"
#include "engine/render/renderers.h"

namespace Ludra {

class Chracter3dOutGameBaseView : public Character3dBaseView {
 public:
  // Hiding also deletes the running effects; showing again does not bring them back.
  void Set3dObjectEnabled(bool enabled) override;
};

class Chracter3dOutGameBasePresenter : public Character3dPresenter<Chracter3dOutGameBaseView, Character3dOutGameModel> {};

// A view that puts the loaded model, with its children, on its world's layer and switches the
// character's collider off.
class Character3dOutGameLayerView : public Chracter3dOutGameBaseView {
 public:
  engine::Steps Load3dModelEnumerator(int32_t originalId) override;

 protected:
  virtual int32_t ModelLayer() const = 0;
};
class Character3dOutGameWorldView : public Character3dOutGameLayerView {
 public:
  static constexpr int32_t kLayer = 10;

 protected:
  int32_t ModelLayer() const override { return kLayer; }
};
class Character3dGachaWorldView : public Character3dOutGameLayerView {
 public:
  static constexpr int32_t kLayer = 16;

 protected:
  int32_t ModelLayer() const override { return kLayer; }
};
class Character3dInvestigationWorldView : public Character3dOutGameLayerView {
 public:
  static constexpr int32_t kLayer = 16;

 protected:
  int32_t ModelLayer() const override { return kLayer; }
};

class Character3dOutGameWorldPresenter : public Chracter3dOutGameBasePresenter {
 public:
  static constexpr float kEndMotionFadeSeconds = 0.3f;
  const engine::Vector3 LoadingEffectOffsetPosition{0, 0.5f, 0};

  engine::TemplateRef _magicCirclePrefab;
  engine::Ref<engine::GameObject> MagicCircleObj;
  engine::Ref<engine::MeshRenderer> MagicCircleMeshRenderer;

  bool HasLoadingEffect() const { return static_cast<bool>(_loadingEffectObj.get()); }
  engine::GameObject* LoadingEffectObject() const { return _loadingEffectObj.get(); }
  engine::DirectorState PlayableDirectorState() const;

  // The first call makes the circle under `parent`; later calls reuse it.
  void CreateMagicCircle(engine::Transform* parent, int32_t layer, const engine::Vector3& position,
                         const engine::Vector3& eulerAngles, const engine::Vector3& scale);
  // The UI root's loading effect, under `root` (the loading effect presenter's own root when
  // none), placed where `camera` sees the point above `worldPosition`.
  void CreateLoadingEffect(engine::Camera* camera, const engine::Vector3& worldPosition, engine::Transform* root = nullptr);
  void SetActiveLoadingEffect(bool active);

  // The base's load, then the loading effect goes.
  engine::Steps Load3dModelEnumerator(int32_t variationId, bool isTimeLineMotionLoad, std::function<void()> onCompleted) override;
  // The tap reaction's timeline is taken for every character, not only friendship characters.
  std::vector<std::pair<TimelineMotion, std::string>> GetTimeLineMotionAssetFilePathDic() override;
  // The registered transition of `TapReaction` follows any motion; without one an idle or looping
  // motion only reports its end, any other fades to idle.
  void OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool isReverse) override;
  // Plays the list from `index`, each motion after the previous one ended, then `callback`. A
  // `Run` the model has no clip for becomes `Flotage` in the list (and the other way round); a
  // motion still without a clip is skipped, so the list always ends.
  void PlayMotionList(std::shared_ptr<std::vector<MotionEnum>> list, size_t index, std::function<void()> callback);

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // Fades to `next` and reports the motion's end.
  void FadeAndReport(MotionEnum next);
  void ReportEndOfMotion();
  bool HasClip(MotionEnum motion) const;

  engine::Ref<engine::GameObject> _loadingEffectObj;
};

class Character3dGachaWorldPresenter : public Character3dOutGameWorldPresenter {
 public:
  int32_t Id = 0;
  bool IsCached = false;
  void OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool isReverse) override;
  // The face after a timeline motion is kept.
  void EndTimelineMotionInitialize(TimelineMotion) override {}
};

class Character3dInvestigationWorldPresenter : public Character3dOutGameWorldPresenter {
 public:
  int32_t Id = 0;
  MotionEnum TargetLoopMotion = MotionEnum::Idle;
  void OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool isReverse) override;

 private:
  bool _isInitMotion = false;
};

}  // namespace Ludra
