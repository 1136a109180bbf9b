#pragma once
// The belongings screen (`BelongingsScreen`, 34): the items the player holds in four category
// tabs, as icons with counts, time limits and notice marks; a tap shows an item's details (with
// its use button) or an exchange ticket's rewards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/screens/common/icons/noti_item_icon.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"

namespace Ludra {

struct BelongingsTypes {
  enum class BelongingsCategory : int32_t { Normal = 0, Upgrade = 1, LimitBreak = 2, Event = 3 };
  static constexpr int32_t kCategoryCount = 4;
};
using BelongingsCategory = BelongingsTypes::BelongingsCategory;

class BelongingsScreenModel : public ScreenModelBase {
 public:
  engine::rx::ReactiveProperty<BelongingsCategory> BelongingsType{BelongingsCategory::Normal};
  void SetBelongingsType(BelongingsCategory category) { BelongingsType.SetValue(category); }
};

class BelongingsListIconScrollViewCellData : public ItemModelBase {
 public:
  BelongingsListIconScrollViewCellData(ItemType type, int32_t count, int32_t id, std::string description, std::string name,
                                       bool canUse);
  explicit BelongingsListIconScrollViewCellData(const ItemModelBase& item);
  ItemType Type() const override { return type_; }
  std::string Description() const override { return description_; }
  std::string Name() const override { return name_; }
  bool CanUse() const override { return canUse_; }
  bool IsBadge = false;

 private:
  ItemType type_;
  std::string description_, name_;
  bool canUse_ = false;
};

using BelongingsCellList = std::vector<std::shared_ptr<BelongingsListIconScrollViewCellData>>;

// One cell: the item icon with its count, its time limit and the notice mark.
class BelongingsListIconScrollViewCell : public engine::MonoBehaviour {
 public:
  engine::Ref<NotiItemIcon> ItemIcon;  // made from the item icon's template when missing
  std::function<void(BelongingsListIconScrollViewCell*)> OnIconButtonClickedListener;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(std::shared_ptr<BelongingsListIconScrollViewCellData> data);
  const std::shared_ptr<BelongingsListIconScrollViewCellData>& Data() const { return data_; }
  void Update() override;

 private:
  std::shared_ptr<BelongingsListIconScrollViewCellData> data_;
};

class BelongingsScreenView : public LudraScreenView {
 public:
  std::vector<engine::Ref<LudraButton>> _tabButtonViewList;
  engine::Ref<engine::GameObject> _noneItemTextObj;
  engine::Ref<engine::CanvasGroup> _scrollViewCanvasGroup;
  engine::Ref<engine::Transform> _cellRoot;
  std::function<void(BelongingsCategory)> OnTabButtonClickedListener;
  void RemapReferences(const engine::CloneMap& map) override;
  // Tab `i` reports category `i`.
  void InitializeTabs();
  void SetSelectedTab(BelongingsCategory category);
  bool IsTabSelected(BelongingsCategory category) const;
  // The cells of `list`, rebuilt from the start; `clicked` gets a tapped cell.
  void SetCells(const BelongingsCellList& list, std::function<void(BelongingsListIconScrollViewCell*)> clicked);
  std::vector<BelongingsListIconScrollViewCell*> Cells() const;

 private:
  int32_t selected_ = 0;
};

class BelongingsScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::BelongingsScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<BelongingsScreenModel>(); }
  BelongingsScreenModel* BelongingsModel() const { return dynamic_cast<BelongingsScreenModel*>(Model()); }
  BelongingsScreenView* View() const { return dynamic_cast<BelongingsScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  void OnBelongingsTypeChanged(BelongingsCategory category);
  // The cells of a category, from the player's data (the list rules of the screen).
  static BelongingsCellList CreateScrollViewCellDataList(BelongingsCategory category);
  void OnTabButtonClicked(BelongingsCategory category);
  void OnCellIconButtonClicked(BelongingsListIconScrollViewCell* cell);
  static void RegisterTemplate();

 private:
  engine::Steps RequestExpBoosts(std::function<void()> then);
};

}  // namespace Ludra
