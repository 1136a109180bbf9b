/*
 * Declares the model, the views and the popup that together show one party unit. The popup owns
 * the model, the skill cells and a copy of the party part, while the view holds the tab buttons
 * and the three tab contents and reports presses through listeners. The selected tab lives in the
 * model alone and is observed by the popup. Views are cloned from a template: their copy
 * constructors take the wired references, RemapReferences redirects them, and what is created or
 * registered at run time starts empty.
 */
#pragma once
// The co-op room's member information: one unit of a member's party (the leader or the second
// unit) on three tabs: its status with its equipment, its skills and the owning player's profile.
// A plate's icon click asks "/multiquest/playerinfo" and opens it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/net/messages/multi.records.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/character/unit_skill_scroll_view.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/menu/tab_button_views.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

// A forward declaration is enough, because this header uses the type only as a returned pointer.
class VipIcon;

// The values are fixed because they double as positions in the view's button list and are cast
// from and compared with plain integers.
struct MultiPlayerUnitInfoTabs {
  enum class TabCategory : int32_t { TabStatus = 0, TabSkill = 1, TabPlayer = 2 };
};
using MultiUnitInfoTab = MultiPlayerUnitInfoTabs::TabCategory;

// Texts of the popup (their keys are ours; each format takes one argument).
struct MultiPlayerUnitInfoTexts {
  static constexpr const char* LevelFormat = "MultiRoomUnitDetail_LevelFormat";
  static constexpr const char* UnitCountLabel = "MultiRoomUnitDetail_UnitCount";
  static constexpr const char* SupporterCountLabel = "MultiRoomUnitDetail_SupporterCount";
  static constexpr const char* CommentTitle = "MultiRoomUnitDetail_CommentTitle";
  static constexpr const char* MissionRankLabel = "MultiRoomUnitDetail_MissionRank";
  // Not a key like its neighbours: this text is placed between the two numbers as it stands.
  static constexpr const char* CountSeparator = " / ";
  static constexpr const char* EquipHpFormat = "MultiRoomUnitDetail_EquipHp";
  static constexpr const char* EquipOffenseFormat = "MultiRoomUnitDetail_EquipOffense";
  static constexpr const char* EquipDefenseFormat = "MultiRoomUnitDetail_EquipDefense";
  static constexpr const char* EquipSpeedFormat = "MultiRoomUnitDetail_EquipSpeed";
};

// Holds what the popup shows, so the tabs can be repainted without the server's response. The
// selected tab is observable; the other values are plain members, and changing them notifies
// nobody.
class MultiPlayerUnitInfoModel {
 public:
  // It is also null when the part exists but carries no unit, so readers must test it.
  std::shared_ptr<UnitModel> UnitData;  // null: the player has no party part at that index
  int32_t FriendlyLevel = 0;
  // True for party part 0; passed on to the bonus calculation.
  bool IsLeaderUnit = false;
  std::vector<AchievementInfo> AchievementList;
  EquipmentInfo EquipInfo;

  void SetUnitInfoModel(std::shared_ptr<UnitModel> unit, int32_t friendlyLevel, bool isLeader,
                        std::vector<AchievementInfo> achievements, EquipmentInfo equipment);
  // Observers hear only a change.
  void SetTabType(MultiUnitInfoTab tab) { tabType_.SetValue(tab); }
  // Gives observers a read-only side, so the tab can be changed through SetTabType alone.
  engine::rx::ReadOnlyReactiveProperty<MultiUnitInfoTab> TabType() const { return tabType_.AsReadOnly(); }

 private:
  // Starts on the tab that OnInitialize paints first.
  engine::rx::ReactiveProperty<MultiUnitInfoTab> tabType_{MultiUnitInfoTab::TabStatus};
};

