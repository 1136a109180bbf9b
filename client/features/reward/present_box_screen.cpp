/*
 * Runs the present box screen: three tabs of presents, history and messages that share one
 * recycled list, a pager, and the receiving and reading of entries. A press goes from the row
 * through the list to the presenter, which starts a request coroutine. Its answer is stored in the
 * model, turned into cells and shown with the pager. One busy flag covers the first load and each
 * later run, so requests do not overlap, and it stays set while a run waits for its popups.
 * Receiving shows result popups, reloads the page and compares old with new to find the voices to
 * download. The templates at the end build the objects these classes refer to.
 */
#include "client/features/reward/present_box_screen.h"

#include "client/core/device/canvas_screen_fit.h"
#include "client/ui/framework/scroll/vertical_list_build.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/features/reward/present_all_receive_popup.h"
#include "client/features/reward/reward_popups.h"
#include "client/protocol/clients/reward_api_clients.h"
#include "client/net/messages/api_result_codes.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/sound/sound_asset_naming.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
std::string PresentBoxNewLines(const std::string& text) { return Zel::Common::StringUtility::ConvertNewLine(text); }

// Takes a possibly null component, so callers can switch optional parts of a view without checking
// each one.
void PresentBoxSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
}  // namespace

// Passes on the difference between the end of the period and the given time; it is not clamped
// here. With PeriodTime 5000 and now 1400 the span is 3600.
std::string PresentCellTexts::RemainText(const PresentInfoModel& present, int32_t now) {
  return Zel::Common::StringFormatUtility::Fmt(Localization::Get(TimeSpanKey),
                                               {ServerTimeUtility::GetSpanText(present.PeriodTime - now, false)});
}

std::string PresentCellTexts::DateText(int32_t unixTime) {
  return Zel::Common::StringFormatUtility::Fmt(Localization::Get(ReceivedDateKey),
                                               {ServerTimeUtility::ConvertToDateTime(unixTime).ToString("yyyy/MM/dd")});
}

// A copied row starts with references to the parts of its source, and the map redirects them to
// the copy's own parts. Each override calls its base first and then lists its own fields, so a
// newly added reference field needs a line here too.
void PresentCellViewBase::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_iconRoot);
  map.Remap(_nameText);
  map.Remap(_infoText);
}
void PresentListCellView::RemapReferences(const engine::CloneMap& map) {
  PresentCellViewBase::RemapReferences(map);
  map.Remap(ReceiveButton);
  map.Remap(_remainTimeText);
}
void PresentHistoryCellView::RemapReferences(const engine::CloneMap& map) {
  PresentCellViewBase::RemapReferences(map);
  map.Remap(_receivedDateText);
  map.Remap(_receivePlaceText);
  map.Remap(_receivePlaceRoot);
}
void MessageCellView::RemapReferences(const engine::CloneMap& map) {
  PresentCellViewBase::RemapReferences(map);
  map.Remap(ReadButton);
  map.Remap(_dateText);
  map.Remap(_readStateImage);
}
void PresentListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_presentView);
  map.Remap(_historyView);
  map.Remap(_messageView);
}

// Connects one face to a model of its own. The subscription writes the texts each time a record is
// set, and the button only forwards the press. The view is held as a Ref, so a notification after
// the view is gone does nothing.
void PresentListCellPresenter::Initialize(PresentListCellView* view, std::function<void()> onReceive) {
  view_ = engine::Ref<PresentListCellView>(view);
  model_ = std::make_unique<PresentListCellModel>();
  subscription_ = model_->PresentInfoModel.Subscribe([this](const std::shared_ptr<PresentInfoModel>& p) {
    PresentListCellView* v = view_.get();
    // A null record leaves the face as it was instead of clearing it.
    if (!p || !v) return;
    if (v->_nameText) v->_nameText->SetText(p->Name);
    if (v->_infoText) v->_infoText->SetText(PresentBoxNewLines(p->Reason));
    if (v->_remainTimeText) v->_remainTimeText->SetText(PresentCellTexts::RemainText(*p, now_));
    // The old icon goes and a new one is made from this reward.
    v->IconReward = p->RewardInfoModel;
  });
  if (view && view->ReceiveButton)
    view->ReceiveButton->AddClickListener([onReceive = std::move(onReceive)] {
      if (onReceive) onReceive();
    });
}
void PresentListCellPresenter::SetRecord(std::shared_ptr<PresentInfoModel> record, int32_t now) {
  if (!model_) return;
  // The time is stored before the notification because the subscriber reads now_ while it runs. In
  // the other order the remaining time would be computed from the previous fill.
  now_ = now;
  model_->PresentInfoModel.SetValueAndForceNotify(std::move(record));
}

