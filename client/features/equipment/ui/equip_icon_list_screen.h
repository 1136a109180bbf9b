#pragma once
// The equipment icon list screens over one shared list of equipment icons and a sort tab: the
// equipment list (16), the rebirth screen (14, where the base of a reinforcement is picked) and,
// later, the sell screen. The base wires the shared list to the current screen only (from its
// preparation to its leaving), fills it from the player's equipment whenever the sort tab hands a
// setting, and opens the information screen on a piece with the pieces in the order shown. The
// equipment top screen (7), the menu these screens go back to, is here too.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/equipment/equip_sell_model.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/sort/sort_menu_tab.h"
#include "client/ui/framework/scroll/ludra_resource_manage_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

// Where the screens' own icon lists (reinforce materials, select) place their index-th cell in
// their content: eight to a row from the top left.
engine::Vector2 EquipIconGridPosition(size_t index);

// A row of the shared list: the cell data it shows (shared with the screen's own lists).
struct EquipIconListRow : ScrollView::ResourceManageCellData {
  std::shared_ptr<EquipIconCellData> Cell;
};
using EquipIconListRows = std::vector<EquipIconListRow>;

class EquipListIconScrollViewCell : public ScrollView::LudraResourceManageScrollViewCell<EquipIconListRow> {
  using Base = ScrollView::LudraResourceManageScrollViewCell<EquipIconListRow>;

 public:
  EquipListIconScrollViewCell() = default;
  EquipListIconScrollViewCell(const EquipListIconScrollViewCell&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(EquipIcon_);
  }
  std::string _equipIconPrefab;
  engine::Ref<EquipIcon> EquipIcon_;
  std::function<void(EquipListIconScrollViewCell*)> OnEquipIconClickedListener, OnEquipIconLongPressedListener;

  void OnAwake() override;
  void SetupData(const EquipIconListRow& data) override;
  void OnIconClicked();
  void OnIconLongPressed();
  const std::shared_ptr<EquipIconCellData>& Data() const;
  // The name the icon's object takes for a piece (play scripts tap it).
  static std::string IconObjectName(const std::string& uniqueEquipId) { return "Equip_" + uniqueEquipId; }

 private:
  void EnsureIcon();
  const EquipIcon* wiredIcon_ = nullptr;
};

class EquipListIconScrollView : public ScrollView::LudraResourceManageScrollView<EquipListIconScrollViewCell, EquipIconListRow> {
  using Base = ScrollView::LudraResourceManageScrollView<EquipListIconScrollViewCell, EquipIconListRow>;

 public:
  static constexpr const char* NotFoundKey = "Equip_NotFound";
  EquipListIconScrollView() = default;
  EquipListIconScrollView(const EquipListIconScrollView&) = default;

  std::function<void(EquipListIconScrollViewCell*)> OnEquipIconClickedListener, OnEquipIconLongPressedListener;

  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  using Base::Activate;
  // The screen whose handlers the list calls; a screen leaving late (after the next one bound
  // the list) clears nothing of the next one's.
  void SetListeners(const void* owner, std::function<void(EquipListIconScrollViewCell*)> clicked,
                    std::function<void(EquipListIconScrollViewCell*)> longPressed);
  void ClearListeners(const void* owner);
  std::vector<EquipListIconScrollViewCell*> ShownCells() const;
  EquipListIconScrollViewCell* FindCell(const std::string& uniqueEquipId) const;
  bool IsNotFoundShown() const { return NotFoundView && NotFoundView->gameObject()->activeSelf(); }
  // The list's own end padding, as its template set it.
  float CommonPaddingAtEnd = 0;

 protected:
  const void* listenerOwner_ = nullptr;
  void OnHostAwake() override;
  void SetTheContents(EquipListIconScrollViewCell* cell, int32_t index, const EquipIconListRow& data) override;

 private:
  void BindCell(EquipListIconScrollViewCell* cell);
};

// Holds the shared list; the interface cache makes it once.
class EquipListIconScrollViewDirector : public engine::MonoBehaviour {
 public:
  EquipListIconScrollViewDirector() = default;
  EquipListIconScrollViewDirector(const EquipListIconScrollViewDirector&) = default;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(EquipListIconScrollView); }
  engine::Ref<::Ludra::EquipListIconScrollView> EquipListIconScrollView;
  void Initialize();
  // The list of the interface cache (made on first use); null without the cache or its template.
  static ::Ludra::EquipListIconScrollView* Shared();

 private:
  bool initialized_ = false;
};

class EquipIconListScreenViewBase : public LudraScreenView {
 public:
  EquipIconListScreenViewBase() = default;
  EquipIconListScreenViewBase(const EquipIconListScreenViewBase&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenView::RemapReferences(map);
    map.Remap(SortMenuTabRoot);
  }
  std::string SortMenuTabPrefab = SortMenuTabPresenter::PrefabPath;
  engine::Ref<engine::Transform> SortMenuTabRoot;

  EquipListIconScrollView* ScrollView() const { return EquipListIconScrollViewDirector::Shared(); }
  // The list's end padding on this screen.
  virtual float ScrollViewPaddingAtEnd() const;
  // The shared list shows with the screen.
  void OnEnable() override;
  void OnDisable() override;
};

