#pragma once
// The game's popup manager, modal manager and storing object (with the black backdrop that
// fades in behind the popups while at least one is stored).
#include <cstdint>

#include "client/ui/framework/popup/zel_popup_manager.h"
#include "engine/tween/tween.h"

namespace Ludra {

using Zel::UI::Popup::ModalType;
using Zel::UI::Popup::PopupInstanceExistanceMode;
using Zel::UI::Popup::PopupState;
using Zel::UI::Popup::Zel_PopupBase;

// The game's reasons for blocking input, registered beside the framework's kinds.
enum class ExtensionModalType : int32_t {
  TransitionScreen = 1,
  WakeUp = 2,
  Purchase = 3,
  ReloadScene = 4,
  GameServiceAuth = 5,
  IAP = 6,
  InputField = 7,
  LoadAdvAssetkey = 8,
  AssetkeyRead = 9,
};
inline constexpr ExtensionModalType kAllExtensionModalTypes[] = {
    ExtensionModalType::TransitionScreen, ExtensionModalType::WakeUp,          ExtensionModalType::Purchase,
    ExtensionModalType::ReloadScene,      ExtensionModalType::GameServiceAuth, ExtensionModalType::IAP,
    ExtensionModalType::InputField,       ExtensionModalType::LoadAdvAssetkey, ExtensionModalType::AssetkeyRead};

class LudraModalManager : public Zel::UI::Popup::Zel_ModalManagerBase<LudraModalManager> {
 public:
  static constexpr const char* kPrefabPath = "LudraModalManager";
  void SetCamera(engine::Camera* camera);
  void SetActiveModal(ModalType type, bool isActive) override { Zel_ModalManagerBase::SetActiveModal(type, isActive); }
  void SetActiveModal(ExtensionModalType type, bool isActive) {
    Zel_ModalManagerBase::SetActiveModal(static_cast<int32_t>(type), isActive);
  }
  using Zel_ModalManagerBase::SetActiveModal;
  // Kinds that block the screens but not the popups shown meanwhile: the wake-up's screen takes
  // no tap while its own dialogs (a download's confirmation, the name entry) still take theirs.
  static bool BlocksBelowPopupsOnly(int32_t modalTypeNo) {
    return modalTypeNo == static_cast<int32_t>(ExtensionModalType::WakeUp);
  }
  // Whether the layer below the popups blocks (some kind of `BlocksBelowPopupsOnly` is on).
  bool IsActiveBelowPopupsModal() const { return _belowPopupsModalLayer && _belowPopupsModalLayer->IsActiveModal(); }
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(modalLayer);
    map.Remap(modalCamera);
    map.Remap(_modalCanvas);
    map.Remap(_belowPopupsModalLayer);
    map.Remap(_belowPopupsModalCanvas);
  }
  engine::Ref<engine::Canvas> _modalCanvas;
  // The second layer: on the popups' sorting layer beneath every popup and the backdrop, so
  // above every screen.
  engine::Ref<Zel::UI::Popup::Zel_ModalLayerBase> _belowPopupsModalLayer;
  engine::Ref<engine::Canvas> _belowPopupsModalCanvas;
  static constexpr int32_t kBelowPopupsSortingOrder = -32768;

 protected:
  std::string PrefabPath() const override { return kPrefabPath; }
  void OnInitialize() override;
  void UpdateModalLayer() override;
};

class LudraPopupManager : public Zel::UI::Popup::Zel_PopupManagerBase<LudraPopupManager, LudraModalManager> {
 public:
  LudraModalManager* ModalManagerInstance() override { return LudraModalManager::Instance(); }
  // The behaviour on which popup command queues and other sequences run.
  engine::MonoBehaviour* Mono() { return this; }
  // Destroys the stored popups from the highest sorting order down (the kept one excepted),
  // at most 101 of them.
  void DestroyAllPopup(Zel_PopupBase* keep = nullptr);
  void HidePopup() { SetStoringActive(false); }
  void ShowPopup() { SetStoringActive(true); }

 protected:
  void OnInitialize() override;

 private:
  void SetStoringActive(bool v);
};

class LudraPopupStoringObject : public Zel::UI::Popup::Zel_PopupStoringObject {
 public:
  static constexpr const char* PREFAB_PATH_NAME = "LudraPopupStoringObject";
  static constexpr float VisibleAnimationTime = 0.2f;

  LudraPopupStoringObject() = default;
  LudraPopupStoringObject(const LudraPopupStoringObject& o)
      : Zel_PopupStoringObject(o), _blackImageCanvas(o._blackImageCanvas), _blackImageCanvasGroup(o._blackImageCanvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Zel_PopupStoringObject::RemapReferences(map);
    map.Remap(_blackImageCanvas);
    map.Remap(_blackImageCanvasGroup);
  }
  void Awake() override;
  void Update() override;
  bool VisibleFlag() const { return _visibleFlag; }

  engine::Ref<engine::Canvas> _blackImageCanvas;
  engine::Ref<engine::CanvasGroup> _blackImageCanvasGroup;

 private:
  engine::Steps ShowFade();
  engine::Steps HideFade();
  void StartFade(bool show);
  bool _visibleFlag = false;
  engine::Coroutine _visibleCoroutine;
  engine::tween::Tween fadeTween_;
};

}  // namespace Ludra
