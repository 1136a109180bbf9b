/*
 * Keeps a flat list of a unit's statuses and lays one page of it over a fixed row of icon slots.
 * Registering or releasing a status edits the list and the page numbers, then RefreshIcon hands
 * each slot's model its status, and the subscription made in the slot's Initialize redraws the
 * view. Update turns the pages on a timer and is the caller that asks for fades. The group's
 * Initialize has to run before statuses are registered or released, because those paths use Model
 * without a null test.
 */
#include "client/battle/hud/unit/unit_status_icon.h"

#include <algorithm>

#include "client/battle/rules/battle_calculator.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

void UnitStatusIconView::OnUnitStatusChanged(const UnitStatusPtr& status) {
  // A null status leaves the old picture and texts standing. RefreshIcon sets null on a slot it
  // has switched off or faded out, so nothing needs redrawing.
  if (!status) return;
  // A kind without an icon hides the image.
  const std::string name =
      StatusIconNameTable::GetStatusIconName(static_cast<int32_t>(status->UnitStatus), status->StatusId).value_or("");
  if (_icon) _icon->gameObject()->SetActive(!name.empty());
  if (name.empty()) return;
  if (_icon) _icon->SetSpriteName(name);
  UpdateViewTurnCount(*status);
  UpdateOverrapCount(*status);
  UpdateEffectCount(*status);
}

void UnitStatusIconView::UpdateViewTurnCount(const UnitStatusData& status) {
  if (_turnText) _turnText->SetText(BattleCommandCalculator::GetUnitStatusTurnString(status));
}
void UnitStatusIconView::UpdateOverrapCount(const UnitStatusData& status) {
  if (_overrapCountText) _overrapCountText->SetText(BattleCommandCalculator::GetUnitStatusOverrapCountString(&status));
}
void UnitStatusIconView::UpdateEffectCount(const UnitStatusData& status) {
  if (_countText) _countText->SetText(BattleCommandCalculator::GetUnitStatusCenterCountString(status));
}

void UnitStatusIconView::SetIconSize(float size) {
  if (_icon) _icon->gameObject()->rectTransform()->SetSizeDelta({size, size});
}

// Fades the texts and the image as one sequence and calls onComplete when it has finished. Parts
// that are not set are skipped.
engine::Steps UnitStatusIconView::FadeEnumerator(bool fadeIn, float duration, std::function<void()> onComplete) {
  const float target = fadeIn ? 1.0f : 0.0f;
  engine::tween::Sequence sequence = engine::tween::Tweens::NewSequence();
  bool placed = false;
  for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{_turnText, _overrapCountText, _countText, _icon}) {
    if (!g) continue;
    engine::tween::Tween fade = engine::tween::Fade(g, target, duration).SetEase(engine::tween::kDefaultEase);
    // The first graphic found opens the sequence and the others join it, so all of them fade side
    // by side and the whole lasts one duration, not up to four.
    if (placed)
      sequence.Join(fade);
    else
      sequence.Append(fade);
    placed = true;
  }
  // With nothing to fade, an empty interval keeps the length the same, so onComplete still comes
  // after the duration.
  if (!placed) sequence.AppendInterval(duration);
  sequence.SetTarget(this);
  std::shared_ptr<engine::CustomYieldInstruction> wait = sequence.WaitForCompletion();
  co_yield wait;
  if (onComplete) onComplete();
}

void UnitStatusIconPresenter::Initialize() {
  Model = std::make_shared<UnitStatusIconModel>();
  // Drops the subscription to an earlier model, so that only the new model can drive the view.
  _subscription.Dispose();
  UnitStatusIconView* view = _view;
  _subscription = Model->Stauts().Subscribe([view](const UnitStatusPtr& status) { view->OnUnitStatusChanged(status); });
}

// Builds the model and the slots. Rows and columns are raised to at least 1 because LastPage
// divides by their product: 0 rows and 4 columns become 1 x 4, four slots.
void UnitStatusIconGroupPresenter::Initialize(int32_t rows, int32_t columns, float pageChangeInterval) {
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  if (_view->_grid) _view->_grid->SetConstraintCount(rows);
  Model = std::make_shared<UnitStatusIconGroupModel>(rows, columns);
  engine::Transform* parent = _view->_grid ? _view->_grid->transform() : transform();
  for (int32_t i = 0; i < Model->TotalCount(); ++i) {
    engine::GameObject* go = engine::InstantiateTemplate(_iconPrefab, parent);
    auto* slot = go ? go->GetComponent<UnitStatusIconPresenter>() : nullptr;
    // A template that yields no presenter is passed over, so _iconList can be shorter than
    // TotalCount; RefreshIcon therefore loops over the list's own size.
    if (!slot) continue;
    slot->Initialize();
    go->SetActive(false);
    _iconList.push_back(slot);
  }
  _pageChangeInterval = pageChangeInterval;
}

void UnitStatusIconGroupPresenter::SetIconSize(float size, bool resizeCell) {
  for (auto* slot : _iconList) slot->SetIconSize(size);
  // Only the cell's width follows the icon size; its height is kept.
  if (resizeCell && _view->_grid) _view->_grid->SetCellSize({size, _view->_grid->cellSize().y});
}

void UnitStatusIconGroupPresenter::SetIconCellXSize(float size) {
  if (_view->_grid) _view->_grid->SetCellSize({size, _view->_grid->cellSize().y});
}

void UnitStatusIconGroupPresenter::SetGridSpacing(float x, float y) {
  if (_view->_grid) _view->_grid->SetSpacing({x, y});
}

