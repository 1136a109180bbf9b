#pragma once
// The member list screen: the members, invited players and applicants of the own guild in three
// tabs, with the role menu of an authorised player, invitations taken back and join requests
// answered.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/guild/members/guild_member_list_model.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/toggles.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

// The role menu: one button and label per offered role; row 0 is the current role.
class GuildRolePulldown : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraButton> closeButton;
  std::vector<engine::Ref<LudraButton>> Buttons;
  std::vector<engine::Ref<engine::Text>> Labels;
  std::vector<engine::Ref<engine::GameObject>> Pivots;
  GuildRolePulldown() = default;
  GuildRolePulldown(const GuildRolePulldown& o) = default;
  // The menu's height beyond its buttons', and the seconds its opening takes to grow.
  float cellSizeHeightOffset = 20;
  float pullDownSpeed = 0.2f;
  // How far the menu stands off its row's button: below it when pulling up, above when down.
  static constexpr float kPullOffset = 38;
  void RemapReferences(const engine::CloneMap& map) override;
  // Shows the roles (the current first) and calls `chosen` with the one picked; the close
  // button picks the current one. With a `target` the menu moves to it first: to its position,
  // raised by half its height, then 38 down when pulling up or 38 up when pulling down. The
  // opening then grows (`OpenAnimation`).
  void Open(const std::vector<int32_t>& roles, std::function<void(int32_t)> chosen, engine::RectTransform* target = nullptr,
            bool isPullUp = false);
  // Sets the menu's height back to its height before the first opening and grows it to
  // `cellSizeHeightOffset` + (shown buttons × the first button's height) over `pullDownSpeed`.
  void OpenAnimation();
  void Close();
  bool IsOpen() const { return gameObject()->activeSelf(); }
  size_t ShownCount() const;

 private:
  float startHeight_ = -1;  // below 0 until the first opening reads it
};

class GuildMemberSortButton : public engine::MonoBehaviour {
 public:
  engine::Ref<ToggleImageCustom> toggle;
  engine::Ref<engine::Text> text;
  GuildMemberSortButton() = default;
  GuildMemberSortButton(const GuildMemberSortButton& o) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(toggle);
    map.Remap(text);
  }
  void SetText(const std::string& t) {
    if (text) text->SetText(t);
  }
};

// The sort type of one tab: one button per offered type; reset goes back to the tab's default.
class GuildMemberSortPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildMemberSortPopup";
  static void RegisterTemplate();
  engine::Ref<engine::Transform> buttonRoot;
  engine::Ref<GuildMemberSortButton> buttonTemplate;
  engine::Ref<SingleSelectToggleGroup> toggleGroup;
  engine::Ref<LudraButton> resetButton, decideButton;
  MemberSortType DefaultSortType = MemberSortType::RoleType;
  engine::rx::ReactiveProperty<MemberSortType> SortType{MemberSortType::RoleType};
  std::function<void(GuildMemberSortPopup*)> OnDecide;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupSortType(const std::vector<MemberSortType>& available);
  const std::vector<engine::Ref<GuildMemberSortButton>>& SortButtons() const { return buttons_; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<GuildMemberSortButton>> buttons_;
  engine::rx::CompositeDisposable bag_;
};

class GuildMemberScrollCell;

// What one row shows and does: the common part from the row's data, then its kind's part; the
// cell's buttons call the handlers below (none in the base).
class GuildMemberScrollCellViewModelBase {
 public:
  virtual ~GuildMemberScrollCellViewModelBase() = default;
  // Run after the player information popup changed something; none for some rows.
  std::function<void()> OnGenericOperatorEvent;
  virtual const IGuildMemberScrollCellCommonData* CommonData() const { return nullptr; }
  // The common part; nothing for a row without data.
  virtual void UpdateView(GuildMemberScrollCell* cell);
  virtual void OnCancelInviteButtonClicked(GuildMemberScrollCell*) {}
  virtual void OnApproveRequestButtonClicked(GuildMemberScrollCell*) {}
  virtual void OnRejectRequestButtonClicked(GuildMemberScrollCell*) {}
  virtual void OnSelectRoleButtonClicked(GuildMemberScrollCell*) {}
};

// A member seen by a player who may not change roles.
class GuildMemberScrollCellViewModelMember : public GuildMemberScrollCellViewModelBase {
 public:
  explicit GuildMemberScrollCellViewModelMember(LegionMemberInfo info)
      : MemberInfo(std::move(info)), common_(IGuildMemberScrollCellCommonData::From(MemberInfo)) {}
  LegionMemberInfo MemberInfo;
  const IGuildMemberScrollCellCommonData* CommonData() const override { return &common_; }
  void UpdateView(GuildMemberScrollCell* cell) override;
  // The last member list received; the position limits are counted in it.
  static std::vector<LegionMemberInfo>& LegionMemberInfos() { return GuildMemberListScreenModel::LegionMemberInfos(); }
  static bool CanChangeMemberSubLeader() { return GuildMemberListScreenModel::CanChangeMemberSubLeader(); }
  static bool CanChangeMemberElite() { return GuildMemberListScreenModel::CanChangeMemberElite(); }

