/*
 * Runs the investigation screen: it asks the server for the slots on entry, draws them, and takes
 * a slot's buttons through popup, request and redraw. ApplyTop stores the answer in the model and
 * fills the view from it; the cells it builds carry callbacks, chosen by slot state, that lead
 * back here. Button requests go through RunRequest, which raises requesting_ so that slot buttons
 * do nothing meanwhile. A changed slot first updates the shared unit list and the push schedule,
 * then is redrawn. Callbacks hold references and test them, because the presenter or slot view may
 * be gone by then.
 */
#include "client/features/investigation/investigation_top_screen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/investigation/investigation_capacity_check.h"
#include "client/features/investigation/investigation_party_formation_popup.h"
#include "client/features/investigation/investigation_popups.h"
#include "client/features/investigation/investigation_result_popup.h"
#include "client/net/api/api_services.h"
#include "client/platform/local_push_manager.h"
#include "client/protocol/clients/investigation_api_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/consumption_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

// Called after the shared list of investigating units has been brought up to date, at each place
// that changes it. Without a push manager nothing is scheduled.
void InvestigationTopSchedulePush() {
  if (auto* push = LocalPushManager::Instance()) push->SetInvestigationPushSchedule();
}

// A simple popup of the screen's own: title, text and its buttons.
void InvestigationTopPopup(const char* title, std::string text, std::vector<PopupButton> buttons) {
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::SimpleS;
  popup.title = ui.Localize(title);
  popup.text = std::move(text);
  popup.buttons = std::move(buttons);
  ui.OpenPopup(std::move(popup));
}

}  // namespace

// Builds the log line for one slot. Slot 2 waiting to start with a CompleteSeconds of 3600 gives
// "see: investigation slot 2 Before 3600". A running slot shows its remaining time, with -4 raised
// to 0; the other states show 0.
std::string InvestigationSlotSeeText(const InvestigationInfo& info) {
  // Indexed by the state's numeric value, so the names must stay in the enum's order and cover
  // each value it can take.
  static constexpr const char* kStates[] = {"Before", "Proceeding", "Complete", "Lock"};
  const InvestigationStateType state = InvestigationShownState(info);
  const int32_t seconds = state == InvestigationStateType::Before       ? info.CompleteSeconds
                          : state == InvestigationStateType::Proceeding ? std::max(0, info.CompleteRemainSeconds)
                                                                        : 0;
  return "see: investigation slot " + std::to_string(info.No) + " " + kStates[static_cast<int32_t>(state)] + " " +
         std::to_string(seconds);
}

InvestigationTopPresenter::InvestigationTopPresenter()
    : personalTutorial_(static_cast<int32_t>(PersonalTutorialNumber::InvestigationPage)) {}

std::function<void()> InvestigationTopPresenter::GetTutorialBtnClickedEvent() {
  // The page number is copied, so the returned action does not depend on this presenter still
  // being there.
  const int32_t page = personalTutorial_;
  return [page] { TutorialStateHelper::OpenPersonalTutorial(page); };
}

// ---- entry and leaving ----

engine::Steps InvestigationTopPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  InvestigationTopView* v = TopView();
  // Without a model or view the entry ends here: no request is sent, no listeners are set and
  // entered_ is not raised.
  if (!TopModel() || !v) co_return;
  // Kept hidden until the answer is drawn, so the player does not see unfilled slots and counts.
  v->HideScreen();
  std::optional<ResponseInvestigationTop> top;
  // This request does not go through RunRequest, so the flag is raised and lowered by hand around
  // it.
  requesting_ = true;
  // The callback writes into a local of this coroutine, which stays alive in the coroutine's frame
  // while the request is awaited.
  engine::Steps request =
      InvestigationApiUtility::RequestInvestigationTopEnumerator([&top](const ResponseInvestigationTop& r) { top = r; });
  co_yield request;
  requesting_ = false;
  if (top)
    ApplyTop(*top);
  else
    // The transport has shown its dialog; the screen still comes in, empty, so the player can
    // go back.
    Zel::Common::DebugLog::LogError("InvestigationTop: the top request failed; the screen comes in empty");
  // Looked up again instead of reusing the earlier pointer, since the view may have gone during
  // the request.
  if (InvestigationTopView* view = TopView()) {
    engine::Steps show = view->ShowScreenEnumerator();
    co_yield show;
  }
  SetEvent();
  entered_ = true;
}

