#pragma once
// The material scroll of the strengthen screen: rows of one S, one M and one L upgrade material,
// each a use-material icon whose count a tap raises (up to the pieces held) and the minus lowers
// (down to 0), and the totals (pieces, experience, gold) and what an upgrade sends and books.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/net/messages/inventory.records.h"
#include "client/data/master/tables/unit_master.h"
#include "client/screens/common/character/use_material_icon_model.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/transform.h"

namespace Ludra {

enum class MaterialSize : int32_t { Small = 1, Middle = 2, Large = 3 };

// The one row of the material scroll.
struct CharacterStrengthenMaterialCellData {
  int32_t UnitType = 0;
  std::shared_ptr<UnitUpgradeMaterialModel> UpgradeModelS, UpgradeModelM, UpgradeModelL;
  int32_t UseCountS = 0, UseCountM = 0, UseCountL = 0;
  std::function<void(int32_t)> OnClickCount;
};

// The view of one use-material icon: the icon button (the icon base's, which takes the taps that
// add a piece), the minus button, the count chosen and the pieces left.
class UseMaterialIconView : public IconBase {
 public:
  UseMaterialIconView() = default;
  UseMaterialIconView(const UseMaterialIconView& o)
      : IconBase(o), _haveCountText(o._haveCountText), _countText(o._countText), _subCountButton(o._subCountButton) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraTextMeshProText> _haveCountText, _countText;
  engine::Ref<LudraButton> _subCountButton;
  std::function<void()> OnSubCountButtonClickedListener, OnSubCountButtonLongPressListener;

  void Awake() override;
  // Binds the icon's and the minus's events once however often it runs.
  void Initialize() override;
  void SetupData(int32_t count, int32_t haveCount);
  void SetOverlayCountButton(int32_t count, int32_t haveCount);
  void LoadUnitUpgradeMaterialImage(int32_t id, int32_t sizeType);
  void LoadSkillUpgradeMaterialImage(int32_t type, int32_t sizeType);

 private:
  void OnSubCountButtonClicked();
  void OnSubCountButtonLongPress();
  int64_t subClickToken_ = 0, subLongPressToken_ = 0, subUpToken_ = 0;
};

// One use-material icon: the count chosen of one material.
class UseMaterialIconPresenter : public engine::MonoBehaviour {
 public:
  enum class LoadImageType : int32_t { CharacterUpgradeItem = 0, CharacterSkillUpgradeItem = 1 };
  static constexpr const char* HaveCountFormat = "UseMaterialIcon_HaveCount";  // {0} pieces left

  UseMaterialIconPresenter() = default;
  UseMaterialIconPresenter(const UseMaterialIconPresenter& o) : engine::MonoBehaviour(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

  engine::Ref<UseMaterialIconView> _view;

  void Initialize(LoadImageType type, int32_t materialId, int32_t typeId, int32_t sizeType, int32_t haveCount, int32_t useCount,
                  std::function<void(int32_t)> onClickCount);
  void OnIconButtonClicked();
  void OnSubCountButtonClicked();
  // A long press of the icon (adding) or of the minus (taking away) starts the hold-to-repeat;
  // the release of either ends it.
  void OnIconButtonLongClicked() { StartRepeat(true); }
  void OnSubCountButtonLongClicked() { StartRepeat(false); }
  void OnIconButtonUp();
  bool IsLongPress() const { return model_ && model_->IsLongPress; }
  void UseCountClear();
  void UpdateUseItemCount();
  void SubUseItemCount(int32_t count);

  const UseMaterialIconModel* Model() const { return model_.get(); }
  int32_t MaterialId() const { return model_ ? model_->MaterialId : 0; }
  int32_t UseCount() const { return model_ ? model_->UseCount : 0; }
  std::shared_ptr<const MasterUnitUpgradeMaterial> MasterData() const;
  const std::string& IconKey() const;
  // The icon's button, minus and texts (through its view).
  LudraButton* IconButton() const;
  LudraButton* SubCountButton() const { return _view ? _view->_subCountButton.get() : nullptr; }
  LudraTextMeshProText* HaveCountText() const { return _view ? _view->_haveCountText.get() : nullptr; }
  // An icon of a code template under `parent`: its button (with image), minus and the two counts.
  static UseMaterialIconPresenter* MakeTemplate(const std::string& name, engine::Transform* parent, engine::Vector2 pos);

 private:
  void Redraw();
  void StartRepeat(bool isAdd);
  engine::Steps OnIconLongClickedEnumerator(bool isAdd);
  std::unique_ptr<UseMaterialIconModel> model_;
  engine::Coroutine repeat_;
  std::function<void(int32_t)> onClickCount_;
};

// A row of the material scroll is held by handle: the cell that shows it writes its counts into
// the row the scroll's totals read.
using CharacterStrengthenMaterialRow = std::shared_ptr<CharacterStrengthenMaterialCellData>;

// The cell of the material scroll: the row's S, M and L icons.
class CharacterStrengthenMaterialViewCell : public ScrollView::LudraScrollViewCell<CharacterStrengthenMaterialRow> {
  using Base = ScrollView::LudraScrollViewCell<CharacterStrengthenMaterialRow>;

