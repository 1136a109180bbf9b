/*
 * Builds, fills, fades and removes the reward board. The presenter makes the view from a template,
 * passes calls on to it while it exists and keeps the event id that the travel button opens.
 * CreateRewardBorad has to run before the setters, which do nothing without a view, and a new view
 * stays invisible until a fade-in or an alpha call. A screen that hands the board on sets IsAlive
 * before its fade-out, which then uses up the mark instead of removing the board.
 */
#include "client/features/event/marathon/marathon_reward_board.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/see_line.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {
constexpr const char* kMarathonRewardBoradTemplate = "MarathonRewardBorad";

std::string MarathonRewardBoradSeparated(int32_t v) { return Zel::Common::StringUtility::Get3digitSeparatorString(v); }

// An unset object is skipped, so callers can pass a view's references unchecked.
void MarathonRewardBoradShow(const engine::Ref<engine::GameObject>& g, bool active) {
  if (g) g->SetActive(active);
}

void MarathonRewardBoradRegisterTemplate() {
  // The template outlives a single board, so a later board finds it registered and reuses it.
  if (engine::Templates::Has(kMarathonRewardBoradTemplate)) return;
  engine::Templates::Register(kMarathonRewardBoradTemplate, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(kMarathonRewardBoradTemplate);
    MarathonRewardBoradView::Build(root->transform());
    return root;
  });
}
}  // namespace

// The point and travel roots share one place and size, and so do the two boards inside the point
// root. What the player sees therefore depends on which of them are active, which
// SetRewardBoardType and SetPointReward decide.
MarathonRewardBoradView* MarathonRewardBoradView::Build(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* g = MakeRect("MarathonRewardBoradView", parent, {620, 380}, {560, 220});
  auto* v = g->AddComponent<MarathonRewardBoradView>();
  v->_canvasGroup = g->AddComponent<engine::CanvasGroup>();
  v->pointRewardRoot = MakeRect("PointRewardRoot", g->transform(), {}, {560, 220});
  v->travelRewardRoot = MakeRect("TravelRewardRoot", g->transform(), {}, {560, 220});
  engine::Transform* point = v->pointRewardRoot->transform();
  v->_pointRewardBoard = MakeRect("PointRewardBoard", point, {}, {560, 220});
  v->_noPointRewardBoard = MakeRect("NoPointRewardBoard", point, {}, {560, 220});
  v->_totalPointText = MakeText("TotalPointText", point, {-80, 60}, {360, 40});
  v->_totalCountText = MakeText("TotalCountText", point, {-80, 20}, {360, 40});
  v->_totalCountLabel = MakeText("TotalCountLabel", point, {-200, 60}, {160, 40});
  v->_nextRewardPointText = MakeText("NextRewardPointText", point, {-80, -40}, {360, 40});
  v->_rewardIconRoot = MakeRect("RewardIconRoot", point, {200, -20}, {120, 120});
  // Lies exactly over the icon root, so the complete mark appears where the next reward's icon
  // would be.
  v->_completeRewardView = MakeRect("CompleteRewardView", point, {200, -20}, {120, 120});
  v->_itemIconFactory = CreateItemIconLoaderFromTemplates(g->transform());
  v->_travelRewardListButton = MakeButton("TravelRewardListButton", v->travelRewardRoot->transform(), {}, {300, 90});
  v->_travelCompleteImage = MakeRect("TravelCompleteImage", v->travelRewardRoot->transform(), {180, 0}, {90, 90});
  return v;
}

// Call it once per view: each call adds another click listener, so a second one would run the
// callback twice per click.
void MarathonRewardBoradView::Initlize(std::function<void()> onListButton) {
  SetCanvasGroupAlpha(0);
  OnTravelRewarListButtonClickedListener = std::move(onListButton);
  if (_travelRewardListButton) {
    // The handler checks its reference to the view and reads the listener at click time, so a view
    // that is gone or has no listener ignores the click.
    engine::Ref<MarathonRewardBoradView> self(this);
    _travelRewardListButton->AddClickListener([self] {
      if (self && self->OnTravelRewarListButtonClickedListener) self->OnTravelRewarListButtonClickedListener();
    });
  }
}

// Both roots are switched off first, so just one is on afterwards, whichever was shown before.
void MarathonRewardBoradView::SetRewardBoardType(RewardBoardType type) {
  SetPointRewardRootActive(false);
  SetTravelRewardRootActive(false);
  if (type == RewardBoardType::Travel)
    SetTravelRewardRootActive(true);
  else
    SetPointRewardRootActive(true);
}