void PresentHistoryCellPresenter::Initialize(PresentHistoryCellView* view) {
  view_ = engine::Ref<PresentHistoryCellView>(view);
  model_ = std::make_unique<PresentHistoryCellModel>();
  // The place label is the same for each entry, so it is set once here; the subscription just
  // shows or hides its root.
  if (view && view->_receivePlaceText) view->_receivePlaceText->SetText(Localization::Get(PresentCellTexts::ReceivePlaceKey));
  subscription_ = model_->AcquisitionHistoryInfoModel.Subscribe([this](const std::shared_ptr<AcquisitionHistoryInfoModel>& h) {
    PresentHistoryCellView* v = view_.get();
    if (!h || !v) return;
    if (v->_nameText) v->_nameText->SetText(h->Name);
    if (v->_infoText) v->_infoText->SetText(PresentBoxNewLines(h->Reason));
    if (v->_receivedDateText) v->_receivedDateText->SetText(PresentCellTexts::DateText(h->ReceiveTime));
    // Rows are reused, so the place is switched both on and off for each record. Otherwise it
    // would linger from the entry shown before.
    PresentBoxSetActive(v->_receivePlaceRoot.get(), h->SendType == PresentCellTexts::ReceivePlaceSendType);
    v->IconReward = h->RewardInfoModel;
  });
}
void PresentHistoryCellPresenter::SetRecord(std::shared_ptr<AcquisitionHistoryInfoModel> record) {
  if (model_) model_->AcquisitionHistoryInfoModel.SetValueAndForceNotify(std::move(record));
}

// The title line is a fixed text and the message's subject goes into the info line. The body is
// not shown in the row; the popup shows it.
void MessageCellPresenter::Initialize(MessageCellView* view, std::function<void()> onRead) {
  view_ = engine::Ref<MessageCellView>(view);
  model_ = std::make_unique<MessageCellModel>();
  subscription_ = model_->MessageInfoModel.Subscribe([this](const std::shared_ptr<MessageInfoModel>& m) {
    MessageCellView* v = view_.get();
    if (!m || !v) return;
    if (v->_nameText)
      v->_nameText->SetText(Zel::Common::StringFormatUtility::Fmt(Localization::Get(PresentCellTexts::MessageTitleKey), {}));
    if (v->_infoText) v->_infoText->SetText(PresentBoxNewLines(m->Subject));
    if (v->_dateText) v->_dateText->SetText(PresentCellTexts::DateText(m->CreatedTime));
    v->ReadStateSpriteName = SpriteNameUtility::GetMessageReadImage(m->IsMessageReaded());
  });
  if (view && view->ReadButton)
    view->ReadButton->AddClickListener([this, onRead = std::move(onRead)] {
      // The picture changes at the press itself, ahead of the callback that starts the request.
      if (MessageCellView* v = view_.get()) v->ReadStateSpriteName = SpriteNameUtility::GetMessageReadImage(true);
      if (onRead) onRead();
    });
}
void MessageCellPresenter::SetRecord(std::shared_ptr<MessageInfoModel> record) {
  if (model_) model_->MessageInfoModel.SetValueAndForceNotify(std::move(record));
}

// All three presenters are set up, whatever the row will show first, because a recycled row may
// later be given a record of another type.
void PresentListScrollViewCell::OnAwake() {
  Base::OnAwake();
  // The row forwards its faces' presses; the list decides where they go.
  _presentPresenter.Initialize(_presentView.get(), [this] {
    if (OnReceiveButtonClickedListener) OnReceiveButtonClickedListener(this);
  });
  _historyPresenter.Initialize(_historyView.get());
  _messagePresenter.Initialize(_messageView.get(), [this] {
    if (OnReadButtonClickedListener) OnReadButtonClickedListener(this);
  });
}

// Uses the current server time. The list calls UpdateCell directly instead, so that all rows of
// one fill are measured against the same moment.
void PresentListScrollViewCell::SetupData(const PresentListCellData& data) { UpdateCell(data, ServerTimeUtility::GetUnixTime()); }

// Shows one record by activating the matching face and handing the record to that face's
// presenter. The other two presenters keep their old record, unseen behind inactive faces.
void PresentListScrollViewCell::UpdateCell(const PresentListCellData& data, int32_t now) {
  Base::SetupData(data);
  // The record matching CellType is dereferenced without a check, so a row depends on the
  // constructors of PresentListCellData having set it. A present with id 42 names its object
  // Present42.
  gameObject()->SetName(data.CellType == PresentCellType::ListCell      ? "Present" + data.Present->PlayerPresentId
                        : data.CellType == PresentCellType::HistoryCell ? "History" + data.History->PlayerAcquisitionHistoryId
                                                                        : "Message" + data.Message->PlayerMessageId);
  PresentBoxSetActive(_presentView.get(), data.CellType == PresentCellType::ListCell);
  PresentBoxSetActive(_historyView.get(), data.CellType == PresentCellType::HistoryCell);
  PresentBoxSetActive(_messageView.get(), data.CellType == PresentCellType::MessageCell);
  switch (data.CellType) {
    case PresentCellType::ListCell: _presentPresenter.SetRecord(data.Present, now); break;
    case PresentCellType::HistoryCell: _historyPresenter.SetRecord(data.History); break;
    case PresentCellType::MessageCell: _messagePresenter.SetRecord(data.Message); break;
  }
}

void PresentListScrollView::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_emptyText);
  map.Remap(_emptyBackground);
}

void PresentListScrollView::Initialize() { SetEmpty(false, EmptyKey); }

// The text is set even when the note is hidden. Passing the key on each call lets presents and
// messages share one note with different wording.
void PresentListScrollView::SetEmpty(bool shown, const char* key) {
  if (_emptyText) _emptyText->SetText(Localization::Get(key));
  PresentBoxSetActive(_emptyText.get(), shown);
  PresentBoxSetActive(_emptyBackground.get(), shown);
}

