#pragma once
// The present box (`PresentBoxScreen`, 24): presents, the receive history and the operator's
// messages over one paged list. Receiving turns presents into holdings on the server; the
// answer's popups (result, have-unit, duplicate titles) play through one popup queue and the
// page is asked for again, so what is shown always matches the server.
//
// The list recycles its rows, each named after the record it shows ("Present<PlayerPresentId>",
// "History<id>", "Message<id>"), 126 high with the three faces of which it shows one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/reward/present_box_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

// The texts the faces and the screen show, worked out from the records (the server's new-line
// marks converted).
struct PresentCellTexts {
  static constexpr const char* TimeSpanKey = "PresentBoxTimeSpanText";
  static constexpr const char* ReceivedDateKey = "PresentReceivedDateFormat";
  static constexpr const char* ReceivePlaceKey = "PresentReceivePlaceText";
  static constexpr const char* MessageTitleKey = "PresentBoxMessageContentsTitle";
  static constexpr int32_t ReceivePlaceSendType = 1;
  // "PresentBoxTimeSpanText" with the span from now to the present's expiry (negative once past).
  static std::string RemainText(const PresentInfoModel& present, int32_t now);
  // "PresentReceivedDateFormat" with the server-local date yyyy/MM/dd of a Unix time.
  static std::string DateText(int32_t unixTime);
};

// The faces: each a root with its texts; the present and message faces carry their button.
class PresentCellViewBase : public engine::MonoBehaviour {
 public:
  PresentCellViewBase() = default;
  PresentCellViewBase(const PresentCellViewBase& o)
      : MonoBehaviour(o), _iconRoot(o._iconRoot), _nameText(o._nameText), _infoText(o._infoText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::RectTransform> _iconRoot;
  engine::Ref<engine::Text> _nameText, _infoText;
  // The reward the face's medium icon shows (type, id, count); the icon itself is the loader's.
  RewardInfoModel IconReward;
};

class PresentListCellView : public PresentCellViewBase {
 public:
  PresentListCellView() = default;
  PresentListCellView(const PresentListCellView& o)
      : PresentCellViewBase(o), ReceiveButton(o.ReceiveButton), _remainTimeText(o._remainTimeText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraButton> ReceiveButton;
  engine::Ref<engine::Text> _remainTimeText;
};

class PresentHistoryCellView : public PresentCellViewBase {
 public:
  PresentHistoryCellView() = default;
  PresentHistoryCellView(const PresentHistoryCellView& o)
      : PresentCellViewBase(o), _receivedDateText(o._receivedDateText), _receivePlaceText(o._receivePlaceText),
        _receivePlaceRoot(o._receivePlaceRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> _receivedDateText, _receivePlaceText;
  engine::Ref<engine::RectTransform> _receivePlaceRoot;
};

class MessageCellView : public PresentCellViewBase {
 public:
  MessageCellView() = default;
  MessageCellView(const MessageCellView& o)
      : PresentCellViewBase(o), ReadButton(o.ReadButton), _dateText(o._dateText), _readStateImage(o._readStateImage),
        ReadStateSpriteName(o.ReadStateSpriteName) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraButton> ReadButton;
  engine::Ref<engine::Text> _dateText;
  engine::Ref<engine::Image> _readStateImage;
  std::string ReadStateSpriteName;  // the read or unread sprite's name
};

// The faces' models: one reactive record each, so a row can be handed any record.
class PresentListCellModel {
 public:
  engine::rx::ReactiveProperty<std::shared_ptr<::Ludra::PresentInfoModel>> PresentInfoModel;
};
class PresentHistoryCellModel {
 public:
  engine::rx::ReactiveProperty<std::shared_ptr<::Ludra::AcquisitionHistoryInfoModel>> AcquisitionHistoryInfoModel;
};
class MessageCellModel {
 public:
  engine::rx::ReactiveProperty<std::shared_ptr<::Ludra::MessageInfoModel>> MessageInfoModel;
};

// The faces' presenters: `Initialize` creates the model, fills the view from every non-null
// record the model is given and wires the face's button; `SetRecord` hands the model a record.
// Each is owned by its row and outlives no view: the subscriptions end with the presenter.
class PresentListCellPresenter {
 public:
  ~PresentListCellPresenter() { subscription_.Dispose(); }
  void Initialize(PresentListCellView* view, std::function<void()> onReceive);
  void SetRecord(std::shared_ptr<PresentInfoModel> record, int32_t now);
  const PresentListCellModel* Model() const { return model_.get(); }

