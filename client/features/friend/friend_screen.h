#pragma once
// The friend screen (`FriendScreen`, 25): the friend list with single and bulk support, the
// requests received (approve, reject), and the search tab (own code, search by code, three
// recommended players at a time). The presenter holds the flows and the three data lists; the
// view and its list only show.
//
// The list is one row object per shown row ("Friend<PlayerCode>", the search row
// "FriendSearch"), 124 apart; every row is visible, so animations wait on every matching row.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/friend/friend_character_icon.h"
#include "client/features/friend/friend_screen_models.h"
#include "client/screens/common/icons/guild_emblem.h"
#include "client/ui/framework/image/number_images.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Ludra {

// The player part of a row (a friend, a request or a recommended player).
class FriendScrollListCellView : public engine::MonoBehaviour {
 public:
  static constexpr const char* LastLoginFormatKey = "FriendListLastLoginFormat";  // ours
  FriendScrollListCellView() = default;
  FriendScrollListCellView(const FriendScrollListCellView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::RectTransform> _trustGroup, _cancelGroup, _trustUpSlider;
  engine::Ref<engine::Text> _nameText, _lastLoginText, _commentText;
  engine::Ref<LudraButton> _playerInfoButton, _supportButton, _cancelButton, _approveButton, _rejectButton, _friendRequestButton;
  engine::Ref<engine::Image> _trustUpImage;
  // The leader's icon is made once, under its root, from the character icon's template.
  engine::Ref<engine::Transform> _characterIconRoot;
  engine::Ref<CharacterIcon> _characterIcon;
  engine::Ref<LudraImageCustom> _achievementIcon;

  float TrustGaugeValue = 0;
  float TrustUpSliderValue = 0;
  std::string TrustIncentiveSprite, AchievementIconPath;
  int32_t IconUnitId = 0, IconUnitLevel = 0, IconRarity = 0;

  // The leader's icon made, the trust-up slider hidden, the support button shown.
  void Initialize();
  // Keeps the row; a player's record fills the part; the part shows exactly for a player row.
  void UpdateView(const FriendListCellData& row);
  const std::optional<FriendListCellData>& CellData() const { return data_; }
  void SetCellButtonActivity(FriendConst::CellType type);
  void SetTrustIncentiveIcon(bool isMax);
  // Slider 0 → 1 in 0.1 s, then the image fades out in 0.3 s; the gauge shows the grown trust.
  void StartTrustUpAnimation(std::function<void()> onComplete);

 protected:
  // A row made again or gone mid-animation still ends it: the caller's modal layer waits on it.
  void OnDestroy() override;

 private:
  std::optional<FriendListCellData> data_;
  std::shared_ptr<std::function<void()>> trustUpDone_;
};

// The search part: the own code, the code to look for, search and copy.
class FriendScrollSearchCellView : public engine::MonoBehaviour {
 public:
  FriendScrollSearchCellView() = default;
  FriendScrollSearchCellView(const FriendScrollSearchCellView& o)
      : MonoBehaviour(o), _ownCodeText(o._ownCodeText), _codeInput(o._codeInput), _searchButton(o._searchButton),
        _copyButton(o._copyButton) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> _ownCodeText;
  engine::Ref<engine::InputField> _codeInput;
  engine::Ref<LudraButton> _searchButton, _copyButton;
  // Only digits may be typed.
  void Initialize();
  // The search row shows the own code with 3-digit separators; the part shows exactly for it.
  void UpdateView(const FriendListCellData& row);
};

// The parts' models: the row shown, notifying on every set (also of the same row).
class FriendScrollListCellModel {
 public:
  engine::rx::ReactiveProperty<std::shared_ptr<FriendListCellData>> ListCellData;
  void SetListCellData(const FriendListCellData& row) {
    ListCellData.SetValueAndForceNotify(std::make_shared<FriendListCellData>(row));
  }
};
class FriendScrollSearchCellModel {
 public:
  engine::rx::ReactiveProperty<std::shared_ptr<FriendListCellData>> ListCellData;
  void SetListCellData(const FriendListCellData& row) {
    ListCellData.SetValueAndForceNotify(std::make_shared<FriendListCellData>(row));
  }
};

// The parts' presenters: the view follows every row its model is given (none: nothing).
class FriendScrollListCellPresenter {
 public:
  ~FriendScrollListCellPresenter() { subscription_.Dispose(); }
  void Initialize(FriendScrollListCellView* view);
  FriendScrollListCellModel* Model() const { return model_.get(); }