// Replaces the list's contents and connects its rows. Repeated calls are fine for the listeners,
// because they are assigned and not added.
void PresentListScrollView::FillList(const std::vector<PresentListCellData>& cells, int32_t now) {
  // This must come before Activate, since SetTheContents uses now_ for each row it fills.
  now_ = now;
  Activate(std::make_shared<std::vector<PresentListCellData>>(cells), 0, false, false);
  // The row callbacks hold a Ref to the list and look up the list's own listener at press time.
  // The screen may thus set or replace that listener after a fill, and a press after the list is
  // gone is ignored.
  engine::Ref<PresentListScrollView> self(this);
  for (PresentListScrollViewCell* row : CellList()) {
    if (!row) continue;
    row->OnReceiveButtonClickedListener = [self](PresentListScrollViewCell* r) {
      if (self && self->OnCellReceiveButtonClickedListener) self->OnCellReceiveButtonClickedListener(r);
    };
    row->OnReadButtonClickedListener = [self](PresentListScrollViewCell* r) {
      if (self && self->OnCellReadButtonClickedListener) self->OnCellReadButtonClickedListener(r);
    };
  }
}

// The pool also holds rows that are not in use and is not kept in display order here, so idle rows
// are filtered out and the rest sorted by index.
std::vector<PresentListScrollViewCell*> PresentListScrollView::Rows() const {
  std::vector<PresentListScrollViewCell*> shown;
  for (PresentListScrollViewCell* row : CellList())
    if (row && row->IsActiveCell()) shown.push_back(row);
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return shown;
}

void PresentListScrollView::SetTheContents(PresentListScrollViewCell* cell, int32_t index, float /*cellSize*/,
                                           const PresentListCellData& data) {
  // Called for a row as it takes on an entry; now_ keeps a row that scrolls in later consistent
  // with those filled first.
  cell->UpdateCell(data, now_);
  if (ScrollViewCommon()) ScrollViewCommon()->OnSetTheContents(cell, index, this->vertical());
}

void MessageContentsPopup::SetMessageText(const std::string& text) {
  // A token of 0 means the button has no listener yet, so setting the text again does not stack a
  // second one.
  if (_okButton && okToken_ == 0) okToken_ = _okButton->AddClickListener([this] { OnOkButtonClicked(); });
  if (_messageText) _messageText->SetText(text);
}
void MessageContentsPopup::OnOkButtonClicked() {
  // The listener is called while the popup is still open; closing starts afterwards.
  if (OnOkButtonClickedListener) OnOkButtonClickedListener();
  Close();
}
void MessageContentsPopup::OnFinalize() {
  if (_okButton) _okButton->RemoveClickListener(okToken_);
  // Dropping the callback releases whatever it captured, even if the popup object itself lingers.
  OnOkButtonClickedListener = nullptr;
  LudraPopupBase::OnFinalize();
}

// Returns null both for an unknown tab and for a button that was never assigned, so callers must
// check the result.
LudraButton* PresentBoxScreenView::TabButton(PresentBoxTabType tab) const {
  switch (tab) {
    case PresentBoxTabType::List: return ListBottun.get();
    case PresentBoxTabType::History: return HistoryButton.get();
    case PresentBoxTabType::Message: return MessageButton.get();
    default: return nullptr;
  }
}

// Updates everything that depends on the chosen tab except the list and the pager, which change
// when the answer arrives.
void PresentBoxScreenView::SetTab(PresentBoxTabType tab, int32_t periodDays) {
  const int32_t chosen = static_cast<int32_t>(tab);
  // The loop index doubles as the enum value and the sprite slot, which holds only while the tabs
  // are numbered 0 to 2 without gaps.
  for (int32_t i = 0; i < 3; ++i) {
    TabSpriteNames[i] = i == chosen ? TabOnSprite : TabOffSprite;
    // The chosen tab's button is disabled, so pressing it cannot request the same tab again.
    if (LudraButton* button = TabButton(static_cast<PresentBoxTabType>(i))) button->SetInteractable(i != chosen);
  }
  const char* key = tab == PresentBoxTabType::History   ? HistoryCommentKey
                    : tab == PresentBoxTabType::Message ? MessageCommentKey
                                                        : ListCommentKey;
  if (_commentText) _commentText->SetText(Zel::Common::StringFormatUtility::Fmt(Localization::Get(key), {periodDays}));
  PresentBoxSetActive(_receiveAllButton.get(), tab == PresentBoxTabType::List);
}

// The label shows the page of the stored answer, while the arrows follow the index the screen will
// request next. On page 1 of 3 only the right arrow shows; on 1 of 1 neither does.
void PresentBoxScreenView::SetPager(int32_t page, int32_t lastPage, int32_t pageIndex) {
  if (_pageText) _pageText->SetText(std::to_string(page) + "/" + std::to_string(lastPage));
  PresentBoxSetActive(_leftButton.get(), pageIndex > 1);
  PresentBoxSetActive(_rightButton.get(), pageIndex < lastPage);
}

// ---- the screen

