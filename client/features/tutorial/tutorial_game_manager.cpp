/*
 * Drives the guide overlay of the main tutorial, which points at a control and lets a character
 * explain it. `InstallTutorialGuide` registers the overlay's template and fills the hooks of
 * `TutorialStateHelper`; a hook call goes to the manager, on to the presenter chosen by the
 * current tutorial step, and from there to one entry and its balloon. Init has to come before
 * Start, because the choice of presenter reads the step stored by Init. An event hides the shown
 * entry without moving on, and a next call moves to the following one. The entries share one
 * animation target, whose scale their masks copy.
 */
#include "client/features/tutorial/tutorial_game_manager.h"

#include "client/core/device/canvas_screen_fit.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/event_system.h"

namespace Ludra {

// --- balloon --------------------------------------------------------------------------------

void TutorialCharaBalloon::RemapReferences(const engine::CloneMap& map) {
  // A copied component still refers to the source's objects until they are remapped. A new
  // reference to an object in the tree needs its own line here, or the copy would drive the
  // source's object.
  map.Remap(textBalloonFitSize);
  map.Remap(tutorialBalloonCanvasGroup);
  map.Remap(tutorialBackground);
  map.Remap(tutorialCharacterImage);
  map.Remap(canvasGroup);
}

// Serves as the gate for taps: while the balloon is still fading in, its alpha is below the limit
// and a tap does not count.
bool TutorialCharaBalloon::IsActive() const { return canvasGroup && canvasGroup->alpha() >= kActiveAlpha; }

void TutorialCharaBalloon::SetTutorialCharacterImage(int32_t variationId) {
  // The download may finish after the balloon is gone, so the callback holds a reference it can
  // test instead of relying on `this`.
  engine::Ref<TutorialCharaBalloon> self(this);
  DownloadUtility::DownloadAssetsWithLoadingAndBar(
      this, {ResourcePathUtility::GetCharacterImage(variationId)}, [self, variationId](int32_t) {
        if (!self) return;
        if (auto* image = self->tutorialCharacterImage.get()) {
          image->LoadAsset(ResourcePathUtility::GetCharacterImageM(variationId));
          if (self->tutorialfadeMaterial) {
            // Each balloon gets its own copy of the material, so a change made for one picture
            // does not show on others that use the same source.
            self->characterImageMaterial_ = std::make_shared<engine::Material>(*self->tutorialfadeMaterial);
            image->SetMaterial(self->characterImageMaterial_);
          }
        }
        // Runs even when there is no image to fill: without the fade the alpha would stay at 0,
        // the text would be invisible and taps on the entry would be ignored.
        self->FadeIn(DefaultUiAnimDuration);
      });
}

void TutorialCharaBalloon::SetSerifText(const std::string& text) {
  if (textBalloonFitSize) textBalloonFitSize->SetText(text);
}

void TutorialCharaBalloon::FadeIn(float duration) {
  if (!canvasGroup) return;
  // Starts from 0 whatever the alpha was, so a balloon that is already visible blinks out and
  // fades in again.
  canvasGroup->SetAlpha(0);
  engine::tween::Fade(canvasGroup.get(), 1, duration);
}

void TutorialCharaBalloon::FadeOut(float duration) {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(1);
  engine::tween::Fade(canvasGroup.get(), 0, duration);
}

// --- one entry ------------------------------------------------------------------------------

engine::Ref<engine::Transform>& TutorialGameStepView::AnimationTarget() {
  // One target for all step views, kept outside them, so it stays set when the guide moves from
  // one entry to the next.
  static engine::RunResetValue<engine::Ref<engine::Transform>> target;
  return *target;
}

void TutorialGameStepView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(maskImgObjTranform);
  map.Remap(tutorialCharaBalloon);
}

