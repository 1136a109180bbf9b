/*
 * Punches holes in stencil masks, lets pointer rays through them and cancels inherited scale. The
 * hole is a material derived from the graphic's own one, requested through GetModifiedMaterial
 * whenever the graphic is marked dirty, and it is held until it is replaced or the component is
 * disabled. The raycast filter reads only the target mask's state and rectangle, never its
 * material.
 */
#include "client/ui/framework/image/invert_mask.h"

#include "engine/ui/canvas.h"

namespace Ludra {

int InvertMask::GetStencilDepth() const {
  const engine::Transform* stop =
      _canvasRoot ? _canvasRoot.get() : engine::MaskUtilities::FindRootSortOverrideCanvas(transform());
  return engine::MaskUtilities::GetStencilDepth(transform(), stop);
}

std::shared_ptr<engine::Material> InvertMask::GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) {
  if (!IsActive()) return baseMaterial;
  int d = GetStencilDepth();
  // One bit per enclosing mask level: depth 2 gives binary 11, which is 3, and depth 0 gives 0.
  int bits = (1 << d) - 1;
  if (_invertMaskMat) engine::StencilMaterial::Remove(_invertMaskMat);
  // Always passing with the Zero operation clears exactly the bits in the write mask, so higher
  // stencil bits survive.
  _invertMaskMat = engine::StencilMaterial::Add(baseMaterial, bits, engine::StencilOp::Zero, engine::CompareFunction::Always,
                                                engine::ColorWriteMask::None, 0, bits);
  if (_cacheGraphic) {
    auto* r = _cacheGraphic->canvasRenderer();
    r->hasPopInstruction = false;
    r->popMaterialCount = 0;
  }
  return _invertMaskMat;
}

void InvertMask::SetDirty() {
  if (_cacheGraphic) _cacheGraphic->SetMaterialDirty();
}

void InvertMask::OnDisable() {
  if (_invertMaskMat) engine::StencilMaterial::Remove(_invertMaskMat);
  _invertMaskMat = nullptr;
  if (_cacheGraphic) {
    auto* r = _cacheGraphic->canvasRenderer();
    r->hasPopInstruction = false;
    r->popMaterialCount = 0;
    _cacheGraphic->SetMaterialDirty();
  }
  SetDirty();
}

bool InvertMaskRaycast::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
  const InvertMask* m = _targetInvertMask.get();
  if (!isActiveAndEnabled() || !m || !m->isActiveAndEnabled() || !m->RectTransform()) return true;
  return !engine::RectTransformUtility::RectangleContainsScreenPoint(m->RectTransform(), screenPoint, eventCamera);
}

engine::Vector3 InverseScale::GetInverseLocalScale(const engine::Transform* t) {
  engine::Vector3 product{1, 1, 1};
  // The walk starts at the parent, so the object's own scale is left out: parents scaled 2 and 0.5
  // give 1.
  for (const engine::Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
    engine::Vector3 s = p->localScale();
    product = {product.x * s.x, product.y * s.y, product.z * s.z};
  }
  return {SafeDivisionFloat(1, product.x), SafeDivisionFloat(1, product.y), SafeDivisionFloat(1, product.z)};
}

}  // namespace Ludra
