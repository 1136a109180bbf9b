/*
 * Runs the on-screen side of a story scene: tap gating, the colour mask's fades, the text windows
 * and the choice buttons. SetUp and Initialize store the story manager and put each part back to
 * its idle state, so they come before other use and can be repeated. Fades and window transitions
 * are tweens identified by a fresh name; a non-empty name means one is running, and completions
 * compare it to ignore a replaced tween. Choices are collected for a frame, shown as clones of one
 * template, and answered through callbacks. Mask colours, choice labels and the chosen text are
 * also reported to StorySee.
 */
#include "client/story/framework/zel_adventure_ui.h"

#include <algorithm>
#include <cmath>

#include "client/story/framework/zel_adventure_views.h"
#include "client/story/player/story_observer.h"
#include "client/story/script/zel_adventure_position_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"

namespace Zel::Adventure {

// ---- input ------------------------------------------------------------------------------------

void Zel_AdventureInputManagerBase::SetUp(Zel_IAdventureManager* adventureManager) {
  adventureManager_ = adventureManager;
  lockList.clear();
  if (button) {
    // SetUp may run many times on the same button; without this removal one tap would call
    // InputNext once per earlier SetUp.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { InputNext(); });
  }
}

void Zel_AdventureInputManagerBase::InputNext() {
  if (lockList.empty()) InputTrigger.Invoke();
}

void Zel_AdventureInputManagerBase::LockInput(const std::string& id) {
  // The list works as a set: locking A, A, B stores A, B, so a single unlock of A releases it,
  // while B still blocks taps.
  if (std::find(lockList.begin(), lockList.end(), id) == lockList.end()) lockList.push_back(id);
}

void Zel_AdventureInputManagerBase::UnlockInput(const std::string& id) {
  auto it = std::find(lockList.begin(), lockList.end(), id);
  // Unlocking an id that holds no lock changes nothing.
  if (it != lockList.end()) lockList.erase(it);
}

// ---- colour mask ------------------------------------------------------------------------------

namespace {
// Maps a 0..1 colour part to 0..255, clamped first and rounded to nearest: 0.5 gives 127.5, so
// 128; 1.2 gives 255.
int32_t Channel(float v) { return static_cast<int32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

void Zel_AdventureColorMaskManagerBase::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  // The fade is stopped before the colour is cleared, so that no later tween step paints over the
  // transparent mask.
  SetIsTasking(false);
  if (colorImage) colorImage->SetColor({0, 0, 0, 0});
}

void Zel_AdventureColorMaskManagerBase::SetIsTasking(bool value) {
  // With no named fade there is nothing to stop, and endActionBook is left as it is.
  if (value || tweenName.empty()) return;
  if (colorImage) engine::tween::Tweens::Kill(colorImage->gameObject());
  engine::tween::Tweens::KillById(tweenName);
  tweenName.clear();
  endActionBook = nullptr;
}

engine::Color Zel_AdventureColorMaskManagerBase::CurrentColor() const {
  return colorImage ? colorImage->color() : engine::Color{0, 0, 0, 0};
}

void Zel_AdventureColorMaskManagerBase::UpdateCallback(engine::Color color) {
  if (colorImage) colorImage->SetColor(color);
}

void Zel_AdventureColorMaskManagerBase::EndCallback() {
  // Sets the exact target, which matters when the fade is cut short or had no duration at all.
  UpdateCallback(nowToColor);
  // The action is moved out and the name cleared before the call, so an action that starts another
  // ColorFade finds no running fade and its own end action is not overwritten.
  std::function<void()> action = std::move(endActionBook);
  endActionBook = nullptr;
  if (!tweenName.empty()) {
    engine::tween::Tweens::KillById(tweenName);
    tweenName.clear();
  }
  Ludra::StorySee::Mask(Channel(nowToColor.r), Channel(nowToColor.g), Channel(nowToColor.b), Channel(nowToColor.a));
  if (action) action();
}

void Zel_AdventureColorMaskManagerBase::ColorFade(engine::Color fromColor, engine::Color toColor, float time,
                                                  std::function<void()> endAction) {
  // The earlier fade jumps to its target and its end action runs here, before this fade's values
  // are stored.
  if (IsTasking()) EndCallback();
  endActionBook = std::move(endAction);
  nowToColor = toColor;
  UpdateCallback(fromColor);
  if (time <= 0) {
    EndCallback();
    return;
  }
  tweenName = NewAdventureGuid();
  // The tween reads and writes this shared colour rather than the image, so the fade keeps its
  // timing and end action even without an image.
  auto value = std::make_shared<engine::Color>(fromColor);
  engine::tween::To([value] { return *value; },
                    [this, value](engine::Color c) {
                      *value = c;
                      UpdateCallback(c);
                    },
                    toColor, time)
      .SetEase(engine::tween::Ease::Linear)
      .SetId(tweenName)
      .SetTarget(colorImage ? static_cast<const engine::Object*>(colorImage->gameObject()) : nullptr)
      .OnComplete([this, name = tweenName] {
        if (tweenName == name) EndCallback();
      });
}

void Zel_AdventureColorMaskManagerBase::ColorFade(engine::Color toColor, float time, std::function<void()> endAction) {
  // The colour is read before the running fade is finished, so the new fade starts from what is on
  // screen: interrupted at alpha 0.5 on the way to 1, it starts at 0.5.
  ColorFade(CurrentColor(), toColor, time, std::move(endAction));
}

// ---- text windows -----------------------------------------------------------------------------

void Zel_AdventureViewTextManager::Initialize(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  ClearText();
  SetVisible(false);
}

void Zel_AdventureViewTextManagerStandardBase::SetVisible(bool value) {
  // Sets the final state at once; SetTweenValue is virtual, so the overlay window changes its
  // alpha here instead of its scale.
  visible = tweenedVisible = value;
  SetTweenValue(value ? 1 : 0);
}

void Zel_AdventureViewTextManagerStandardBase::SetTweenValue(float value) {
  tweenValue_ = value;
  // Scales the area when one is set, otherwise the window's own transform; z keeps its value.
  engine::Transform* t = areaRectTransform ? static_cast<engine::Transform*>(areaRectTransform.get()) : transform();
  engine::Vector3 s = t->localScale();
  t->SetLocalScale({value, value, s.z});
}

void Zel_AdventureViewTextManagerStandardBase::SetText(const std::string& text) {
  if (!autoText) return;
  autoText->SetText(text);
  autoText->StartCharacterFeed();
}

bool Zel_AdventureViewTextManagerStandardBase::ShowAllText() { return autoText ? autoText->ShowAllText() : false; }

void Zel_AdventureViewTextManagerStandardBase::ClearText() {
  if (autoText) autoText->SetText("");
}

engine::Steps Zel_AdventureViewTextManagerStandardBase::Show(float time) { return Transition(true, time); }
engine::Steps Zel_AdventureViewTextManagerStandardBase::Hide(float time) { return Transition(false, time); }

engine::Steps Zel_AdventureViewTextManagerStandardBase::Transition(bool show, float time) {
  // The goal is known from the start through tweenedVisible, while visible changes only when
  // SetVisible runs at the end.
  tweenedVisible = show;
  if (!tweenName.empty()) engine::tween::Tweens::KillById(tweenName);
  tweenName.clear();
  if (time <= 0) {
    SetVisible(show);
    co_return;
  }
  std::string name = NewAdventureGuid();
  tweenName = name;
  // Runs the full range whatever the current value: a Hide begun while the window is half open
  // starts from 1.
  engine::tween::FromTo(
      show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, [this](float v) { SetTweenValue(v); }, time)
      .SetId(name)
      .SetTarget(static_cast<const engine::Object*>(gameObject()))
      .OnComplete([this, name] {
        if (tweenName != name) return;
        tweenName.clear();
        SetVisible(tweenedVisible);
      });
  while (tweenName == name) co_yield engine::NextFrame{};
}

void Zel_AdventureViewTextManagerStandardBase::RemapReferences(const engine::CloneMap& map) {
  map.Remap(areaRectTransform);
  map.Remap(autoText);
}

void Zel_AdventureViewOverlayTextManager::SetTweenValue(float value) {
  tweenValue_ = value;
  if (canvasGroup) canvasGroup->SetAlpha(value);
}

void Zel_AdventureViewOverlayTextManager::RemapReferences(const engine::CloneMap& map) {
  Zel_AdventureViewTextManagerStandardBase::RemapReferences(map);
  map.Remap(canvasGroup);
}

// ---- choices ----------------------------------------------------------------------------------

void Zel_AdventureViewSelectionBase::SetVisible(bool value) {
  visible = value;
  if (cachedCanvasGroup) cachedCanvasGroup->SetAlpha(value ? 1 : 0);
}

void Zel_AdventureViewSelectionBase::SetUp(const Zel_AdventureUniversalData& data, std::function<void()> selectcallback) {
  if (button && selectcallback) button->onClick.AddListener(std::move(selectcallback));
  labelText_ = data.Text();
  text.SetText(labelText_);
}

void Zel_AdventureViewSelectionBase::RemapReferences(const engine::CloneMap& map) {
  map.Remap(cachedCanvasGroup);
  map.Remap(button);
  // The label target is held by `text`, not in a Ref member, so it passes through a temporary Ref
  // to be remapped and is then put back.
  engine::Ref<engine::Component> target(text.Get());
  map.Remap(target);
  text.Set(target.get());
}

void Zel_AdventureSelectionManagerBase::SetVisible(bool value) {
  visible = value;
  if (canvasGroup) {
    canvasGroup->SetAlpha(value ? 1 : 0);
    canvasGroup->SetBlocksRaycasts(value);
  }
}

void Zel_AdventureSelectionManagerBase::Initialize(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  SetVisible(false);
  ClearSelectionView();
  // The template stays inactive; CreateSelection activates the clones it makes from it.
  if (viewSelection) viewSelection->gameObject()->SetActive(false);
}

void Zel_AdventureSelectionManagerBase::AddSelection(std::shared_ptr<const Zel_AdventureUniversalData> data,
                                                     std::function<void(bool)> selectCallback) {
  // `data` must not be null, because CreateSelection dereferences it.
  selectionContainerList.push_back({std::move(data), std::move(selectCallback)});
  StartSelection();
}

void Zel_AdventureSelectionManagerBase::StartSelection() {
  // One show for the whole block: the rows added before it runs join it.
  if (showtask) return;
  showtask = true;
  StartCoroutine(ShowSequence());
}

engine::Steps Zel_AdventureSelectionManagerBase::ShowSequence() {
  co_yield engine::NextFrame{};
  SetVisible(true);
  CreateSelection();
  // Positions depend on the number of views, so this follows CreateSelection.
  SetSelectionPosition();
  showtask = false;
}

void Zel_AdventureSelectionManagerBase::CreateSelection() {
  // Re-arms Select for the new set of choices.
  selected_ = false;
  if (!viewSelection) return;
  std::vector<std::string> texts;
  for (size_t i = 0; i < selectionContainerList.size(); ++i) {
    engine::RectTransform* area = areaRectTransform.get();
    engine::GameObject* clone =
        engine::Instantiate(viewSelection->gameObject(), area ? static_cast<engine::Transform*>(area) : transform());
    clone->SetActive(true);
    auto* view = clone->GetComponent<Zel_AdventureViewSelectionBase>();
    if (!view) continue;
    // The captured i is the row's index in selectionContainerList, which is what Select expects,
    // even if a clone without a view component was skipped.
    view->SetUp(*selectionContainerList[i].data, [this, i] { Select(i); });
    view->SetVisible(true);
    viewSelectionList.emplace_back(view);
    texts.push_back(view->LabelText());
  }
  Ludra::StorySee::Choice(texts);
}

void Zel_AdventureSelectionManagerBase::ClearSelectionView() {
  for (auto& view : viewSelectionList)
    if (view) engine::Object::DestroyImmediate(view->gameObject());
  viewSelectionList.clear();
  selectionContainerList.clear();
}

void Zel_AdventureSelectionManagerBase::SetSelectionPosition() {
  size_t n = viewSelectionList.size();
  auto* positions = adventureManager_ ? adventureManager_->PositionManager() : nullptr;
  for (size_t i = 0; i < n; ++i) {
    if (!viewSelectionList[i]) continue;
    // Spreads the views evenly with a gap at both ends: for n = 3, t is 0.25, 0.5, 0.75 and y is
    // -50, 0, 50; a single view gets y = 0.
    float t = static_cast<float>(i + 1) / static_cast<float>(n + 1);
    float y = -100 + (100 - -100) * t;
    char text[64];
    std::snprintf(text, sizeof text, "[%g,%g]", 0.0, static_cast<double>(y));
    // Without a position manager the views all land at (0, 0).
    engine::Vector3 p = positions ? positions->GetRatioPosition(areaRectTransform.get(), text) : engine::Vector3{0, 0, 0};
    viewSelectionList[i]->gameObject()->rectTransform()->SetAnchoredPosition({p.x, p.y});
  }
}

void Zel_AdventureSelectionManagerBase::Select(size_t index) {
  // Ignores an index outside the rows, which includes a tap after the rows were cleared, and any
  // further tap once one was taken.
  if (index >= selectionContainerList.size() || selected_) return;
  selected_ = true;
  auto containers = selectionContainerList;  // a callback may close the choice
  if (containers[index].data) Ludra::StorySee::Chose(containers[index].data->Text());
  // Rows not chosen are told as well: a tap on index 1 of 3 calls back false, true, false.
  for (size_t i = 0; i < containers.size(); ++i)
    if (containers[i].callback) containers[i].callback(i == index);
}

void Zel_AdventureSelectionManagerBase::Close(std::function<void()> endAction) {
  if (closeTask) return;
  closeTask = true;
  SetVisible(false);
  // Cleared before endAction runs, so rows that the action adds for a next choice are kept.
  ClearSelectionView();
  // closeTask is still set here, so a Close made from inside endAction returns at once and its own
  // action is not called.
  if (endAction) endAction();
  closeTask = false;
}

// ---- UI manager -------------------------------------------------------------------------------

void Zel_AdventureUIManagerBase::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  // Each window ends up empty and hidden, and the choices cleared; parts that are not set are
  // skipped.
  if (mainTextManager) mainTextManager->Initialize(manager);
  if (overlayTextManager) overlayTextManager->Initialize(manager);
  if (adventureSelectionManager) adventureSelectionManager->Initialize(manager);
}

}  // namespace Zel::Adventure
