#pragma once
// The character information screen (`CharacterInformationScreen`, 9): one unit's illustration,
// role, and three tabs (status, skills, profile). Opened with a list, the player steps through
// it with the arrows or a flick on the illustration, wrapping at both ends; the tab stays. It
// goes back to the screen it came from (the co-op select gets its co-op flag back, the closeness
// screen its character).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/screens/common/character/character_image_presenter.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/features/character/ui/skill_tab_cells.h"
#include "client/ui/framework/widgets/gestures.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

// The skill tab's list: one cell a skill, each keeping its own display (description or
// parameters) while the screen lives.
class SkillTabScrollPresenter : public engine::MonoBehaviour {
 public:
  static constexpr int BonusRows = 4;  // the cells' limit-break bonus rows
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_content);
    for (auto& c : cells_) map.Remap(c);
  }
  engine::Ref<engine::Transform> _content;
  // Fills a cell for each row (cells are made as needed and kept; those past the list hidden).
  void Activate(std::vector<SkillTabCellData> data);
  // Every cell switches its display, then the list is drawn again from its rows.
  void ChangeSkillView();
  bool IsParameterView() const { return !cells_.empty() && cells_.front() && cells_.front()->_skillChangeView; }
  const std::vector<SkillTabCellData>& Data() const { return data_; }
  const std::vector<engine::Ref<SkillTabScrollViewCell>>& Cells() const { return cells_; }

 private:
  void Refresh();
  std::vector<SkillTabCellData> data_;
  std::vector<engine::Ref<SkillTabScrollViewCell>> cells_;
};

struct DetailTabCellData {
  std::string DetailText;
};

// The profile tab's cell: the text, its rectangle as high as the cell.
class DetailTabScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<DetailTabCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<DetailTabCellData>;

 public:
  DetailTabScrollViewCell() = default;
  DetailTabScrollViewCell(const DetailTabScrollViewCell& o) : Base(o), _detailText(o._detailText) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_detailText);
  }
  engine::Ref<engine::Text> _detailText;
  void SetupData(const DetailTabCellData& data) override;
  // The cell's height for its text: the height the laid-out text takes plus the list's soft
  // clip softness, never below the text's font size; the text's rectangle takes that height.
  float FitText(const std::string& text, float softness);
};

// The profile tab's list: cells as high as their text.
class DetailTabScrollView : public ScrollView::LudraVariableSizeScrollView<DetailTabScrollViewCell, DetailTabCellData> {
  using Base = ScrollView::LudraVariableSizeScrollView<DetailTabScrollViewCell, DetailTabCellData>;

 public:
  DetailTabScrollView() = default;
  DetailTabScrollView(const DetailTabScrollView& o) : Base(o) {}
  using Base::Activate;
  // The text goes into the cell template first, laid out, then the list is shown.
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  float GetMinCellSize() override;
  float GetMaxCellSize() override;
  float GetPrototypeCellSize(DetailTabScrollViewCell* prototypeCell, int32_t index, const DetailTabCellData& data) override;
  float Softness() const;
  // The cells showing a row, first row first.
  std::vector<DetailTabScrollViewCell*> ShownCells() const;
  // A vertical list under `listObject` with its prototype cell (one text of `textWidth`).
  static DetailTabScrollView* Build(engine::GameObject* listObject, float textWidth);
};

// The profile tab: its list holding the profile text.
class CharacterDetailTabView : public engine::MonoBehaviour {
 public:
  CharacterDetailTabView() = default;
  CharacterDetailTabView(const CharacterDetailTabView& o) : engine::MonoBehaviour(o), _scrollView(o._scrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_scrollView); }
  engine::Ref<DetailTabScrollView> _scrollView;
  // The profile with its line breaks converted and, unless empty or already ending with a line
  // break, a line feed appended.
  static std::string DetailText(const std::string& profile);
  // The list becomes one cell of the profile's text.
  void SetProfile(const std::string& profile);
  // The rows the list shows.
  std::vector<DetailTabCellData> Cells() const;
};

class CharacterInformationScreenModel : public ScreenModelBase {
 public:
  using TabCategory = CharacterInformationTabs::TabCategory;
  std::shared_ptr<UnitModel> UnitData;
  CharacterUnitList UnitList;  // empty: opened for one unit
  bool HasUnitList = false;
  engine::rx::ReactiveProperty<TabCategory> TabType{TabCategory::TabStatus};
  bool IsMulti = false;
  int32_t UnitIndex = 0;

  void SetUnitInfoModel(std::shared_ptr<UnitModel> unit) { UnitData = std::move(unit); }
  // Notifies even when the tab is the same.
  void SetTabType(TabCategory tab) { TabType.SetValueAndForceNotify(tab); }
};

