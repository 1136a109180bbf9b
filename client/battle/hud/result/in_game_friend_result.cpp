/*
 * Shows the other players of a multiplayer quest on the result page, with a trust gauge for
 * friends and a request button for the rest. The page hands the result to the group, which puts
 * one cell into each free slot and starts its gauge fill at once, while the group itself still
 * waits off-screen to slide in. A skip runs the same way down, from page to group to cells, and
 * completes the tweens in place. Popups follow as a step of their own, and two static hooks let
 * other code supply them. Initialize has to come before showing or skipping, since it creates the
 * cells.
 */
#include "client/battle/hud/result/in_game_friend_result.h"

#include "client/battle/presentation/directions/in_game_result_tween_factory.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Ludra {

namespace {

// Takes a missing object as nothing to do, so a template may leave out parts of a cell.
void FriendResultSetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

// ---- one member's cell ----

void InGameResultFriendUnitInfoView::Initilize(int32_t playerNo, const OtherMemberInfo& member) {
  // The number is shown with a P after it: player 2 becomes "2P".
  if (playerText) playerText->SetText(std::to_string(playerNo) + "P");
  if (playerName) playerName->SetText(member.PlayerName.value_or(""));
  const int32_t added = OtherMemberInfoModel(member).AddFriendlyPoint();
  if (addFriendPoint) {
    addFriendPoint->SetText("+" + std::to_string(added));
    // Without a gain there is no "+0"; the text stays hidden.
    addFriendPoint->gameObject()->SetActive(added > 0);
  }
  // The cell starts out as a non-friend's; the presenter sets the real state straight after this
  // method.
  SetIsFriend(false);
  SetFriendTrustParamView(OtherMemberInfoModel(member).BeforeFriendlyPoint());
  // Has to follow the points text above, because switching the mark on hides that text. With a
  // maximum of 200, a friend going from 250 to 260 gets "+10" written and then hidden by the mark.
  SetTrueFriendIconActive(OtherMemberInfoModel::GetFriendlyPointRate(OtherMemberInfoModel(member).BeforeFriendlyPoint()) >= 1);
  // The listener holds a Ref, so a click that comes after the view is destroyed does nothing.
  engine::Ref<InGameResultFriendUnitInfoView> self(this);
  if (RequestButton)
    RequestButton->AddClickListener([self] {
      if (self) self->OnRequestButtonClicked();
    });
}

// Request button and friendship block exclude each other: a friend sees the gauge and the friend
// text, anyone else sees the button.
void InGameResultFriendUnitInfoView::SetIsFriend(bool isFriend) {
  SetRequestButtonActive(!isFriend);
  SetFriendshipRootActive(isFriend);
  FriendResultSetActive(friendTextRootObj.get(), isFriend);
}

// Puts the gauge at its start without animation; the fill later begins from the same rate. Points
// of 100 with a maximum of 200 stand at 0.5.
void InGameResultFriendUnitInfoView::SetFriendTrustParamView(int32_t points) {
  if (InGameResultGaugeView_) InGameResultGaugeView_->SetDefalutGaugeValue(OtherMemberInfoModel::GetFriendlyPointRate(points));
}

// Showing the mark also hides the gained points, but hiding the mark does not bring them back.
void InGameResultFriendUnitInfoView::SetTrueFriendIconActive(bool active) {
  FriendResultSetActive(trueFriendIconObj.get(), active);
  if (active && addFriendPoint) addFriendPoint->gameObject()->SetActive(false);
}

void InGameResultFriendUnitInfoView::SetRequestButtonActive(bool active) {
  if (RequestButton) RequestButton->gameObject()->SetActive(active);
}

// Leaves the button visible and only changes whether it reacts, unlike SetRequestButtonActive.
void InGameResultFriendUnitInfoView::SetRequestButtonInteractable(bool interactable) {
  if (RequestButton) RequestButton->SetInteractable(interactable);
}

void InGameResultFriendUnitInfoView::SetFriendshipRootActive(bool active) {
  FriendResultSetActive(friendshipRootObj.get(), active);
}

void InGameResultFriendUnitInfoView::OnRequestButtonClicked() {
  if (OnRequestButtonClickedListener) OnRequestButtonClickedListener();
}

// The model is filled before the view is checked, since the fill and the skip ask it whether the
// member is a friend.
void InGameResultFriendUnitInfoPresenter::Initialize(int32_t playerNo, const OtherMemberInfo& member) {
  Model = ResultFriendUnitInfoModel{OtherMemberInfoModel(member)};
  if (!view) return;
  engine::Ref<InGameResultFriendUnitInfoPresenter> self(this);
  // Passes the click on together with the cell itself, so that the group knows whose request it
  // is.
  view->OnRequestButtonClickedListener = [self] {
    if (self && self->OnRequestButtonClickedListener) self->OnRequestButtonClickedListener(self.get());
  };
  view->Initilize(playerNo, member);
  // Must come after Initilize, which resets the cell to the non-friend state.
  view->SetIsFriend(OtherMemberInfoModel(member).IsFriend());
}

void InGameResultFriendUnitInfoPresenter::SetFriendPointUpSequence() {
  // The sequence exists even without a gauge. It is then empty, and those who wait for it or
  // complete it need no case of their own.
  friendPointUpSeqence = engine::tween::Tweens::NewSequence();
  if (!view || !view->InGameResultGaugeView_) return;
  const float before = OtherMemberInfoModel::GetFriendlyPointRate(Model.MemberInfo.BeforeFriendlyPoint());
  const float after = OtherMemberInfoModel::GetFriendlyPointRate(Model.MemberInfo.AfterFriendlyPoint());
  friendPointUpSeqence.Append(FriendPointUpSliderSequence(before, after));
}

// Expects the view and its gauge to exist, which SetFriendPointUpSequence has checked. The end
// callback decides about the mark: a fill to 1 shows it, one that stops at 0.75 does not.
engine::tween::Tween InGameResultFriendUnitInfoPresenter::FriendPointUpSliderSequence(float updateValue, float endValue) {
  engine::Ref<InGameResultFriendUnitInfoView> v(view.get());
  return view->InGameResultGaugeView_->StartSliderValueUpSequence(
      updateValue, endValue, nullptr,
      [v, endValue] {
        if (v) v->SetTrueFriendIconActive(endValue >= 1);
      },
      false);
}

// Non-friends have no fill and end at once. The sequence is created only if there is none yet, so
// this coroutine and SkipPerformance act on the same one.
engine::Steps InGameResultFriendUnitInfoPresenter::BehaviourEnunerator() {
  if (!Model.MemberInfo.IsFriend()) co_return;
  if (!friendPointUpSeqence) SetFriendPointUpSequence();
  engine::Steps wait = InGameResultWaitFor(friendPointUpSeqence);
  co_yield wait;
}

// Works before the coroutine has built the sequence as well as during the fill. Completing with
// true also runs the end callback, without which the true-friend mark would not appear after a
// skip.
void InGameResultFriendUnitInfoPresenter::SkipPerformance() {
  if (!Model.MemberInfo.IsFriend()) return;
  if (!friendPointUpSeqence) SetFriendPointUpSequence();
  engine::tween::Tween(friendPointUpSeqence).Complete(true);
}

void InGameResultFriendUnitInfoPresenter::SetRequestButtonInteractable(bool interactable) {
  if (view) view->SetRequestButtonInteractable(interactable);
}

// ---- the cells ----

auto InGameResultFriendGroupPresenter::FriendRequestOpener() -> engine::Hook<InGameResultFriendGroupPresenter::RequestOpen>& {
  // One hook for all groups, made on first use and empty until some code installs a popup.
  static engine::Hook<RequestOpen> open;
  return open;
}

// Leaves the group transparent and one reference screen width to the side; ShowEnumerator or a
// skip brings it into place. A null result gives a group without cells.
void InGameResultFriendGroupPresenter::Initialize(std::shared_ptr<const QuestEndResultModel> result) {
  if (view && view->CanvasGroup_) view->CanvasGroup_->SetAlpha(0);
  Model.RequestQuestEndModel = result;
  if (result) SetData(*result);
  auto p = transform()->localPosition();
  // Replaces x alone, so the height given by the template is kept.
  p.x = InGameResultTweenFactory::ReferenceScreenWidth;
  transform()->SetLocalPosition(p);
}

void InGameResultFriendGroupPresenter::SetData(const QuestEndResultModel& result) {
  const auto members = result.OtherMemberList();
  if (!members || !view) return;
  engine::Ref<InGameResultFriendGroupPresenter> self(this);
  for (size_t i = 0; i < members->size(); ++i) {
    const OtherMemberInfo& member = (*members)[i];
    // A member beyond the last slot, or at an empty one, is logged and passed over, and the loop
    // goes on with the next. With three slots, a fourth member is logged and the first three are
    // shown.
    if (i >= view->FriendUnitInfoTransformList.size() || !view->FriendUnitInfoTransformList[i]) {
      engine::Debug::LogError(std::string(kNoSlot) + " (player " + std::to_string(member.PlayerNo) + ")", this);
      continue;
    }
    auto* go = engine::InstantiateTemplate(view->FriendUnitInfoPrefab, view->FriendUnitInfoTransformList[i].get());
    auto* cell = go ? go->GetComponent<InGameResultFriendUnitInfoPresenter>() : nullptr;
    if (!cell) {
      engine::Debug::LogError("no friend result cell at " + view->FriendUnitInfoPrefab, this);
      // Stops the whole loop and not just this member: the prefab is the same for the others.
      return;
    }
    cell->Initialize(member.PlayerNo, member);
    cell->OnRequestButtonClickedListener = [self](InGameResultFriendUnitInfoPresenter* c) {
      if (self) self->OnRequestButtonClicked(c);
    };
    // Indexes here follow the cells created, not the slots: if slot 0 is missing, the cell in slot
    // 1 is found at index 0.
    friendUnitInfoList.push_back(cell);
    // The trust gauges fill while the group is still sliding in.
    cell->StartCoroutine(cell->BehaviourEnunerator());
  }
}

// Kept in a member so that showing and skipping share one sequence; a second one would move the
// same transform again.
void InGameResultFriendGroupPresenter::SetShowSequence() {
  sequence = InGameResultTweenFactory::CreateInGameShowSequence(transform(), view ? view->CanvasGroup_.get() : nullptr, 0);
}

// Ends when the slide has ended; it does not wait for the cells' gauges, which run in their own
// coroutines.
engine::Steps InGameResultFriendGroupPresenter::ShowEnumerator() {
  if (!sequence) SetShowSequence();
  engine::Steps wait = InGameResultWaitFor(sequence);
  co_yield wait;
}

engine::Steps InGameResultFriendGroupPresenter::HideEnumerator() {
  // Built anew on each call and not stored, so SkipPerformance does not shorten the way out.
  auto hide = InGameResultTweenFactory::CreateInGameHideSequence(transform(), view ? view->CanvasGroup_.get() : nullptr);
  engine::Steps wait = InGameResultWaitFor(hide);
  co_yield wait;
}

// Completes the slide first, then the fill of each cell. If the slide has not been built yet it is
// built here, so a skip before ShowEnumerator still leaves the group in place.
void InGameResultFriendGroupPresenter::SkipPerformance() {
  if (!sequence) SetShowSequence();
  engine::tween::Tween(sequence).Complete(true);
  for (auto& cell : friendUnitInfoList)
    if (cell) cell->SkipPerformance();
}

void InGameResultFriendGroupPresenter::OnRequestButtonClicked(InGameResultFriendUnitInfoPresenter* cell) {
  if (!cell) return;
  auto& open = FriendRequestOpener();
  // Without an installed popup the click is logged and the button stays usable.
  if (!open) {
    engine::Debug::LogError("no friend request popup is installed", this);
    return;
  }
  // The answer may come long after the click; the Ref makes it harmless if the cell has been
  // destroyed by then.
  engine::Ref<InGameResultFriendUnitInfoPresenter> ref(cell);
  // Only an answered application disables the button: after a failure the player may try again.
  open(cell->Model.MemberInfo.Info(), [ref](bool answered) {
    if (ref && answered) ref->SetRequestButtonInteractable(false);
  });
}

// ---- the page ----

auto InGameFriendResultPresenter::FriendTrustMaxOpener() -> engine::Hook<InGameFriendResultPresenter::TrustMaxOpen>& {
  // Shared by all pages like the request hook. If nothing is installed, the page goes on without
  // the popup and logs nothing.
  static engine::Hook<TrustMaxOpen> open;
  return open;
}

void InGameFriendResultPresenter::Initialize(std::shared_ptr<QuestEndResultModel> result, int64_t playerSideTotalDamage) {
  // The result is copied into the base call and not moved, because the group needs it on the next
  // line.
  InGameResultPerformanceBase::Initialize(result, playerSideTotalDamage);
  if (friendGroupPresenter) friendGroupPresenter->Initialize(result);
}

// Without a group there is nothing to yield and the step ends at once.
engine::Steps InGameFriendResultPresenter::ShowFriendResultEnumerator() {
  if (auto* group = friendGroupPresenter.get()) {
    engine::Steps show = group->ShowEnumerator();
    co_yield show;
  }
}

namespace {

// Opens the trust-maximum popup if there are names, then the help, and waits for the help alone.
// The result is taken by value: a coroutine keeps its parameters in its frame, so it stays alive
// across the frames waited.
engine::Steps FriendResultPopups(std::shared_ptr<QuestEndResultModel> result) {
  if (result) {
    const auto names = result->FriendlyMaxPlayerNameList();
    if (names && !names->empty())
      if (auto& open = InGameFriendResultPresenter::FriendTrustMaxOpener()) open(*names, result->FriendlyMaxCount());
  }
  // The flag is shared with the callback, which may still be called after this coroutine has been
  // destroyed. If the help ends within the call, the loop yields no frame.
  auto ended = std::make_shared<bool>(false);
  TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::CharacterFriendlyPoint),
                                               [ended] { *ended = true; });
  while (!*ended) co_yield engine::NextFrame{};
}

}  // namespace