engine::Steps PresentBoxScreenPresenter::OnInitialize() {
  // The base class finishes its own initialisation before the view is touched.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = BoxView();
  if (!v) co_return;
  busy_ = true;  // until the first tab's answer has come in
  engine::Ref<PresentBoxScreenPresenter> self(this);
  // Each listener captures its own copy of i. A reference would leave all three buttons reading a
  // loop variable that no longer exists.
  for (int32_t i = 0; i < 3; ++i)
    if (LudraButton* button = v->TabButton(static_cast<PresentBoxTabType>(i)))
      button->AddClickListener([self, i] {
        if (self) self->OnTabButtonClicked(static_cast<PresentBoxTabType>(i));
      });
  if (v->_receiveAllButton)
    v->_receiveAllButton->AddClickListener([self] {
      if (self) self->ReceiveAll();
    });
  if (v->_leftButton)
    v->_leftButton->AddClickListener([self] {
      if (self) self->OnPagerClicked(-1);
    });
  if (v->_rightButton)
    v->_rightButton->AddClickListener([self] {
      if (self) self->OnPagerClicked(1);
    });
  if (PresentListScrollView* list = v->_scrollView.get()) {
    list->OnCellReceiveButtonClickedListener = [self](PresentListScrollViewCell* row) {
      // A row can hold any of the three record types, so the check for Present makes sure a
      // receive press acts on a present only.
      if (self && row && row->Data() && row->Data()->Present) self->ReceiveOne(row->Data()->Present->PlayerPresentId);
    };
    list->OnCellReadButtonClickedListener = [self](PresentListScrollViewCell* row) {
      if (self && row && row->Data() && row->Data()->Message) self->ReadMessage(*row->Data()->Message);
    };
    list->Initialize();
    // Starts with an empty list. The time 0 has no effect, as there is no entry to show it.
    list->FillList({}, 0);
  }
  v->SetPager(1, 1, 1);
  // Sets the tab's state and look without sending anything; the first request belongs to
  // OnInEnumerator.
  ChangeTab(PresentBoxTabType::List);
}

// Loads the first tab as part of the screen's entrance. The request is yielded directly and not
// passed to Run, because busy_ is still set from OnInitialize and Run would drop it.
engine::Steps PresentBoxScreenPresenter::OnInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
  auto* m = BoxModel();
  if (!m) {
    // The flag has to be cleared on this early exit as well, or the screen would ignore presses
    // from then on.
    busy_ = false;
    co_return;
  }
  if (firstTab_ == PresentBoxTabType::List) {
    engine::Steps list = RequestPresentListEnumerator();
    co_yield list;
  } else {
    // OnInitialize has already selected the present list, so just the other two tabs need the
    // switch before their request.
    ChangeTab(firstTab_);
    engine::Steps request = firstTab_ == PresentBoxTabType::History ? RequestHistoryEnumerator() : RequestMessageEnumerator();
    co_yield request;
  }
  busy_ = false;
}

void PresentBoxScreenPresenter::Run(engine::Steps steps) {
  if (busy_) return;  // one request at a time; the press waits for nothing
  busy_ = true;
  engine::Ref<PresentBoxScreenPresenter> self(this);
  // A static function with parameters is used because a coroutine keeps its parameters in its own
  // frame. The captures of a temporary lambda would be gone after the first suspension.
  struct Wrap {
    static engine::Steps Go(engine::Ref<PresentBoxScreenPresenter> s, engine::Steps inner) {
      // The flag is released only after the whole inner sequence, including popups, reloads and
      // downloads it waits for.
      co_yield inner;
      if (s) s->busy_ = false;
    }
  };
  StartCoroutine(Wrap::Go(self, std::move(steps)));
}

// Returns to page 1 and switches the view, but leaves the old entries in the list until the
// caller's request is answered.
void PresentBoxScreenPresenter::ChangeTab(PresentBoxTabType tab) {
  auto* m = BoxModel();
  if (!m) return;
  m->PageIndex = 1;
  m->TabType = tab;
  if (auto* v = BoxView()) v->SetTab(tab, GameConfigRepository::PresentPeriodDay());
}

void PresentBoxScreenPresenter::OnTabButtonClicked(PresentBoxTabType tab) {
  // Checked here and not left to Run, which would drop the request after ChangeTab had already
  // switched the tab, leaving it above another tab's entries.
  if (busy_) return;
  ChangeTab(tab);
  Run(tab == PresentBoxTabType::List      ? RequestPresentListEnumerator()
      : tab == PresentBoxTabType::History ? RequestHistoryEnumerator()
                                          : RequestMessageEnumerator());
}

void PresentBoxScreenPresenter::OnPagerClicked(int32_t delta) {
  auto* m = BoxModel();
  // The busy check comes before the index is changed, so presses during a request do not move the
  // page without loading it.
  if (!m || busy_) return;
  m->PageIndex += delta;
  Run(m->TabType != PresentBoxTabType::List ? RequestHistoryEnumerator() : RequestPresentListEnumerator());
}

