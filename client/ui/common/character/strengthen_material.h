#pragma once
// The material row of the strengthen screen: one S, one M and one L upgrade material, each a
// use-material icon whose count a tap raises (up to the pieces held) and the minus lowers (down
// to 0), and the row's totals (pieces, experience, gold) and what an upgrade sends and books.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/protocol/messages/inventory.records.h"
#include "client/ui/common/character/use_material_icon_model.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"

namespace Ludra {

enum class MaterialSize : int32_t { Small = 1, Middle = 2, Large = 3 };

// The one row of the material scroll.
struct CharacterStrengthenMaterialCellData {
  int32_t UnitType = 0;
  std::shared_ptr<UnitUpgradeMaterialModel> UpgradeModelS, UpgradeModelM, UpgradeModelL;
  int32_t UseCountS = 0, UseCountM = 0, UseCountL = 0;
  std::function<void(int32_t)> OnClickCount;
};

// One use-material icon: the count chosen of one material.
class UseMaterialIconPresenter : public engine::MonoBehaviour {
 public:
  enum class LoadImageType : int32_t { CharacterUpgradeItem = 0, CharacterSkillUpgradeItem = 1 };
  static constexpr const char* HaveCountFormat = "UseMaterialIcon_HaveCount";  // {0} pieces left

  UseMaterialIconPresenter() = default;
  UseMaterialIconPresenter(const UseMaterialIconPresenter& o)
      : engine::MonoBehaviour(o), _iconButton(o._iconButton), _subCountButton(o._subCountButton), _countText(o._countText),
        _haveCountText(o._haveCountText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _iconButton, _subCountButton;
  engine::Ref<LudraTextMeshProText> _countText, _haveCountText;

  void Awake() override;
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
  const std::string& IconKey() const { return iconKey_; }
  // An icon of a code template under `parent`: its button (with image), minus and the two counts.
  static UseMaterialIconPresenter* MakeTemplate(const std::string& name, engine::Transform* parent, engine::Vector2 pos);

 private:
  void Redraw();
  void StartRepeat(bool isAdd);
  engine::Steps OnIconLongClickedEnumerator(bool isAdd);
  std::unique_ptr<UseMaterialIconModel> model_;
  engine::Coroutine repeat_;
  std::function<void(int32_t)> onClickCount_;
  std::string iconKey_;
};

// The strengthen screen's material row and its totals.
class CharacterStrengthenMaterialScrollPresenter : public engine::MonoBehaviour {
 public:
  CharacterStrengthenMaterialScrollPresenter() = default;
  CharacterStrengthenMaterialScrollPresenter(const CharacterStrengthenMaterialScrollPresenter& o)
      : engine::MonoBehaviour(o), _materialS(o._materialS), _materialM(o._materialM), _materialL(o._materialL) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<UseMaterialIconPresenter> _materialS, _materialM, _materialL;

  // Shows the (one) row; the icons start from its counts.
  void Activate(std::vector<CharacterStrengthenMaterialCellData> list);
  bool HasCells() const { return !rows_.empty(); }
  int32_t GetUseTotalCount() const;
  int64_t GetUseMaterialTotalExp() const;
  int64_t GetUseMaterialTotalMoney() const;
  // S, M, L with a count, in that order.
  std::vector<UnitUpgradeMaterialInfo> GetUnitUpgradeMaterialInfoList() const;
  // The world positions and sizes of the icons with a count, S before M before L.
  void GetUseItemPosition(std::vector<engine::Vector3>& positions, std::vector<MaterialSize>& sizes) const;
  // After a booked upgrade: the icons hold the stock less the pieces used, counts 0.
  void UseGradeItem();
  // Takes `count` pieces of the material back (a piece the screen refused).
  void SubUseGradeItem(int32_t upgradeMaterialId, int32_t count);
  const std::vector<CharacterStrengthenMaterialCellData>& Rows() const { return rows_; }

 private:
  void OnCellClicked(int32_t materialId);
  std::vector<CharacterStrengthenMaterialCellData> rows_;
};

}  // namespace Ludra
