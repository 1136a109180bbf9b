/*
 * Shows a step-up button's current step as one or two digit sprites with one of three contents
 * beneath: a grid of bonus icons, a single large icon, or a line of text. Setup chooses among them
 * and hides the panel when there is nothing to show. The Display methods activate the panel and
 * switch off the other contents first, so they can follow one another in any order. Grid cells are
 * cloned from an inactive template and reused between calls, while the icon inside a cell is
 * destroyed and made anew on each setup.
 */
#include "client/features/gacha/ui/screen/gacha_step_state_view.h"

#include "client/core/log/localization.h"
#include "client/data/user/item_models.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
void GachaStepStateSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
}  // namespace

// The copy constructor leaves _icon empty, so a cloned cell starts without an icon and makes its
// own in Setup.
void GachaStepStateCell::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_icon);
}

// The old icon goes and _icon is cleared before the loader check, so a cell that cannot make a new
// icon ends up empty instead of showing the previous item.
void GachaStepStateCell::Setup(int32_t itemId, int32_t itemType, float size, int32_t count) {
  if (auto* old = _icon.get()) engine::Object::Destroy(old->gameObject());
  _icon = nullptr;
  if (!_itemIconLoaderSO) {
    engine::Debug::LogError("GachaStepStateCell: no icon loader for the bonus");
    return;
  }
  const ItemIconData data(RewardInfoModel(itemType, itemId, count), false);
  IconBase* icon = _itemIconLoaderSO->CreateIcon(transform(), data, true);
  if (!icon) return;
  _icon = icon;
  icon->SetRealSize(size);
  // Captures data by value because the local is gone by the time the icon is pressed.
  icon->OnIconButtonClickedListener = [data](IconBase*) {
    CommonPopupUtility::OpenGeneralDetailPopup(LudraDetailPopupIconModel::IconCreateDataConvert(data), false);
  };
}

const std::array<std::string, 10>& GachaStepStateView::StepCountSpriteName() {
  static const std::array<std::string, 10> names = [] {
    std::array<std::string, 10> n;
    for (int32_t i = 0; i < 10; ++i) n[i] = SpriteNameUtility::GetGachaStepNumberSpriteName(i);
    return n;
  }();
  return names;
}

// The copy constructor copies these references as they are; remapping turns them to the clone's
// own children. A reference field added to the view needs an entry in both places. _manyCells is
// not copied, so a clone starts with an empty pool.
void GachaStepStateView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_stepCount01);
  map.Remap(_stepCount10);
  map.Remap(_menyGridLayout);
  map.Remap(_manyBaseCell);
  map.Remap(_manyLabel);
  map.Remap(_onlyOneCell);
  map.Remap(_onlyOneLabel);
  map.Remap(_appealLabel);
}

void GachaStepStateView::Awake() {
  MonoBehaviour::Awake();
  GachaStepStateSetActive(_manyBaseCell.get(), false);
}

void GachaStepStateView::Setup(const GachaInfoModel& gacha) {
  if (gacha.IsOnlyOneButton()) {
    Setup(&gacha.ButtonInfoList().front());
    return;
  }
  gameObject()->SetActive(false);
}

// Null, a button that is not step-up, and a step-up button with neither bonuses nor text reach the
// last line, which hides the panel. Bonuses win over the appeal text, so a button with both shows
// no text.
void GachaStepStateView::Setup(const GachaButtonInfo* button) {
  if (button && button->IsStepupGacha()) {
    const auto& digits = StepCountSpriteName();
    // A negative step from the server shows as its last digits, never outside the sprite table.
    const int32_t step = button->Step < 0 ? -button->Step : button->Step;
    GachaStepStateSetActive(_stepCount01.get(), true);
    // Step 7 hides the tens image and shows 7; step 12 shows 1 and 2; step 123 shows 2 and 3,
    // since the tens digit is also taken modulo 10.
    if (step > 9) {
      GachaStepStateSetActive(_stepCount10.get(), true);
      if (_stepCount10) _stepCount10->SetSpriteName(digits[(step / 10) % 10]);
    } else {
      GachaStepStateSetActive(_stepCount10.get(), false);
    }
    if (_stepCount01) _stepCount01->SetSpriteName(digits[step % 10]);
    if (button->HasManyBonus()) {
      DisplayManyBonus(*button->BonusList);
      return;
    }
    if (button->HasOnlyOneBonus()) {
      DisplayOnlyOneBonus(button->BonusList->front());
      return;
    }
    if (button->HasAppealText()) {
      DisplayAppealLabel(*button->AppealText);
      return;
    }
  }
  gameObject()->SetActive(false);
}

void GachaStepStateView::ShowPanel() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

// Leaves the step digits and the panel itself alone; hiding the grid also hides the cells under
// it.
void GachaStepStateView::NonDisplayAll() {
  GachaStepStateSetActive(_menyGridLayout.get(), false);
  GachaStepStateSetActive(_manyLabel.get(), false);
  GachaStepStateSetActive(_onlyOneCell.get(), false);
  GachaStepStateSetActive(_onlyOneLabel.get(), false);
  GachaStepStateSetActive(_appealLabel.get(), false);
}