// Loads the page at PageIndex, stores the answer and rebuilds presents_. Receiving depends on
// presents_, both for the ids to send and for the units asked for.
engine::Steps PresentBoxScreenPresenter::RequestPresentListEnumerator() {
  auto* m = BoxModel();
  if (!m) co_return;
  std::optional<ResponsePresentList> answer;
  // The callback writes into answer by reference. That works because answer lives in this
  // coroutine's frame, which stays alive while the request is yielded.
  engine::Steps first =
      PresentApiClient::RequestPresentListEnumerator(m->PageIndex, [&answer](const ResponsePresentList& r) { answer = r; });
  co_yield first;
  if (!answer) co_return;  // the request layer has spoken; the page stays as it was
  // The last page emptied (its last present taken): ask for the page that is last now.
  if (answer->PresentList.value_or(std::vector<PresentInfo>{}).empty() && m->PageIndex >= 2) {
    // If page 3 comes back empty and the answer names 2 as last, page 2 is requested. This happens
    // once; a second empty answer is shown as it is.
    m->PageIndex = answer->LastPage;
    std::optional<ResponsePresentList> again;
    engine::Steps retry =
        PresentApiClient::RequestPresentListEnumerator(m->PageIndex, [&again](const ResponsePresentList& r) { again = r; });
    co_yield retry;
    if (!again) co_return;
    answer = std::move(again);
  }
  m->ResponsePresentListData = *answer;
  // Replaced only after an answer has arrived, so a failed request keeps the earlier presents
  // usable.
  presents_.clear();
  for (const PresentInfo& p : answer->PresentList.value_or(std::vector<PresentInfo>{})) presents_.emplace_back(p);
  ShowPresentPage();
}

engine::Steps PresentBoxScreenPresenter::RequestHistoryEnumerator() {
  auto* m = BoxModel();
  if (!m) co_return;
  std::optional<ResponsePresentHistory> answer;
  engine::Steps request =
      PresentApiClient::RequestPresentHistoryEnumerator(m->PageIndex, [&answer](const ResponsePresentHistory& r) { answer = r; });
  co_yield request;
  if (!answer) co_return;
  m->ResponsePresentHistoryData = *answer;
  // The history cells are local, since its rows have no button and nothing needs the entries
  // later.
  std::vector<PresentListCellData> cells;
  for (const AcquisitionHistoryInfo& h : answer->AcquisitionHistoryList.value_or(std::vector<AcquisitionHistoryInfo>{}))
    cells.emplace_back(AcquisitionHistoryInfoModel(h));
  if (auto* v = BoxView()) {
    if (PresentListScrollView* list = v->_scrollView.get()) {
      // Hides a note that another tab may have left on the shared list.
      list->SetEmpty(false, PresentListScrollView::EmptyKey);
      list->FillList(cells, ServerTimeUtility::GetUnixTime());
    }
  }
  ShowPage();
}

engine::Steps PresentBoxScreenPresenter::RequestMessageEnumerator() {
  auto* m = BoxModel();
  if (!m) co_return;
  std::optional<ResponseMessageList> answer;
  engine::Steps request = PresentApiClient::RequestMessageEnumerator([&answer](const ResponseMessageList& r) { answer = r; });
  co_yield request;
  if (!answer) co_return;
  // The message list has one page, so the empty-page retry of the presents never applies.
  m->ResponseMessageListData = *answer;
  // The messages are kept as models so that a later read can be recorded in them.
  messages_.clear();
  for (const MessageInfo& msg : answer->MessageList.value_or(std::vector<MessageInfo>{})) messages_.emplace_back(msg);
  ShowMessagePage();
}

// Shows presents_ as it stands. The cells receive copies, so later changes to presents_ do not
// reach the rows until the next fill.
void PresentBoxScreenPresenter::ShowPresentPage() {
  auto* v = BoxView();
  if (!v) return;
  std::vector<PresentListCellData> cells;
  for (const PresentInfoModel& p : presents_) cells.emplace_back(p);
  PresentListScrollView* list = v->_scrollView.get();
  if (list) list->FillList(cells, ServerTimeUtility::GetUnixTime());
  // With an empty page there is nothing to send, so the button is disabled while it stays visible.
  if (v->_receiveAllButton) v->_receiveAllButton->SetInteractable(!presents_.empty());
  if (list) list->SetEmpty(presents_.empty(), PresentListScrollView::EmptyKey);
  ShowPage();
}

void PresentBoxScreenPresenter::ShowMessagePage() {
  auto* v = BoxView();
  if (!v) return;
  std::vector<PresentListCellData> cells;
  for (const MessageInfoModel& msg : messages_) cells.emplace_back(msg);
  PresentListScrollView* list = v->_scrollView.get();
  if (!list) return;
  list->FillList(cells, ServerTimeUtility::GetUnixTime());
  // The same note object is used as for presents, here with the wording for messages.
  list->SetEmpty(messages_.empty(), PresentListScrollView::MessageEmptyKey);
  ShowPage();
}

// Last step of each tab's display. It must run after the answer has been stored, because Page and
// LastPage are read from it.
void PresentBoxScreenPresenter::ShowPage() {
  auto* m = BoxModel();
  auto* v = BoxView();
  if (!m || !v) return;
  // If page 5 was asked for and the answer says 3 is the last, the index drops to 3, so the left
  // arrow leads to page 2.
  if (m->PageIndex > m->LastPage()) m->PageIndex = m->LastPage();
  m->IsFirstCellIn = false;
  v->SetPager(m->Page(), m->LastPage(), m->PageIndex);
}

void PresentBoxScreenPresenter::ReceiveOne(const std::string& playerPresentId) { Run(ReceiveEnumerator({playerPresentId})); }

// Takes the presents of the loaded page, not those on other pages. With no ids it returns without
// a request.
void PresentBoxScreenPresenter::ReceiveAll() {
  std::vector<std::string> ids;
  for (const PresentInfoModel& p : presents_) ids.push_back(p.PlayerPresentId);
  if (ids.empty()) return;
  Run(ReceiveEnumerator(std::move(ids)));
}