class CharacterInformationScreenView : public LudraScreenView {
 public:
  CharacterInformationScreenView() = default;
  CharacterInformationScreenView(const CharacterInformationScreenView& o)
      : LudraScreenView(o), _frameBackground(o._frameBackground), _tabButtons(o._tabButtons),
        _characterImageRoot(o._characterImageRoot), _statusTab(o._statusTab), _skillTab(o._skillTab),
        _skillInfoChangeButton(o._skillInfoChangeButton), _roleIcon(o._roleIcon), LoupeButton(o.LoupeButton),
        ModelViewButton(o.ModelViewButton), _detailTab(o._detailTab), _unitEffectRoot(o._unitEffectRoot),
        _eventBonusRoot(o._eventBonusRoot), _eventBonusText(o._eventBonusText), _leftButton(o._leftButton),
        _rightButton(o._rightButton), _flickDetector(o._flickDetector), _skillTabPresenter(o._skillTabPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<FrameBackgroundView> _frameBackground;
  std::vector<engine::Ref<LudraButton>> _tabButtons;  // one per tab, in tab order
  std::string _characterImagePrefab = CharacterImagePresenter::PrefabPath;
  engine::Ref<engine::Transform> _characterImageRoot;
  engine::Ref<CharacterImagePresenter> _characterImage;
  engine::Ref<CharacterStatusTabView> _statusTab;
  engine::Ref<engine::GameObject> _skillTab;
  engine::Ref<LudraButton> _skillInfoChangeButton;
  engine::Ref<SetRoleIcon> _roleIcon;
  engine::Ref<LudraButton> LoupeButton, ModelViewButton;
  engine::Ref<CharacterDetailTabView> _detailTab;
  engine::Ref<engine::Transform> _unitEffectRoot;
  engine::Ref<engine::GameObject> _eventBonusRoot;
  engine::Ref<LudraTextMeshProText> _eventBonusText;
  engine::Ref<LudraButton> _leftButton, _rightButton;
  engine::Ref<FlickImageDetector> _flickDetector;
  engine::Ref<SkillTabScrollPresenter> _skillTabPresenter;

  std::function<void(int32_t)> OnTabButtonClickedListener;
  // Told after the tab choice when the status, skill or detail tab button is tapped.
  std::function<void()> OnStatusButtonClickedListener, OnSkillButtonClickedListener, OnDetailButtonClickedListener;
  std::function<void()> OnSkillInfoChangeClickedListener;

  // The tab buttons marked selecting: the one of `tab`.
  std::vector<bool> TabSelecting;
  std::string ShownEventBonusText;

  void Initialize();
  void SetTabSelecting(int32_t tab);
  void SetChangeButtonsActive(bool active);
  engine::Steps ShowEnumerator(std::shared_ptr<const UnitModel> unit);
  engine::Steps HideEnumerator();
};

class CharacterInformationScreenPresenter : public LudraScreenPresenter, public ICharacterInformationReceiver {
 public:
  using TabCategory = CharacterInformationTabs::TabCategory;
  static constexpr int32_t MultiBackgroundId = 16;

  ScreenName GetScreenName() const override { return ScreenName::CharacterInformationScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterInformationScreenModel>(); }
  CharacterInformationScreenModel* ScreenModel() const { return dynamic_cast<CharacterInformationScreenModel*>(Model()); }
  CharacterInformationScreenView* View() const { return dynamic_cast<CharacterInformationScreenView*>(_view.get()); }
  BackgroundId GetBackgroundId() const override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void OnBackScreen() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  // The unit shown, its tab and the list to step through (empty: no stepping).
  void SetUnitInfoModel(std::shared_ptr<UnitModel> unit, TabCategory tab, CharacterUnitList unitList) override;
  void SetIsMulti(bool isMulti) override {
    if (auto* m = ScreenModel()) m->IsMulti = isMulti;
  }
  // Shows or hides both arrows and turns the flick on or off.
  void SetCharacterChangeEnabled(bool enabled) override;
  // A step of the list: -1 left, +1 right, 0 the same unit again.
  void UnitChange(int32_t add);
  void OnFlick(MoveDirection direction);
  void OnTabChanged(TabCategory tab);
  void OnSkillInfoChangeClicked();
  void OnLoupeButtonClicked();
  void OnModelViewButtonClicked();

  const std::vector<SkillTabCellData>& SkillListData() const { return skillList_; }
  bool IsCharacterChangeEnabled() const { return changeEnabled_; }

 protected:
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;

 private:
  engine::Steps UpdateUnitEnumerator();
  CharacterImagePresenter* Image() const;
  std::vector<SkillTabCellData> skillList_;
  engine::rx::Disposable tabSubscription_;
  bool changeEnabled_ = true;
  bool hasChangeList_ = false;
};

void RegisterCharacterInformationScreenTemplate();

}  // namespace Ludra
