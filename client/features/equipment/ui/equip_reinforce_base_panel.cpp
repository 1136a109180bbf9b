/*
 * Fills the panel for one piece and moves its status board between a plain display and a
 * before-and-after comparison. SetSelectedBaseEquipInfo is the entry for a new base: it writes the
 * texts, stars and picture, then creates the board on first use and fills it. Later calls go
 * through SetStatusBoard, which feeds the gauges and the next-level line from
 * EquipReinforceBoardRules. The last gauges and next-level line are also kept in the presenter, so
 * they can be read back without asking the board. Missing view parts are skipped, not treated as
 * errors.
 */
#include "client/features/equipment/ui/equip_reinforce_base_panel.h"

#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// Repoints each reference from the template's objects to the clone's. A new Ref field in the view
// has to be added here too, or a cloned panel would go on writing into the template.
void EquipReinforceSelectedBaseEquipView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(equipName);
  map.Remap(equipRuby);
  map.Remap(rarityRoot);
  map.Remap(rarityImageSrc);
  map.Remap(StatusBoard);
  map.Remap(statusBoardRoot);
  map.Remap(equipFrameImageView);
  map.Remap(equipFrameImageRoot);
}

// InitStatusBoard has to come before the last two calls: both reach the board through
// StatusBoard() and silently do nothing while it is null.
void EquipReinforceSelectedBaseEquipPresenter::SetSelectedBaseEquipInfo(const EquipmentInfoModel& data) {
  SetNameBoard(data);
  SetMainImage(data);
  InitStatusBoard();
  SetInitStatusBoard(data);
  LoadIconImage(data);
}

void EquipReinforceSelectedBaseEquipPresenter::SetNameBoard(const EquipmentInfoModel& data) {
  if (!view) return;
  if (view->equipName) view->equipName->SetText(data.EquipName());
  if (view->equipRuby) view->equipRuby->SetText(data.EquipNameRuby());
  SetRarity(data.Rarity());
}

void EquipReinforceSelectedBaseEquipPresenter::SetRarity(int32_t rarity) {
  if (!view || !view->rarityImageSrc) return;
  LudraImageCustom* star = view->rarityImageSrc.get();
  star->SetSpriteName(SpriteNameUtility::GetRarityStarSpriteName(rarity));
  // Without a rarityRoot the star's own parent is used, and every other child of it is cleared
  // below, so that parent may hold nothing but stars.
  engine::Transform* root = view->rarityRoot ? view->rarityRoot.get() : star->transform()->parent();
  if (!root) return;
  // Destroying waits for the frame's end: the old copies are hidden at once so that they never
  // show beside the new ones.
  const std::vector<engine::Transform*> children = root->children();
  for (engine::Transform* child : children) {
    if (child == star->transform()) continue;
    child->gameObject()->SetActive(false);
    engine::Object::Destroy(child->gameObject());
  }
  engine::RectTransform* source = star->gameObject()->rectTransform();
  // With the template star at x -120 and 40 wide, rarity 4 puts copies at -80, -40 and 0. Rarity 1
  // or less makes no copy, yet the template star stays.
  const engine::Vector2 at = source->anchoredPosition();
  const float width = source->sizeDelta().x;
  for (int32_t i = 1; i < rarity; ++i) {
    engine::GameObject* copy = engine::Instantiate(star->gameObject(), root);
    copy->SetActive(true);
    copy->rectTransform()->SetAnchoredPosition({at.x + static_cast<float>(i) * width, at.y});
  }
}

