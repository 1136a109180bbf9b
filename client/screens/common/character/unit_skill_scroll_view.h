#pragma once
// The unit skill list of the character screens, also shown by the co-op member information:
// one row per skill (active or passive) or for the unit's overdrive.
#include <string>
#include <vector>

#include "client/screens/common/character/character_status_views.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"

namespace Ludra {

class UnitSkillScrollViewCell : public ScrollView::LudraScrollViewCell<UnitSkillCellData> {
  using Base = ScrollView::LudraScrollViewCell<UnitSkillCellData>;

 public:
  UnitSkillScrollViewCell() = default;
  UnitSkillScrollViewCell(const UnitSkillScrollViewCell& o)
      : Base(o), _skillRoot(o._skillRoot), _overdriveRoot(o._overdriveRoot), _mpRoot(o._mpRoot), _nameText(o._nameText),
        _rubyText(o._rubyText), _descriptionText(o._descriptionText), _levelText(o._levelText), _levelMaxText(o._levelMaxText),
        _mpText(o._mpText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _skillRoot, _overdriveRoot, _mpRoot;
  engine::Ref<LudraTextMeshProText> _nameText, _rubyText, _descriptionText, _levelText, _levelMaxText, _mpText;

  void SetupData(const UnitSkillCellData& data) override;
  // What the row shows (its sprites are recorded by name; the renderer loads them).
  const UnitSkillCellTexts& Shown() const { return shown_; }

 private:
  UnitSkillCellTexts shown_;
};

class UnitSkillScrollView : public ScrollView::LudraScrollView<UnitSkillScrollViewCell, UnitSkillCellData> {
  using Base = ScrollView::LudraScrollView<UnitSkillScrollViewCell, UnitSkillCellData>;

 public:
  UnitSkillScrollView() = default;
  UnitSkillScrollView(const UnitSkillScrollView& o) : Base(o) {}
  using Base::Activate;
  void Awake() override;
  // The shown rows in list order.
  std::vector<UnitSkillScrollViewCell*> ShownCells() const;

  // A vertical list with its prototype row under `listObject` (a template piece).
  static UnitSkillScrollView* Build(engine::GameObject* listObject, engine::Vector2 cellSize);
};

}  // namespace Ludra