// The status tab: the unit's icon, names, luck, the four bonused values, the two limit-break
// rows and the equipment with its additions.
class UnitStatusTabView : public engine::MonoBehaviour {
 public:
  // Has to be spelled out, because declaring a copy constructor removes the implicit default one.
  UnitStatusTabView() = default;
  // Leaves out the two icon members on purpose: a clone starts without icons and creates its own
  // when first filled. A new wired member must be added to this list by hand.
  UnitStatusTabView(const UnitStatusTabView& o)
      : engine::MonoBehaviour(o), _characterIconRoot(o._characterIconRoot), _equipmentIconRoot(o._equipmentIconRoot),
        _luckText(o._luckText), _characterNameText(o._characterNameText), _secondNameText(o._secondNameText),
        _equipmentNameText(o._equipmentNameText), _equipmentDetailText(o._equipmentDetailText), _hpText(o._hpText),
        _attackText(o._attackText), _defenceText(o._defenceText), _agilityText(o._agilityText), _hpAddText(o._hpAddText),
        _attackAddText(o._attackAddText), _defenceAddText(o._defenceAddText), _agilityAddText(o._agilityAddText),
        _limitBreakBaseIcons(o._limitBreakBaseIcons), _limitBreakIcons(o._limitBreakIcons) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Parents for the icons, which are created at run time and are not part of the template.
  engine::Ref<engine::Transform> _characterIconRoot, _equipmentIconRoot;
  engine::Ref<engine::Text> _luckText, _characterNameText, _secondNameText, _equipmentNameText, _equipmentDetailText, _hpText,
      _attackText, _defenceText, _agilityText, _hpAddText, _attackAddText, _defenceAddText, _agilityAddText;
  // Equal positions in the two lists form one slot: the base below and the mark above it. Empty
  // references are skipped.
  std::vector<engine::Ref<LudraImageCustom>> _limitBreakBaseIcons, _limitBreakIcons;

  // Hides the tab when `isActive` is false; otherwise shows it and fills it from `unit`. A null
  // unit shows the tab without filling it.
  void SetActivate(bool isActive, const UnitModel* unit, int32_t friendlyLevel, bool isLeader,
                   const std::vector<AchievementInfo>& achievements, const EquipmentInfo& equipment);

  // Null until the tab has been filled with a unit; the equipment icon below also needs equipment
  // with a nonzero id.
  CharacterIcon* ShownCharacterIcon() const { return characterIcon_.get(); }
  EquipIcon* ShownEquipIcon() const { return equipIcon_.get(); }

 private:
  // Expects _equipmentIconRoot to be set; SetActivate tests it before calling.
  void SetEquipment(const EquipmentInfo& equipment);
  // Created on first use and kept for later fills.
  engine::Ref<CharacterIcon> characterIcon_;
  engine::Ref<EquipIcon> equipIcon_;
};

// The player tab: name, level, counts, comment, mission rank plate, title and VIP icon.
class UnitOwnerPlayerTabView : public engine::MonoBehaviour {
 public:
  UnitOwnerPlayerTabView() = default;
  // The two icon members are not copied, so a clone does not take over icons that belong to its
  // source; Initialize builds new ones.
  UnitOwnerPlayerTabView(const UnitOwnerPlayerTabView& o)
      : engine::MonoBehaviour(o), _achievementIconPosition(o._achievementIconPosition), _vipIconPosition(o._vipIconPosition),
        _achievementNameText(o._achievementNameText), _playerNameText(o._playerNameText), _missionRankLabel(o._missionRankLabel),
        _levelText(o._levelText), _characterCountLabel(o._characterCountLabel), _characterCountText(o._characterCountText),
        _cooperatorCountLabel(o._cooperatorCountLabel), _cooperatorCountText(o._cooperatorCountText),
        _commentTitleText(o._commentTitleText), _commentText(o._commentText), _missionRankPlate(o._missionRankPlate) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Transform> _achievementIconPosition, _vipIconPosition;
  engine::Ref<engine::Text> _achievementNameText, _playerNameText, _missionRankLabel, _levelText, _characterCountLabel,
      _characterCountText, _cooperatorCountLabel, _cooperatorCountText, _commentTitleText, _commentText;
  // May be empty, in which case the rank picture is skipped.
  engine::Ref<LudraImageCustom> _missionRankPlate;

  // Null: an error log and the tab stays empty.
  void Initialize(const ResponseMultiquestPlayerinfo* info);
  AchievementIcon* ShownAchievementIcon() const { return achievementIcon_.get(); }
  // Null when the player's VIP rank is 0 or below, or when the layout has no place for the icon.
  VipIcon* ShownVipIcon() const;

 private:
  engine::Ref<AchievementIcon> achievementIcon_;
  // Holds the object and not the component, so destroying it removes the whole icon.
  engine::Ref<engine::GameObject> vipIcon_;
};