 private:
  engine::Ref<FriendScrollListCellView> view_;
  std::unique_ptr<FriendScrollListCellModel> model_;
  engine::rx::Disposable subscription_;
};
class FriendScrollSearchCellPresenter {
 public:
  ~FriendScrollSearchCellPresenter() { subscription_.Dispose(); }
  void Initialize(FriendScrollSearchCellView* view);
  FriendScrollSearchCellModel* Model() const { return model_.get(); }

 private:
  engine::Ref<FriendScrollSearchCellView> view_;
  std::unique_ptr<FriendScrollSearchCellModel> model_;
  engine::rx::Disposable subscription_;
};

// One row: both parts, of which it shows one, the guild parts and the row's listeners. A pooled
// row takes the name of the row it shows ("Friend<PlayerCode>", the search row "FriendSearch").
class FriendListScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<FriendListCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<FriendListCellData>;

 public:
  static constexpr const char* TemplateName = "FriendListScrollViewCell";
  FriendListScrollViewCell() = default;
  FriendListScrollViewCell(const FriendListScrollViewCell& o)
      : Base(o), _listCellView(o._listCellView), _searchCellView(o._searchCellView), _guildRoot(o._guildRoot),
        _guildNameText(o._guildNameText), _guildEmblem(o._guildEmblem), _guildLevelGroup(o._guildLevelGroup),
        _guildLevelNumber(o._guildLevelNumber) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<FriendScrollListCellView> _listCellView;
  engine::Ref<FriendScrollSearchCellView> _searchCellView;
  // The guild parts (emblem, name, level in guild-level digits), hidden without a guild.
  engine::Ref<engine::RectTransform> _guildRoot;
  engine::Ref<engine::Text> _guildNameText;
  engine::Ref<GuildEmblem> _guildEmblem;
  engine::Ref<engine::RectTransform> _guildLevelGroup;
  engine::Ref<ImageNumberView> _guildLevelNumber;
  int32_t GuildLevel = 0;

  // row → the row's own listener; search → the typed text; copy → no argument.
  std::function<void(const FriendListCellData&)> OnPlayerInfo, OnSupport, OnCancel, OnApprove, OnReject, OnFriendRequest;
  std::function<void(const std::string&)> OnSearch;
  std::function<void()> OnCopy;

  // Both presenters and the buttons (once; later calls do nothing).
  void Initialize();
  // The base set-up, the row to both parts, the buttons for its type, then the guild parts.
  void SetupData(const FriendListCellData& row) override;
  void UpdateCell(const FriendListCellData& row);
  void SetCellButtonActivity(FriendConst::CellType type);
  void SetTrustIncentiveIcon(bool isMax);
  void StartTrustUpAnimation(std::function<void()> onComplete);

 protected:
  void OnAwake() override {
    Base::OnAwake();
    Initialize();
  }

 private:
  FriendScrollListCellPresenter listPresenter_;
  FriendScrollSearchCellPresenter searchPresenter_;
  bool initialized_ = false;
};

// The screen's list: the engine's recycling list of rows between 45 and 200 high, each as high as
// its row's `CellSize`.
class FriendListScrollView : public ScrollView::LudraVariableSizeScrollView<FriendListScrollViewCell, FriendListCellData> {
  using Base = ScrollView::LudraVariableSizeScrollView<FriendListScrollViewCell, FriendListCellData>;

