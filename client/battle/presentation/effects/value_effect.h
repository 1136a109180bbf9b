#pragma once
// A short text (a value) popped above a 3D object: it shows at the object's screen place,
// shakes, drifts upward and fades, and its display object goes back to a pool for reuse.
// The random spread of each pop-up comes from engine::Random (seeded per battle by the battle
// screen), never from the battle's own generator.
#include <functional>
#include <string>

#include "client/core/app/mono_base.h"
#include "engine/camera/camera.h"
#include "engine/rx/object_pool.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

class ValueEffectObject : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  engine::Ref<engine::Text> Text;
  void Initialize();
};

class ValueEffectPool : public engine::rx::ObjectPool<ValueEffectObject> {
 public:
  void Initialize(std::string valueEffectObjectTemplate, engine::Transform* parentTransform);

 protected:
  ValueEffectObject* CreateInstance() override;

 private:
  std::string _valueEffectObjectTemplate;
  engine::Ref<engine::Transform> _parentTransform;
};

class InGameValueEffectDirector : public Zel::Common::MonoBase {
 public:
  static constexpr float kStartOffsetY = 40;
  static constexpr float kMoveY = 40;
  static constexpr float kRandomRange = 80;

  // The display object's template path (engine::Templates).
  std::string _valueEffectObjectTemplate;

  // `canvas`: the battle canvas's rectangle, the plane the pop-ups lie in.
  void Initialize(engine::Camera* uiCamera, engine::Camera* root3dCamera, engine::RectTransform* canvas);
  void ShowValueEffect(const std::string& value, engine::Transform* viewTransform, const engine::Color& color);
  ValueEffectPool* Pool() const { return _valueEffectPool.get(); }

  engine::Steps ShowValueAnimationEnumerator(engine::Ref<ValueEffectObject> valueEffectObject,
                                             engine::Ref<engine::Transform> viewTransform, std::function<void()> callBack);

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<ValueEffectPool> _valueEffectPool;
  engine::Ref<engine::Camera> _uiCamera;
  engine::Ref<engine::Camera> _root3dCamera;
  engine::Ref<engine::RectTransform> _canvas;
};

}  // namespace Ludra