 private:
  IGuildMemberScrollCellCommonData common_;
};

class GuildRolePulldown;

// A member seen by a player who may change roles: the role button opens a menu of the roles the
// position limits leave (upwards on the last row of four or more), and a different choice goes
// to `ChangeRole`.
class GuildMemberScrollCellViewModelMemberAuthorizable : public GuildMemberScrollCellViewModelMember {
 public:
  using GuildMemberScrollCellViewModelMember::GuildMemberScrollCellViewModelMember;
  std::function<void(GuildMemberScrollCellViewModelMemberAuthorizable*, int32_t)> ChangeRole;
  engine::Ref<GuildRolePulldown> Pulldown, Pullup;
  void UpdateView(GuildMemberScrollCell* cell) override;
  void OnSelectRoleButtonClicked(GuildMemberScrollCell* cell) override;
  // The menu's choice: a role other than the member's own goes to `ChangeRole`; the role button
  // takes taps again.
  void OnSelectedRole(int32_t role, LudraButton* selectRoleButton);
};

// A player the guild invited: the invitation can be taken back.
class GuildMemberScrollCellViewModelInviting : public GuildMemberScrollCellViewModelBase {
 public:
  explicit GuildMemberScrollCellViewModelInviting(LegionInvitationInviterInfo info)
      : InvitingInfo(std::move(info)), common_(IGuildMemberScrollCellCommonData::From(InvitingInfo)) {}
  LegionInvitationInviterInfo InvitingInfo;
  std::function<void(GuildMemberScrollCellViewModelInviting*)> Cancel;
  const IGuildMemberScrollCellCommonData* CommonData() const override { return &common_; }
  void UpdateView(GuildMemberScrollCell* cell) override;
  void OnCancelInviteButtonClicked(GuildMemberScrollCell*) override {
    if (Cancel) Cancel(this);
  }

 private:
  IGuildMemberScrollCellCommonData common_;
};

// A player who asked to join: approved or rejected.
class GuildMemberScrollCellViewModelRequested : public GuildMemberScrollCellViewModelBase {
 public:
  explicit GuildMemberScrollCellViewModelRequested(LegionPendingMemberInfo info)
      : MemberInfo(std::move(info)), common_(IGuildMemberScrollCellCommonData::From(MemberInfo)) {}
  LegionPendingMemberInfo MemberInfo;
  std::function<void(GuildMemberScrollCellViewModelRequested*)> Approve, Reject;
  const IGuildMemberScrollCellCommonData* CommonData() const override { return &common_; }
  void UpdateView(GuildMemberScrollCell* cell) override;
  void OnApproveRequestButtonClicked(GuildMemberScrollCell*) override {
    if (Approve) Approve(this);
  }
  void OnRejectRequestButtonClicked(GuildMemberScrollCell*) override {
    if (Reject) Reject(this);
  }

 private:
  IGuildMemberScrollCellCommonData common_;
};

// One row of any tab.
class GuildMemberScrollCell : public engine::MonoBehaviour {
 public:
  enum class Kind : int32_t { Member = 0, MemberAuthorizable = 1, Inviting = 2, Requested = 3 };
  engine::Ref<engine::Text> roleText, nameText, pointText, pointCaptionText, lastLoginText;
  engine::Ref<engine::GameObject> onlineObject, friendIcon, memberObjects, onAuthorizeObjects, invitingObjects, requestedObjects;
  engine::Ref<LudraButton> selectRoleButton, cancelInviteButton, approveButton, rejectButton, informationButton;
  // The leader unit's icon, made once from the character icon's template under its root; the
  // achievement's icon image and the path it loads.
  engine::Ref<engine::Transform> characterIconRoot;
  engine::Ref<CharacterIcon> characterIcon;
  engine::Ref<LudraImageCustom> achievementIcon, plateRankImage;
  std::string AchievementIconPath;
  // The information button's action (the screen finds the player): given the row's event.
  std::function<void(GuildMemberScrollCell*, std::function<void()>)> onInformation;
  GuildMemberScrollCell() = default;
  GuildMemberScrollCell(const GuildMemberScrollCell& o) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  // Shows the row and hands the cell's buttons to it.
  void SetViewModel(std::shared_ptr<GuildMemberScrollCellViewModelBase> model);
  GuildMemberScrollCellViewModelBase* ViewModel() const { return model_.get(); }
  // The part every row shows, then a kind's part.
  void ShowCommon(const IGuildMemberScrollCellCommonData& row);
  void ShowKind(Kind kind, const IGuildMemberScrollCellCommonData& row, bool ownRow);
  Kind CellKind() const { return kind_; }
  const std::string& PlayerCode() const { return code_; }