void TutorialGameStepView::Update() {
  const auto& target = AnimationTarget();
  // Copies the scale on each update, so the mask pulses along with the control it marks. Position
  // is not copied, and without a target the mask keeps its last scale.
  if (target && maskImgObjTranform) maskImgObjTranform->SetLocalScale(target->localScale());
}

void TutorialGameStepView::Show() { gameObject()->SetActive(true); }
void TutorialGameStepView::Hide() { gameObject()->SetActive(false); }

void TutorialGameStepView::StartCharacterAndText() {
  if (!tutorialCharaBalloon) return;
  // Marked as read when the entry starts, not when it is tapped away. An entry without a balloon
  // has returned above and is not marked.
  if (isOneReadSkip) isAlreadyRead = true;
  tutorialCharaBalloon->SetTutorialCharacterImage(variationId);
  // The text is set at once but becomes visible only when the picture's download has ended and the
  // fade begins.
  tutorialCharaBalloon->SetSerifText(Localization::Get(localizationKey));
}

// --- one guide ------------------------------------------------------------------------------

void TutorialGameStepPresenter::RemapReferences(const engine::CloneMap& map) {
  for (auto& v : stepObjList) map.Remap(v);
  map.Remap(currentStepView);
}

void TutorialGameStepPresenter::Awake() {
  // Picks the first entry without showing it; that is left to `OnInitialize`.
  if (!stepObjList.empty()) currentStepView = stepObjList.front();
}

void TutorialGameStepPresenter::ShowCurrent() {
  // An index outside the list or an empty slot shows nothing and leaves `currentStepView` as it
  // was.
  if (step < 0 || step >= static_cast<int32_t>(stepObjList.size()) || !stepObjList[step]) return;
  currentStepView = stepObjList[step];
  currentStepView->Show();
  currentStepView->StartCharacterAndText();
}

void TutorialGameStepPresenter::OnInitialize() {
  // Hides all entries first, so a restart in the middle of a guide leaves no earlier entry on
  // screen. The read marks are kept.
  for (auto& v : stepObjList)
    if (v) v->Hide();
  step = 0;
  ShowCurrent();
}

// Leaves `step` alone: an event at entry 0 hides it while the player changes screens, and the next
// `OnNext` then shows entry 1.
void TutorialGameStepPresenter::OnEvent() {
  if (currentStepView) currentStepView->Hide();
}

// Past the last entry the shown one is hidden and nothing replaces it; `step` then lies at or
// beyond the count, which `ShowCurrent` would refuse as well.
void TutorialGameStepPresenter::OnNext() {
  if (currentStepView) currentStepView->Hide();
  const auto count = static_cast<int32_t>(stepObjList.size());
  ++step;
  if (step >= count) return;
  // In the gacha guide, going on from 3 shows entry 4 the first time. When `step` is set back to 3
  // later, 4 is already read and 5 is shown. Just one entry is passed over: the one after it is
  // shown without looking at its mark.
  if (stepObjList[step] && stepObjList[step]->isAlreadyRead) {
    ++step;
    if (step >= count) return;
  }
  ShowCurrent();
}

void TutorialGameStepPresenter::OnCharaScreenTapNext() {
  // A tap during the download or the fade is dropped, so the player cannot skip a text before it
  // can be read.
  if (!currentStepView || !currentStepView->tutorialCharaBalloon || !currentStepView->tutorialCharaBalloon->IsActive()) return;
  OnNext();
}

void TutorialGameStepPresenter::OnCharaScreenTapNextGoMyPage() {
  if (!currentStepView || !currentStepView->tutorialCharaBalloon || !currentStepView->tutorialCharaBalloon->IsActive()) return;
  // Advancing first hides the entry before the screen changes. In the party guide this goes from 5
  // to 6, the end of the list, so nothing new appears.
  OnNext();
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::MyPageScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
}

// --- the overlay ----------------------------------------------------------------------------

void TutorialGameManagerView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(retryGachaStep);
  map.Remap(partyFormationStep);
  map.Remap(retryGachaRoot);
  map.Remap(partyFormationRoot);
  map.Remap(canvas);
}