void MarathonRewardBoradView::SetPointReward(int32_t totalPoint, int32_t nextRewardPoint,
                                             const std::shared_ptr<RewardInfoModel>& reward,
                                             const LimitedEventProgressModel& progress) {
  // The two boards overlap, so the one that doesn't fit the event is hidden.
  if (progress.PointRewardFlg())
    MarathonRewardBoradShow(_noPointRewardBoard, false);
  else
    MarathonRewardBoradShow(_pointRewardBoard, false);
  const std::string total = MarathonRewardBoradSeparated(totalPoint);
  const std::string next = MarathonRewardBoradSeparated(nextRewardPoint);
  // A medal id other than 0 means a medal event, which shows the bare numbers. Otherwise the
  // already separated strings are put into localised patterns, so the patterns receive text and
  // not integers.
  if (progress.MedalId() != 0) {
    if (_totalPointText) _totalPointText->SetText(total);
    if (_totalCountText) _totalCountText->SetText(total);
    if (_nextRewardPointText) _nextRewardPointText->SetText(next);
    if (_totalCountLabel) _totalCountLabel->SetText(Localization::Get(MarathonRewardBoradTextKeys::MedalLabel));
  } else {
    if (_totalPointText) _totalPointText->SetText(Localization::Format(MarathonRewardBoradTextKeys::TotalPoint, total));
    if (_totalCountText) _totalCountText->SetText(Localization::Format(MarathonRewardBoradTextKeys::TotalCount, total));
    if (_nextRewardPointText) _nextRewardPointText->SetText(Localization::Format(MarathonRewardBoradTextKeys::NextPoint, next));
    if (_totalCountLabel) _totalCountLabel->SetText(Localization::Get(MarathonRewardBoradTextKeys::PointLabel));
  }
  if (reward) {
    // The first reward's icon stays for the board's life (a later call keeps it).
    if (!_rewardIcon && _rewardIconRoot) {
      // A missing factory costs only the icon: the texts are already set, and a later call tries
      // again because no icon was stored.
      if (!_itemIconFactory)
        engine::Debug::LogError("MarathonRewardBoradView: no item icon factory for the next reward's icon");
      else
        _rewardIcon = _itemIconFactory->CreateIcon(_rewardIconRoot->transform(), ItemIconData(*reward, true), false);
      if (_rewardIcon)
        SeeLine::Print("see: event marathon board icon " + _rewardIcon->gameObject()->name() + " " +
                       std::to_string(reward->ItemType) + ":" + std::to_string(reward->ItemId) + " x" +
                       std::to_string(reward->Count));
    }
    MarathonRewardBoradShow(_completeRewardView, false);
  } else {
    // With no next reward there is no distance to show, so its text goes and the complete mark
    // takes the icon's place.
    if (_nextRewardPointText) _nextRewardPointText->gameObject()->SetActive(false);
    MarathonRewardBoradShow(_completeRewardView, true);
  }
}

