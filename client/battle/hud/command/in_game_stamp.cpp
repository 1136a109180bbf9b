/*
 * Runs the battle's stamp button and makes the stamp bubbles. A tap on the button creates a
 * picker, whose chosen number passes through the presenter's listener to the seam's listener.
 * Hiding the button also closes a picker that is still open, with both animations running side by
 * side. The seam forwards the battle's calls to the bound presenter, or to the earlier seam while
 * there is none. Templates are registered in the presenter's Initialize, which comes before a
 * picker or bubble can be made from them.
 */
#include "client/battle/hud/command/in_game_stamp.h"

#include "client/core/log/debug_log.h"
#include "client/battle/hud/command/multi_stamp.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

engine::Steps InGameStampPresenterView::FadeInEnumerator(float duration) {
  if (!canvasGroup) {
    Zel::Common::DebugLog::LogError("InGameStampPresenterView: no canvas group");
    co_return;
  }
  if (duration > 0) {
    std::shared_ptr<engine::CustomYieldInstruction> wait =
        engine::tween::Fade(canvasGroup, 1, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
    co_yield wait;
  }
  // Also covers a duration of zero or less, where the fade is skipped. Raycasts come on after the
  // fade, so the button cannot be tapped while it is still appearing.
  canvasGroup->SetAlpha(1);
  canvasGroup->SetBlocksRaycasts(true);
}

engine::Steps InGameStampPresenterView::FadeOutEnumerator(float duration) {
  if (!canvasGroup) co_return;
  // Switched off before the fade, so a button that is disappearing takes no more taps.
  canvasGroup->SetBlocksRaycasts(false);
  if (duration <= 0) {
    canvasGroup->SetAlpha(0);
    co_return;
  }
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(canvasGroup, 0, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

void InGameStampPresenterPresenter::Initialize() {
  RegisterMultiStampTemplates();
  // A duration of 0 puts the button in its hidden state without a fade; a later ShowEnumerator
  // reveals it.
  StartCoroutine(HideEnumerator(0));
  model = std::make_shared<StampPresenterModel>();
  if (view->StampButtom) view->StampButtom->AddClickListener([this] { OnClickStampButton(); });
}

void InGameStampPresenterPresenter::OnClickStampButton() {
  // Forgotten first, so that if no new picker can be made, IsShowing and HideEnumerator do not act
  // on the previous one.
  stampPresenter = nullptr;
  hasHideEnumerator = false;
  auto* go = engine::InstantiateTemplate(stampPickerPrefab, transform()->parent() ? transform()->parent() : transform());
  stampPresenter = go ? go->GetComponent<MultiStampPresenter>() : nullptr;
  if (!stampPresenter) return;
  stampPresenter->Initialize(StampView::ViewType::InGame);
  stampPresenter->OnCreateStamp = [this](int32_t number) {
    if (OnClickStampListener) OnClickStampListener(number);
  };
  // Kept for HideEnumerator to run if the button is hidden while the picker is open. A picker that
  // closes on its own leaves this unused, because IsShowingStampView is checked first.
  hideEnumerator = stampPresenter->HideEnumerator();
  hasHideEnumerator = true;
  stampPresenter->StartCoroutine(stampPresenter->ShowEnumerator());
}

// Starts the steps together before waiting for the first, so the total time is that of the
// longest: parts of 0.2 and 0.5 seconds take 0.5, not 0.7.
engine::Steps InGameStampPresenterPresenter::Parallel(std::vector<engine::Steps> steps) {
  std::vector<engine::Coroutine> running;
  for (auto& s : steps) running.push_back(StartCoroutine(std::move(s)));
  for (auto& c : running) co_yield c;
}

engine::Steps InGameStampPresenterPresenter::ShowEnumerator(float duration) {
  std::vector<engine::Steps> parts;
  parts.push_back(view->FadeInEnumerator(duration));
  return Parallel(std::move(parts));
}

engine::Steps InGameStampPresenterPresenter::HideEnumerator(float duration) {
  std::vector<engine::Steps> parts;
  // The picker opened last closes with the button, while it is still there.
  if (hasHideEnumerator && stampPresenter && stampPresenter->IsShowingStampView()) {
    parts.push_back(hideEnumerator);
    hasHideEnumerator = false;
  }
  parts.push_back(view->FadeOutEnumerator(duration));
  return Parallel(std::move(parts));
}

bool InGameStampPresenterPresenter::IsShowing() const { return stampPresenter && stampPresenter->IsShowingStampView(); }

namespace {

// Handle to a bubble that may also vanish by itself when its time is up. The weak reference then
// turns empty, so Exists reports false and Destroy does nothing.
class BattleHudStamp : public InGameStamp {
 public:
  explicit BattleHudStamp(engine::GameObject* go) : go_(go) {}
  void Destroy() override {
    if (go_) engine::Object::Destroy(go_.get());
    go_ = nullptr;
  }
  bool Exists() const override { return static_cast<bool>(go_); }

 private:
  engine::Ref<engine::GameObject> go_;
};

}  // namespace

void BattleHudStampSeam::Bind(InGameStampPresenterPresenter* presenter) {
  p_ = presenter;
  if (!p_) return;
  // Looks up the seam's listener at the time of the tap, so it may be set or replaced after the
  // binding. The lambda holds the seam by raw pointer, so the seam has to outlive the presenter's
  // use of it.
  p_->OnClickStampListener = [this](int32_t number) {
    if (OnClickStampListener) OnClickStampListener(number);
  };
  if (initializeAsked_) p_->Initialize();
}

void BattleHudStampSeam::Initialize() {
  initializeAsked_ = true;
  if (p_) {
    p_->Initialize();
    return;
  }
  if (earlier_) earlier_->Initialize();
}

engine::Steps BattleHudStampSeam::ShowEnumerator(float duration) {
  if (p_) return p_->ShowEnumerator(duration);
  return earlier_ ? earlier_->ShowEnumerator(duration) : engine::Steps::Empty();
}

engine::Steps BattleHudStampSeam::HideEnumerator(float duration) {
  if (p_) return p_->HideEnumerator(duration);
  return earlier_ ? earlier_->HideEnumerator(duration) : engine::Steps::Empty();
}

std::shared_ptr<InGameStamp> BattleHudStampSeam::CreateStamp(const UnitPtr& leader, int32_t iconNo,
                                                             std::function<void()> onRemoved) {
  if (!p_) return earlier_ ? earlier_->CreateStamp(leader, iconNo, std::move(onRemoved)) : nullptr;
  engine::Transform* anchor = LeaderAnchor ? LeaderAnchor(leader) : nullptr;
  // With no anchor for the leader, the bubble goes under the button's parent, or under the button
  // itself if it has no parent.
  if (!anchor) anchor = p_->transform()->parent() ? p_->transform()->parent() : p_->transform();
  auto* go = engine::InstantiateTemplate(p_->Stamp, anchor);
  if (!go) return nullptr;
  if (auto* stamp = go->GetComponent<StampObject>()) {
    // The room's stamp: its picture, grown in, and taken away again after its time.
    stamp->CreateStamp(iconNo, [onRemoved](StampObject*) {
      if (onRemoved) onRemoved();
    });
    // Keeps the bubble's alpha independent of the groups above it, so it can show while a parent
    // group is faded out.
    if (stamp->canvasGroup) stamp->canvasGroup->SetIgnoreParentGroups(true);
    if (StampShown && stamp->canvasGroup) StampShown(leader, stamp->canvasGroup.get());
  }
  go->transform()->SetLocalPosition({0, 1, 0});
  return std::make_shared<BattleHudStamp>(go);
}

}  // namespace Ludra
