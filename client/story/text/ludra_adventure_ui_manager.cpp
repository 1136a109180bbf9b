/*
 * Runs the controls around the story text: the text menu's auto and log buttons, the backlog, the
 * choice list and the skip button. Taps do not advance or stop the story themselves; they set the
 * auto flag on the story manager or ask it to stop. The UI manager ties the parts together and
 * owns the list of log entries, which the log button hands to a newly built backlog presenter.
 * SetUp has to run before the buttons respond, because it passes on the manager and binds the
 * listeners.
 */
#include "client/story/text/ludra_adventure_ui_manager.h"

#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/story/player/story_observer.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

using namespace Zel::Adventure;

// ---- auto button pulse ------------------------------------------------------------------------

void LudraAdventureAutoButtonFade::Play() {
  // A second Play while the pulse runs is ignored; replacing the handle would leave the first
  // endless tween with nothing to stop it.
  if (pulse_ || !canvasGroup) return;
  pulse_ = engine::tween::Fade(canvasGroup.get(), LowAlpha, HalfPeriod)
               .SetEase(engine::tween::Ease::InOutSine)
               .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

// Clearing the handle lets Play start again. The alpha stays wherever the pulse had brought it, so
// a caller that wants full opacity sets it afterwards.
void LudraAdventureAutoButtonFade::Pause() {
  if (!pulse_) return;
  pulse_.Kill();
  pulse_ = {};
}

// ---- text menu --------------------------------------------------------------------------------

void LudraAdventureTextMenu::Initialize(LudraAdventureManager* manager) {
  // May be null when the story's manager is of another type, so both click handlers test it.
  manager_ = manager;
  if (logButton) {
    logButton->onClick.RemoveListener(logToken_);
    logToken_ = logButton->onClick.AddListener([this] { OnLogButtonClicked(); });
  }
  if (autoButton) {
    autoButton->onClick.RemoveListener(autoToken_);
    autoToken_ = autoButton->onClick.AddListener([this] { OnAutoButtonClicked(); });
  }
  SetButtonRootActive(false);
}

// Flips only the manager's flag; the button's look changes in SetAuto.
void LudraAdventureTextMenu::OnAutoButtonClicked() {
  if (manager_) manager_->SetIsAutoFlag(!manager_->IsAutoFlag());
}

void LudraAdventureTextMenu::OnLogButtonClicked() {
  if (!manager_) return;
  // Auto mode ends before the log opens, and closing the log does not turn it back on here.
  manager_->SetIsAutoFlag(false);
  if (auto* ui = dynamic_cast<LudraAdventureUIManager*>(manager_->UIManager())) ui->ShowMessageLog();
}

void LudraAdventureTextMenu::SetAuto(bool on) {
  if (autoButtonBackground)
    autoButtonBackground->SetSpriteName(on ? SpriteNameUtility::GetAdvButtonAuto() : SpriteNameUtility::GetAdvButton());
  const engine::Color color = on ? engine::Color::black() : engine::Color::white();
  if (autoButtonText) autoButtonText->SetColor(color);
  if (autoButtonArrow) autoButtonArrow->SetColor(color);
  if (!autoButtonFadeAnimation) return;
  if (on) {
    // Enabled before Play, since disabling the component kills its pulse.
    autoButtonFadeAnimation->SetEnabled(true);
    autoButtonFadeAnimation->Play();
  } else {
    // The pulse stops before the alpha is reset, otherwise the running tween would overwrite the
    // 1. Without the reset, a button stopped at 0.7 would stay half faded.
    autoButtonFadeAnimation->Pause();
    if (autoButtonFadeCanvasGroup) autoButtonFadeCanvasGroup->SetAlpha(1);
  }
}

void LudraAdventureTextMenu::SetMenuActive(bool active) {
  if (menuRootObj) menuRootObj->SetActive(active);
}

void LudraAdventureTextMenu::SetButtonRootActive(bool active) {
  if (buttonRootObj) buttonRootObj->SetActive(active);
}

void LudraAdventureTextMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(logButton);
  map.Remap(autoButton);
  map.Remap(autoButtonBackground);
  map.Remap(autoButtonText);
  map.Remap(autoButtonArrow);
  map.Remap(autoButtonFadeAnimation);
  map.Remap(autoButtonFadeCanvasGroup);
  map.Remap(menuRootObj);
  map.Remap(buttonRootObj);
}