void TutorialGameManagerView::Awake() {
  if (retryGachaRoot) retryGachaRoot->SetActive(false);
  if (partyFormationRoot) partyFormationRoot->SetActive(false);
}

void TutorialGameManager::RemapReferences(const engine::CloneMap& map) { map.Remap(view); }

// A result that is not null also means that `view` is set and the step is one of the two guided
// ones. For other steps the result is null and the calls built on it do nothing.
TutorialGameStepPresenter* TutorialGameManager::SelectedPresenter() const {
  if (!view) return nullptr;
  if (currentTutorialStep == kPartyUpdateStep) return view->partyFormationStep.get();
  if (currentTutorialStep == kRetryGachaStep) return view->retryGachaStep.get();
  return nullptr;
}

// Stores the step and activates the overlay, but shows no entry yet; `StartTutorial` does that.
// The step is stored even if no guide belongs to it.
void TutorialGameManager::InitGameTutorial(int32_t step, engine::Camera* camera) {
  if (view && view->canvas) view->canvas->SetWorldCamera(camera);
  gameObject()->SetActive(true);
  currentTutorialStep = step;
}

void TutorialGameManager::StartTutorial() {
  auto* presenter = SelectedPresenter();
  if (!presenter) return;
  // With a presenter found, the step is either the party step or the gacha step, so not being the
  // party step is enough to pick the gacha root.
  const bool party = currentTutorialStep == kPartyUpdateStep;
  if (view->partyFormationRoot) view->partyFormationRoot->SetActive(party);
  if (view->retryGachaRoot) view->retryGachaRoot->SetActive(!party);
  presenter->OnInitialize();
}

void TutorialGameManager::OnEnvet() {
  if (auto* p = SelectedPresenter()) p->OnEvent();
}

void TutorialGameManager::OnNext() {
  if (auto* p = SelectedPresenter()) p->OnNext();
}

// `stepIndex` is the entry before the wanted one: 2 leads to entry 3, and -1 would lead to entry
// 0. The entry on screen is still hidden correctly, because `OnNext` hides `currentStepView` and
// does not look it up by `step`.
void TutorialGameManager::OnNext(int32_t stepIndex) {
  if (auto* p = SelectedPresenter()) {
    p->step = stepIndex;
    p->OnNext();
  }
}

void TutorialGameManager::SetAnimationTarget(engine::Transform* target) {
  // Without a guide for the current step the shared target stays as it is. With one, a null target
  // clears it.
  if (!SelectedPresenter()) return;
  TutorialGameStepView::AnimationTarget() = engine::Ref<engine::Transform>(target);
}

// --- layout ---------------------------------------------------------------------------------

using Tap = TutorialGuideEntry::Tap;

// The position in this list is the step index that `OnNext(stepIndex)` works with, so an entry
// inserted in the middle shifts the numbers callers pass for the later ones. Entries with
// `Tap::None` have no tap area of their own and move on through the hooks.
const std::vector<TutorialGuideEntry>& RetryGachaGuideEntries() {
  static const std::vector<TutorialGuideEntry> entries = {
      {"TutorialGuideRetryGacha_0", 10101, false, Tap::None},  // home: the footer's gacha button
      {"TutorialGuideRetryGacha_1", 10101, false, Tap::None},  // the gacha screen: its stone gacha
      {"TutorialGuideRetryGacha_2", 10101, false, Tap::None},  // while the draw plays
      {"TutorialGuideRetryGacha_3", 10101, false, Tap::None},  // the result: redraw, details or confirm
      {"TutorialGuideRetryGacha_4", 10101, true, Tap::Next},   // a unit's details (once)
      {"TutorialGuideRetryGacha_5", 10101, false, Tap::None},  // back from a redraw question
      {"TutorialGuideRetryGacha_6", 10101, false, Tap::None},  // the confirm question
  };
  return entries;
}

