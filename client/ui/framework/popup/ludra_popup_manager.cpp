/*
 * Keeps input blocking and the popup backdrop in step with what is switched on or stored. The
 * modal manager sorts active kinds into two layers, one of them beneath the popups. The popup
 * manager destroys popups or toggles the active scene's storing object, which in its own Update
 * compares its popup count with a flag and starts a fade when the two disagree.
 */
#include "client/ui/framework/popup/ludra_popup_manager.h"

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/ui_root_access.h"
#include "engine/game_object.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

void LudraModalManager::OnInitialize() {
  Zel_ModalManagerBase::OnInitialize();
  // SetActiveModal ignores a kind missing from the dictionary, so the game's own kinds must be
  // entered before they can block.
  RegisterEnumToDictionary(kAllExtensionModalTypes);
  SetCamera(UIRootAccess::UICamera());
  if (_modalCanvas) _modalCanvas->SetSortingLayerName("Modal");
  if (_belowPopupsModalCanvas) {
    _belowPopupsModalCanvas->SetSortingLayerName("Popup");
    // The backdrop's order drops no lower than -1, when no popup is stored, so -32768 stays
    // beneath it.
    _belowPopupsModalCanvas->SetSortingOrder(kBelowPopupsSortingOrder);
  }
  UpdateModalLayer();
}

void LudraModalManager::SetCamera(engine::Camera* camera) {
  modalCamera = camera;
  if (_modalCanvas) _modalCanvas->SetWorldCamera(camera);
  if (_belowPopupsModalCanvas) _belowPopupsModalCanvas->SetWorldCamera(camera);
}

// With WakeUp alone on, just the lower layer blocks and IsActiveModal() reports false; with
// Purchase on as well, both layers block.
void LudraModalManager::UpdateModalLayer() {
  bool over = false;
  bool below = false;
  for (const auto& [kind, on] : modalStateDictionary)
    if (on) (BlocksBelowPopupsOnly(kind) ? below : over) = true;
  if (modalLayer) modalLayer->SetActiveModal(over);
  if (_belowPopupsModalLayer) _belowPopupsModalLayer->SetActiveModal(below);
}

void LudraPopupManager::OnInitialize() {
  Zel_PopupManagerBase::OnInitialize();
  Initialize(60);
}

void LudraPopupManager::DestroyAllPopup(Zel_PopupBase* keep) {
  for (int i = 0; i <= 100; ++i) {
    Zel_PopupBase* p = FindForegroundPopup(true, keep);
    if (!p) return;
    RemovePopup(p);
    engine::Object::Destroy(p->gameObject());
  }
}

void LudraPopupManager::SetStoringActive(bool v) {
  for (auto& c : popUpContainerList)
    if (c.popupStoringObject && engine::SceneManager::GetActiveScene() == c.popupStoringObject->gameObject()->scene()) {
      if (c.popupStoringObject->gameObject()->activeSelf() != v) c.popupStoringObject->gameObject()->SetActive(v);
      return;
    }
}

void LudraPopupStoringObject::Awake() {
  Zel_PopupStoringObject::Awake();
  engine::Camera* cam = UIRootAccess::UICamera();
  popupCamera = cam;
  if (_blackImageCanvas) {
    _blackImageCanvas->SetWorldCamera(cam);
    _blackImageCanvas->SetSortingLayerName("Popup");
  }
}

void LudraPopupStoringObject::Update() {
  int n = 0;
  for (auto& p : currentPopupList)
    if (p) ++n;
  // The fades set the flag at their start, so a fade begins on a change of state and isn't
  // restarted on each frame it lasts.
  if (n < 1 && _visibleFlag)
    StartFade(false);
  else if (n >= 1 && !_visibleFlag)
    StartFade(true);
  if (_blackImageCanvas) _blackImageCanvas->SetSortingOrder(n - 1);
}

void LudraPopupStoringObject::StartFade(bool show) {
  // A HideFade left waiting would deactivate the backdrop after a newer ShowFade had switched it
  // on.
  if (_visibleCoroutine) StopCoroutine(_visibleCoroutine);
  _visibleCoroutine = StartCoroutine(show ? ShowFade() : HideFade());
}

engine::Steps LudraPopupStoringObject::ShowFade() {
  _visibleFlag = true;
  if (!_blackImageCanvasGroup) co_return;
  _blackImageCanvasGroup->gameObject()->SetActive(true);
  // Stopping the coroutine is separate from ending its tween, and a leftover one would pull the
  // alpha the other way.
  if (fadeTween_) fadeTween_.Kill();
  fadeTween_ = engine::tween::Fade(_blackImageCanvasGroup.get(), 1, VisibleAnimationTime);
  std::shared_ptr<engine::CustomYieldInstruction> wait = fadeTween_.WaitForCompletion();
  co_yield wait;
}

engine::Steps LudraPopupStoringObject::HideFade() {
  _visibleFlag = false;
  if (!_blackImageCanvasGroup) co_return;
  if (fadeTween_) fadeTween_.Kill();
  fadeTween_ = engine::tween::Fade(_blackImageCanvasGroup.get(), 0, VisibleAnimationTime);
  std::shared_ptr<engine::CustomYieldInstruction> wait = fadeTween_.WaitForCompletion();
  co_yield wait;
  if (_blackImageCanvasGroup) _blackImageCanvasGroup->gameObject()->SetActive(false);
}

}  // namespace Ludra