 private:
  void ShowLeaderUnit(const IGuildMemberScrollCellCommonData& row);
  Kind kind_ = Kind::Member;
  std::string code_;
  std::shared_ptr<GuildMemberScrollCellViewModelBase> model_;
  bool buttonsBound_ = false;
};

// The rows of the selected tab, one cell each from the template, from the top.
class GuildMemberScrollView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> listRoot;
  engine::Ref<GuildMemberScrollCell> cellTemplate;
  GuildMemberScrollView() = default;
  GuildMemberScrollView(const GuildMemberScrollView& o)
      : engine::MonoBehaviour(o), listRoot(o.listRoot), cellTemplate(o.cellTemplate) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // Replaces the cells with one per row; `prepare` runs on each cell before its row is shown.
  void Activate(const std::vector<std::shared_ptr<GuildMemberScrollCellViewModelBase>>& rows,
                const std::function<void(GuildMemberScrollCell*)>& prepare);
  const std::vector<engine::Ref<GuildMemberScrollCell>>& Cells() const { return cells_; }

 private:
  std::vector<engine::Ref<GuildMemberScrollCell>> cells_;
};

class GuildMemberListScreenView : public LudraScreenView {
 public:
  // The tabs (0 members, 1 invited, 2 applicants) and their toggles' buttons.
  engine::Ref<SingleSelectToggleGroup> HeaderTabGroup;
  std::vector<engine::Ref<LudraButton>> tabButtons;
  engine::Ref<engine::GameObject> OnAuthorizeObjects, OnApproveObjects, InvitationNotiView, ApplyMemberNotiView, downArrow,
      upArrow, noResultObject, scrollObject;
  engine::Ref<engine::Text> countText, sortTypeText;
  engine::Ref<LudraButton> selectSortTypeButton, switchSortOrderButton, refreshButton;
  engine::Ref<GuildMemberScrollView> scrollView;
  engine::Ref<GuildRolePulldown> pulldown, pullup;
  GuildMemberListScreenView() = default;
  void RemapReferences(const engine::CloneMap& map) override;
  // Closes an open menu; the no-result object without rows, the list from the top with them.
  void DisplayScrollView(const std::vector<std::shared_ptr<GuildMemberScrollCellViewModelBase>>& rows,
                         const std::function<void(GuildMemberScrollCell*)>& prepare = nullptr);
  const std::vector<engine::Ref<GuildMemberScrollCell>>& Cells() const;
};

class GuildMemberListScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::GuildMemberListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<GuildMemberListScreenModel>(); }
  GuildMemberListScreenModel* MemberModel() const { return dynamic_cast<GuildMemberListScreenModel*>(Model()); }
  GuildMemberListScreenView* View() const { return dynamic_cast<GuildMemberListScreenView*>(_view.get()); }
  engine::Steps OnInitialize() override;
  void OnDestroy() override;
  static void RegisterTemplate();

  int32_t SelectedTab() const { return selectedTab_.Value(); }
  void OnSelectedTabChanged(int32_t tab);
  void SwitchSortAscending();
  // The sort popup of the selected tab (members: all five types; the others: no role sort).
  void SelectSortType();
  void Refresh();
  void ChangeRole(const LegionMemberInfo& member, int32_t roleType);
  void CancelInviting(const std::string& playerCode);
  void ApproveRequested(const std::string& playerCode);
  void RejectRequested(const std::string& playerCode);
  // Another player's information popup for a row (nothing for the own row): the player is found
  // by code first; `changed` runs after the popup changed something.
  void OpenPlayerInformation(const std::string& playerCode, std::function<void()> changed);

 private:
  void RefreshMemberList();
  void RefreshInvitingList();
  void RefreshPendingList();
  void SetSortToView();
  void ReloadCurrent() { OnSelectedTabChanged(selectedTab_.Value()); }
  // A cell's information button finds its player through this screen.
  void PrepareCell(GuildMemberScrollCell* cell);
  void ListError(int32_t code);
  engine::Steps PlayerInformationSteps(std::string playerCode, std::function<void()> changed);
  engine::rx::ReactiveProperty<int32_t> selectedTab_{0};
  bool freezeRefresh = false;  // mirrors the model's request in flight
  engine::rx::CompositeDisposable bag_;
};

}  // namespace Ludra