// ---- message log ------------------------------------------------------------------------------

void LudraAdventureMessageLogManager::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  if (canvas) canvas->SetSortingOrder(LogSortingOrder);
  Initialize();
}

// Also serves as the close step: Show calls it first, so at most one presenter is held, and the
// old object is gone before the new one is created.
void LudraAdventureMessageLogManager::Initialize() {
  if (advLogPresenter) engine::Object::DestroyImmediate(advLogPresenter->gameObject());
  advLogPresenter = {};
}

namespace {

// Setting a layer on an object does not reach its children, so the whole tree is walked.
void SetUiLayerRecursively(engine::GameObject* g, int layer) {
  g->SetLayer(layer);
  for (engine::Transform* child : g->transform()->children()) SetUiLayerRecursively(child->gameObject(), layer);
}

}  // namespace

void LudraAdventureMessageLogManager::Show(const AdventureLogList& entries) {
  Initialize();
  engine::GameObject* g = engine::InstantiateTemplate(advLogPrefab, advLogPrefabParent.get());
  auto* presenter = g ? g->GetComponent<AdvLogPresenter>() : nullptr;
  if (!presenter) {
    // The old log is already closed at this point, so a failed open leaves advLogPresenter empty
    // and reports nothing to the story observers.
    engine::Debug::LogError("LudraAdventureMessageLogManager: no backlog template " + advLogPrefab);
    return;
  }
  SetUiLayerRecursively(g, gameObject()->layer());
  advLogPresenter = presenter;
  presenter->Initialize();
  presenter->MakeList(entries);
  presenter->Show();
  StorySee::Log(static_cast<int32_t>(entries.size()));
}

void LudraAdventureMessageLogManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(canvas);
  map.Remap(advLogPrefabParent);
  map.Remap(advLogPresenter);
}

// ---- choices ----------------------------------------------------------------------------------

void LudraAdventureSelectionManager::Initialize(Zel_IAdventureManager* manager) {
  Zel_AdventureSelectionManagerBase::Initialize(manager);
  if (viewSelection) viewSelection->gameObject()->SetActive(false);
}

void LudraAdventureSelectionManager::CreateSelection() {
  Zel_AdventureSelectionManagerBase::CreateSelection();
  // Runs after the base call to cover the views in the list by then; Initialize has switched
  // viewSelection itself off.
  for (auto& view : viewSelectionList)
    if (view) view->gameObject()->SetActive(true);
}

void LudraAdventureSelectionManager::SetSelectionPosition() {
  // The empty check also guards the subtraction: size() is unsigned, so 0 - 1 would wrap to a huge
  // height. Three choices give 175 + 100 * 2 = 375; the width is kept.
  if (areaRectTransform && !viewSelectionList.empty()) {
    const float height = 175.0f + 100.0f * static_cast<float>(viewSelectionList.size() - 1);
    areaRectTransform->SetSizeDelta({areaRectTransform->sizeDelta().x, height});
  }
  Zel_AdventureSelectionManagerBase::SetSelectionPosition();
}

// ---- the story UI -----------------------------------------------------------------------------

LudraAdventureManager* LudraAdventureUIManager::LudraManager() const {
  return dynamic_cast<LudraAdventureManager*>(adventureManager_);
}

LudraAdventureViewMainTextManager* LudraAdventureUIManager::LudraMainTextManager() const {
  return dynamic_cast<LudraAdventureViewMainTextManager*>(mainTextManager.get());
}

LudraAdventureViewOverlayTextManager* LudraAdventureUIManager::LudraOverlayTextManager() const {
  return dynamic_cast<LudraAdventureViewOverlayTextManager*>(overlayTextManager.get());
}

void LudraAdventureUIManager::SetUp(Zel_IAdventureManager* manager) {
  Zel_AdventureUIManagerBase::SetUp(manager);
  if (messageLogManager) messageLogManager->SetUp(manager);
  Initialize();
}