// Passes data down to the tabs and presses up to the popup. It keeps no unit values of its own, so
// ChangeTabView needs them handed in each time.
class MultiPlayerUnitInfoView : public engine::MonoBehaviour {
 public:
  MultiPlayerUnitInfoView() = default;
  // The four listeners are not copied: a clone reports to nobody until it has been initialized.
  MultiPlayerUnitInfoView(const MultiPlayerUnitInfoView& o)
      : engine::MonoBehaviour(o), _tabButtonViews(o._tabButtonViews), _statusTab(o._statusTab),
        _skillScrollView(o._skillScrollView), _skillRoot(o._skillRoot), _playerTab(o._playerTab) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // The order must follow TabCategory, since a button's position is taken as its tab.
  std::vector<engine::Ref<TabButtonView>> _tabButtonViews;
  engine::Ref<UnitStatusTabView> _statusTab;
  engine::Ref<UnitSkillScrollView> _skillScrollView;
  engine::Ref<engine::GameObject> _skillRoot;  // the skill list's parent, shown for the skill tab
  engine::Ref<UnitOwnerPlayerTabView> _playerTab;

  // Set by the popup in OnInitialize; they lead to its handlers without changing the model's tab.
  std::function<void()> OnStatusTabButtonClickedListener, OnSkillTabButtonClickedListener, OnPlayerTabButtonClickedListener;
  // Receives the tab of the pressed button; replaced by each call of Initialize.
  std::function<void(MultiUnitInfoTab)> OnTabButtonClickedListener;

  void Initialize(const ResponseMultiquestPlayerinfo* info, std::function<void(MultiUnitInfoTab)> tabClicked);
  void SetTabButtonActive(MultiUnitInfoTab tab);
  void ChangeTabView(MultiUnitInfoTab tab, const UnitModel* unit, int32_t friendlyLevel, bool isLeader,
                     const std::vector<AchievementInfo>& achievements, const EquipmentInfo& equipment);
  // May be null, so callers have to test it.
  UnitSkillScrollView* SkillView() const { return _skillScrollView.get(); }
  void OnStatusTabButtonClicked();
  void OnSkillTabButtonClicked();
  void OnPlayerTabButtonClicked();
  void OnTabButtonClicked(int32_t number);
};

// Connects the model with the view. OnInitialize must run before the popup can show anything,
// since it creates the model.
class MultiPlayerUnitInfoPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "UnitDetailPopup";

  engine::Ref<MultiPlayerUnitInfoView> _view;
  engine::Ref<LudraButton> _okButton;
  // Runs before the popup closes.
  std::function<void()> OnOkButtonClickedListener;
  void RemapReferences(const engine::CloneMap& map) override;

  // Prepares the popup for party part `partyPartIndex` (0 leader, 1 second unit) of `info`.
  void OnInitialize(const ResponseMultiquestPlayerinfo& info, int32_t partyPartIndex);
  void OnTabButtonClicked(MultiUnitInfoTab tab);
  void OnStatusTabButtonClicked();
  void OnSkillTabButtonClicked();
  void OnPlayerTabButtonClicked();
  void OnOkButtonClicked();

  // Null before OnInitialize. Each further call replaces the model, so the pointer should not be
  // kept across one.
  MultiPlayerUnitInfoModel* Model() const { return model_.get(); }
  MultiPlayerUnitInfoView* View() const { return _view.get(); }
  const std::vector<UnitSkillCellData>& SkillCellList() const { return skillCells_; }
  // Empty when the requested index was outside the party.
  const std::optional<PartyPartInfo>& PartyPartInfoData() const { return partyPart_; }

  static void RegisterTemplate();
  void OnDestroy() override;

 private:
  // Stores the values, builds the skill cells (overdrive first, then the released skills) and
  // shows `tab`.
  void SetUnitInfo(std::shared_ptr<UnitModel> unit, int32_t friendlyLevel, bool isLeader,
                   std::vector<AchievementInfo> achievements, EquipmentInfo equipment, MultiUnitInfoTab tab);
  // Called by the model's subscription, not by the buttons themselves.
  void OnTabTypeChanged(MultiUnitInfoTab tab);
  void ShowModelTab(MultiUnitInfoTab tab);

  std::shared_ptr<MultiPlayerUnitInfoModel> model_;
  // Kept here so the skill tab can be refilled each time it opens.
  std::vector<UnitSkillCellData> skillCells_;
  // A copy, so it stays valid after the response is gone.
  std::optional<PartyPartInfo> partyPart_;
  // Tied to the current model: disposed when OnInitialize subscribes again and when the popup is
  // destroyed.
  engine::rx::Disposable tabSubscription_;
  // Identifies the listener on the OK button, so a repeated OnInitialize can remove it before
  // adding another.
  int64_t okToken_ = 0;
};

}  // namespace Ludra