// The text is taken by value because the coroutine may run on after the caller's string is gone.
// The command is a local for the same reason: it stays in the frame until the popup has finished.
engine::Steps PresentBoxScreenPresenter::SmallPopupEnumerator(std::string text) {
  Popups::SimplePopupSCommand popup;
  popup.Title = Localization::Get(ReceivePopupTitleKey);
  popup.Text = text;
  popup.OkButtonText = Localization::Get(ConfirmTextKey);
  popup.OkButtonFrameType = Popups::FrameType::Positive;
  engine::Steps shown = popup.Execute(nullptr);
  co_yield shown;
}

// Handles one receipt from request to voice download. It counts the units asked for, sends the
// ids, deals with expiry, shows the result popups in a queue, and finally reloads the page. The
// ids are held by value so they survive each suspension.
engine::Steps PresentBoxScreenPresenter::ReceiveEnumerator(std::vector<std::string> ids) {
  // Counted from the page the ids came from, before any reload replaces presents_.
  const int32_t asked = PresentReceiveCount::AskedCount(presents_, ids);
  std::optional<ResponsePresentReceive> answer;
  int32_t error = 0;
  engine::Steps request = PresentApiClient::RequestPresentReceiveEnumerator(
      ids, [&answer](const ResponsePresentReceive& r) { answer = r; }, [&error](int32_t code) { error = code; });
  co_yield request;
  // These two codes mean the page is out of date, so the player is told which kind of expiry it
  // was and the list is loaded again.
  if (error == ToInt(ApiError::InfoCodePresentIsExpired) || error == ToInt(ApiError::InfoCodeRewardLimitTimeExpired)) {
    engine::Steps popup = SmallPopupEnumerator(Localization::Get(
        error == ToInt(ApiError::InfoCodePresentIsExpired) ? ExpiredPopupTextKey : LimitedTimeExpiredPopupTextKey));
    co_yield popup;
    engine::Steps reload = RequestPresentListEnumerator();
    co_yield reload;
    co_return;
  }
  if (!answer) co_return;  // another code: the request layer's; the box stays as it was

  // The queue lives in this coroutine's frame and must stay there until play has ended, which the
  // wait further down ensures.
  PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
  const int32_t reported = PresentReceiveCount::ReportedCount(*answer);
  const bool anyListed = !answer->ReceivedList.value_or(std::vector<std::string>{}).empty() ||
                         !answer->NotReceivedList.value_or(std::vector<std::string>{}).empty();
  // A message in the answer takes the place of the list popup; the two are never both queued.
  if (!answer->Message.value_or("").empty()) {
    auto popup = std::make_shared<Popups::SimplePopupSCommand>();
    popup->Title = Localization::Get(ReceivePopupTitleKey);
    popup->Text = PresentBoxNewLines(*answer->Message);
    popup->OkButtonText = Localization::Get(ConfirmTextKey);
    popup->OkButtonFrameType = Popups::FrameType::Positive;
    queue.AddCommand(popup);
  } else if (anyListed) {
    // If 10 units were asked for and the answer accounts for 8, the flag is true and the popup
    // adds its expiry note.
    queue.AddCommand(
        std::make_shared<PresentAllReceivePopupCommand>(*answer, PresentReceiveCount::IsPresentExpired(asked, reported)));
  } else {
    Zel::Common::DebugLog::LogError("PresentBox: a receipt answer with neither received nor refused presents");
  }
  // Receives the same queue after the receipt popup has been added and before Play starts, so its
  // follow-ups belong to the same run.
  RewardAfterProcessUtility::ExecuteGetRewardAfterProcess(
      queue, answer->AddCharacterIdList.value_or(std::vector<int32_t>{}),
      answer->UpOverDriveLevelList.value_or(std::vector<UpOverDriveLevelInfo>{}),
      answer->OverDriveLevelOverUnitIdList.value_or(std::vector<int32_t>{}),
      answer->UpLuckList.value_or(std::vector<UpLuckInfo>{}),
      answer->GetUnitLimitBreakCrystalList.value_or(std::vector<GetUnitLimitBreakCrystalInfo>{}),
      Localization::Get(ReceivePopupTitleKey), answer->DuplicateAchievementIdList);
  // The flag is shared between the callback and the wait, so it stays valid whichever of them is
  // released last.
  auto ended = std::make_shared<bool>(false);
  queue.Play([ended](bool) { *ended = true; });
  engine::WaitUntil played{[ended] { return *ended; }};
  co_yield played;
  // The parameter is taken by value, so the old page is copied here. A reference would see
  // presents_ replaced by the reload and find no difference.
  engine::Steps after = AfterReceiveEnumerator(presents_);
  co_yield after;
}

