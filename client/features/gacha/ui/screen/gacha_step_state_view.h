#pragma once
// The step-up panel beside a lone step-up draw button: the current step in large digits and,
// below it, this step's bonus items (one large icon, or a grid of smaller ones) or the button's
// appeal line. The gacha screen and the result screen show the same panel.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/common/gacha/gacha_models.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace Ludra {

class ItemIconLoaderScriptableObject;

// One bonus icon of the panel; keeps the icon it made and replaces it on each setup.
class GachaStepStateCell : public engine::MonoBehaviour {
 public:
  GachaStepStateCell() = default;
  GachaStepStateCell(const GachaStepStateCell& o) : MonoBehaviour(o), _itemIconLoaderSO(o._itemIconLoaderSO) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // The icon of (type, id, count) at `size` pixels; a press opens the item's detail popup over
  // what is open.
  void Setup(int32_t itemId, int32_t itemType, float size, int32_t count);
  IconBase* Icon() const { return _icon.get(); }

  std::shared_ptr<const ItemIconLoaderScriptableObject> _itemIconLoaderSO;

 private:
  engine::Ref<IconBase> _icon;
};

class GachaStepStateView : public engine::MonoBehaviour {
 public:
  // Localised captions above several bonuses and above a single one.
  static constexpr const char* ManyBonusCaptionKey = "GachaStep_ManyBonusCaption";
  static constexpr const char* OnlyOneBonusCaptionKey = "GachaStep_OnlyOneBonusCaption";

  // Entry i: the digit sprite of i.
  static const std::array<std::string, 10>& StepCountSpriteName();

  GachaStepStateView() = default;
  GachaStepStateView(const GachaStepStateView& o)
      : MonoBehaviour(o), _stepCount01(o._stepCount01), _stepCount10(o._stepCount10), _menyGridLayout(o._menyGridLayout),
        _manyBaseCell(o._manyBaseCell), _manyLabel(o._manyLabel), _onlyOneCell(o._onlyOneCell), _onlyOneLabel(o._onlyOneLabel),
        _appealLabel(o._appealLabel) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // The gacha screen: the panel of the gacha's only button, hidden for a gacha of several.
  void Setup(const GachaInfoModel& gacha);
  // Both screens: shown for a step-up button with bonuses or an appeal line, else hidden.
  void Setup(const GachaButtonInfo* button);

  void DisplayManyBonus(const std::vector<GachaBonusInfo>& bonuses);
  void DisplayOnlyOneBonus(const GachaBonusInfo& bonus);
  void DisplayAppealLabel(const std::string& text);
  void NonDisplayAll();

  const std::vector<engine::Ref<GachaStepStateCell>>& ManyCells() const { return _manyCells; }

  engine::Ref<LudraImageCustom> _stepCount01, _stepCount10;
  engine::Ref<engine::GridLayoutGroup> _menyGridLayout;
  engine::Ref<GachaStepStateCell> _manyBaseCell;
  engine::Ref<engine::Text> _manyLabel;
  engine::Ref<GachaStepStateCell> _onlyOneCell;
  engine::Ref<engine::Text> _onlyOneLabel, _appealLabel;

 protected:
  void Awake() override;

 private:
  void ShowPanel();

  // Made on demand and kept while the panel lives; extra ones are hidden.
  std::vector<engine::Ref<GachaStepStateCell>> _manyCells;
};

// The panel as the screens' templates hold it, under `parent` (inactive until set up).
GachaStepStateView* MakeGachaStepStateView(engine::Transform* parent, engine::Vector2 position);

}  // namespace Ludra