void MarathonRewardBoradView::SetTravelReward(bool isComplete) {
  // Passing false changes nothing, so this can show the mark but not hide it; the presenter hides
  // it when it sets up the travel part.
  if (isComplete) MarathonRewardBoradShow(_travelCompleteImage, true);
}
void MarathonRewardBoradView::SetPointRewardRootActive(bool active) { MarathonRewardBoradShow(pointRewardRoot, active); }
void MarathonRewardBoradView::SetTravelRewardRootActive(bool active) { MarathonRewardBoradShow(travelRewardRoot, active); }
void MarathonRewardBoradView::SetCanvasGroupAlpha(float alpha) {
  if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

engine::Steps MarathonRewardBoradView::FadeInScreenEnumerator() {
  // A board carried over from the other selection screen is already opaque, so it ends here
  // without a tween.
  if (!_canvasGroup || _canvasGroup->alpha() >= 1) co_return;
  engine::Steps wait = WaitTween(engine::tween::Fade(_canvasGroup.get(), 1, FadeDuration).SetEase(engine::tween::Ease::Linear));
  // Yielding the wait keeps this sequence running until the tween is done, so a caller can
  // continue after the fade.
  co_yield wait;
}

engine::Steps MarathonRewardBoradView::FadeOutScreenEnumerator() {
  if (!_canvasGroup) co_return;
  engine::Steps wait = WaitTween(engine::tween::Fade(_canvasGroup.get(), 0, FadeDuration).SetEase(engine::tween::Ease::Linear));
  co_yield wait;
}

MarathonRewardBoradPresenter& MarathonRewardBoradPresenter::Instance() {
  static engine::Ref<MarathonRewardBoradPresenter> instance;
  // Tested on each call, so an empty reference leads to a new presenter object and not to a null
  // dereference below.
  if (!instance)
    instance = engine::GameObject::CreateUI("MarathonRewardBoradPresenter")->AddComponent<MarathonRewardBoradPresenter>();
  return *instance;
}

// The hook is one static shared by everyone, so what is installed here is what the button handler
// later calls.
auto MarathonRewardBoradPresenter::TravelRewardListOpener() -> engine::Hook<void(int32_t)>& {
  static engine::Hook<void(int32_t)> opener;
  return opener;
}

void MarathonRewardBoradPresenter::CreateRewardBorad() {
  // An existing board is kept along with its model, which lets the next selection screen take it
  // over as it is.
  if (view_) return;
  model_ = MarathonRewardBoradModel{};
  MarathonRewardBoradRegisterTemplate();
  engine::GameObject* root = engine::InstantiateTemplate(kMarathonRewardBoradTemplate, transform());
  root_ = root;
  // Build puts the view on a child of the template's root, so the search has to include the
  // children.
  view_ = root ? root->GetComponentInChildren<MarathonRewardBoradView>() : nullptr;
  engine::Ref<MarathonRewardBoradPresenter> self(this);
  if (view_)
    view_->Initlize([self] {
      if (self) self->OnTravelRewardListButtonClicked();
    });
}

void MarathonRewardBoradPresenter::SetPointReward(int32_t totalPoint, int32_t nextRewardPoint,
                                                  const std::shared_ptr<RewardInfoModel>& reward,
                                                  const LimitedEventProgressModel& progress) {
  if (!view_) return;
  view_->SetRewardBoardType(MarathonRewardBoradView::RewardBoardType::Point);
  view_->SetPointReward(totalPoint, nextRewardPoint, reward, progress);
}

void MarathonRewardBoradPresenter::SetTravelReward(int32_t eventId) {
  if (!view_) return;
  view_->SetRewardBoardType(MarathonRewardBoradView::RewardBoardType::Travel);
  // The view's own SetTravelReward can only turn the mark on, so it is hidden here first.
  MarathonRewardBoradShow(view_->_travelCompleteImage, false);
  // Read when the button is clicked, so the event set last is the one whose list opens.
  model_.EventId = eventId;
}

void MarathonRewardBoradPresenter::SetCanvasGroupAlpha(float alpha) {
  if (view_) view_->SetCanvasGroupAlpha(alpha);
}

engine::Steps MarathonRewardBoradPresenter::FadeInScreenEnumerator() {
  if (!view_) co_return;
  engine::Steps fade = view_->FadeInScreenEnumerator();
  co_yield fade;
}

engine::Steps MarathonRewardBoradPresenter::FadeOutScreenEnumerator() {
  // The mark lasts for one fade-out: the first call after it is set clears it and leaves the view
  // alone, and the next one fades the view and destroys it.
  if (!view_ || IsAlive) {
    IsAlive = false;
    co_return;
  }
  engine::Steps fade = view_->FadeOutScreenEnumerator();
  co_yield fade;
  // Runs after the awaited fade, as destroying earlier would cut the board off while it is still
  // visible.
  Destroy();
}

void MarathonRewardBoradPresenter::Destroy() {
  // The view sits below this root and goes with it. Clearing both references lets
  // CreateRewardBorad build a new board.
  if (root_) engine::Object::Destroy(root_.get());
  root_ = nullptr;
  view_ = nullptr;
  // A move that skips the fades leaves the mark set; an ended board has nothing to carry on.
  IsAlive = false;
}

void MarathonRewardBoradPresenter::OnTravelRewardListButtonClicked() {
  // The id is the one stored by SetTravelReward, so that call has to come before the button is
  // used.
  if (auto& open = TravelRewardListOpener())
    open(model_.EventId);
  else
    engine::Debug::LogError("marathon: the travel reward list is not installed");
}

}  // namespace Ludra