// Reloads the page, derives the received units from what disappeared, and downloads their voices.
engine::Steps PresentBoxScreenPresenter::AfterReceiveEnumerator(std::vector<PresentInfoModel> before) {
  engine::Steps reload = RequestPresentListEnumerator();
  co_yield reload;
  lastVoiceKeys_.clear();
  // If the reload got no answer, presents_ still equals the old page. No unit then counts as
  // received and nothing is downloaded.
  for (int32_t unitId : PresentReceiveCount::ReceivedUnitIds(before, presents_)) {
    auto unit = MasterUnitAccessor::GetUnit(unitId);
    // One unit missing from the master is logged and skipped; the others still get their voices.
    if (!unit) {
      Zel::Common::DebugLog::LogError("PresentBox: a received unit the master lacks: " + std::to_string(unitId));
      continue;
    }
    for (auto& key : SoundAssetNaming::GetVoiceTypeAssetKeyList(unit->character_id, unit->voice_type))
      lastVoiceKeys_.push_back(key);
  }
  if (lastVoiceKeys_.empty()) co_return;
  auto* modal = LudraModalManager::Exist() ? LudraModalManager::Instance() : nullptr;
  // The modal layer is switched on for the length of the download and has to be switched off again
  // afterwards.
  if (modal) modal->SetActiveModal(Zel::UI::Popup::ModalType::Common, true);
  engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(lastVoiceKeys_, nullptr);
  co_yield download;
  // The manager may have gone away during the wait, so its existence is tested again and the
  // instance fetched anew instead of using the old pointer.
  if (modal && LudraModalManager::Exist())
    LudraModalManager::Instance()->SetActiveModal(Zel::UI::Popup::ModalType::Common, false);
}

void PresentBoxScreenPresenter::ReadMessage(const MessageInfoModel& message) { Run(ReadMessageEnumerator(message)); }

// Shows the body in a popup and ends when that popup has been destroyed, not merely when OK was
// pressed.
engine::Steps PresentBoxScreenPresenter::MessageContentsEnumerator(std::string body) {
  auto* popup = LudraPopupManager::CreateOncePopup<MessageContentsPopup>(MessageContentsPopup::PrefabPath);
  if (!popup) co_return;
  popup->SetMessageText(body);
  auto gone = std::make_shared<bool>(false);
  // Registered before Open, so the end of the popup cannot be missed, however soon it comes.
  popup->SetDestroyedAction([gone] { *gone = true; });
  popup->Open();
  engine::WaitUntil closed{[gone] { return *gone; }};
  co_yield closed;
}

// A message that was already read skips the request and opens at once. An unread one opens only
// after the server has confirmed the read.
engine::Steps PresentBoxScreenPresenter::ReadMessageEnumerator(MessageInfoModel message) {
  if (!message.IsMessageReaded()) {
    int32_t error = 0;
    // Tracks that the success callback ran; any other outcome leaves it false and the contents
    // closed.
    bool read = false;
    engine::Steps request = PresentApiClient::RequestMessageReadEnumerator(
        message.PlayerMessageId,
        [this, &read](const ResponseMessageRead& r) {
          read = true;
          if (auto* m = BoxModel()) m->ResponseMessageReadData = r;
        },
        [&error](int32_t code) { error = code; });
    co_yield request;
    // An expired message is not opened: the player is told, and the message list is loaded again.
    if (error == ToInt(ApiError::InfoCodePresentIsExpired)) {
      engine::Steps popup = SmallPopupEnumerator(Localization::Get(ExpiredPopupTextKey));
      co_yield popup;
      engine::Steps reload = RequestMessageEnumerator();
      co_yield reload;
      co_return;
    }
    if (!read) co_return;
    for (MessageInfoModel& shown : messages_)
      if (shown.PlayerMessageId == message.PlayerMessageId) shown.OpenedTime = ServerTimeUtility::GetUnixTime();
  }
  engine::Steps contents = MessageContentsEnumerator(message.Body);
  co_yield contents;
}

// ---- templates