// Both popups sit in a single step, which keeps their order.
std::vector<engine::Steps> InGameFriendResultPresenter::PopupEnumerators() {
  std::vector<engine::Steps> steps;
  steps.push_back(FriendResultPopups(result_));
  return steps;
}

// An empty list means there is nothing to hide.
std::vector<engine::Steps> InGameFriendResultPresenter::HideEnumerators() {
  std::vector<engine::Steps> hides;
  if (friendGroupPresenter) hides.push_back(friendGroupPresenter->HideEnumerator());
  return hides;
}

// The group passes the skip on to its cells, so one call settles the slide and the fills.
void InGameFriendResultPresenter::SkipGroups() {
  if (friendGroupPresenter) friendGroupPresenter->SkipPerformance();
}

// ---- templates ----

void InGameFriendResultTemplates::Register() {
  // Builds the cell's parts first, hands them to the view and adds the presenter last with that
  // view. Size and positions are those of one slot, 360 by 200.
  engine::Templates::Register(FriendUnitInfo, [] {
    auto* go = engine::GameObject::CreateUI("InGameResultFriendUnitInfo");
    go->rectTransform()->SetSizeDelta({360, 200});
    auto* t = go->transform();
    auto* v = go->AddComponent<InGameResultFriendUnitInfoView>();
    auto text = [](const char* name, engine::Transform* parent, engine::Vector2 at) {
      return InGameResultTemplates::Rect(name, parent, at, {160, 40})->AddComponent<engine::Text>();
    };
    v->IconRoot = InGameResultTemplates::Rect("IconRoot", t, {-120, 0}, {100, 100})->transform();
    v->playerText = text("playerText", t, {0, 70});
    v->playerName = text("playerName", t, {60, 70});
    auto* request = InGameResultTemplates::Rect("RequestButton", t, {60, -40}, {200, 60});
    // At an alpha of 0.01 the image gives the button its area of 200 by 60 while hardly being
    // seen.
    request->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
    v->RequestButton = request->AddComponent<LudraColorTintButton>();
    // Gauge, points and mark are children of this object and vanish with it for a non-friend. The
    // friend text hangs on the cell itself, so SetIsFriend has to switch it separately.
    auto* friendship = InGameResultTemplates::Rect("friendshipRootObj", t, {60, -20}, {220, 60});
    v->friendshipRootObj = friendship;
    v->InGameResultGaugeView_ = InGameResultTemplates::Gauge("InGameResultGaugeView_", friendship->transform(), {}, {200, 20});
    v->addFriendPoint = text("addFriendPoint", friendship->transform(), {0, 30});
    v->trueFriendIconObj = InGameResultTemplates::Rect("trueFriendIconObj", friendship->transform(), {110, 0}, {40, 40});
    v->friendTextRootObj = InGameResultTemplates::Rect("friendTextRootObj", t, {60, 20}, {160, 30});
    go->AddComponent<InGameResultFriendUnitInfoPresenter>()->view = v;
    return go;
  });
}

