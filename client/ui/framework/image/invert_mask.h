#pragma once
// Holes in masks, pass-through hit areas, invisible hit areas and scale cancelling:
// - InvertMask turns the graphic on its object into a hole in the masks around it (it clears
//   their stencil bits and writes no colour);
// - InvertMaskRaycast lets pointer events through the window of an InvertMask;
// - GraphicCast draws nothing and only receives pointer rays;
// - InverseScale cancels the scaling of all its ancestors.
#include <memory>

#include "client/core/app/mono_base.h"
#include "engine/ui/graphic.h"

namespace Ludra {

class InvertMask : public engine::UIBehaviour, public engine::IMaterialModifier {
 public:
  InvertMask() = default;
  InvertMask(const InvertMask& o)
      : engine::UIBehaviour(o), _canvasRoot(o._canvasRoot), _cacheRectTransform(o._cacheRectTransform),
        _cacheGraphic(o._cacheGraphic) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_canvasRoot);
    map.Remap(_cacheRectTransform);
    map.Remap(_cacheGraphic);
  }

  engine::Graphic* Graphic() const { return _cacheGraphic.get(); }
  engine::RectTransform* RectTransform() const { return _cacheRectTransform.get(); }
  int GetStencilDepth() const;
  std::shared_ptr<engine::Material> GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) override;
  void SetDirty();
  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  const std::shared_ptr<engine::Material>& InvertMaskMaterial() const { return _invertMaskMat; }

  engine::Ref<engine::Transform> _canvasRoot;
  engine::Ref<engine::RectTransform> _cacheRectTransform;
  engine::Ref<engine::Graphic> _cacheGraphic;

 private:
  std::shared_ptr<engine::Material> _invertMaskMat;
};

class InvertMaskRaycast : public engine::MonoBehaviour, public engine::ICanvasRaycastFilter {
 public:
  InvertMaskRaycast() = default;
  InvertMaskRaycast(const InvertMaskRaycast& o) : engine::MonoBehaviour(o), _targetInvertMask(o._targetInvertMask) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_targetInvertMask); }
  // Everywhere but inside the window of an active target mask.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;
  engine::Ref<InvertMask> _targetInvertMask;
};

class GraphicCast : public engine::MaskableGraphic {
 public:
  GraphicCast() = default;
  GraphicCast(const GraphicCast& o) = default;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override {
    engine::MaskableGraphic::OnPopulateMesh(vh);
    vh.Clear();
  }
};

class InverseScale : public Zel::Common::MonoBase {
 public:
  InverseScale() = default;
  InverseScale(const InverseScale& o) = default;
  // Per component 1 / (product of the ancestors' local scales), 0 where the product is 0.
  static engine::Vector3 GetInverseLocalScale(const engine::Transform* t);
  static float SafeDivisionFloat(float x, float y) { return y == 0 ? 0 : x / y; }
  void Inverse() { transform()->SetLocalScale(GetInverseLocalScale(transform())); }

 protected:
  void OnStart() override {
    MonoBase::OnStart();
    Inverse();
  }
};

}  // namespace Ludra
