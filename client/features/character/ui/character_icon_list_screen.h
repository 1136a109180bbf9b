#pragma once
// The character icon list screens over the one shared list and a sort tab: the character list
// (19), the strengthen list (10), the skill strengthen list (12) and the character select of the
// party edit (22). The base wires the list to the current screen only (from its preparation to
// its leaving), fills it from the player's units whenever the sort tab hands a setting, and opens
// the information, strengthen or skill strengthen screen with the unit tapped and the units in the
// order shown, so those screens page through the list as the player saw it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/features/character/ui/character_list_icon_scroll_view.h"
#include "client/data/user/data_manager.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/screens/common/sort/sort_menu_tab.h"

namespace Ludra {

class CharacterIconListScreenBaseView : public LudraScreenView {
 public:
  CharacterIconListScreenBaseView() = default;
  CharacterIconListScreenBaseView(const CharacterIconListScreenBaseView& o)
      : LudraScreenView(o), SortMenuTabPrefab(o.SortMenuTabPrefab), SortMenuTabRoot(o.SortMenuTabRoot), _title(o._title),
        TitleKey(o.TitleKey) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenView::RemapReferences(map);
    map.Remap(SortMenuTabRoot);
    map.Remap(_title);
  }
  // The sort tab's template name and where it goes.
  std::string SortMenuTabPrefab = SortMenuTabPresenter::PrefabPath;
  engine::Ref<engine::Transform> SortMenuTabRoot;
  // The screen's title (set from the key of the screen when the view starts; none: no title).
  engine::Ref<LudraTextMeshProText> _title;
  std::string TitleKey;
  // The title as last set (the text holds it back until its font has loaded).
  std::string ShownTitle;
  void Start() override;
  // The shared list shows with the screen: hidden while another screen covers this one.
  void OnEnable() override;
  void OnDisable() override;
};

// The list screens' views: each titles its screen when it starts.
class CharacterListScreenView : public CharacterIconListScreenBaseView {
 public:
  CharacterListScreenView() { TitleKey = "CharacterList_Title"; }
};
class CharacterStrengthenListScreenView : public CharacterIconListScreenBaseView {
 public:
  CharacterStrengthenListScreenView() { TitleKey = "CharacterList_Title"; }
};
class CharacterSkillStrengthenListScreenView : public CharacterIconListScreenBaseView {
 public:
  CharacterSkillStrengthenListScreenView() { TitleKey = "CharacterStrengthen_Title"; }
};
class CharacterSelectScreenView : public CharacterIconListScreenBaseView {
 public:
  CharacterSelectScreenView() { TitleKey = "CharacterList_Title"; }
};

class CharacterIconListScreenBasePresenter : public LudraScreenPresenter {
 public:
  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveOutEnumerator() override;
  void OnFinalize() override;
  void SetAllObjectVisible(bool isVisible) override;
  // Back to the parent screen, keeping it, only when the header allows back here.
  void OnBackScreen() override;

  CharacterListIconScrollView* ListView() const { return CharacterListIconScrollViewDirector::Shared(); }
  SortMenuTabPresenter* SortMenuTab() const { return sortMenuTab_.get(); }
  const CharacterListCells& CellDataList() const { return cells_; }

  // The tab's setting: the list refilled from the player's units (the select screen has its own).
  virtual void OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings);
  virtual void OnCellIconButtonClicked(CharacterListIconScrollViewCell* cell) = 0;
  virtual void OnCellIconButtonLongPressed(CharacterListIconScrollViewCell* cell);

 protected:
  // Hands the tab the screen's flags; the tab reports the saved choice at once, which fills the list.
  virtual void InitializeSortMenuTab();
  void SetEvent();
  void RemoveEvent();
  // Shows the cells on the shared list, each with the value sorted by.
  void ActivateList(CharacterListCells cells, SortType sortType);
  void SetCellParametertext(SortType sortType);
  // The information screen on `unit`, paging through the list as shown.
  void TransitionToCharacterInformation(const std::shared_ptr<UnitModel>& unit, bool isMulti = false);
  // A move keeping this screen; `send` gets the new screen before it is prepared.
  void MoveKeepingThis(ScreenName screen, std::function<void(ScreenPresenterBase*)> send);
  CharacterIconListScreenBaseView* ListScreenView() const { return dynamic_cast<CharacterIconListScreenBaseView*>(_view.get()); }

  CharacterListCells cells_;

 private:
  engine::Ref<SortMenuTabPresenter> sortMenuTab_;
};

class CharacterListScreenModelBase : public ScreenModelBase {};
class CharacterListScreenModel : public CharacterListScreenModelBase {};
class CharacterStrengthenListScreenModel : public CharacterListScreenModelBase {};
class CharacterSkillStrengthenListScreenModel : public ScreenModelBase {};

