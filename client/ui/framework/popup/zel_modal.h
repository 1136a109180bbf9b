#pragma once
// Modal layers: invisible full-size UI elements that swallow every touch while switched on.
// Each popup keeps a local one as its first child; the modal manager owns one shared layer that
// blocks while any registered modal kind (a reason for blocking) is on.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "client/core/app/zel_singleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Zel::UI::Popup {

// The framework's modal kinds sit just above the minimum of the signed 32-bit range, so an
// application's own kinds (numbered from 1) share the table without clashing.
enum class ModalType : int32_t {
  Common = -2147483647,
  Popup = -2147483646,
  Server = -2147483645,
  System = -2147483644,
  Debug = -2147483643,
  Download = -2147483642,
};
inline constexpr ModalType kAllModalTypes[] = {ModalType::Common, ModalType::Popup, ModalType::Server,
                                               ModalType::System, ModalType::Debug, ModalType::Download};

// Draws nothing (its mesh is always empty); a pointer hits it exactly while it is active.
class Zel_ModalLayerBase : public engine::MaskableGraphic, public engine::ICanvasRaycastFilter {
 public:
  Zel_ModalLayerBase() = default;
  Zel_ModalLayerBase(const Zel_ModalLayerBase& o) : engine::MaskableGraphic(o), isActiveModal(o.isActiveModal) {}

  bool IsActiveModal() const { return isActiveModal; }
  void SetActiveModal(bool isActive) { isActiveModal = isActive; }
  bool IsRaycastLocationValid(engine::Vector2, const engine::Camera*) const override { return isActiveModal; }
  void Awake() override;

  // A new object "Zel_ModalLayerBase" under the parent (local values kept, then scale one and
  // position zero) carrying a layer.
  static Zel_ModalLayerBase* CreateModalLayer(engine::Transform* parentTransform);

  bool isActiveModal = false;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
  // Stretched over the parent: anchors (0, 0) to (1, 1), local position and size delta zero.
  void SetUpFitAnchor();
};

class Zel_ModalLayer : public Zel_ModalLayerBase {
 public:
  using Zel_ModalLayerBase::Zel_ModalLayerBase;
};

template <class T>
class Zel_ModalManagerBase : public Zel::Common::Zel_SingletonBehaviour<T> {
 public:
  bool IsActiveModal() const { return modalLayer && modalLayer->IsActiveModal(); }

  // Adds every value with false unless it is present already.
  template <class E>
  void RegisterEnumToDictionary(std::initializer_list<E> values) {
    for (E e : values) modalStateDictionary.emplace(static_cast<int32_t>(e), false);
  }
  template <class E, size_t N>
  void RegisterEnumToDictionary(const E (&values)[N]) {
    for (E e : values) modalStateDictionary.emplace(static_cast<int32_t>(e), false);
  }

  virtual void SetActiveModal(ModalType type, bool isActive) { SetActiveModal(static_cast<int32_t>(type), isActive); }
  // Kinds are flags: a repeated value changes nothing; an unregistered kind is ignored.
  void SetActiveModal(int32_t modalTypeNo, bool isActive) {
    auto it = modalStateDictionary.find(modalTypeNo);
    if (it == modalStateDictionary.end() || it->second == isActive) return;
    it->second = isActive;
    UpdateModalLayer();
  }
  bool IsActiveModalFromModalType(int32_t modalType) const {
    auto it = modalStateDictionary.find(modalType);
    return it != modalStateDictionary.end() && it->second;
  }
  void SetUpModalCameraDepth(int32_t depth) {
    if (modalCamera) modalCamera->depth = static_cast<float>(depth);
  }

  engine::Ref<Zel_ModalLayerBase> modalLayer;
  engine::Ref<engine::Camera> modalCamera;
  std::map<int32_t, bool> modalStateDictionary;

 protected:
  std::string PrefabPath() const override { return "Zel_Modal"; }
  void OnInitialize() override {
    RegisterEnumToDictionary(kAllModalTypes);
    UpdateModalLayer();
  }
  // Switches the shared layer to whether any kind is on; a manager with kinds of its own that
  // block elsewhere sorts them out here.
  virtual void UpdateModalLayer() {
    bool on = false;
    for (const auto& [k, v] : modalStateDictionary)
      if (v) {
        on = true;
        break;
      }
    if (modalLayer) modalLayer->SetActiveModal(on);
  }
};

class Zel_ModalManager : public Zel_ModalManagerBase<Zel_ModalManager> {
 public:
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(modalLayer);
    map.Remap(modalCamera);
  }
};

}  // namespace Zel::UI::Popup