void RegisterPresentBoxTemplates() {
  using namespace PopupLayout;
  // Builds the row that the list copies. It carries all three faces, so any pooled row can show
  // any record type.
  engine::Templates::Register(PresentListScrollViewCell::TemplateName, [] {
    engine::GameObject* root =
        MakeRect(PresentListScrollViewCell::TemplateName, nullptr, {}, {1000, PresentListScrollViewCell::CellSize});
    // Laid out from the list's top edge downwards.
    root->rectTransform()->SetAnchorMin({0.5f, 1});
    root->rectTransform()->SetAnchorMax({0.5f, 1});
    // With anchor and pivot both at the top, a row's position is that of its top edge and its
    // height extends downwards.
    root->rectTransform()->SetPivot({0.5f, 1});
    auto* row = root->AddComponent<PresentListScrollViewCell>();
    row->_scrollViewCellCommon = root->AddComponent<ScrollView::LudraScrollViewCellCommon>();
    row->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    // The three faces have the same size and place and overlap completely; UpdateCell leaves just
    // one of them active.
    engine::GameObject* presentFace = MakeRect("PresentFace", root->transform(), {}, {1000, 126});
    auto* present = presentFace->AddComponent<PresentListCellView>();
    present->_iconRoot = MakeRect("Icon", presentFace->transform(), {-420, 0}, {100, 100})->rectTransform();
    present->_nameText = MakeText("Name", presentFace->transform(), {-100, 30}, {500, 40});
    present->_infoText = MakeText("Info", presentFace->transform(), {-100, -20}, {500, 40});
    present->_remainTimeText = MakeText("RemainTime", presentFace->transform(), {250, -30}, {200, 30});
    present->ReceiveButton = MakeButton("ReceiveButton", presentFace->transform(), {400, 0}, {160, 70});
    present->ReceiveButton->SetOnClickedSystemSe(SeDefine::System::Receive);
    engine::GameObject* historyFace = MakeRect("HistoryFace", root->transform(), {}, {1000, 126});
    auto* history = historyFace->AddComponent<PresentHistoryCellView>();
    history->_iconRoot = MakeRect("Icon", historyFace->transform(), {-420, 0}, {100, 100})->rectTransform();
    history->_nameText = MakeText("Name", historyFace->transform(), {-100, 30}, {500, 40});
    history->_infoText = MakeText("Info", historyFace->transform(), {-100, -20}, {500, 40});
    history->_receivedDateText = MakeText("ReceivedDate", historyFace->transform(), {350, 30}, {250, 30});
    history->_receivePlaceRoot = MakeRect("ReceivePlace", historyFace->transform(), {350, -20}, {250, 30})->rectTransform();
    // The label is a child of the place root, so switching the root hides the label with it.
    history->_receivePlaceText = MakeText("Text", history->_receivePlaceRoot->transform(), {}, {250, 30});
    engine::GameObject* messageFace = MakeRect("MessageFace", root->transform(), {}, {1000, 126});
    auto* message = messageFace->AddComponent<MessageCellView>();
    message->_iconRoot = MakeRect("Icon", messageFace->transform(), {-420, 0}, {100, 100})->rectTransform();
    message->_nameText = MakeText("Name", messageFace->transform(), {-100, 30}, {500, 40});
    message->_infoText = MakeText("Info", messageFace->transform(), {-100, -20}, {500, 40});
    message->_dateText = MakeText("Date", messageFace->transform(), {250, -30}, {200, 30});
    message->_readStateImage =
        MakeRect("ReadState", messageFace->transform(), {-480, 40}, {40, 40})->AddComponent<engine::Image>();
    message->ReadButton = MakeButton("ReadButton", messageFace->transform(), {400, 0}, {160, 70});
    message->ReadButton->SetOnClickedSystemSe(SeDefine::System::Receive);
    row->_presentView = present;
    row->_historyView = history;
    row->_messageView = message;
    return root;
  });

  engine::Templates::Register(PresentListScrollView::TemplateName, [] {
    engine::GameObject* root = MakeRect(PresentListScrollView::TemplateName, nullptr, {}, {1000, 640});
    // The list refers to its row by template name, so both registrations have to use the same
    // constant.
    auto* list = ScrollView::BuildVerticalList<PresentListScrollView, PresentListScrollViewCell>(
        root, PresentListScrollViewCell::TemplateName, 1000);
    list->_emptyBackground = MakeRect("EmptyBackground", root->transform(), {0, 0}, {800, 100})->rectTransform();
    // The note and its background are children of the list's root, not of a row, so they can show
    // when there are no entries.
    list->_emptyText = MakeText("EmptyText", root->transform(), {0, 0}, {800, 60});
    return root;
  });

  engine::Templates::Register(MessageContentsPopup::PrefabPath, [] {
    MessageContentsPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame sets popup and inner through its reference parameters; the parts below are
    // attached to what it returns there.
    engine::GameObject* root = BuildFrame<MessageContentsPopup>(MessageContentsPopup::PrefabPath, 700, false, popup, inner);
    popup->_messageText = MakeText("MessageText", inner, {0, 40}, {500, 300});
    popup->_okButton = MakeButton("OkButton", inner, {0, -200}, {220, 60});
    // The caption is looked up while the object is being built, so the text table has to be loaded
    // by then.
    MakeText("Text", popup->_okButton->transform(), {}, {220, 60})->SetText(Localization::Get("ConfirmText"));
    return root;
  });

  const std::string name(ScreenNameText(ScreenName::PresentBoxScreen));
  // The name is captured by value because the factory can run long after this function has
  // returned.
  engine::Templates::Register(name, [name] {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    Ludra::CanvasScreenFit::Add(root);
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root->AddComponent<engine::GraphicRaycaster>();
    root->rectTransform()->SetSizeDelta({1920, 1080});
    auto* presenter = root->AddComponent<PresentBoxScreenPresenter>();
    auto* view = root->AddComponent<PresentBoxScreenView>();
    // Presenter and view are separate components of one root, and this link is how the presenter
    // reaches the view.
    presenter->_view = view;
    // The tabs stand 220 apart and are 200 wide, which leaves gaps of 20; a further tab in this
    // row would sit at 60.
    view->ListBottun = MakeButton("ListBottun", root->transform(), {-600.0f, 400}, {200, 70});
    view->HistoryButton = MakeButton("HistoryButton", root->transform(), {-380.0f, 400}, {200, 70});
    view->MessageButton = MakeButton("MessageButton", root->transform(), {-160.0f, 400}, {200, 70});
    view->_commentText = MakeText("CommentText", root->transform(), {0, 330}, {1000, 40});
    view->_receiveAllButton = MakeButton("ReceiveAllButton", root->transform(), {700, 400}, {240, 70});
    // The list is created from its own template when the screen is built, so that template must be
    // registered by then.
    engine::GameObject* list = engine::InstantiateTemplate(PresentListScrollView::TemplateName, root->transform());
    list->SetName("List");
    view->_scrollView = list->GetComponent<PresentListScrollView>();
    // The arrows are centred 200 to each side and 80 wide, so they begin 160 from the middle,
    // clear of the page text that reaches 100.
    view->_leftButton = MakeButton("LeftButton", root->transform(), {-200, -420}, {80, 80});
    view->_rightButton = MakeButton("RightButton", root->transform(), {200, -420}, {80, 80});
    view->_pageText = MakeText("PageText", root->transform(), {0, -420}, {200, 40});
    return root;
  });
}

}  // namespace Ludra