// Counts active children, so copies that SetRarity has hidden but that are not yet destroyed are
// left out.
int32_t EquipReinforceSelectedBaseEquipPresenter::ShownStars() const {
  if (!view || !view->rarityImageSrc) return 0;
  engine::Transform* root = view->rarityRoot ? view->rarityRoot.get() : view->rarityImageSrc->transform()->parent();
  if (!root) return 0;
  int32_t n = 0;
  for (engine::Transform* child : root->children()) n += child->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

void EquipReinforceSelectedBaseEquipPresenter::SetMainImage(const EquipmentInfoModel& data) {
  if (!view) return;
  // The frame view is instantiated once and reused for later bases; if the template yields
  // nothing, the next call tries again.
  if (!view->equipFrameImageView) {
    engine::Transform* root = view->equipFrameImageRoot ? view->equipFrameImageRoot.get() : view->transform();
    engine::GameObject* g = engine::InstantiateTemplate(view->equipFrameImagePrefab, root);
    if (g) g->SetActive(true);
    view->equipFrameImageView = g ? g->GetComponent<EquipFrameImageView>() : nullptr;
  }
  if (!view->equipFrameImageView) return;
  view->equipFrameImageView->SetEquipImage(data.EquipId());
  view->equipFrameImageView->SetRarityFrame(data.Rarity());
}

void EquipReinforceSelectedBaseEquipPresenter::InitStatusBoard() {
  // A board that already exists is kept, so changing the base refills it instead of stacking a
  // second one.
  if (!view || view->StatusBoard) return;
  engine::Transform* root = view->statusBoardRoot ? view->statusBoardRoot.get() : view->transform();
  view->StatusBoard = UpgradeStatusBoardPresenter::MakeTemplate(root, {}, view->statusBoardSize);
  if (view->StatusBoard) view->StatusBoard->Initialize();
}

void EquipReinforceSelectedBaseEquipPresenter::LoadIconImage(const EquipmentInfoModel& model) {
  if (auto* board = StatusBoard()) {
    board->LoadIcon(model);
    board->SetIconSize(static_cast<int32_t>(IconBase::IconSize::M));
  }
}

void EquipReinforceSelectedBaseEquipPresenter::SetInitStatusBoard(const EquipmentInfoModel& data) {
  auto* board = StatusBoard();
  if (!board) return;
  board->SetStatus(data);
  // A piece at its current level cap shows a full bar whatever its stored ratio; shownGauges_
  // below repeats the same choice.
  board->SetExpRatio(data.IsCurrentLevelMax() ? 1.0f : data.ExperienceRatio());
  board->SetAddLevel(false, 0, 0);
  board->SetLimitBreak(data.LimitBreak(), data.IsLimitBreakMax());
  board->SetAddTextActive(false);
  board->SetUpExpRatio(0, false);
  shownGauges_ = {data.IsCurrentLevelMax() ? 1.0f : data.ExperienceRatio(), 0.0f};
  // Passing the piece as both sides gives the line for a piece that gains nothing.
  SetNextLvExpText(data, data);
}

void EquipReinforceSelectedBaseEquipPresenter::SetStatusBoard(const EquipmentInfoModel& before, const EquipmentInfoModel& after,
                                                              bool isEffect) {
  auto* board = StatusBoard();
  if (!board || !board->view) return;
  // Each setter takes the new value and the gain: HP going from 120 to 150 is passed as 150 and
  // 30.
  board->view->SetHp(after.CurrentLevelHp, after.CurrentLevelHp - before.CurrentLevelHp);
  board->view->SetOffense(after.CurrentLevelOffense, after.CurrentLevelOffense - before.CurrentLevelOffense);
  board->view->SetDeffense(after.CurrentLevelDefense, after.CurrentLevelDefense - before.CurrentLevelDefense);
  board->view->SetSpeed(after.CurrentLevelSpeed, after.CurrentLevelSpeed - before.CurrentLevelSpeed);
  // Level 40 of 40 becoming 40 of 50 gives levelUp false and capChanged true; 10 of 40 becoming 12
  // of 40 gives the reverse.
  const bool levelUp = before.CurrentLevel() < after.CurrentLevel();
  const bool capChanged = before.LevelLimit() != after.LevelLimit();
  // Glowing when the level rises, plain when only the cap moves.
  board->SetAddLevel(levelUp, capChanged, after.CurrentLevel(), after.LevelLimit());
  board->SetAddTextActive(levelUp);
  if (!isEffect) {
    board->SetLevel(before.CurrentLevel(), before.LevelLimit());
    board->SetLimitBreakMax(after.LimitBreakMax());
    board->SetLimitBreak(after.LimitBreak(), after.IsLimitBreakMax());
  }
  SetStatusBoardExp(before, after);
}

void EquipReinforceSelectedBaseEquipPresenter::SetStatusBoardExp(const EquipmentInfoModel& before,
                                                                 const EquipmentInfoModel& after) {
  SetExpGauge(before, after);
  SetNextLvExpText(before, after);
}

void EquipReinforceSelectedBaseEquipPresenter::SetExpGauge(const EquipmentInfoModel& before, const EquipmentInfoModel& after) {
  shownGauges_ = EquipReinforceBoardRules::ExpGauge(before, after);
  if (auto* board = StatusBoard()) {
    board->SetExpRatio(shownGauges_.Current);
    board->SetUpExpRatio(shownGauges_.Preview, false);
  }
}

void EquipReinforceSelectedBaseEquipPresenter::SetNextLvExpText(const EquipmentInfoModel& before,
                                                                const EquipmentInfoModel& after) {
  // Stored before the board is looked up, so ShownNextLevel() is current even when the panel has
  // no board.
  shownNextLevel_ = EquipReinforceBoardRules::NextLvExpText(before, after);
  auto* board = StatusBoard();
  if (!board) return;
  board->SetLimitBreakObject(shownNextLevel_.Line == EquipReinforceBoardRules::NextLine::LimitBreakPossible);
  board->SetNextExp(shownNextLevel_.Value,
                    shownNextLevel_.Highlight ? UIColorConst::StatusBoardNextLvExpTextColor : engine::Color::white());
}

// Builds the fixed parts and empty holders. The frame view and the board are not made here:
// SetMainImage and InitStatusBoard create them under their holders when the first piece is shown.
EquipReinforceSelectedBaseEquipPresenter* EquipReinforceSelectedBaseEquipPresenter::MakeTemplate(engine::Transform* parent,
                                                                                                 engine::Vector2 pos) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("SelectedBaseEquip", parent, pos, {900, 900});
  auto* view = root->AddComponent<EquipReinforceSelectedBaseEquipView>();
  view->equipName = MakeRect("EquipName", root->transform(), {0, 400}, {600, 60})->AddComponent<engine::Text>();
  view->equipRuby = MakeRect("EquipRuby", root->transform(), {0, 440}, {600, 30})->AddComponent<engine::Text>();
  view->rarityRoot = MakeRect("RarityRoot", root->transform(), {0, 350}, {300, 40})->transform();
  view->rarityImageSrc = MakeRect("RarityStar", view->rarityRoot.get(), {-120, 0}, {40, 40})->AddComponent<LudraImageCustom>();
  view->equipFrameImageRoot = MakeRect("EquipFrameImageRoot", root->transform(), {0, 130}, {400, 400})->transform();
  view->statusBoardRoot = MakeRect("StatusBoardRoot", root->transform(), {0, -250}, view->statusBoardSize)->transform();
  auto* presenter = root->AddComponent<EquipReinforceSelectedBaseEquipPresenter>();
  presenter->view = view;
  return presenter;
}

}  // namespace Ludra