 public:
  static constexpr float MinCellSize = 45.0f;
  static constexpr float MaxCellSize = 200.0f;
  FriendListScrollView() = default;
  FriendListScrollView(const FriendListScrollView& o)
      : Base(o), _notListText(o._notListText), _notListBackground(o._notListBackground) {}
  void RemapReferences(const engine::CloneMap& map) override;
  float GetMinCellSize() override { return MinCellSize; }
  float GetMaxCellSize() override { return MaxCellSize; }
  float GetPrototypeCellSize(FriendListScrollViewCell*, int32_t, const FriendListCellData& row) override {
    return row.CellSize > 0 ? row.CellSize : FriendListCellData::NormalCellSize;
  }
  engine::Ref<engine::Text> _notListText;
  engine::Ref<engine::RectTransform> _notListBackground;

  std::function<void(const FriendListCellData&)> OnPlayerInfo, OnSupport, OnCancel, OnApprove, OnReject, OnFriendRequest;
  std::function<void(const std::string&)> OnSearch;
  std::function<void()> OnCopy;

  using Base::Activate;
  // Shows `rows` from the start (`keepScroll`: at the current position), then points every pooled
  // row's listeners at the list's.
  void Activate(const std::vector<FriendListCellData>& rows, bool keepScroll);
  // The pooled rows now showing a row, in list order.
  std::vector<FriendListScrollViewCell*> Rows() const;
  // Every pooled row's one-time set-up.
  void InitializeCell();
  // The first shown row of that player code is set up again with `row`.
  void UpdateScrollViewData(const FriendListCellData& row);
  // The trust-up of the first shown row of that player code; without one, `onComplete` at once.
  void StartTrustUpAnimation(const FriendListCellData& row, std::function<void()> onComplete);
  // Every shown row whose player code is among `codes`; `onComplete` once the last has ended (at
  // once when none is shown).
  void StartCellTrustUpAnimation(const std::vector<std::string>& codes, std::function<void()> onComplete);
  void SetTrustIncentiveIcon(const FriendListCellData& row, bool isMax);
  void SetNotListText(const std::string& text);
  void SetNotListBackgroundVisible(bool visible);
  FriendListScrollViewCell* RowOf(const std::string& playerCode) const;
};

// Holds the screen's list.
class FriendListScrollViewPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<FriendListScrollView> ScrollView;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
};

class FriendScreenView : public LudraScreenView {
 public:
  static constexpr int32_t TabCount = 3;
  static constexpr const char* FriendPointFormatKey = "FriendScreenFriendPointFormat";  // ours
  engine::Ref<LudraButton> _tabButtons[TabCount];
  engine::Ref<engine::RectTransform> _friendCountGroup, _friendPointGroup;
  engine::Ref<engine::Text> _friendCountText, _friendPointText, _rewardText;
  engine::Ref<engine::Image> _friendPointFlashImage;
  engine::Ref<LudraButton> _bulkSupportButton;
  engine::Ref<FriendListScrollView> _list;
  engine::Ref<FriendListScrollViewPresenter> _listPresenter;  // holds `_list`
  // The tab shown as chosen (-1 before the first).
  int32_t SelectedTab = -1;

  void RemapReferences(const engine::CloneMap& map) override;
  void SetTabButtonActive(FriendConst::TabCategory tab);
  void SetFriendPoint(int32_t points);
  void SetFriendCountView(bool active);
  void SetActiveFriendPointView(bool active);
  void SetActiveFriendAllSupportButton(bool active);
  void SetFriendBulkSupportButtonInteractable(bool interactable);
  // The shared flash colour; alpha to 1 in 0.1 s and back to 0 in 0.3 s.
  void StartFriendPointUpFlashEffect();
};