void InvestigationTopPresenter::SetEvent() {
  engine::Ref<InvestigationTopPresenter> self = this;
  if (InvestigationTopView* v = TopView())
    v->SetInvestigationTargetAllButtonEvent([self] {
      InvestigationTopPresenter* p = self.get();
      if (!p || !p->TopModel()) return;
      const auto list =
          p->TopModel()->InvestigationTop().InvestigationLotteryList.value_or(std::vector<InvestigationLabelInfo>{});
      auto* popup = LudraPopupManager::CreateOncePopup<InvestigationListPopup>(
          ListPopupPath, [list](InvestigationListPopup* q) { q->SetupData(list); });
      if (popup) popup->Open();
    });
  // The header is shared with other screens, so its listener is wrapped, not replaced: the earlier
  // one runs first, then this screen's. The listening_ flag stops a second call from wrapping our
  // own wrapper, which would handle each menu tap twice and lose the original listener.
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull(); header && !listening_) {
    previousFooterListener_ = header->OnMenuButtonFooterListener;
    auto previous = previousFooterListener_;
    header->OnMenuButtonFooterListener = [self, previous](bool on) {
      if (previous) previous(on);
      if (InvestigationTopPresenter* p = self.get()) p->MenuButtonOnClick(on);
    };
    listening_ = true;
  }
}

engine::Steps InvestigationTopPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  TutorialStateHelper::ExecutePersonalTutorial(personalTutorial_);
}

engine::Steps InvestigationTopPresenter::OnOutEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
  // Gives the header back the listener it had before SetEvent. The flag is cleared even without a
  // header, so a later SetEvent can attach again.
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull(); header && listening_)
    header->OnMenuButtonFooterListener = previousFooterListener_;
  listening_ = false;
}

