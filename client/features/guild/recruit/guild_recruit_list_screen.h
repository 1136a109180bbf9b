#pragma once
// The recruit list screen (three tabs: the search result, the guilds that invited the player,
// the guilds asked to join), its guild cells with their actions, and the before-join popup that
// leads to founding or to this screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/features/guild/edit/guild_info_edit_model.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/features/guild/recruit/guild_recruit_model.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/icons/guild_emblem.h"
#include "client/ui/framework/image/number_images.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

class GuildInfoEditPopup;

// One listed guild: a cell of the recycling list, given its guild's cell model each time the
// list shows it at a place.
class GuildRecruitScrollCell : public ScrollView::LudraScrollViewCell<std::shared_ptr<GuildRecruitCellModel>> {
  using Base = ScrollView::LudraScrollViewCell<std::shared_ptr<GuildRecruitCellModel>>;

 public:
  static constexpr const char* kCellName = "GuildRecruitCell";
  engine::Ref<GuildEmblem> emblem;
  engine::Ref<ImageNumberView> levelDigits;
  engine::Ref<engine::Text> memberCountText, nameText, commentText, monthlyPointText, dailyPointText, levelLimitText;
  std::vector<engine::Ref<engine::Text>> tagTexts;  // three slots
  engine::Ref<engine::GameObject> autoApprovalMark, manualApprovalMark;
  engine::Ref<LudraButton> cellButton, requestButton, approveButton, rejectButton, cancelButton;
  GuildRecruitScrollCell() = default;
  GuildRecruitScrollCell(const GuildRecruitScrollCell& o)
      : Base(o), emblem(o.emblem), levelDigits(o.levelDigits), memberCountText(o.memberCountText), nameText(o.nameText),
        commentText(o.commentText), monthlyPointText(o.monthlyPointText), dailyPointText(o.dailyPointText),
        levelLimitText(o.levelLimitText), tagTexts(o.tagTexts), autoApprovalMark(o.autoApprovalMark),
        manualApprovalMark(o.manualApprovalMark), cellButton(o.cellButton), requestButton(o.requestButton),
        approveButton(o.approveButton), rejectButton(o.rejectButton), cancelButton(o.cancelButton) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // The cell shows `model` and its buttons act on it; the cell is named after the guild's id so
  // that a guild's cell can be found by name.
  void SetupData(const std::shared_ptr<GuildRecruitCellModel>& model) override;
  // A cell the list hides takes back its plain name: no hidden cell answers to a guild's name.
  void SetActiveCell(bool isActive) override;
  GuildRecruitCellModel* Model() const { return model_.get(); }
  void OnDestroy() override { bag_.Dispose(); }
  // The guild's record ("/legion/show"), then its information in read mode with the relation.
  void OpenInfo();

 private:
  void Bind(std::shared_ptr<GuildRecruitCellModel> model);
  void ShowButtons(GuildRelation relation);
  std::shared_ptr<GuildRecruitCellModel> model_;
  engine::Ref<GuildInfoEditPopup> openedInfo_;
  engine::rx::CompositeDisposable bag_;
};

// The three tabs' one list: it keeps only the cells the view needs and reuses them as it scrolls.
class GuildRecruitScrollView
    : public ScrollView::LudraScrollView<GuildRecruitScrollCell, std::shared_ptr<GuildRecruitCellModel>> {
  using Base = ScrollView::LudraScrollView<GuildRecruitScrollCell, std::shared_ptr<GuildRecruitCellModel>>;

 public:
  GuildRecruitScrollView() = default;
  GuildRecruitScrollView(const GuildRecruitScrollView& o) : Base(o) {}
  // From the first cell, at the top.
  void Activate(DataList list, int32_t currentNoGroup = 0, bool isEndFit = false, bool isFirst = false) override;
  using Base::Activate;
  // The cells showing a guild, in list order.
  std::vector<GuildRecruitScrollCell*> ShownCells() const;
};

class GuildRecruitListScreenView : public LudraScreenView {
 public:
  std::vector<engine::Ref<LudraButton>> tabButtons;  // 0 search, 1 invited, 2 requesting
  engine::Ref<GuildRecruitScrollView> scrollView;
  engine::Ref<engine::GameObject> noResultObject, scrollObject, countGroup, invitationBadge, levelSortOnImage,
      levelSortDescendingImage, searchActiveImage;
  engine::Ref<engine::Text> countText;
  engine::Ref<LudraButton> refreshButton, levelSortButton, searchButton;
  void RemapReferences(const engine::CloneMap& map) override;
  // The list shows these cells from the first; an empty list shows the no-result object instead.
  void ShowCells(const std::vector<std::shared_ptr<GuildRecruitCellModel>>& cells);
  // The cells showing a guild, in list order.
  std::vector<GuildRecruitScrollCell*> Cells() const;
  void SetCount(int32_t count, int32_t max);
};

class GuildRecruitListScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::GuildRecruitListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<GuildRecruitListScreenModel>(); }
  GuildRecruitListScreenModel* RecruitModel() const { return dynamic_cast<GuildRecruitListScreenModel*>(Model()); }
  GuildRecruitListScreenView* View() const { return dynamic_cast<GuildRecruitListScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  void OnDestroy() override;
  static void RegisterTemplate();

  int32_t SelectedTab() const { return selectedTab_.Value(); }
  void SelectTab(int32_t tab) { selectedTab_.SetValueAndForceNotify(tab); }
  bool FreezeRefresh() const { return freezeRefresh_.Value(); }
  // The first list has arrived (or its request failed); the screen then leaves its start.
  bool Started() const { return started_; }
  void RefreshCurrentTab() { SelectTab(selectedTab_.Value()); }
  void OpenSearchConditionPopup();

 private:
  void OnTabChanged(int32_t tab);
  void ShowList(const GuildRecruitListScreenModel::List& list, GuildRelation relation,
                std::vector<std::shared_ptr<GuildRecruitCellModel>>& keep);
  void ListError(int32_t code);
  void JoinGuild(GuildRecruitCellModel* cell);
  void ApproveInvitation(GuildRecruitCellModel* cell);
  void RejectInvitation(GuildRecruitCellModel* cell);
  void CancelRequest(GuildRecruitCellModel* cell);
  void OpenGuildId(const std::string& code, std::function<void()> clearInput, std::function<void()> close);
  engine::rx::ReactiveProperty<int32_t> selectedTab_{0};
  engine::rx::ReactiveProperty<bool> freezeRefresh_{false};
  std::vector<std::shared_ptr<GuildRecruitCellModel>> searchCells_, invitedCells_, requestingCells_;
  engine::rx::CompositeDisposable bag_;
  bool started_ = false;
};

// The entry for a player without a guild: found one (the information popup in establish mode
// over the emblem parts the server allows) or look for one (the recruit list).
class GuildBeforeJoinPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildBeforeJoinPopup";
  static void RegisterTemplate();
  // Opens it once with the allowed emblem parts of a founding answer.
  static void Show(std::shared_ptr<const IGuildAvailableEmblemInfo> available);

  std::shared_ptr<const IGuildAvailableEmblemInfo> AvailableEmblemInfo;
  engine::Ref<LudraButton> establishButton, joinButton;
  engine::Ref<engine::GameObject> invitationBadge;
  void RemapReferences(const engine::CloneMap& map) override;
  void OnEstablishButton();
  void OnJoinButton();

 protected:
  void OnAwake() override;
  void OnOpenBefore() override;
};

}  // namespace Ludra

namespace Ludra {

// The state of one opened search condition popup.
class GuildSearchConditionPopupPresenter {
 public:
  engine::rx::ReactiveProperty<int32_t> ApprovalType{static_cast<int32_t>(GuildSearchApprovalType::All)};
  engine::rx::ReactiveProperty<int32_t> LowerPlayerLevel{GuildInfoEditModel::DefaultLowerLevel};
  engine::rx::ReactiveProperty<bool> IsPlayerLevelLimitEnabled{false};
  // The guild id typed, an action clearing the field, an action closing the popup.
  std::function<void(const std::string&, std::function<void()>, std::function<void()>)> OpenGuildId;
  std::function<void(GuildSearchConditionPopupPresenter*)> OnDecide;
  const std::set<int32_t>& PolicyTagIds() const { return tags_; }
  // False when already there (or absent); a change is pushed to the popup's tag group.
  bool AddPolicyTag(int32_t id);
  bool RemovePolicyTag(int32_t id);
  std::function<void(int32_t, bool)> onTagChanged;  // (id, added)
  // The condition decided: the level is 25 while the limit is off.
  std::shared_ptr<GuildSearchCondition> Decided() const;

 private:
  std::set<int32_t> tags_;
};

class GuildSearchConditionPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildSearchConditionPopup";
  static constexpr const char* kNoLimitKey = "GuildNoneLimit";
  static void RegisterTemplate();

  engine::Ref<MultiSelectToggleGroup> tagGroup;
  engine::Ref<LudraGuildPolicyTagsView> tagsView;
  engine::Ref<LudraButton> decideButton, cancelButton;
  engine::Ref<LudraInputField> guildIdInput, lowerLevelInput;
  engine::Ref<ToggleImageCustom> noLevelLimitToggle;
  // Index i stands for approval i: 0 by hand, 1 automatic, 2 any.
  std::vector<engine::Ref<LudraButton>> approvalButtons;
  std::vector<engine::Ref<engine::GameObject>> approvalOnMarks;

  void RemapReferences(const engine::CloneMap& map) override;
  void Bind(std::shared_ptr<GuildSearchConditionPopupPresenter> presenter);
  GuildSearchConditionPopupPresenter* Presenter() const { return presenter_.get(); }
  void PressApproval(int32_t index);
  // The first toggle on; none on counts as any.
  int32_t SelectedApproval() const;
  bool IsApprovalOn(int32_t index) const { return index >= 0 && index < 3 && approvalOn_[static_cast<size_t>(index)]; }

 protected:
  void OnDestroy() override;

 private:
  void ShowApproval();
  void ShowLevel();
  std::shared_ptr<GuildSearchConditionPopupPresenter> presenter_;
  bool approvalOn_[3] = {true, false, false};
  engine::rx::CompositeDisposable bag_;
};

}  // namespace Ludra