engine::GameObject* InGameFriendResultTemplates::BuildPage() {
  auto* go = InGameResultTemplates::BuildPageBase<InGameFriendResultView>("InGameFriendResult");
  auto* group = InGameResultTemplates::Rect("FriendGroup", go->transform(), {0, 60}, {1200, 400});
  auto* v = group->AddComponent<InGameResultFriendGroupView>();
  v->CanvasGroup_ = group->AddComponent<engine::CanvasGroup>();
  // Only the template's name is stored; it has to be registered by the time SetData instantiates
  // the cells.
  v->FriendUnitInfoPrefab = FriendUnitInfo;
  for (int32_t i = 0; i < Slots; ++i) {
    const std::string name = "FriendUnitInfoRoot" + std::to_string(i);
    // Slots lie 400 apart from the left: i = 0, 1, 2 gives x = -400, 0, 400. With cells 360 wide,
    // 40 remain between neighbours.
    v->FriendUnitInfoTransformList.push_back(
        InGameResultTemplates::Rect(name.c_str(), group->transform(), {-400.0f + 400.0f * static_cast<float>(i), 0}, {360, 200})
            ->transform());
  }
  // Sits on the group's own object, because its transform is the one that slides and the
  // CanvasGroup there is the one that fades.
  auto* friends = group->AddComponent<InGameResultFriendGroupPresenter>();
  friends->view = v;
  auto* page = go->AddComponent<InGameFriendResultPresenter>();
  // The view comes from BuildPageBase and is only looked up here; the page holds it through its
  // base type.
  page->View = go->GetComponent<InGameResultBaseView>();
  page->friendGroupPresenter = friends;
  return go;
}

}  // namespace Ludra