void InvestigationTopPresenter::OnBackScreen() {
  if (auto* m = LudraTransitionScreenManager::Instance())
    m->MoveScreen(ScreenName::MyPageScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
}

void InvestigationTopPresenter::MenuButtonOnClick(bool isOn) {
  // Only the opening of the menu needs fresh data; closing it changes nothing in the footer.
  if (!isOn) return;
  NewFooterPresenter* footer = UIRootManager::FooterOrNull();
  if (!footer) return;
  FooterInvestigationInfo info;
  info.InvestigationStatusList =
      ResponseInvestigationTop::GetMypageInvestigationInfo().InvestigationStatusList.value_or(std::vector<int32_t>{});
  footer->SetInvestigaitonInfo(&info);
}

// Fills the screen from one top answer. It uses the model and the view without testing them, so
// both must exist when it is called.
void InvestigationTopPresenter::ApplyTop(const ResponseInvestigationTop& top) {
  // The shared unit list is emptied before the slots are added, so units of slots that are not in
  // this answer do not linger as investigating.
  ResponseInvestigationTop::Clear();
  for (const auto& info : top.InvestigationList.value_or(std::vector<InvestigationInfo>{}))
    ResponseInvestigationTop::UpdateInvestigationingUnitIdListShared(info);
  InvestigationTopModel* m = TopModel();
  InvestigationTopView* v = TopView();
  // Must come before the drawing below: CreateDetailView and ShowExchangeCount read the stored
  // answer from the model, not from the parameter.
  m->SetTopData(top);
  v->Initialize();
  v->SetAutoLotteryRemainSeconds(top.AutoLotteryRemainSeconds);
  if (InvestigationListScrollView* list = v->_scrollView.get()) list->Activate(CreateDetailView());
  for (const auto& info : top.InvestigationList.value_or(std::vector<InvestigationInfo>{}))
    SeeLine::Print(InvestigationSlotSeeText(info));
  ShowExchangeCount();
  ShowItemCount();
  v->SetVipMinusTime(top.VipBonusCompleteSecondsPer);
  v->SetVipPlusUpdateCount(top.VipBonusLotteryNum);
  v->SetVipDescription(top.VipBonusCompleteSecondsPer, top.VipBonusLotteryNum);
  InvestigationTopSchedulePush();
  const auto slots = top.InvestigationList.value_or(std::vector<InvestigationInfo>{});
  v->LoadShow3DUnitModel(slots, InvestigationTopView::GetInvestigationVariableIdArray(slots));
}

// Draws from the model, so whoever changes the count there calls this afterwards, as the lottery
// does.
void InvestigationTopPresenter::ShowExchangeCount() {
  InvestigationTopModel* m = TopModel();
  InvestigationTopView* v = TopView();
  if (!m || !v) return;
  v->SetUpdateExchangeCount(m->InvestigationTop().AvailableLotteryNum, m->InvestigationTop().MaxLotteryNum);
}

void InvestigationTopPresenter::ShowItemCount() {
  if (InvestigationTopView* v = TopView())
    v->SetItemCount(static_cast<int32_t>(PlayerDataAccessor().GetHaveCount(ItemType::InvestigationItem, TimeSavingItemId)));
}

// ---- cell data ----

std::vector<InvestigationListScrollViewCellData> InvestigationTopPresenter::CreateDetailView() {
  std::vector<InvestigationListScrollViewCellData> cells;
  if (InvestigationTopModel* m = TopModel())
    for (const auto& info : m->InvestigationTop().InvestigationList.value_or(std::vector<InvestigationInfo>{}))
      cells.push_back(CreateInvestigationInfoStateData(info));
  return cells;
}

// Makes the cell for one record. It serves the first list and later redraws alike, so a redrawn
// slot gets buttons that fit its new state.
InvestigationListScrollViewCellData InvestigationTopPresenter::CreateInvestigationInfoStateData(const InvestigationInfo& info) {
  InvestigationListScrollViewCellData data;
  data.Info = info;
  data.StateType = InvestigationShownState(info);
  // The first action belongs to the positive button, the second to the negative one. Both follow
  // the shown state, so the state must be set first.
  std::tie(data.PositiveEvent, data.NegativeEvent) = GetStateAction(data.StateType);
  engine::Ref<InvestigationTopPresenter> self = this;
  data.SingleUpdateEvent = [self](const InvestigationInfo& i, InvestigationDetailView* v) {
    if (InvestigationTopPresenter* p = self.get()) p->InvestigationSingleUpdate(i, v);
  };
  return data;
}

std::pair<InvestigationSlotAction, InvestigationSlotAction> InvestigationTopPresenter::GetStateAction(
    InvestigationStateType state) {
  switch (state) {
    case InvestigationStateType::Before: return GetBeforeStateAction();
    case InvestigationStateType::Proceeding: return GetProceedingStateAction();
    case InvestigationStateType::Complete: return GetCompleteStateAction();
    case InvestigationStateType::Lock: break;
  }
  // A locked slot has neither action, and a value outside the enum ends here as well.
  return {nullptr, nullptr};
}

// Starting takes three steps: the item limit check, then the party formation popup, then that
// popup's started event, which leads to InvestigationStart. The second action offers a new draw
// for the slot.
std::pair<InvestigationSlotAction, InvestigationSlotAction> InvestigationTopPresenter::GetBeforeStateAction() {
  engine::Ref<InvestigationTopPresenter> self = this;
  InvestigationSlotAction start = [self](const InvestigationInfo&, InvestigationDetailView* v) {
    InvestigationTopPresenter* p = self.get();
    // Taps are ignored while a request runs, since its answer may change the very slot being
    // tapped.
    if (!p || p->requesting_) return;
    engine::Ref<InvestigationDetailView> view = v;
    InvestigationCapacityCheck::CheckItemLimitStartOverConfirm(p, [self, view] {
      // The check may call back after the player has answered a question, so the presenter and the
      // slot view are tested again here.
      if (!self || !view) return;
      auto* popup = LudraPopupManager::CreateOncePopup<InvestigationPartyFormationPopup>(
          PartyFormationPopupPath, [self, view](InvestigationPartyFormationPopup* q) {
            q->SetupData(view.get());
            q->SetInvestigationStartedEvent([self](const InvestigationInfo& i, InvestigationDetailView* d) {
              if (InvestigationTopPresenter* p = self.get()) p->InvestigationStart(i, d);
            });
          });
      if (popup) popup->Open();
    });
  };
  InvestigationSlotAction exchange = [self](const InvestigationInfo& i, InvestigationDetailView* v) {
    if (InvestigationTopPresenter* p = self.get(); p && !p->requesting_) p->OpenExchange(i, v);
  };
  return {start, exchange};
}

// A running slot can only be shortened, so there is no negative action.
std::pair<InvestigationSlotAction, InvestigationSlotAction> InvestigationTopPresenter::GetProceedingStateAction() {
  engine::Ref<InvestigationTopPresenter> self = this;
  return {[self](const InvestigationInfo&, InvestigationDetailView* v) {
            if (InvestigationTopPresenter* p = self.get(); p && !p->requesting_) p->OpenTimeSaving(v);
          },
          nullptr};
}

std::pair<InvestigationSlotAction, InvestigationSlotAction> InvestigationTopPresenter::GetCompleteStateAction() {
  engine::Ref<InvestigationTopPresenter> self = this;
  return {[self](const InvestigationInfo& i, InvestigationDetailView* v) {
            if (InvestigationTopPresenter* p = self.get(); p && !p->requesting_) p->InvestigationReceive(i, v);
          },
          nullptr};
}

// ---- redraws ----

void InvestigationTopPresenter::SlotChanged(const InvestigationInfo& info) {
  ResponseInvestigationTop::UpdateInvestigationingUnitIdListShared(info);
  InvestigationTopSchedulePush();
}

void InvestigationTopPresenter::UpdateInvestigationInfoView(InvestigationDetailView* view, std::function<void()> completion,
                                                            bool effect) {
  // With no view neither callback runs, so work that must happen regardless cannot be placed in
  // the completion.
  if (!view) return;
  // The 3D model of the slot is hidden while the slot changes and shown again with the change.
  const int32_t no = view->InfoData.No;
  engine::Ref<InvestigationTopPresenter> self = this;
  auto before = [self, no] {
    if (InvestigationTopPresenter* p = self.get(); p && p->TopView()) p->TopView()->Enable3DModel(no, false);
  };
  auto change = [self, no, completion = std::move(completion)] {
    if (InvestigationTopPresenter* p = self.get(); p && p->TopView()) p->TopView()->Enable3DModel(no, true);
    if (completion) completion();
  };
  // The view calls "before" and then "change"; with the effect on, the effect plays ahead of both.
  // The new content is drawn inside "change", so the old slot stays visible until then.
  view->UpdateViewState(before, change, this, effect);
}

void InvestigationTopPresenter::UpdateDetailView(InvestigationDetailView* view, const InvestigationListScrollViewCellData& data) {
  if (!view) return;
  // The same set-up as the list's: the redrawn view also gets the single update, so a slot
  // started here turns complete at the end of its countdown without a reload.
  view->SetupData(data);
  SeeLine::Print(InvestigationSlotSeeText(view->InfoData));
  if (InvestigationTopView* v = TopView()) v->UpdateLoadShow3DUnitModel(view->InfoData);
}

// The record is taken by value because the redraw can happen frames later, when the caller's copy
// is gone. The "after" action runs once the slot is drawn, and is skipped if the presenter or the
// view has gone by then.
void InvestigationTopPresenter::RedrawSlotWithEffect(InvestigationDetailView* view, InvestigationInfo info, bool effect,
                                                     std::function<void()> after) {
  engine::Ref<InvestigationTopPresenter> self = this;
  engine::Ref<InvestigationDetailView> ref = view;
  UpdateInvestigationInfoView(
      view,
      [self, ref, info, after = std::move(after)] {
        InvestigationTopPresenter* p = self.get();
        if (!p || !ref) return;
        p->UpdateDetailView(ref.get(), p->CreateInvestigationInfoStateData(info));
        if (after) after();
      },
      effect);
}

// Moves to this same screen with the old one disposed, so OnInitialize runs afresh and the slots
// come from the server again.
void InvestigationTopPresenter::ReloadCurrentPage() {
  if (auto* m = LudraTransitionScreenManager::Instance())
    m->MoveScreen(ScreenName::InvestigationTop, {.dispose = true, .loading = LoadingConst::Type::Black});
}

// ---- the slot operations ----

void InvestigationTopPresenter::RunRequest(engine::Steps steps) {
  if (request_) StopCoroutine(*request_);
  request_ = StartCoroutine(RequestEnumerator(std::move(steps)));
}

// Wraps the whole operation, so the flag also falls when the inner steps return early, for example
// after a refusal or an empty answer. The steps themselves therefore need not touch requesting_.
engine::Steps InvestigationTopPresenter::RequestEnumerator(engine::Steps inner) {
  requesting_ = true;
  co_yield inner;
  requesting_ = false;
}

// Sends nothing: the formation popup's started event already brings the slot's record, which only
// has to be shared and drawn.
void InvestigationTopPresenter::InvestigationStart(const InvestigationInfo& info, InvestigationDetailView* view) {
  SlotChanged(info);
  RedrawSlotWithEffect(view, info, true, nullptr);
}

void InvestigationTopPresenter::OpenExchange(const InvestigationInfo& info, InvestigationDetailView* view) {
  InvestigationTopModel* m = TopModel();
  if (!m) return;
  IApiUi& ui = ApiServices::Ui();
  const int32_t left = m->InvestigationTop().AvailableLotteryNum;
  // With no draws left the player gets a notice with one button and no request is sent. With 3
  // left, the question is shown with the number 3 and only Yes leads to the lottery.
  if (left < 1) {
    InvestigationTopPopup("InvestigationExchangeTitle", ui.Localize("InvestigationExchangeDescriptionLimitCount"),
                          {{ui.Localize("InvestigationConfirm"), true, nullptr}});
    return;
  }
  engine::Ref<InvestigationTopPresenter> self = this;
  engine::Ref<InvestigationDetailView> ref = view;
  InvestigationTopPopup("InvestigationExchangeTitle", Localization::Format("InvestigationExchangeDescription", left),
                        {{ui.Localize("YesText"), true,
                          [self, ref, info] {
                            if (InvestigationTopPresenter* p = self.get(); p && ref) p->InvestigationLottery(info, ref.get());
                          }},
                         {ui.Localize("NoText"), false, nullptr}});
}

void InvestigationTopPresenter::InvestigationLottery(const InvestigationInfo& info, InvestigationDetailView* view) {
  RunRequest(LotteryEnumerator(info, view));
}

// The record and the view reference are taken by value, because the coroutine goes on after
// InvestigationLottery and its parameters are gone.
engine::Steps InvestigationTopPresenter::LotteryEnumerator(InvestigationInfo info, engine::Ref<InvestigationDetailView> view) {
  std::optional<ResponseInvestigationLottery> answer;
  // Three outcomes are kept apart: a refusal fills this code, an answer sets "called", and a
  // failed transport does neither.
  std::optional<int32_t> refused;
  bool called = false;
  engine::Steps request = InvestigationApiUtility::RequestInvestigationLotteryEnumerator(
      info.No,
      [&answer, &called](const ResponseInvestigationLottery& r) {
        answer = r;
        called = true;
      },
      [&refused](int32_t code) { refused = code; });
  co_yield request;
  if (refused) {
    // This code means the screen's slots are out of date, so it is reloaded, but only once the
    // player has confirmed the notice.
    if (*refused == AutoLotteryCode) {
      engine::Ref<InvestigationTopPresenter> self = this;
      IApiUi& ui = ApiServices::Ui();
      InvestigationTopPopup("InvestigationAutoRefreshPopupTitle", ui.Localize("InvestigationAutoRefreshPopupDescription"),
                            {{ui.Localize("InvestigationConfirm"), true, [self] {
                                if (InvestigationTopPresenter* p = self.get()) p->ReloadCurrentPage();
                              }}});
    }
    co_return;  // any other code: the request layer's, the screen as it was
  }
  if (!called) co_return;  // the transport failed and said so
  // An answer without a slot record leaves nothing to draw, so the slot and the count stay as they
  // were.
  if (!answer->InvestigationInfo) {
    Zel::Common::DebugLog::LogError("response empty");
    co_return;
  }
  const InvestigationInfo drawn = *answer->InvestigationInfo;
  SlotChanged(drawn);
  RedrawSlotWithEffect(view.get(), drawn, true, nullptr);
  // The answer's new count is not read here; the stored one is lowered by one, so 5 becomes 4, and
  // the header is then drawn from it. The early returns above leave it untouched.
  if (InvestigationTopModel* m = TopModel()) m->InvestigationTop().AvailableLotteryNum -= 1;
  ShowExchangeCount();
}

void InvestigationTopPresenter::InvestigationReceive(const InvestigationInfo& info, InvestigationDetailView* view) {
  RunRequest(ReceiveEnumerator(info, view));
}

// Asks for the reward, then opens the result popup and redraws the slot behind it. The redraw is
// held back until the popup reports that it has opened, so the slot does not change in plain sight
// first.
engine::Steps InvestigationTopPresenter::ReceiveEnumerator(InvestigationInfo info, engine::Ref<InvestigationDetailView> view) {
  std::optional<ResponseInvestigationReceive> answer;
  engine::Steps request = InvestigationApiUtility::RequestInvestigationReceiveEnumerator(
      info.No, [&answer](const ResponseInvestigationReceive& r) { answer = r; });
  co_yield request;
  if (!answer) co_return;  // a code or a failed transport: the slot as it was
  const ResponseInvestigationReceive received = *answer;
  engine::Ref<InvestigationTopPresenter> self = this;
  auto opened = [self, view, received] {
    InvestigationTopPresenter* p = self.get();
    if (!p || !view) return;
    const auto list = received.InvestigationList.value_or(std::vector<InvestigationInfo>{});
    // This answer brings a list of slots, so the shared unit list is replaced in one go rather
    // than updated for one slot.
    ResponseInvestigationTop::ReplaceInvestigaitonUnitIdListShared(list);
    InvestigationTopSchedulePush();
    const int32_t no = view->InfoData.No;
    p->UpdateInvestigationInfoView(
        view.get(),
        [self, view, list, no] {
          InvestigationTopPresenter* q = self.get();
          if (!q || !view) return;
          // The slot is found by its number, not by its position, so the order of the answer's
          // list does not matter.
          auto it = std::find_if(list.begin(), list.end(), [no](const InvestigationInfo& i) { return i.No == no; });
          if (it == list.end()) {
            // Without the slot's new record nothing here can draw it: the server's view of the
            // slots comes again with a reload.
            Zel::Common::DebugLog::LogWarning("InvestigationTop: the receive answer holds no slot " + std::to_string(no) +
                                              "; the screen reloads");
            q->ReloadCurrentPage();
            return;
          }
          q->UpdateDetailView(view.get(), q->CreateInvestigationInfoStateData(*it));
        },
        true);
  };
  auto* popup = LudraPopupManager::CreateOncePopup<InvestigationResultPopupPresenter>(
      ResultPopupPath, [view, received, opened](InvestigationResultPopupPresenter* q) {
        // The redraw is attached to the opened event during preparation. Its captures are copies
        // and references, so it stays valid after this coroutine has ended.
        q->SetupData(view.get(), received);
        q->openedEvent.Add(opened);
      });
  if (popup)
    popup->Open();
  else
    opened();  // no popup to wait for: the slot is still redrawn
}

// Turns a slot complete on the client when its countdown ends, without asking the server. The
// status is set on a copy, which then goes the same way as a server record.
void InvestigationTopPresenter::InvestigationSingleUpdate(const InvestigationInfo& info, InvestigationDetailView* view) {
  InvestigationInfo done = info;
  done.Status = static_cast<int32_t>(InvestigationStateType::Complete);
  // The view's record is changed at once and not only with the redraw, so anything that reads it
  // in between already finds the slot complete.
  if (view) view->InfoData = done;
  SlotChanged(done);
  // No effect here: the change comes from the clock and not from something the player did.
  RedrawSlotWithEffect(view, done, false, nullptr);
}

void InvestigationTopPresenter::OpenTimeSaving(InvestigationDetailView* view) {
  InvestigationTopModel* m = TopModel();
  if (!m || !view) return;
  // An answer without time-saving data opens the popup with an empty default instead of failing.
  const InvestigationTimesavingInfo saving = m->InvestigationTop().TimesavingInfo.value_or(InvestigationTimesavingInfo{});
  // Taken at the moment of the tap; the popup is set up with this value.
  const int32_t remain = view->RemainTotalSecondsUpdateTime();
  engine::Ref<InvestigationTopPresenter> self = this;
  engine::Ref<InvestigationDetailView> ref = view;
  auto* popup = LudraPopupManager::CreateOncePopup<InvestigationSaveTimePopup>(
      SaveTimePopupPath, [self, ref, saving, remain](InvestigationSaveTimePopup* q) {
        q->SetupData(saving, ref.get(), remain);
        q->SetApiEvent([self](const InvestigationTimesaving& e, InvestigationDetailView* d, int32_t sendType) {
          if (InvestigationTopPresenter* p = self.get(); p && !p->requesting_) p->InvestigationTimeSave(e, d, sendType);
        });
      });
  // Remembered so that TimeSaveEnumerator can close the popup once the slot is complete.
  timeSavingPopup_ = popup;
  if (popup) popup->Open();
}

// Confirms the cost and then sends the time saving. For stones the balance is checked first; for
// items no balance is checked here. The request goes out only from the Yes button, through "send".
void InvestigationTopPresenter::InvestigationTimeSave(const InvestigationTimesaving& entry, InvestigationDetailView* view,
                                                      int32_t sendType) {
  if (!view) return;
  const bool stones = sendType == InvestigationConst::TimeSavingSendTypeStone;
  const int32_t itemType = static_cast<int32_t>(stones ? ItemType::FreeStone : ItemType::InvestigationItem);
  if (stones) {
    const auto& player = DataManager::PlayerData();
    const int32_t paid = player ? std::max(player->StoneInfo.Paid, 0) : 0;
    const int32_t free = player ? std::max(player->StoneInfo.Free, 0) : 0;
    // Paid and free stones count together. With 30 paid and 50 free, a cost of 100 opens the
    // purchase popup and ends here, while a cost of 80 goes on. Missing player data counts as 0,
    // and so does a negative balance.
    if (paid + free < entry.SpendValue) {
      Popups::ShopSidePopupOpeners::OpenStonePurchaseConfirmPopup(Popups::StonePurchaseConfirmPopup::ShortageType::TotalStone,
                                                                  Localization::Get("StonePurchaseConfirmTitle"), paid, free,
                                                                  entry.SpendValue);
      return;
    }
  }
  // Whole hours, rounded down: 7200 seconds show as 2 and 5400 as 1. Zero or negative seconds show
  // as 0.
  const int32_t hours = entry.Seconds > 0 ? entry.Seconds / 3600 : 0;
  const std::string text =
      Localization::Format("InvestigationSaveTimePopupConfrimDescription",
                           ItemInfoUtility::GetItemName(itemType, TimeSavingItemId), entry.SpendValue, hours);
  engine::Ref<InvestigationTopPresenter> self = this;
  engine::Ref<InvestigationDetailView> ref = view;
  // Shared by both forms of the question below. It tests the presenter, the slot and requesting_
  // again, because any of them may have changed while the question was open.
  auto send = [self, ref, entry, sendType] {
    if (InvestigationTopPresenter* p = self.get(); p && ref && !p->requesting_)
      p->RunRequest(p->TimeSaveEnumerator(entry, ref, sendType));
  };
  // The preparation may run after this returns: it holds copies only.
  const int32_t spend = entry.SpendValue;
  auto* consumption =
      CommonPopupUtility::CreateLudraConsumptionPopup([text, itemType, spend, send](Popups::LudraConsumptionPopup* q) {
        q->SetIsOverridePopup(true);
        q->SetTitleText(Localization::Get("InvestigationConfirm"));
        q->SetText(text);
        q->SetConsumptionItem(itemType, TimeSavingItemId, spend);
        engine::Ref<Popups::LudraConsumptionPopup> popup = q;
        q->SetYesNoButton(
            [popup, send] {
              if (popup) popup->SetClosedRealseStack(1);
              send();
            },
            nullptr);
      });
  if (consumption) {
    consumption->Open();
    return;
  }
  // Without the consumption layout the same question is asked in a plain popup.
  IApiUi& ui = ApiServices::Ui();
  InvestigationTopPopup("InvestigationConfirm", text,
                        {{ui.Localize("YesText"), true, send}, {ui.Localize("NoText"), false, nullptr}});
}

// Sends the chosen saving for the slot and redraws it from the returned record. The view may
// already be gone when this starts, in which case the slot number sent is 0.
engine::Steps InvestigationTopPresenter::TimeSaveEnumerator(InvestigationTimesaving entry,
                                                            engine::Ref<InvestigationDetailView> view, int32_t sendType) {
  std::optional<ResponseInvestigationTimesaving> answer;
  engine::Steps request = InvestigationApiUtility::RequestInvestigationTimesavingEnumerator(
      view ? view->InfoData.No : 0, entry.Seconds, sendType, [&answer](const ResponseInvestigationTimesaving& r) { answer = r; });
  co_yield request;
  if (!answer) co_return;
  if (!answer->InvestigationInfo) {
    Zel::Common::DebugLog::LogError("response empty");
    co_return;
  }
  // Copied out of the answer because the redraw's callback runs later and needs the status then.
  const InvestigationInfo saved = *answer->InvestigationInfo;
  SlotChanged(saved);
  engine::Ref<InvestigationTopPresenter> self = this;
  RedrawSlotWithEffect(view.get(), saved, true, [self, saved] {
    InvestigationTopPresenter* p = self.get();
    // The time-saving popup closes only when the saving has finished the slot. If time is still
    // left it stays open, so the player can save more.
    if (!p || saved.Status != static_cast<int32_t>(InvestigationStateType::Complete)) return;
    if (InvestigationSaveTimePopup* popup = p->timeSavingPopup_.get()) popup->Close();
  });
  // Unlike the exchange count, the item count is not reduced here: it is read again from the
  // player data.
  ShowItemCount();
}

// ---- template ----

void RegisterInvestigationTopScreenTemplate() {
  using namespace PopupLayout;
  // Registration only stores the builder; the objects are made when it runs. The presenter is
  // given its view directly, as both sit on the same object.
  engine::Templates::Register(InvestigationTopView::CharacterTemplate, [] {
    engine::GameObject* go = engine::GameObject::Create(InvestigationTopView::CharacterTemplate);
    auto* v = go->AddComponent<Character3dInvestigationWorldView>();
    auto* c = go->AddComponent<Character3dInvestigationWorldPresenter>();
    c->_view = v;
    return go;
  });
  const std::string name(ScreenNameText(ScreenName::InvestigationTop));
  // The name is copied into the builder, which outlives this function.
  engine::Templates::Register(name, [name] {
    InvestigationTopView* view = nullptr;
    // BuildScreenTemplateRoot takes the view pointer and sets it, so it must run before the lines
    // below, which fill in the view's parts.
    engine::GameObject* root = BuildScreenTemplateRoot<InvestigationTopPresenter>(name, view);
    engine::GameObject* screen = MakeRect("Screen", root->transform(), {}, {1920, 1080});
    view->_screenCanvasGroup = screen->AddComponent<engine::CanvasGroup>();
    engine::Transform* t = screen->transform();
    view->_nonVipHeaderRoot = MakeRect("Header", t, {-400, 440}, {900, 80});
    view->_exchangeCountText = MakeText("ExchangeCount", view->_nonVipHeaderRoot->transform(), {-200, 0}, {300, 40});
    view->_itemLabel = MakeText("ItemLabel", view->_nonVipHeaderRoot->transform(), {100, 0}, {200, 40});
    view->_itemCountText = MakeText("ItemCount", view->_nonVipHeaderRoot->transform(), {300, 0}, {120, 40});
    // Takes the same position and size as the normal header, so only one of the two may show at a
    // time; this one starts hidden.
    view->_vipHeaderRoot = MakeRect("VipHeader", t, {-400, 440}, {900, 80});
    engine::Transform* vip = view->_vipHeaderRoot->transform();
    view->_vipExchangeCountText = MakeText("ExchangeCount", vip, {-300, 0}, {240, 40});
    view->_vipItemLabel = MakeText("ItemLabel", vip, {-60, 0}, {160, 40});
    view->_vipItemCountText = MakeText("ItemCount", vip, {80, 0}, {100, 40});
    view->_vipMinusTimeText = MakeText("MinusTime", vip, {220, 0}, {160, 40});
    view->_vipPlusCountText = MakeText("PlusCount", vip, {380, 0}, {160, 40});
    view->_vipHeaderRoot->SetActive(false);
    // The icon brings its own button: a button of the frame around it would only catch taps dead.
    view->_vipIcon = MakeRect("VipIcon", t, {-880, 440}, {100, 80})->AddComponent<VipIcon>();
    view->_vipDescriptionText = MakeText("VipDescription", t, {-400, 380}, {900, 40});
    view->_autoLotteryText = MakeText("AutoLotteryTime", t, {500, 440}, {300, 40});
    view->_targetAllButton = MakeButton("TargetAllButton", t, {750, 440}, {200, 70});
    engine::GameObject* list = MakeRect("SlotList", t, {-300, 200}, {700, 960});
    auto* scroll = list->AddComponent<InvestigationListScrollView>();
    // The list object is its own content: there is no separate child for the cells to sit under.
    scroll->_content = list->rectTransform();
    view->_scrollView = scroll;
    // Three places for the 3D models, named CharacterRoot1 to CharacterRoot3, at x 300, 500 and
    // 700. They are added in that order, so an index into the list is the number in the name less
    // one.
    for (int i = 0; i < 3; ++i)
      view->_characterRoots.push_back(
          MakeRect("CharacterRoot" + std::to_string(i + 1), t, {300.0f + 200 * i, -200}, {10, 10})->transform());
    return root;
  });
}

}  // namespace Ludra
