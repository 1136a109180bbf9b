#pragma once
// The investigation top (`InvestigationTop`, 69): every slot by its state, and the flows behind
// the slots' buttons: the start (capacity warnings, then the party formation), the exchange, time
// saving, the receipt with its result popup, and a slot turning complete when its countdown ends.
// The presenter owns every request (one at a time); the views only show.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/features/investigation/investigation_detail_view.h"
#include "client/features/investigation/investigation_top_view.h"
#include "client/net/messages/investigation.records.h"
#include "client/screens/ludra_screen_presenter.h"

namespace Ludra {

class InvestigationSaveTimePopup;

class InvestigationTopModel : public ScreenModelBase {
 public:
  void SetTopData(ResponseInvestigationTop top) {
    top_ = std::move(top);
    has_ = true;
  }
  bool HasTopData() const { return has_; }
  ResponseInvestigationTop& InvestigationTop() { return top_; }
  const ResponseInvestigationTop& InvestigationTop() const { return top_; }

 private:
  ResponseInvestigationTop top_;
  bool has_ = false;
};

class InvestigationTopPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* ListPopupPath = "InvestigationListPopup";
  static constexpr const char* PartyFormationPopupPath = "InvestigationPartyFormationPopup";
  static constexpr const char* SaveTimePopupPath = "InvestigationSaveTimePopup";
  static constexpr const char* ResultPopupPath = "InvestigationResultPopup";
  static constexpr int32_t AutoLotteryCode = 6703;
  static constexpr int32_t TimeSavingItemId = 1;

  InvestigationTopPresenter();
  ScreenName GetScreenName() const override { return ScreenName::InvestigationTop; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<InvestigationTopModel>(); }
  InvestigationTopModel* TopModel() const { return dynamic_cast<InvestigationTopModel*>(Model()); }
  InvestigationTopView* TopView() const { return dynamic_cast<InvestigationTopView*>(_view.get()); }
  std::function<void()> GetTutorialBtnClickedEvent() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  void OnBackScreen() override;

  // One cell's data a slot of the model's list, in list order.
  std::vector<InvestigationListScrollViewCellData> CreateDetailView();
  InvestigationListScrollViewCellData CreateInvestigationInfoStateData(const InvestigationInfo& info);
  // The (positive, negative) actions of a state; none for `Lock`.
  std::pair<InvestigationSlotAction, InvestigationSlotAction> GetStateAction(InvestigationStateType state);
  // Before: start (the capacity checks, then the party formation) and exchange; proceeding: time
  // saving; complete: receive. Each ignores presses while a request runs.
  std::pair<InvestigationSlotAction, InvestigationSlotAction> GetBeforeStateAction();
  std::pair<InvestigationSlotAction, InvestigationSlotAction> GetProceedingStateAction();
  std::pair<InvestigationSlotAction, InvestigationSlotAction> GetCompleteStateAction();

  void InvestigationStart(const InvestigationInfo& info, InvestigationDetailView* view);
  void InvestigationLottery(const InvestigationInfo& info, InvestigationDetailView* view);
  void InvestigationReceive(const InvestigationInfo& info, InvestigationDetailView* view);
  void InvestigationSingleUpdate(const InvestigationInfo& info, InvestigationDetailView* view);
  void InvestigationTimeSave(const InvestigationTimesaving& entry, InvestigationDetailView* view, int32_t sendType);
  void UpdateInvestigationInfoView(InvestigationDetailView* view, std::function<void()> completion, bool effect);
  void UpdateDetailView(InvestigationDetailView* view, const InvestigationListScrollViewCellData& data);
  void ReloadCurrentPage();
  void MenuButtonOnClick(bool isOn);

  // The entry has run to its end: the screen shown and its buttons wired (also after a failed top).
  bool IsEntered() const { return entered_; }
  // A request of this screen is on its way.
  bool IsRequesting() const { return requesting_; }
  InvestigationSaveTimePopup* TimeSavingPopup() const { return timeSavingPopup_.get(); }

 private:
  void ApplyTop(const ResponseInvestigationTop& top);
  void SetEvent();
  // Starts a slot request, stopping the one still running.
  void RunRequest(engine::Steps steps);
  engine::Steps RequestEnumerator(engine::Steps inner);
  engine::Steps LotteryEnumerator(InvestigationInfo info, engine::Ref<InvestigationDetailView> view);
  engine::Steps ReceiveEnumerator(InvestigationInfo info, engine::Ref<InvestigationDetailView> view);
  engine::Steps TimeSaveEnumerator(InvestigationTimesaving entry, engine::Ref<InvestigationDetailView> view, int32_t sendType);
  // The shared table and the notification schedule after a slot's record changed.
  void SlotChanged(const InvestigationInfo& info);
  void RedrawSlotWithEffect(InvestigationDetailView* view, InvestigationInfo info, bool effect, std::function<void()> after);
  void ShowExchangeCount();
  void ShowItemCount();
  void OpenExchange(const InvestigationInfo& info, InvestigationDetailView* view);
  void OpenTimeSaving(InvestigationDetailView* view);

  int32_t personalTutorial_ = 0;
  bool entered_ = false;
  bool requesting_ = false;
  std::optional<engine::Coroutine> request_;
  engine::Ref<InvestigationSaveTimePopup> timeSavingPopup_;
  std::function<void(bool)> previousFooterListener_;
  bool listening_ = false;
};

// The see-log line of a slot as it is drawn: "see: investigation slot <No> <state> <seconds>"
// (the duration while waiting, the seconds left while out, 0 otherwise).
std::string InvestigationSlotSeeText(const InvestigationInfo& info);

void RegisterInvestigationTopScreenTemplate();

}  // namespace Ludra
