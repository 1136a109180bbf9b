/*
 * Prepares a graphic stretched over its parent as a raycast target, which takes pointer hits
 * according to its active flag.
 */
#include "client/ui/framework/popup/zel_modal.h"

#include "engine/game_object.h"

namespace Zel::UI::Popup {

void Zel_ModalLayerBase::Awake() {
  engine::MaskableGraphic::Awake();
  SetUpFitAnchor();
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // Stays on for good; IsRaycastLocationValid decides per hit, so switching the modal needs no
  // change here.
  SetRaycastTarget(true);
}

void Zel_ModalLayerBase::SetUpFitAnchor() {
  engine::RectTransformUtility::StretchToParent(rectTransform());
  rectTransform()->SetLocalPosition({0, 0, 0});
}

Zel_ModalLayerBase* Zel_ModalLayerBase::CreateModalLayer(engine::Transform* parentTransform) {
  engine::GameObject* g = engine::GameObject::CreateUI("Zel_ModalLayerBase");
  g->transform()->SetParent(parentTransform, false);
  g->transform()->SetLocalScale({1, 1, 1});
  g->transform()->SetLocalPosition({0, 0, 0});
  return g->AddComponent<Zel_ModalLayer>();
}

}  // namespace Zel::UI::Popup
