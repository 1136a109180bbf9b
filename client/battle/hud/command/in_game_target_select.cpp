/*
 * Opens and closes a bar of unit icons. The presenter builds a cell for each unit and then runs
 * the view's opening animation; closing plays the animation first and destroys the cells after it.
 * A tap travels from the cell's button through the cell's listener to the presenter's
 * OnAnyCellClickedListener. The presenter keeps raw cell pointers, so destroying the cells and
 * clearing the list go together in DestroyCell.
 */
#include "client/battle/hud/command/in_game_target_select.h"

#include "client/data/user/battle_unit_models.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

// Listeners hear of non-null units only, so they may use the pointer unchecked; a null is stored
// silently and the old picture stays.
void InGameTargetSelectCellModel::SetUnit(std::shared_ptr<PlayerBattleDataModel> unit) {
  unit_ = std::move(unit);
  if (unit_ && OnUnitChanged) OnUnitChanged(unit_);
}

void InGameTargetSelectCellPresenter::Initialize() {
  model = std::make_shared<InGameTargetSelectCellModel>();
  // Has to be connected before SetUnit, which notifies once and does not replay the unit to a
  // later listener.
  model->OnUnitChanged = [this](const std::shared_ptr<PlayerBattleDataModel>& unit) {
    if (view->characterImage && unit->Unit())
      view->characterImage->LoadAsset(ResourcePathUtility::GetCharacterIcon(unit->Unit()->VariationId));
  };
  if (view->Button)
    view->Button->AddClickListener([this] {
      if (OnClickedListener) OnClickedListener(this);
    });
}

void InGameTargetSelectView::InitializeAnimation() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
  if (gridCanvasGroup) gridCanvasGroup->SetAlpha(0);
  if (background) {
    auto* rect = background->gameObject()->rectTransform();
    // Closes the bar to zero width and keeps its height, which is the state the opening animation
    // starts from.
    rect->SetSizeDelta({0, rect->sizeDelta().y});
  }
}

void InGameTargetSelectView::SetBlockRaycast(bool block) {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(block);
}

void InGameTargetSelectView::SetIgnoreParentGroups(bool ignore) {
  if (canvasGroup) canvasGroup->SetIgnoreParentGroups(ignore);
}

engine::Steps InGameTargetSelectView::ShowEnumerator() {
  SetBlockRaycast(true);
  InitializeAnimation();
  // Two stages of 0.2 seconds: the bar fades in and widens together from time 0, then Append
  // brings in the icons, so the opening takes 0.4 seconds.
  auto sequence = engine::tween::Tweens::NewSequence();
  sequence.Insert(0, engine::tween::Fade(canvasGroup, 1, Duration).SetEase(engine::tween::kDefaultEase));
  if (background)
    sequence.Insert(0, engine::tween::Width(background->gameObject()->rectTransform(), OpenWidth, Duration)
                           .SetEase(engine::tween::kDefaultEase));
  if (gridCanvasGroup) sequence.Append(engine::tween::Fade(gridCanvasGroup, 1, Duration).SetEase(engine::tween::kDefaultEase));
  std::shared_ptr<engine::CustomYieldInstruction> wait = sequence.WaitForCompletion();
  co_yield wait;
}

engine::Steps InGameTargetSelectView::HideEnumerator() {
  // The icons' own group is not animated here; they fade with the outer group, and
  // InitializeAnimation resets both at the next opening.
  auto sequence = engine::tween::Tweens::NewSequence();
  if (background)
    sequence.Insert(
        0, engine::tween::Width(background->gameObject()->rectTransform(), 0, Duration).SetEase(engine::tween::kDefaultEase));
  sequence.Insert(0, engine::tween::Fade(canvasGroup, 0, Duration).SetEase(engine::tween::kDefaultEase));
  std::shared_ptr<engine::CustomYieldInstruction> wait = sequence.WaitForCompletion();
  co_yield wait;
  // Raycasts stay on through the closing animation and go off once it has ended.
  SetBlockRaycast(false);
}

void InGameTargetSelectPresenter::Initialize() {
  isShowing = false;
  view->SetBlockRaycast(false);
  view->SetIgnoreParentGroups(false);
  view->InitializeAnimation();
  cellList.clear();
  model = std::make_shared<InGameTargetSelectModel>();
}

// The list is taken by value, so the coroutine has its own copy. Cells left from an earlier
// opening are removed first.
engine::Steps InGameTargetSelectPresenter::ShowEnumerator(UnitList units) {
  isShowing = true;
  DestroyCell();
  for (const auto& unit : units) {
    auto* go = engine::InstantiateTemplate(cellPrefab, view->Grid ? view->Grid->transform() : transform());
    auto* cell = go ? go->GetComponent<InGameTargetSelectCellPresenter>() : nullptr;
    // A unit whose cell cannot be made is skipped, so CellList can be shorter than the units
    // given.
    if (!cell) continue;
    cell->Initialize();
    cell->OnClickedListener = [this](InGameTargetSelectCellPresenter* c) {
      if (OnAnyCellClickedListener) OnAnyCellClickedListener(c);
    };
    cell->Model()->SetUnit(unit);
    cellList.push_back(cell);
  }
  engine::Steps open = view->ShowEnumerator();
  co_yield open;
}

engine::Steps InGameTargetSelectPresenter::HideEnumerator() {
  engine::Steps close = view->HideEnumerator();
  co_yield close;
  // Left until the animation is over, so the icons stay visible while the bar closes. IsShowing
  // remains true until then.
  DestroyCell();
  isShowing = false;
}

void InGameTargetSelectPresenter::DestroyCell() {
  for (auto it = cellList.rbegin(); it != cellList.rend(); ++it) {
    // Gone from the grid at once, so the next opening's cells take the first places.
    (*it)->transform()->SetParent(nullptr);
    engine::Object::Destroy((*it)->gameObject());
  }
  cellList.clear();
}

}  // namespace Ludra