 private:
  engine::Ref<PresentListCellView> view_;
  std::unique_ptr<PresentListCellModel> model_;
  engine::rx::Disposable subscription_;
  int32_t now_ = 0;
};
class PresentHistoryCellPresenter {
 public:
  ~PresentHistoryCellPresenter() { subscription_.Dispose(); }
  void Initialize(PresentHistoryCellView* view);
  void SetRecord(std::shared_ptr<AcquisitionHistoryInfoModel> record);
  const PresentHistoryCellModel* Model() const { return model_.get(); }

 private:
  engine::Ref<PresentHistoryCellView> view_;
  std::unique_ptr<PresentHistoryCellModel> model_;
  engine::rx::Disposable subscription_;
};
class MessageCellPresenter {
 public:
  ~MessageCellPresenter() { subscription_.Dispose(); }
  // A read press shows the read mark at once, before any answer, then calls `onRead`.
  void Initialize(MessageCellView* view, std::function<void()> onRead);
  void SetRecord(std::shared_ptr<MessageInfoModel> record);
  const MessageCellModel* Model() const { return model_.get(); }

 private:
  engine::Ref<MessageCellView> view_;
  std::unique_ptr<MessageCellModel> model_;
  engine::rx::Disposable subscription_;
};

// One row: the three faces, exactly one shown, and the row's receive and read presses.
class PresentListScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<PresentListCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<PresentListCellData>;

 public:
  static constexpr float CellSize = 126.0f;
  static constexpr const char* TemplateName = "PresentListScrollViewCell";
  PresentListScrollViewCell() = default;
  PresentListScrollViewCell(const PresentListScrollViewCell& o)
      : Base(o), _presentView(o._presentView), _historyView(o._historyView), _messageView(o._messageView) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // Fills the row at the server's current time.
  void SetupData(const PresentListCellData& data) override;
  // Shows the face of the data's type, hides the others and fills the shown one; the row takes
  // the record's name ("Present<PlayerPresentId>", "History<id>", "Message<id>").
  void UpdateCell(const PresentListCellData& data, int32_t now);
  const std::optional<PresentListCellData>& Data() const { return CellData; }

  engine::Ref<PresentListCellView> _presentView;
  engine::Ref<PresentHistoryCellView> _historyView;
  engine::Ref<MessageCellView> _messageView;
  std::function<void(PresentListScrollViewCell*)> OnReceiveButtonClickedListener, OnReadButtonClickedListener;
  PresentListCellPresenter _presentPresenter;
  PresentHistoryCellPresenter _historyPresenter;
  MessageCellPresenter _messagePresenter;

 protected:
  void OnAwake() override;
};

// The one list of the three tabs: the engine's recycling list of rows 126 high (its shortest,
// longest and every row's length), the empty text with its background, and the rows' presses
// forwarded with the row.
class PresentListScrollView : public ScrollView::LudraVariableSizeScrollView<PresentListScrollViewCell, PresentListCellData> {
  using Base = ScrollView::LudraVariableSizeScrollView<PresentListScrollViewCell, PresentListCellData>;

 public:
  static constexpr const char* TemplateName = "PresentListScrollView";
  static constexpr const char* EmptyKey = "PresentEmptyMessage";
  static constexpr const char* MessageEmptyKey = "PresentMessageEmptyMessage";
  PresentListScrollView() = default;
  PresentListScrollView(const PresentListScrollView& o)
      : Base(o), _emptyText(o._emptyText), _emptyBackground(o._emptyBackground) {}
  void RemapReferences(const engine::CloneMap& map) override;
  float GetMinCellSize() override { return PresentListScrollViewCell::CellSize; }
  float GetMaxCellSize() override { return PresentListScrollViewCell::CellSize; }
  float GetPrototypeCellSize(PresentListScrollViewCell*, int32_t, const PresentListCellData&) override {
    return PresentListScrollViewCell::CellSize;
  }

  engine::Ref<engine::Text> _emptyText;
  engine::Ref<engine::RectTransform> _emptyBackground;
  std::function<void(PresentListScrollViewCell*)> OnCellReceiveButtonClickedListener, OnCellReadButtonClickedListener;

  // Sets the present list's empty text and hides it.
  void Initialize();
  // Shows the records from the top and wires every row's presses to the list's listeners.
  void FillList(const std::vector<PresentListCellData>& cells, int32_t now);
  // The rows now showing a record, in list order.
  std::vector<PresentListScrollViewCell*> Rows() const;
  // The empty text (of `key`) and its background show and hide together.
  void SetEmpty(bool shown, const char* key);