class EquipIconListScreenPresenterBase : public LudraScreenPresenter {
 public:
  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveOutEnumerator() override;
  void OnFinalize() override;
  void SetAllObjectVisible(bool isVisible) override;
  // To the equipment top screen, keeping it, when the header allows back here.
  void OnBackScreen() override;

  SortMenuTabPresenter* SortMenuTab() const { return sortMenuTabPresenter_.get(); }
  EquipListIconScrollView* ScrollView() const { return EquipListIconScrollViewDirector::Shared(); }
  const std::vector<std::shared_ptr<EquipIconCellData>>& CellDataList() const { return cells_; }

  virtual void SetEvent();
  virtual void RemoveEvent();
  virtual void OnEquipSortSettingDataChanged(const SortSetting& setting);
  virtual void OnEquipIconClicked(EquipListIconScrollViewCell* cell) = 0;
  virtual void OnEquipIconLongPressed(EquipListIconScrollViewCell* cell) = 0;
  // Rebuilds the list from the player's equipment in the setting's order.
  void ActivateScrollView(const SortSetting& setting);
  // The derived screen's marks on the new cells, before the list shows them.
  virtual void PrepareCells(std::vector<std::shared_ptr<EquipIconCellData>>& cells) { (void)cells; }
  // The information screen on the cell's piece, stepping through the pieces as shown.
  void MoveToEquipInfoScreen(EquipListIconScrollViewCell* cell);
  // The pieces as the list shows them.
  std::vector<std::shared_ptr<EquipmentInfoModel>> ShownModels() const;

 protected:
  EquipIconListScreenViewBase* ListScreenView() const { return dynamic_cast<EquipIconListScreenViewBase*>(_view.get()); }
  // The tab's count line: the pieces held against the limit, as decimal texts.
  void SetHavingInfo();

  std::vector<std::shared_ptr<EquipIconCellData>> cells_;

 private:
  engine::Ref<SortMenuTabPresenter> sortMenuTabPresenter_;
};

class EquipListScreenModel : public EquipScreenModelBase {};
class EquipRebirthScreenModel : public EquipScreenModelBase {};
class EquipTopScreenModel : public ScreenModelBase {};

// The equipment list (16): a tap and a long press both open the information screen.
class EquipListScreenPresenter : public EquipIconListScreenPresenterBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::EquipListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<EquipListScreenModel>(); }
  engine::Steps OnPrepareInEnumerator() override;
  void OnEquipIconClicked(EquipListIconScrollViewCell* cell) override { MoveToEquipInfoScreen(cell); }
  void OnEquipIconLongPressed(EquipListIconScrollViewCell* cell) override { MoveToEquipInfoScreen(cell); }
};
class EquipListScreenView : public EquipIconListScreenViewBase {};

class EquipRebirthScreenView : public EquipIconListScreenViewBase {
 public:
  static constexpr const char* SelectMessageKey = "EquipRebirth_SelectMessage";
  EquipRebirthScreenView() = default;
  EquipRebirthScreenView(const EquipRebirthScreenView&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    EquipIconListScreenViewBase::RemapReferences(map);
    map.Remap(equipSelectMessageText);
  }
  engine::Ref<LudraTextMeshProText> equipSelectMessageText;
  void Initialize();
};

// The rebirth screen (14): a tap opens the reinforce screen on the piece with the usable pieces as
// shown to step through; pieces that cannot be a base are grey and take no tap.
class EquipRebirthScreenPresenter : public EquipIconListScreenPresenterBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::EquipRebirthScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<EquipRebirthScreenModel>(); }
  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;
  void OnEquipIconClicked(EquipListIconScrollViewCell* cell) override;
  void OnEquipIconLongPressed(EquipListIconScrollViewCell* cell) override { MoveToEquipInfoScreen(cell); }
  // The pieces the reinforce screen steps through: those shown, less the fully grown.
  std::vector<std::shared_ptr<EquipmentInfoModel>> BrowseList() const;
};

enum class EquipMenuType : int32_t { Rebirth = 1, List = 2, Sell = 3, Extend = 4 };

class EquipTopScreenView : public LudraScreenView {
 public:
  struct ButtonData {
    engine::Ref<LudraColorTintButton> Button;
    EquipMenuType Type = EquipMenuType::Rebirth;
  };
  EquipTopScreenView() = default;
  EquipTopScreenView(const EquipTopScreenView&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenView::RemapReferences(map);
    map.Remap(ScrollViewRootTransform);
    for (auto& b : buttons) map.Remap(b.Button);
  }
  // The menu's root, under which the entries stand.
  engine::Ref<engine::RectTransform> ScrollViewRootTransform;
  std::vector<ButtonData> buttons;
  void SetButtonAction(std::function<void(EquipMenuType)> action);
  // The first Extend entry stops taking presses; it stays visible.
  void HideExtend();
};

// The equipment top screen (7): the menu of the equipment screens and the slot purchase.
class EquipTopScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::EquipTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<EquipTopScreenModel>(); }
  EquipTopScreenView* TopView() const { return dynamic_cast<EquipTopScreenView*>(_view.get()); }
  engine::Steps OnInitialize() override;
  void OnMenuClicked(EquipMenuType type);
  void OpenEquipExtensionPopup();
};

// The shared list, the equipment icon, the sort tab and the three screens' templates.
void RegisterEquipIconListScreenTemplates();

}  // namespace Ludra