void LudraAdventureUIManager::Initialize() {
  // An existing button is kept, so running Initialize again adds neither a second button nor a
  // second listener.
  if (!skipButtonView && skipButtonRootTransform) {
    engine::GameObject* g =
        skipButtonPrefab.empty() ? nullptr : engine::InstantiateTemplate(skipButtonPrefab, skipButtonRootTransform.get());
    if (g) skipButtonView = g->GetComponent<engine::Button>();
    if (skipButtonView) {
      engine::Ref<LudraAdventureUIManager> self(this);
      skipButtonView->onClick.AddListener([self] {
        if (self) self->OnSkipButtonClicked();
      });
    }
  }
  if (textMenu) textMenu->Initialize(LudraManager());
  advLogDataList.clear();
}

void LudraAdventureUIManager::AddMessageLog(std::shared_ptr<AdventureLogScrollViewData> entry) {
  // The list shares the entry with the window that made it, so segments the window adds later
  // appear in the log too. Null entries are dropped.
  if (entry) advLogDataList.push_back(std::move(entry));
}

void LudraAdventureUIManager::ShowMessageLog() {
  if (messageLogManager) messageLogManager->Show(advLogDataList);
}

void LudraAdventureUIManager::SetAuto(bool on) {
  if (textMenu) textMenu->SetAuto(on);
}

void LudraAdventureUIManager::SetSkipButtonActive(bool active) {
  if (skipButtonRootTransform) skipButtonRootTransform->gameObject()->SetActive(active);
}

bool LudraAdventureUIManager::IsSkipButtonActive() const {
  // Reads the root's own flag, so it can be true while a parent is hidden.
  return skipButtonRootTransform && skipButtonRootTransform->gameObject()->activeSelf();
}

void LudraAdventureUIManager::SetMenuActive(bool active) {
  if (menuObj) menuObj->SetActive(active);
  if (textMenu) textMenu->SetMenuActive(active);
}

void LudraAdventureUIManager::SetMessageButtonRootActive(bool active) {
  if (textMenu) textMenu->SetButtonRootActive(active);
}

Popups::LudraSimplePopup* LudraAdventureUIManager::SkipPopup() const {
  // Kept as a plain MonoBehaviour reference because the header only forward-declares the popup
  // type, hence the cast back. Null when no popup is open.
  return dynamic_cast<Popups::LudraSimplePopup*>(skipPopup_.get());
}

// Auto mode goes off on both paths, even when a listener takes over and no popup is shown.
void LudraAdventureUIManager::OnSkipButtonClicked() {
  if (auto* manager = LudraManager()) manager->SetIsAutoFlag(false);
  if (OnSkipButtonClickedListener) {
    Zel::Common::SafeCall(OnSkipButtonClickedListener);
    return;
  }
  // The callbacks run later, when the UI or the popup may already be destroyed, so they capture
  // references they can test instead of raw pointers.
  engine::Ref<LudraAdventureUIManager> self(this);
  Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS([self](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(SkipPopupTitleKey));
    p->SetText(Localization::Get(SkipPopupMessageKey));
    engine::Ref<Popups::LudraSimplePopup> ref(p);
    p->SetOkButton([self, ref] {
      // The story stops once the popup has gone.
      if (ref)
        ref->SetDestroyedAction([self] {
          // Set only by OK, so a popup closed any other way lets the story go on.
          if (!self) return;
          if (auto* manager = self->LudraManager()) manager->StopAdventure();
        });
    });
  });
  skipPopup_ = popup;
  if (popup) popup->Open();
}

void LudraAdventureUIManager::CloseSkipPopup() {
  // Closing this way does not cancel an OK already given: the action set by it still stops the
  // story once the popup is destroyed.
  if (auto* popup = SkipPopup()) popup->Close();
}

// Points the references at the clone's own objects instead of the template's. A new reference
// field into the cloned hierarchy needs a line here as well.
void LudraAdventureUIManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(mainTextManager);
  map.Remap(overlayTextManager);
  map.Remap(adventureSelectionManager);
  map.Remap(messageLogManager);
  map.Remap(skipButtonView);
  map.Remap(skipButtonRootTransform);
  map.Remap(menuObj);
  map.Remap(textMenu);
}

}  // namespace Ludra