// The character list (19): a tap and a long press both open the information screen.
class CharacterListScreenPresenter : public CharacterIconListScreenBasePresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CharacterListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterListScreenModel>(); }
  void OnCellIconButtonClicked(CharacterListIconScrollViewCell* cell) override;
};

// The two strengthen lists: a tap opens their strengthen screen on the unit with the units it
// may page through, and their once-only help page runs after moving in.
class CharacterStrengtheningListScreenPresenter : public CharacterIconListScreenBasePresenter {
 public:
  using HelpButton = TutorialStateHelper::PersonalTutorialSelectButton;
  void OnCellIconButtonClicked(CharacterListIconScrollViewCell* cell) override;
  // The header's help button: the choice of the list's two help pages.
  std::function<void()> GetTutorialBtnClickedEvent() override;
  virtual std::vector<HelpButton> HelpButtons() const = 0;

 protected:
  engine::Steps OnInEnumerator() override;
  virtual ScreenName StrengthenScreen() const = 0;
  virtual CharacterUnitList StrengthenUnitList() const = 0;
  virtual PersonalTutorialNumber HelpTutorial() const = 0;
};

// The strengthen list (10): the strengthen screen pages through the list less the fully grown.
class CharacterStrengthenListScreenPresenter : public CharacterStrengtheningListScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CharacterStrengthenListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterStrengthenListScreenModel>(); }

 protected:
  ScreenName StrengthenScreen() const override { return ScreenName::CharacterStrengthenScreen; }
  CharacterUnitList StrengthenUnitList() const override { return CharacterIconListRules::StrengthenList(cells_); }
  PersonalTutorialNumber HelpTutorial() const override { return PersonalTutorialNumber::UnitUpgrade; }

 public:
  std::vector<HelpButton> HelpButtons() const override { return StrengthenHelpButtons(); }
  // The strengthen screen offers the same two pages.
  static std::vector<HelpButton> StrengthenHelpButtons() {
    return {{static_cast<int32_t>(PersonalTutorialNumber::UnitUpgrade), 0, "CharacterStrengthenText"},
            {static_cast<int32_t>(PersonalTutorialNumber::UnitLimitBreak), 1, "CharacterLimitBreakText"}};
  }
};

// The skill strengthen list (12): the skill strengthen screen pages through every unit shown.
class CharacterSkillStrengthenListScreenPresenter : public CharacterStrengtheningListScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CharacterSkillStrengthenListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterSkillStrengthenListScreenModel>(); }

 protected:
  ScreenName StrengthenScreen() const override { return ScreenName::CharacterSkillStrengthenScreen; }
  CharacterUnitList StrengthenUnitList() const override { return CharacterIconListRules::InformationList(cells_); }
  PersonalTutorialNumber HelpTutorial() const override { return PersonalTutorialNumber::SkillUpgrade; }

 public:
  std::vector<HelpButton> HelpButtons() const override { return SkillStrengthenHelpButtons(); }
  // The skill strengthen screen offers the same two pages.
  static std::vector<HelpButton> SkillStrengthenHelpButtons() {
    return {{static_cast<int32_t>(PersonalTutorialNumber::SkillUpgrade), 0, "SkillStrengthenText"},
            {static_cast<int32_t>(PersonalTutorialNumber::SkillLimitBreak), 1, "SkillLimitBreakText"}};
  }
};

// Set by the party select screen when the party is prepared for co-operative play.
class CharacterSelectScreenModel : public ScreenModelBase {
 public:
  bool IsMulti = false;
};

// The character select (22): the unit for the party slot just touched.
class CharacterSelectScreenPresenter : public CharacterIconListScreenBasePresenter, public ICharacterSelectReceiver {
 public:
  static inline const std::vector<ScreenName> ParentScreenNameList{ScreenName::PartyFormationScreen,
                                                                   ScreenName::PartySelectScreen};
  ScreenName GetScreenName() const override { return ScreenName::CharacterSelectScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterSelectScreenModel>(); }
  CharacterSelectScreenModel* ScreenModel() const { return dynamic_cast<CharacterSelectScreenModel*>(Model()); }
  bool IsMulti() const { return ScreenModel() && ScreenModel()->IsMulti; }
  void SetIsMulti(bool isMulti) override {
    if (auto* m = ScreenModel()) m->IsMulti = isMulti;
  }
  // The co-operative preparation's background, else the common one.
  BackgroundId GetBackgroundId() const override {
    return static_cast<BackgroundId>(CharacterSelectRules::BackgroundId(IsMulti()));
  }

  void OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings) override;
  void OnCellIconButtonClicked(CharacterListIconScrollViewCell* cell) override;
  void OnCellIconButtonLongPressed(CharacterListIconScrollViewCell* cell) override;
};

// The four screens' templates, the shared list's and the sort tab's.
void RegisterCharacterIconListScreenTemplates();

}  // namespace Ludra
