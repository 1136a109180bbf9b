#pragma once
// The sort tab of the character and equipment lists: it names the current sort, shows its
// direction and flips it, and writes every delivered setting that differs from the saved one to
// the local save at once before handing it to the screen.
#include <functional>
#include <memory>
#include <string>

#include "client/screens/common/sort/sort_models.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "client/screens/screen_name.h"
#include "engine/rx/disposable.h"

namespace Ludra {

namespace Popups {
class SortMenuBasePopup;
}

enum class SortKind : int32_t { None = 0, Equip = 1, Character = 2 };

// The sprites and texts of the sort tab.
struct SortTabSprites {
  static constexpr const char* SortUp = "common_sort_up";
  static constexpr const char* SortDown = "common_sort_down";
  static constexpr const char* LuckIcon = "common_sort_luck";
  static constexpr const char* SortNameKeyPrefix = "SortName_";
};

class SortMenuTabView : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraColorTintButton> SortButton, SortOrderChangeButton;
  engine::Ref<LudraImageCustom> _sortOrderImage, _sortOrderIcon, _sortOrderBgImage;
  engine::Ref<engine::GameObject> _objInfoArea;
  engine::Ref<LudraTextMeshProText> _sortOrderText, _currentPossessionText, _maxPossessionText;

  void UpdateCurrentPossessionText(const std::string& text);
  void UpdateMaxPossessionText(const std::string& text);
  void SetActiveSortOrderBgImage(bool active);
  void SetActiveHavingInfo(bool active);
  void ChangeSortOrderImage(bool isAscending);
  // The luck sort shows its icon in place of the name.
  void SetCurrentSort(SortType sortType);
  void SetActiveSortOrderIcon(bool isActive);
  // The name shown for the current sort (the text holds it back until its font has arrived).
  const std::string& ShownSortName() const { return shownSortName_; }

 private:
  std::string shownSortName_;
};

class SortMenuTabPresenter : public engine::MonoBehaviour {
 public:
  // The tab's template: the list screens make it under their tab root.
  static constexpr const char* PrefabPath = "SortMenuTab";
  engine::Ref<SortMenuTabView> _view;
  std::function<void(const SortSetting&)> OnEquipSortSettingDataChangedListener;
  std::function<void(const CharacterSortSettings&)> OnCharacterSortSettingDataChangedListener;

  const std::shared_ptr<EquipSortModel>& ModelEquip() const { return modelEquip_; }
  const std::shared_ptr<CharacterSortModel>& ModelChara() const { return modelChara_; }
  SortKind Kind() const { return _sortKind; }
  bool IsOverridePopup() const { return _isOverridePopup; }

  void SetIsOverridePoppup(bool isOverridePopup) { _isOverridePopup = isOverridePopup; }
  // May run again: each run builds a new notifier from the saved record and subscribes again
  // (the current settings arrive at once); the buttons are wired once.
  void Initialize(SortKind sortKind, bool isPartyEditedCheck = false, bool isAsCendingPartyEdited = false,
                  bool isPartyEditing = false, bool isLockedEquipLowPriority = false,
                  bool isReinforceMaterialedEquipLowPriority = false, bool isSellMaterialedEquipLowPriority = false,
                  bool isLimitBreakMaxLevelMaxLowPriority = false,
                  std::shared_ptr<PriorityEquipIdMap> priorityEquipIdDictionary = nullptr);
  void SetInfoListCount(const std::string& currentCount, const std::string& maxCount, bool isBackgrond = false);
  void SetActiveHavingInfo(bool isActive);

  void OnSortOrderChangeButtonClicked();
  // Opens the sort menu of the tab's kind on the current settings; deciding in it hands the
  // picked sort and filter to the tab's notifier. Returns the popup (not yet set up).
  Popups::SortMenuBasePopup* OnSortButtonClicked();
  // The reinforce and sell sorts are offered only on the equipment list screens.
  static bool CheckDisableRestrictionPage();
  static bool IsRestrictionPage(ScreenName screen);

  void OnDestroy() override;

 private:
  void OnSortSettingDataChanged(const SortSetting& settings);
  void OnSortSettingDataChanged(const CharacterSortSettings& settings);

  SortKind _sortKind = SortKind::None;
  std::shared_ptr<EquipSortModel> modelEquip_;
  std::shared_ptr<CharacterSortModel> modelChara_;
  bool _isInitialized = false;
  engine::rx::Disposable _modelDisposable;
  bool _isOverridePopup = false;
};

// Registers the tab's template (the sort and direction buttons, the name, the direction image,
// the luck icon and the held-count area).
void RegisterSortMenuTabTemplate();

// The older, character-only sort tab: it shows only the direction.
class CharacterSortView : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraColorTintButton> SortButton, SortOrderChangeButton;
  engine::Ref<LudraImageCustom> _sortOrderImage;
  void ChangeSortOrderImage(bool isAscending);
};

class CharacterSortPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<CharacterSortView> _view;
  std::function<void(const CharacterSortSettings&)> OnCharacterSortSettingDataChangedListener;
  // Opens the character sort menu (without the override flag).
  Popups::SortMenuBasePopup* OnSortButtonClicked();
  const std::shared_ptr<CharacterSortModel>& Model() const { return model_; }

  // Each call makes a new notifier, subscribes to it and wires the two buttons again (replacing
  // the earlier wiring, so a press acts once).
  void Initialize(bool isPartyEditedCheck, bool isAsCendingPartyEdited, bool isPartyEditing,
                  bool isLimitBreakMaxLevelMaxLowPriority);
  void OnDestroy() override;

 private:
  std::shared_ptr<CharacterSortModel> model_;
  engine::rx::Disposable subscription_;
  int64_t sortToken_ = 0, orderToken_ = 0;
};

}  // namespace Ludra
