/*
 * Declares the bar in three layers: cell models that announce their unit, views that hold the
 * widgets and animations, and presenters that join them. Initialize comes first, as it creates the
 * models; ShowEnumerator and HideEnumerator then run as coroutines.
 */
#pragma once
// The bar of character icons that opens when a skill is aimed at one ally: a cell per candidate in
// the order given; a tap on a cell reports it. It neither filters units nor knows of skills.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/battle/rules/battle_unit.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace Ludra {

class LudraButton;
class LudraImageCustom;

class InGameTargetSelectCellModel {
 public:
  const std::shared_ptr<PlayerBattleDataModel>& Unit() const { return unit_; }
  void SetUnit(std::shared_ptr<PlayerBattleDataModel> unit);
  // Called from within SetUnit, for non-null units.
  std::function<void(const std::shared_ptr<PlayerBattleDataModel>&)> OnUnitChanged;

 private:
  std::shared_ptr<PlayerBattleDataModel> unit_;
};

class InGameTargetSelectCellView : public Zel::Common::MonoBase {
 public:
  LudraButton* Button = nullptr;
  LudraImageCustom* characterImage = nullptr;
};

// One icon of the bar. Initialize creates the model, so it must run before Model()->SetUnit.
class InGameTargetSelectCellPresenter : public Zel::Common::MonoBase {
 public:
  void Initialize();
  const std::shared_ptr<InGameTargetSelectCellModel>& Model() const { return model; }

  InGameTargetSelectCellView* view = nullptr;
  std::shared_ptr<InGameTargetSelectCellModel> model;
  // Read at the time of the tap, so it can be set after Initialize; it receives the tapped cell,
  // whose model holds the unit.
  std::function<void(InGameTargetSelectCellPresenter*)> OnClickedListener;
};

class InGameTargetSelectView : public Zel::Common::MonoBase {
 public:
  // The background's full width; it grows from 0 to this on opening and shrinks back on closing.
  static constexpr float OpenWidth = 880.0f;
  // Seconds for one stage: opening has two stages, closing one.
  static constexpr float Duration = 0.2f;

  void InitializeAnimation();
  void SetBlockRaycast(bool block);
  void SetIgnoreParentGroups(bool ignore);
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();

  engine::CanvasGroup* canvasGroup = nullptr;
  engine::GridLayoutGroup* Grid = nullptr;
  engine::CanvasGroup* gridCanvasGroup = nullptr;
  LudraImageCustom* background = nullptr;
};

class InGameTargetSelectPresenter : public Zel::Common::MonoBase {
 public:
  using UnitList = std::vector<std::shared_ptr<PlayerBattleDataModel>>;

  void Initialize();
  engine::Steps ShowEnumerator(UnitList units);
  engine::Steps HideEnumerator();
  // True from the start of ShowEnumerator until HideEnumerator has finished, both animations
  // included.
  bool IsShowing() const { return isShowing; }
  void InitializeAnimation() { view->InitializeAnimation(); }
  void SetIgnoreParentGroups(bool ignore) { view->SetIgnoreParentGroups(ignore); }
  void DestroyCell();
  const std::shared_ptr<InGameTargetSelectModel>& Model() const { return model; }
  // The pointers are valid until DestroyCell, which runs at the next opening and at the end of a
  // closing.
  const std::vector<InGameTargetSelectCellPresenter*>& CellList() const { return cellList; }

  InGameTargetSelectView* view = nullptr;
  std::string cellPrefab;
  std::function<void(InGameTargetSelectCellPresenter*)> OnAnyCellClickedListener;

 private:
  std::shared_ptr<InGameTargetSelectModel> model;
  // In the order of the units given. The cells live in the scene, and this list does not own them.
  std::vector<InGameTargetSelectCellPresenter*> cellList;
  bool isShowing = false;
};

}  // namespace Ludra