const std::vector<TutorialGuideEntry>& PartyFormationGuideEntries() {
  static const std::vector<TutorialGuideEntry> entries = {
      {"TutorialGuideParty_0", 10101, false, Tap::None},        // home: the footer's character button
      {"TutorialGuideParty_1", 10101, false, Tap::None},        // the character top: its party button
      {"TutorialGuideParty_2", 10101, false, Tap::None},        // the formation: automatic formation
      {"TutorialGuideParty_3", 10101, false, Tap::None},        // the automatic formation's OK
      {"TutorialGuideParty_4", 10101, false, Tap::None},        // the decision button
      {"TutorialGuideParty_5", 10101, false, Tap::NextGoHome},  // done: a tap goes home
  };
  return entries;
}

namespace {

using PopupLayout::MakeButton;
using PopupLayout::MakeRect;
using PopupLayout::MakeText;

// Builds one guide: a full-size object per entry, added to `stepObjList` in the order of
// `entries`, so that the object `Step3` is also index 3. The guide's root object is handed back
// through `root`.
TutorialGameStepPresenter* TutorialGuideTree(engine::Transform* parent, const std::string& name,
                                             const std::vector<TutorialGuideEntry>& entries, engine::GameObject*& root) {
  root = MakeRect(name, parent, {}, {1920, 1080});
  auto* presenter = root->AddComponent<TutorialGameStepPresenter>();
  int32_t n = 0;
  for (const auto& e : entries) {
    engine::GameObject* entry = MakeRect("Step" + std::to_string(n++), root->transform(), {}, {1920, 1080});
    auto* stepView = entry->AddComponent<TutorialGameStepView>();
    stepView->localizationKey = e.localizationKey;
    stepView->variationId = e.variationId;
    stepView->isOneReadSkip = e.isOneReadSkip;
    // The mask lets taps through to the control it highlights.
    auto* mask = MakeRect("Mask", entry->transform(), {}, {200, 200})->AddComponent<engine::Image>();
    mask->SetRaycastTarget(false);
    stepView->maskImgObjTranform = engine::Ref<engine::Transform>(mask->transform());
    engine::GameObject* balloonObj = MakeRect("Balloon", entry->transform(), {0, 300}, {900, 240});
    auto* balloon = balloonObj->AddComponent<TutorialCharaBalloon>();
    balloon->canvasGroup = engine::Ref<engine::CanvasGroup>(balloonObj->AddComponent<engine::CanvasGroup>());
    // Starts invisible, so no empty balloon shows while the character picture is being downloaded.
    balloon->canvasGroup->SetAlpha(0);
    balloon->tutorialBalloonCanvasGroup = balloon->canvasGroup;
    auto* background = MakeRect("Background", balloonObj->transform(), {}, {900, 240})->AddComponent<engine::Image>();
    background->SetRaycastTarget(false);
    balloon->tutorialBackground = engine::Ref<engine::Image>(background);
    auto* character = MakeRect("Character", balloonObj->transform(), {-360, 0}, {200, 240})->AddComponent<LudraImageCustom>();
    character->SetRaycastTarget(false);
    balloon->tutorialCharacterImage = engine::Ref<LudraImageCustom>(character);
    balloon->tutorialfadeMaterial = engine::Material::Create("UI/Default", "tutorial_guide_fade");
    balloon->textBalloonFitSize = engine::Ref<engine::Text>(MakeText("Text", balloonObj->transform(), {100, 0}, {640, 200}));
    stepView->tutorialCharaBalloon = engine::Ref<TutorialCharaBalloon>(balloon);
    // Only entries moved on by a tap get the full-size button. On the others it would catch the
    // presses meant for the control below the guide.
    if (e.tap != Tap::None) {
      LudraButton* tapArea = MakeButton("TapArea", entry->transform(), {}, {1920, 1080});
      engine::Ref<TutorialGameStepPresenter> guide(presenter);
      const bool home = e.tap == Tap::NextGoHome;
      tapArea->AddClickListener([guide, home] {
        if (!guide) return;
        if (home)
          guide->OnCharaScreenTapNextGoMyPage();
        else
          guide->OnCharaScreenTapNext();
      });
    }
    // Each entry is left inactive; the presenter activates the one it shows.
    entry->SetActive(false);
    presenter->stepObjList.emplace_back(stepView);
  }
  return presenter;
}

}  // namespace