 public:
  // A cell showing a row is named after its index (the name a tap finds it by); one showing none
  // carries the prototype's name.
  static constexpr const char* CellName = "MaterialCell";
  static constexpr const char* RowNamePrefix = "MaterialRow";

  CharacterStrengthenMaterialViewCell() = default;
  CharacterStrengthenMaterialViewCell(const CharacterStrengthenMaterialViewCell& o)
      : Base(o), _materialS(o._materialS), _materialM(o._materialM), _materialL(o._materialL) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<UseMaterialIconPresenter> _materialS, _materialM, _materialL;

  void SetupData(const CharacterStrengthenMaterialRow& row) override;
  void SetActiveCell(bool isActive) override;
  // The icon holding material `id` takes `count` pieces back; false when none holds it.
  bool SubUseItemCount(int32_t id, int32_t count);
  void UpdateUseItemCount();
  void UseCountAllClear();
  engine::Vector3 SelectMaterialIconPositionS() const { return IconPosition(_materialS.get()); }
  engine::Vector3 SelectMaterialIconPositionM() const { return IconPosition(_materialM.get()); }
  engine::Vector3 SelectMaterialIconPositionL() const { return IconPosition(_materialL.get()); }
  const UseMaterialIconModel* SelectMaterialIconModelS() const { return _materialS ? _materialS->Model() : nullptr; }
  const UseMaterialIconModel* SelectMaterialIconModelM() const { return _materialM ? _materialM->Model() : nullptr; }
  const UseMaterialIconModel* SelectMaterialIconModelL() const { return _materialL ? _materialL->Model() : nullptr; }

 private:
  static engine::Vector3 IconPosition(const UseMaterialIconPresenter* icon);
  void OnClickCount(int32_t materialId);
};

// The recycling list of material rows; it always starts from the first row.
class CharacterStrengthenMaterialScrollView
    : public ScrollView::LudraScrollView<CharacterStrengthenMaterialViewCell, CharacterStrengthenMaterialRow> {
  using Base = ScrollView::LudraScrollView<CharacterStrengthenMaterialViewCell, CharacterStrengthenMaterialRow>;

 public:
  static constexpr engine::Vector2 CellSize{860, 170};
  CharacterStrengthenMaterialScrollView() = default;
  CharacterStrengthenMaterialScrollView(const CharacterStrengthenMaterialScrollView& o) : Base(o) {}
  using Base::Activate;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  // The cells showing a row, first row first.
  std::vector<CharacterStrengthenMaterialViewCell*> ShownCells() const;
  // A vertical list under `listObject` with its prototype cell (the three icons).
  static CharacterStrengthenMaterialScrollView* Build(engine::GameObject* listObject);
};

// The strengthen screen's material scroll and its totals, over every row of the list.
class CharacterStrengthenMaterialScrollPresenter : public engine::MonoBehaviour {
 public:
  CharacterStrengthenMaterialScrollPresenter() = default;
  CharacterStrengthenMaterialScrollPresenter(const CharacterStrengthenMaterialScrollPresenter& o)
      : engine::MonoBehaviour(o), ScrollView(o.ScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }

  engine::Ref<CharacterStrengthenMaterialScrollView> ScrollView;

  // Shows the rows (each a new handle on a copy); the icons start from their counts.
  void Activate(const std::vector<CharacterStrengthenMaterialCellData>& list);
  bool HasCells() const { return ScrollView && !ScrollView->DataSortList().empty(); }
  int32_t GetUseTotalCount() const;
  int64_t GetUseMaterialTotalExp() const;
  int64_t GetUseMaterialTotalMoney() const;
  // S, M, L with a count, in that order, row by row.
  std::vector<UnitUpgradeMaterialInfo> GetUnitUpgradeMaterialInfoList() const;
  // The world positions and sizes of the first icon of each size with a count, S before M before L.
  void GetUseItemPosition(std::vector<engine::Vector3>& positions, std::vector<MaterialSize>& sizes) const;
  // After a booked upgrade: the icons hold the stock less the pieces used, counts 0.
  void UseGradeItem();
  // Takes `count` pieces of the material back (a piece the screen refused) in the first cell
  // holding it.
  void SubUseGradeItem(int32_t upgradeMaterialId, int32_t count);
  // The rows as the list holds them.
  std::vector<CharacterStrengthenMaterialCellData> Rows() const;
  // The icon of that size in the first shown cell, or none.
  UseMaterialIconPresenter* Icon(MaterialSize size) const;

 private:
  std::vector<CharacterStrengthenMaterialViewCell*> Cells() const;
};

}  // namespace Ludra