class FriendScreenPresenter : public LudraScreenPresenter {
 public:
  using LudraScreenPresenter::Start;
  ScreenName GetScreenName() const override { return ScreenName::FriendScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<FriendScreenModel>(); }
  FriendScreenModel* FriendModel() const { return dynamic_cast<FriendScreenModel*>(Model()); }
  FriendScreenView* FriendView() const { return dynamic_cast<FriendScreenView*>(_view.get()); }
  std::function<void()> GetTutorialBtnClickedEvent() override;

  engine::Steps OnInitialize() override;
  // The base entering and the list's show, side by side.
  engine::Steps OnInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;

  void OnTabTypeChanged(FriendConst::TabCategory tab);
  void OnPlayerInfo(const FriendListCellData& row);
  void OnSupport(const FriendListCellData& row);
  void OnBulkSupport();
  void OnCancel(const FriendListCellData& row);
  void OnApprove(const FriendListCellData& row);
  void OnReject(const FriendListCellData& row);
  void OnFriendRequest(const FriendListCellData& row);
  void OnSearch(const std::string& text);
  // The own code to the clipboard and the code-copy popup with its two share buttons.
  void OnCopy();

  const std::vector<FriendListCellData>& FriendListData() const { return friendListData_; }
  const std::vector<FriendListCellData>& ApprovalPendingListData() const { return approvalPendingListData_; }
  const std::vector<FriendListCellData>& RecommendUserData() const { return recommendUserData_; }
  const std::vector<FriendListCellData>& ListTargetData() const { return listTargetData_; }
  // Requests and animations under way (tests settle on it).
  bool IsBusy() const { return running_ > 0; }

 private:
  void Start(engine::Steps steps);
  void InitializeContent(const std::vector<FriendListCellData>& rows, bool isFirst);
  void RefreshBulkSupport();
  void SetModal(bool on);
  void ShowSystemPopup(const std::string& titleKey, const std::string& text);
  void ShowRecommendPage();
  void OpenTrustMaxPopup(const std::vector<std::string>& names, int32_t count, bool lineAfterEach);
  engine::Steps TabRequestEnumerator(FriendConst::TabCategory tab);
  engine::Steps FriendListEnumerator(std::shared_ptr<bool> answered = nullptr);
  engine::Steps PendingListEnumerator(std::shared_ptr<bool> answered = nullptr);
  engine::Steps RecommendListEnumerator(std::shared_ptr<bool> answered = nullptr);
  void ShowSupported(FriendScreenView& v, const std::vector<std::string>& codes, int32_t gained);
  // After a support's answer: the bulk button refreshed, the rows' trust-up animation waited for,
  // the supported rows re-ordered and the list shown again, the screen released.
  engine::Steps SupportedRowsEnumerator(std::vector<std::string> codes);
  engine::Steps SupportEnumerator(std::string code);
  engine::Steps BulkSupportEnumerator(std::vector<std::string> codes);
  engine::Steps ConfirmEnumerator(std::string titleKey, std::string text, std::function<void()> onOk);
  engine::Steps ApproveEnumerator(std::string code, std::string name);
  engine::Steps RejectEnumerator(std::string code);
  engine::Steps ApplyEnumerator(std::string code);
  engine::Steps FindEnumerator(std::string code);
  engine::Steps PlayerInfoEnumerator(std::string code);
  engine::Steps NoticeEnumerator();
  // The notice's lines in a small popup, ended by its OK; nothing to tell: ends at once.
  engine::Steps OpenFriendInformationPopup(SupporterNoticeInfo notice);

  std::vector<FriendListCellData> friendListData_, approvalPendingListData_, recommendUserData_, listTargetData_;
  std::optional<SupporterNoticeInfo> supporterNoticeInfo_;
  engine::rx::Disposable tabSubscription_, countSubscription_;
  int32_t running_ = 0;
};

void RegisterFriendScreenTemplate();

}  // namespace Ludra