// The zero-based number of the last page, 0 for an empty list. With 4 slots, 4 statuses give 3 / 4
// = 0 and 5 give 4 / 4 = 1.
int32_t UnitStatusIconGroupPresenter::LastPage() const {
  const int32_t count = static_cast<int32_t>(Model->StatusList.size());
  return count > 0 ? (count - 1) / Model->TotalCount() : 0;
}

void UnitStatusIconGroupPresenter::RegisterOne(const UnitStatusPtr& status) {
  if (!status || !status->IsIconDisplay()) return;
  // A single detail that passes this test keeps the whole status off the list.
  for (const auto& detail : status->DetailDataList)
    if (detail.IsPassiveAndExistTurn()) return;
  // There is no test for duplicates: a status registered twice takes two places, and each release
  // removes one of them.
  Model->StatusList.push_back(status);
  const int32_t last = LastPage();
  // A status that still fits on the last page leaves the shown page alone. With 4 slots, the fifth
  // status raises MaxPage from 0 to 1 and the view jumps there.
  if (last > Model->MaxPage) {
    // A new page is shown at once.
    Model->MaxPage = last;
    Model->CurrentPage = last;
    // Gives the new page a full interval before the next turn.
    Model->PageChangeTimeCounter = 0;
  }
}

void UnitStatusIconGroupPresenter::RegisterUnitStatus(const UnitStatusPtr& status) {
  RegisterOne(status);
  RefreshIcon(false);
}

void UnitStatusIconGroupPresenter::RegisterUnitStatus(const std::vector<UnitStatusPtr>& statuses) {
  // Goes through the single overload, so the slots are refreshed once per status.
  for (const auto& status : statuses) RegisterUnitStatus(status);
}

void UnitStatusIconGroupPresenter::RegisterUnitStatus(const UnitStatusDataGroup& group) {
  RegisterUnitStatus(group.StatusDataList);
}

void UnitStatusIconGroupPresenter::ReleaseBuffDebuff(const UnitStatusPtr& status) {
  auto& list = Model->StatusList;
  // Compares pointers, so the caller must pass the same object it registered; an equal copy is not
  // found and changes nothing.
  auto it = std::find(list.begin(), list.end(), status);
  if (it == list.end()) return;
  list.erase(it);
  const int32_t last = LastPage();
  // With 4 slots, going from 9 statuses to 8 lowers MaxPage from 2 to 1. A view on page 2 is
  // pulled back to 1 with a fresh interval, while one on page 0 or 1 keeps its page and its timer.
  if (last < Model->MaxPage) {
    Model->MaxPage = last;
    if (last < Model->CurrentPage) {
      Model->CurrentPage = last;
      Model->PageChangeTimeCounter = 0;
    }
  }
  RefreshIcon(false);
}

void UnitStatusIconGroupPresenter::ReleaseAllUnitStatus() {
  Model->StatusList.clear();
  Model->MaxPage = 0;
  Model->CurrentPage = 0;
  RefreshIcon(false);
}

void UnitStatusIconGroupPresenter::Update() {
  if (!Model || Model->StatusList.empty()) return;
  Model->PageChangeTimeCounter += engine::Time::deltaTime();
  if (Model->PageChangeTimeCounter < _pageChangeInterval) return;
  Model->PageChangeTimeCounter = 0;
  // Wraps after the last page: with MaxPage 2 the order is 0, 1, 2, 0. With a single page it stays
  // at 0.
  Model->CurrentPage = Model->CurrentPage == Model->MaxPage ? 0 : std::clamp(Model->CurrentPage + 1, 0, Model->MaxPage);
  RefreshIcon(true);
}

void UnitStatusIconGroupPresenter::RefreshIcon(bool fade) {
  const int32_t total = Model->TotalCount();
  for (int32_t i = 0; i < static_cast<int32_t>(_iconList.size()); ++i) {
    UnitStatusIconPresenter* slot = _iconList[i];
    // Slot 1 on page 2 with 4 slots shows status 1 + 2 * 4 = 9.
    const int32_t index = i + Model->CurrentPage * total;
    if (index < static_cast<int32_t>(Model->StatusList.size())) {
      slot->Model->SetStatus(Model->StatusList[index]);
      slot->gameObject()->SetActive(true);
      if (fade) slot->StartCoroutine(slot->FadeEnumerator(true, SlotFadeDuration, nullptr));
    } else if (fade && slot->gameObject()->activeSelf()) {
      // The callback shares ownership of the model, so the model is still there when the fade
      // ends, and the status is cleared only then.
      std::shared_ptr<UnitStatusIconModel> model = slot->Model;
      slot->StartCoroutine(slot->FadeEnumerator(false, SlotFadeDuration, [model] { model->SetStatus(nullptr); }));
    } else {
      slot->gameObject()->SetActive(false);
      slot->Model->SetStatus(nullptr);
    }
  }
  // The set of active slots may have changed, so the layout has to be worked out again.
  if (_view->_rect) engine::LayoutRebuilder::MarkLayoutForRebuild(_view->_rect);
}

engine::Steps UnitStatusIconGroupPresenter::FadeInEnumerator(float duration) {
  // A duration of zero or less sets the alpha at once and ends without a tween.
  if (duration <= 0) {
    _view->_canvasGroup->SetAlpha(1);
    co_return;
  }
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(_view->_canvasGroup, 1, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

// Changes only the alpha of the whole group; the list, the page and the timer carry on underneath.
engine::Steps UnitStatusIconGroupPresenter::FadeOutEnumerator(float duration) {
  if (duration <= 0) {
    _view->_canvasGroup->SetAlpha(0);
    co_return;
  }
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(_view->_canvasGroup, 0, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

}  // namespace Ludra