void GachaStepStateView::DisplayManyBonus(const std::vector<GachaBonusInfo>& bonuses) {
  ShowPanel();
  NonDisplayAll();
  GachaStepStateSetActive(_menyGridLayout.get(), true);
  GachaStepStateSetActive(_manyLabel.get(), true);
  if (_manyLabel) _manyLabel->SetText(Localization::Get(ManyBonusCaptionKey));
  // Hides the whole pool first, so after seven bonuses a call with three leaves four cells hidden.
  for (auto& cell : _manyCells) GachaStepStateSetActive(cell.get(), false);
  if (!_menyGridLayout || !_manyBaseCell) {
    engine::Debug::LogError("GachaStepStateView: no grid or cell template for the bonuses");
    return;
  }
  while (_manyCells.size() < bonuses.size()) {
    engine::GameObject* copy = engine::Instantiate(_manyBaseCell->gameObject(), _menyGridLayout->transform());
    copy->SetActive(false);
    _manyCells.emplace_back(copy->GetComponent<GachaStepStateCell>());
  }
  // Up to five icons are centred in one row: with the factory's sizes they take 5 * 76 + 4 * 4 =
  // 396 of the grid's 400. A sixth would need 476 and wraps, so longer lists start from the left.
  _menyGridLayout->SetChildAlignment(bonuses.size() <= 5 ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
  const float width = _menyGridLayout->cellSize().x;
  for (size_t i = 0; i < bonuses.size(); ++i) {
    _manyCells[i]->Setup(bonuses[i].ItemId, bonuses[i].ItemType, width, bonuses[i].Count);
    _manyCells[i]->gameObject()->SetActive(true);
  }
}

void GachaStepStateView::DisplayOnlyOneBonus(const GachaBonusInfo& bonus) {
  ShowPanel();
  NonDisplayAll();
  GachaStepStateSetActive(_onlyOneCell.get(), true);
  GachaStepStateSetActive(_onlyOneLabel.get(), true);
  if (_onlyOneLabel) _onlyOneLabel->SetText(Localization::Get(OnlyOneBonusCaptionKey));
  // The icon takes the cell's own height, 150 in the factory's layout, where the grid uses its
  // cell width of 76.
  if (_onlyOneCell)
    _onlyOneCell->Setup(bonus.ItemId, bonus.ItemType, _onlyOneCell->gameObject()->rectTransform()->rect().height, bonus.Count);
}

void GachaStepStateView::DisplayAppealLabel(const std::string& text) {
  ShowPanel();
  NonDisplayAll();
  GachaStepStateSetActive(_appealLabel.get(), true);
  if (_appealLabel) _appealLabel->SetText(text);
}

GachaStepStateView* MakeGachaStepStateView(engine::Transform* parent, engine::Vector2 position) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("GachaStepStateView", parent, position, {420, 360});
  auto* view = root->AddComponent<GachaStepStateView>();
  view->_stepCount10 = MakeRect("StepCount10", root->transform(), {-40, 120}, {80, 110})->AddComponent<LudraImageCustom>();
  view->_stepCount01 = MakeRect("StepCount01", root->transform(), {40, 120}, {80, 110})->AddComponent<LudraImageCustom>();
  view->_manyLabel = MakeText("ManyLabel", root->transform(), {0, 30}, {400, 40});
  engine::GameObject* grid = MakeRect("ManyGrid", root->transform(), {0, -80}, {400, 180});
  view->_menyGridLayout = grid->AddComponent<engine::GridLayoutGroup>();
  view->_menyGridLayout->SetCellSize({76, 76});
  view->_menyGridLayout->SetSpacing({4, 4});
  view->_manyBaseCell = MakeRect("ManyBaseCell", grid->transform(), {}, {76, 76})->AddComponent<GachaStepStateCell>();
  view->_onlyOneLabel = MakeText("OnlyOneLabel", root->transform(), {0, 30}, {400, 40});
  view->_onlyOneCell = MakeRect("OnlyOneCell", root->transform(), {0, -80}, {150, 150})->AddComponent<GachaStepStateCell>();
  // Both cells make their bonus icons from one factory over the view's own templates.
  auto icons = CreateItemIconLoaderFromTemplates(root->transform());
  // Set on the template before a clone exists: the cell's copy constructor copies this pointer,
  // which is how the grid cells get their loader.
  view->_manyBaseCell->_itemIconLoaderSO = icons;
  view->_onlyOneCell->_itemIconLoaderSO = icons;
  view->_appealLabel = MakeText("AppealLabel", root->transform(), {0, -60}, {400, 160});
  // _manyBaseCell was still unset when the view component was added, so an Awake run at that point
  // could not hide it.
  view->_manyBaseCell->gameObject()->SetActive(false);
  root->SetActive(false);
  return view;
}

}  // namespace Ludra