void InstallTutorialGuide() {
  engine::Templates::Register(TutorialGameManager::kPrefabPath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(TutorialGameManager::kPrefabPath);
    auto* canvas = root->AddComponent<engine::Canvas>();
    Ludra::CanvasScreenFit::Add(root);
    // This mode draws through a camera, which is not known while the template is built;
    // `InitGameTutorial` sets it later.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetSortingLayerName("Popup");
    // Needed for the tap areas on this canvas to receive presses.
    root->AddComponent<engine::GraphicRaycaster>();
    root->rectTransform()->SetSizeDelta({1920, 1080});
    auto* view = root->AddComponent<TutorialGameManagerView>();
    view->canvas = engine::Ref<engine::Canvas>(canvas);
    engine::GameObject* gachaRoot = nullptr;
    engine::GameObject* partyRoot = nullptr;
    view->retryGachaStep = engine::Ref<TutorialGameStepPresenter>(
        TutorialGuideTree(root->transform(), "RetryGacha", RetryGachaGuideEntries(), gachaRoot));
    view->partyFormationStep = engine::Ref<TutorialGameStepPresenter>(
        TutorialGuideTree(root->transform(), "PartyFormation", PartyFormationGuideEntries(), partyRoot));
    view->retryGachaRoot = engine::Ref<engine::GameObject>(gachaRoot);
    view->partyFormationRoot = engine::Ref<engine::GameObject>(partyRoot);
    root->AddComponent<TutorialGameManager>()->view = engine::Ref<TutorialGameManagerView>(view);
    return root;
  });

  // The footer's gacha and character buttons at their steps: the player leaves for the next screen.
  NewFooterPresenter::Services().tutorialEvent = [] { TutorialStateHelper::GuideEvent(); };
  auto& hooks = TutorialStateHelper::Guide();
  hooks.Init = [](int32_t step) {
    // Without a UI root the camera is null, and the step is still stored.
    engine::Camera* camera = UIRootManager::Exist() ? UIRootManager::Instance()->UICamera() : nullptr;
    if (auto* m = TutorialGameManager::Instance()) m->InitGameTutorial(step, camera);
  };
  hooks.Start = [] {
    // Unlike Init, this hook and those below ask `Exist()` first, so they do nothing while there
    // is no overlay.
    if (TutorialGameManager::Exist()) TutorialGameManager::Instance()->StartTutorial();
  };
  hooks.OnEvent = [] {
    if (TutorialGameManager::Exist()) TutorialGameManager::Instance()->OnEnvet();
  };
  hooks.OnNext = [] {
    if (TutorialGameManager::Exist()) TutorialGameManager::Instance()->OnNext();
  };
  hooks.OnNextFrom = [](int32_t stepIndex) {
    if (TutorialGameManager::Exist()) TutorialGameManager::Instance()->OnNext(stepIndex);
  };
  hooks.SetAnimationTarget = [](const std::string& name) {
    if (!TutorialGameManager::Exist()) return;
    // The name is looked up once, at the time of the call, so the object has to be there already.
    // If it is not found, a warning is logged and the former target stays in use.
    engine::GameObject* target = engine::GameObject::Find(name);
    if (!target) {
      Zel::Common::DebugLog::LogWarning("[TutorialGuide] no object to point at: " + name);
      return;
    }
    TutorialGameManager::Instance()->SetAnimationTarget(target->transform());
  };
}

}  // namespace Ludra
