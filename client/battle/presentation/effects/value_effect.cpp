/*
 * Pops a short text up over a 3D object and recycles its display object. Initialize has to come
 * first, since it creates the pool. ShowValueEffect then rents an object, fills in its text and
 * colour and starts a coroutine that places, shakes, raises and fades it. When the tween sequence
 * completes, a callback hands the object back to the pool.
 */
#include "client/battle/presentation/effects/value_effect.h"

#include "client/core/app/ui_position_utility.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/tween/shake_scale.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace tw = engine::tween;

// Clears the pose left by the previous use. The alpha is not reset here but in the animation.
void ValueEffectObject::Initialize() {
  engine::Transform* t = transform();
  t->SetPosition(engine::Vector3::zero());
  t->SetRotation(engine::Quaternion::identity());
  t->SetLocalScale(engine::Vector3::one());
}

void ValueEffectPool::Initialize(std::string valueEffectObjectTemplate, engine::Transform* parentTransform) {
  _valueEffectObjectTemplate = std::move(valueEffectObjectTemplate);
  _parentTransform = parentTransform;
}

// Supplies the pool with a new object under the parent transform. Null when the template gives no
// object or the object has no ValueEffectObject.
ValueEffectObject* ValueEffectPool::CreateInstance() {
  engine::GameObject* instance = engine::InstantiateTemplate(_valueEffectObjectTemplate, _parentTransform.get());
  return instance ? instance->GetComponent<ValueEffectObject>() : nullptr;
}

// The template path must be set before this call, as the pool takes its own copy. Pooled objects
// become children of the director.
void InGameValueEffectDirector::Initialize(engine::Camera* uiCamera, engine::Camera* root3dCamera,
                                           engine::RectTransform* canvas) {
  _uiCamera = uiCamera;
  _root3dCamera = root3dCamera;
  _canvas = canvas;
  _valueEffectPool = std::make_unique<ValueEffectPool>();
  _valueEffectPool->Initialize(_valueEffectObjectTemplate, transform());
}

// The return callback checks for the pool, so a pop-up that ends after this leaves it alone.
void InGameValueEffectDirector::OnDestroy() { _valueEffectPool.reset(); }

void InGameValueEffectDirector::ShowValueEffect(const std::string& value, engine::Transform* viewTransform,
                                                const engine::Color& color) {
  // Before Initialize and after OnDestroy there is no pool, and the call shows nothing.
  if (!_valueEffectPool) return;
  ValueEffectObject* object = _valueEffectPool->Rent();
  if (!object) return;
  object->Initialize();
  if (object->Text) {
    object->Text->SetText(value);
    object->Text->SetColor(color);
  }
  // The callback runs about a second later, when the director or the object may be gone, so it
  // holds Refs and checks them.
  engine::Ref<InGameValueEffectDirector> self(this);
  engine::Ref<ValueEffectObject> objectRef(object);
  StartCoroutine(ShowValueAnimationEnumerator(objectRef, viewTransform, [self, objectRef] {
    if (self && self->_valueEffectPool && objectRef) self->_valueEffectPool->Return(objectRef.get());
  }));
}

engine::Steps InGameValueEffectDirector::ShowValueAnimationEnumerator(engine::Ref<ValueEffectObject> valueEffectObject,
                                                                      engine::Ref<engine::Transform> viewTransform,
                                                                      std::function<void()> callBack) {
  if (!valueEffectObject) co_return;
  engine::Transform* t = valueEffectObject->transform();
  // The target's position is read once, so the pop-up does not follow a moving target. A target
  // that is gone counts as the world origin.
  const engine::Vector3 target = viewTransform ? viewTransform->position() : engine::Vector3::zero();
  t->SetPosition(Zel::InputSystem::UiWorldPositionConverter::GetUiPositionFrom3d(target, _root3dCamera.get(), _uiCamera.get(),
                                                                                 _canvas.get()));
  // Added in local space after the conversion, so the 40 is a distance in the UI and not in the 3D
  // scene.
  t->SetLocalPosition(t->localPosition() + engine::Vector3{0, kStartOffsetY, 0});

  tw::ShakePosition(t, 0.4f, 1.0f, 10, 90, false, true);
  tw::ShakeScale(t, 0.4f, 1.0f, 10, 90, true);

  engine::CanvasGroup* group = valueEffectObject->CanvasGroup.get();
  // A reused object comes back with the alpha of 0 that its last fade left.
  if (group) group->SetAlpha(1);
  // X is drawn before y; a seeded run gives the same spread just as long as this order stays.
  const float offsetX = engine::Random::Range(-kRandomRange, kRandomRange);
  const float offsetY = engine::Random::Range(-kRandomRange, kRandomRange);
  t->SetLocalPosition(t->localPosition() + engine::Vector3{offsetX, offsetY, 0});

  auto sequence = tw::Tweens::NewSequence();
  // The end height is computed after the spread is added: a converted y of 100 with a spread of 20
  // starts at 160 and ends at 200.
  sequence.Insert(0, tw::LocalMoveY(t, t->localPosition().y + kMoveY, 1.0f));
  // The fade fills 0.6 s to 1.0 s and ends with the move, so the sequence lasts one second with or
  // without a canvas group.
  if (group) sequence.Insert(0.6f, tw::Fade(group, 0, 0.4f));
  auto wait = sequence.WaitForCompletion();
  co_yield wait;
  // Last step, because the object may be rented again as soon as it is back in the pool.
  if (callBack) callBack();
}

}  // namespace Ludra
