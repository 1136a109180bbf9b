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
#include "client/ui/common/icons/icons.h"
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
  float pullDownSpeed = 0.15f;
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
  engine::Ref<LudraImageCustom> achievementIcon;
  std::string AchievementIconPath;
  GuildMemberScrollCell() = default;
  GuildMemberScrollCell(const GuildMemberScrollCell& o) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  void Show(Kind kind, const GuildMemberRow& row, bool ownRow);
  Kind CellKind() const { return kind_; }
  const std::string& PlayerCode() const { return code_; }

 private:
  void ShowLeaderUnit(const GuildMemberRow& row);
  Kind kind_ = Kind::Member;
  std::string code_;
};

class GuildMemberListScreenView : public LudraScreenView {
 public:
  std::vector<engine::Ref<LudraButton>> tabButtons;  // 0 members, 1 invited, 2 applicants
  engine::Ref<engine::GameObject> onAuthorizeObjects, onApproveObjects, invitationBadge, applyMemberBadge, downArrow, upArrow,
      noResultObject, scrollObject;
  engine::Ref<engine::Text> countText, sortTypeText;
  engine::Ref<LudraButton> selectSortTypeButton, switchSortOrderButton, refreshButton;
  engine::Ref<engine::Transform> listRoot;
  engine::Ref<GuildMemberScrollCell> cellTemplate;
  engine::Ref<GuildRolePulldown> pulldown, pullup;
  GuildMemberListScreenView() = default;
  void RemapReferences(const engine::CloneMap& map) override;
  // Closes an open menu; the no-result object for no rows.
  void ClearCells(size_t rows);
  GuildMemberScrollCell* AddCell();
  const std::vector<engine::Ref<GuildMemberScrollCell>>& Cells() const { return cells_; }

 private:
  std::vector<engine::Ref<GuildMemberScrollCell>> cells_;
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
  // The menu of a member's row (authorised players, not the own or a rookie's row).
  void OpenRoleMenu(const LegionMemberInfo& member, size_t index, size_t count);
  void ChangeRole(const LegionMemberInfo& member, int32_t roleType);
  void CancelInviting(const std::string& playerCode);
  void ApproveRequested(const std::string& playerCode);
  void RejectRequested(const std::string& playerCode);
  // Another player's information popup for a row (nothing for the own row): the player is found
  // by code first; `changed` runs after the popup changed something.
  void OpenPlayerInformation(const std::string& playerCode, std::function<void()> changed);

 private:
  void ShowMembers();
  void ShowInviting();
  void ShowPending();
  void ShowSort();
  void ReloadCurrent() { OnSelectedTabChanged(selectedTab_.Value()); }
  void ListError(int32_t code);
  void BindInformation(GuildMemberScrollCell* cell, std::function<void()> changed);
  engine::Steps PlayerInformationSteps(std::string playerCode, std::function<void()> changed);
  engine::rx::ReactiveProperty<int32_t> selectedTab_{0};
  engine::rx::CompositeDisposable bag_;
};

}  // namespace Ludra