 protected:
  void SetTheContents(PresentListScrollViewCell* cell, int32_t index, float cellSize, const PresentListCellData& data) override;

 private:
  int32_t now_ = 0;
};

// The message's body; OK calls its listener and closes.
class MessageContentsPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "MessageContentsPopup";
  engine::Ref<engine::Text> _messageText;
  engine::Ref<LudraButton> _okButton;
  std::function<void()> OnOkButtonClickedListener;
  void SetMessageText(const std::string& text);
  void OnOkButtonClicked();

 protected:
  void OnFinalize() override;

 private:
  int64_t okToken_ = 0;
};

class PresentBoxScreenView : public LudraScreenView {
 public:
  static constexpr const char* TabOnSprite = "present_tab_on";
  static constexpr const char* TabOffSprite = "present_tab_off";
  static constexpr const char* ListCommentKey = "PresentListCommentText";
  static constexpr const char* HistoryCommentKey = "PresentHistoryCommentText";
  static constexpr const char* MessageCommentKey = "PresentMessageCommentText";
  // The tab buttons of the list, the history and the messages.
  engine::Ref<LudraButton> ListBottun, HistoryButton, MessageButton;
  std::string TabSpriteNames[3];
  engine::Ref<LudraButton> _receiveAllButton, _leftButton, _rightButton;
  engine::Ref<engine::Text> _commentText, _pageText;
  engine::Ref<PresentListScrollView> _scrollView;

  // The tab's button (null for a value outside the three tabs).
  LudraButton* TabButton(PresentBoxTabType tab) const;
  void SetTab(PresentBoxTabType tab, int32_t periodDays);
  void SetPager(int32_t page, int32_t lastPage, int32_t pageIndex);
};

class PresentBoxScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* ReceivePopupTitleKey = "PresentReceivePopupTitle";
  static constexpr const char* ExpiredPopupTextKey = "PresentExpiredPopupText";
  static constexpr const char* LimitedTimeExpiredPopupTextKey = "PresentLimitedTimeExpiredPopupText";
  static constexpr const char* ConfirmTextKey = "ConfirmText";

  ScreenName GetScreenName() const override { return ScreenName::PresentBoxScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<PresentBoxScreenModel>(); }
  PresentBoxScreenModel* BoxModel() const { return dynamic_cast<PresentBoxScreenModel*>(Model()); }
  PresentBoxScreenView* BoxView() const { return dynamic_cast<PresentBoxScreenView*>(_view.get()); }

  // The tab the box opens on (the home screen's message notice opens it on `Message`).
  void SetFirstTabType(PresentBoxTabType tab) { firstTab_ = tab; }

  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;

  void ChangeTab(PresentBoxTabType tab);
  void OnTabButtonClicked(PresentBoxTabType tab);
  void OnPagerClicked(int32_t delta);
  void ReceiveOne(const std::string& playerPresentId);
  void ReceiveAll();
  void ReadMessage(const MessageInfoModel& message);

  const std::vector<PresentInfoModel>& ShownPresents() const { return presents_; }
  const std::vector<MessageInfoModel>& ShownMessages() const { return messages_; }
  // Whether a request or a receipt's popups are under way (input waits for them).
  bool IsBusy() const { return busy_; }
  // The voice keys the last receipt downloaded afterwards.
  const std::vector<std::string>& LastVoiceKeys() const { return lastVoiceKeys_; }

 private:
  engine::Steps RequestPresentListEnumerator();
  engine::Steps RequestHistoryEnumerator();
  engine::Steps RequestMessageEnumerator();
  engine::Steps ReceiveEnumerator(std::vector<std::string> ids);
  engine::Steps AfterReceiveEnumerator(std::vector<PresentInfoModel> before);
  engine::Steps ReadMessageEnumerator(MessageInfoModel message);
  engine::Steps SmallPopupEnumerator(std::string text);
  engine::Steps MessageContentsEnumerator(std::string body);
  void Run(engine::Steps steps);
  void ShowPage();
  void ShowPresentPage();
  void ShowMessagePage();

  PresentBoxTabType firstTab_ = PresentBoxTabType::List;
  std::vector<PresentInfoModel> presents_;
  std::vector<MessageInfoModel> messages_;
  std::vector<std::string> lastVoiceKeys_;
  bool busy_ = false;
};

void RegisterPresentBoxTemplates();

}  // namespace Ludra
