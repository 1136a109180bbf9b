/*
 * Fills a panel with one unit's texts and status icons and fades it in and out. The presenter's
 * Initialize comes first, as it makes the icon grid; without a grid a show still writes the texts
 * but counts no icons. A show writes the texts through the view, registers the unit's statuses in
 * the grid, sizes the background from the grid's count and then fades in. Hiding only fades, so
 * the old contents stay until the next show replaces them.
 */
#include "client/battle/presentation/panels/in_game_unit_detail.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

namespace Ludra {

// ---- stand-in icon grid -----------------------------------------------------------------------

void UnitDetailStatusIconList::Initialize(int32_t iconsPerRow, int32_t rowsPerPage, float pageInterval) {
  // Zero and negative counts become 1, and an interval below one second becomes one second.
  iconsPerRow_ = std::max(iconsPerRow, 1);
  rowsPerPage_ = std::max(rowsPerPage, 1);
  pageInterval_ = std::max(pageInterval, 1.0f);
}
void UnitDetailStatusIconList::SetIconSize(float size, bool) { iconSize_ = size; }
// Appends to what is already held, so a caller that wants only this group has to release the old
// statuses first.
void UnitDetailStatusIconList::RegisterUnitStatus(const UnitStatusDataGroup& group) {
  for (const auto& s : group.StatusDataList) {
    if (!s || !s->IsIconDisplay()) continue;
    // One passive entry with turns excludes the whole status. A status with no entries passes,
    // since any_of is false on an empty list.
    bool passiveWithTurns = std::any_of(s->DetailDataList.begin(), s->DetailDataList.end(),
                                        [](const UnitStatusDetailData& d) { return d.IsPassiveAndExistTurn(); });
    if (!passiveWithTurns) statuses_.push_back(s);
  }
}

// ---- view -------------------------------------------------------------------------------------

void InGameUnitDetailView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_canvasGroup);
  // A text field added to the view has to be added here and to the copy constructor, or a clone
  // will not write to its own label.
  for (auto* t : {&_unitNameText, &_unitTitleText, &_hpText, &_spText, &_mpText}) map.Remap(*t);
  map.Remap(_background);
  map.Remap(StatusIconGroupRoot);
}

void InGameUnitDetailView::Initialize() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
}
void InGameUnitDetailView::SetUnitNameText(const std::string& text) {
  if (_unitNameText) _unitNameText->SetText(text);
}
void InGameUnitDetailView::SetUnitTitleText(const std::string& text) {
  if (_unitTitleText) _unitTitleText->SetText(text);
}
void InGameUnitDetailView::SetHpText(int64_t current, int64_t max) {
  if (_hpText)
    _hpText->SetText(
        Localization::Format(HpTextKey, Zel::Common::FormatNumber(current, "N0"), Zel::Common::FormatNumber(max, "N0")));
}
void InGameUnitDetailView::SetSpText(int32_t current, int32_t max) {
  if (_spText) _spText->SetText(Localization::Format(SpTextKey, current, max));
}
void InGameUnitDetailView::SetMpText(int32_t current) {
  // Unlike HP and SP, the maximum is a constant and not the unit's own: 3 MP is formatted with 3
  // and 10.
  if (_mpText) _mpText->SetText(Localization::Format(MpTextKey, current, MpMax));
}

float InGameUnitDetailView::BackgroundHeight(size_t iconCount) {
  if (iconCount == 0) return MinBackgroundHeight;
  // The division rounds down before one is added, so 15 icons give one row (126 + 32 = 158) and 16
  // give two (190). The cap keeps 40 icons, which would come to three rows, at 190 as well.
  auto rows = std::min<size_t>(iconCount / IconRowCount + 1, IconColumnCount);
  return MinBackgroundHeight + BackgroundHeightOffset * static_cast<float>(rows);
}

void InGameUnitDetailView::SetBackgroundHeightWithIconCount(size_t iconCount) {
  if (_background) _background->SetSizeDelta({_background->sizeDelta().x, BackgroundHeight(iconCount)});
}

engine::Steps InGameUnitDetailView::FadeEnumerator(bool fadeIn, float duration) {
  // Without a canvas group the fade ends at once; otherwise it ends when the tween completes, so a
  // caller that yields it waits for the whole fade.
  if (!_canvasGroup) co_return;
  engine::tween::Tween t = engine::tween::Fade(_canvasGroup.get(), fadeIn ? 1.0f : 0.0f, duration);
  std::shared_ptr<engine::CustomYieldInstruction> wait = t.WaitForCompletion();
  co_yield wait;
}

// ---- presenter --------------------------------------------------------------------------------

void InGameUnitDetailPresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  // The icon grid pointer is neither copied nor remapped, so a clone has no grid until its own
  // Initialize runs.
  map.Remap(_view);
}

// Call once per panel: each call makes a new grid and does not remove the earlier one.
void InGameUnitDetailPresenter::Initialize() {
  if (!_view) return;
  _view->Initialize();
  engine::Transform* parent = _view->StatusIconGroupRoot ? _view->StatusIconGroupRoot.get() : transform();
  if (_iconGroupTemplate) {
    _iconGroupPresenter = _iconGroupTemplate(parent);
  } else {
    engine::GameObject* g = engine::GameObject::CreateUI("UnitStatusIconGroup", parent);
    _iconGroupPresenter = g->AddComponent<UnitDetailStatusIconList>();
  }
  // A factory may return null. The panel then works without icons, and its background stays at the
  // minimum height.
  if (!_iconGroupPresenter) return;
  _iconGroupPresenter->Initialize(InGameUnitDetailView::IconRowCount, InGameUnitDetailView::IconColumnCount + 1, 1.0f);
  _iconGroupPresenter->SetIconSize(32, true);
}

engine::Steps InGameUnitDetailPresenter::ShowEnumerator(const UnitPtr& unit) {
  // The unit comes in by reference, so it must live until the first step has read it; nothing
  // after the yield touches it. A null unit leaves the panel as it was.
  if (!_view || !unit) co_return;
  engine::Ref<InGameUnitDetailView> view = _view;
  view->SetUnitNameText(unit->UnitName());
  auto player = std::dynamic_pointer_cast<PlayerBattleDataModel>(unit);
  // A unit that is not a player, or has no Unit data, gets an empty title, which also wipes the
  // one from the previous show.
  view->SetUnitTitleText(player && player->Unit() ? player->Unit()->Title : std::string());
  view->SetHpText(unit->CurrentHp(), unit->HpLimit());
  view->SetSpText(unit->CurrentSp(), unit->CurrentLevelSpLimit());
  view->SetMpText(unit->CurrentMp());
  if (_iconGroupPresenter) {
    // Released first because registering appends: showing a unit with 3 statuses twice would
    // otherwise count 6.
    _iconGroupPresenter->ReleaseAllUnitStatus();
    _iconGroupPresenter->RegisterUnitStatus(unit->StatusDataGroup);
  }
  // Has to follow the registration, since the height comes from the grid's count after filtering,
  // not from the unit's full status list.
  view->SetBackgroundHeightWithIconCount(_iconGroupPresenter ? _iconGroupPresenter->StatusCount() : 0);
  engine::Steps fade = view->FadeEnumerator(true, FadeDuration);
  co_yield fade;
}

engine::Steps InGameUnitDetailPresenter::HideEnumerator() {
  if (!_view) co_return;
  engine::Steps fade = _view->FadeEnumerator(false, FadeDuration);
  co_yield fade;
}

// ---- template ---------------------------------------------------------------------------------

namespace {

// Anchors and pivot are all at the top left, so a position is the offset from the parent's top
// left corner, with negative y going down.
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, int fontSize) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetAnchorMin({0, 1});
  g->rectTransform()->SetAnchorMax({0, 1});
  g->rectTransform()->SetPivot({0, 1});
  g->rectTransform()->SetAnchoredPosition(pos);
  g->rectTransform()->SetSizeDelta(size);
  auto* t = g->AddComponent<engine::Text>();
  t->SetFontSize(fontSize);
  t->SetRaycastTarget(false);
  return t;
}

// The panel: a 360-wide background anchored at its top, growing downwards with the icon rows;
// name and title, the three values, and the icon grid's root below them.
engine::GameObject* BuildUnitDetail() {
  engine::GameObject* root = engine::GameObject::CreateUI(InGameUnitDetailPresenter::kTemplatePath);
  // Inactive while it is built, so no component starts before the view's references are set.
  root->SetActive(false);
  root->rectTransform()->SetSizeDelta({360, InGameUnitDetailView::MinBackgroundHeight});
  auto* presenter = root->AddComponent<InGameUnitDetailPresenter>();
  auto* view = root->AddComponent<InGameUnitDetailView>();
  presenter->_view = view;
  view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  // The panel lets pointer input through to whatever lies beneath it.
  view->_canvasGroup->SetBlocksRaycasts(false);
  engine::GameObject* background = engine::GameObject::CreateUI("Background", root->transform());
  background->rectTransform()->SetAnchorMin({0.5f, 1});
  background->rectTransform()->SetAnchorMax({0.5f, 1});
  // With the pivot on the top edge, a greater height extends the background downwards and the
  // labels stay in place.
  background->rectTransform()->SetPivot({0.5f, 1});
  background->rectTransform()->SetSizeDelta({360, InGameUnitDetailView::MinBackgroundHeight});
  background->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.75f});
  view->_background = background->rectTransform();
  engine::Transform* b = background->transform();
  // The rows are stacked by hand: the name covers 8 to 36 from the top and the title starts at 36.
  // The width of 336 leaves 12 on either side of the 360.
  view->_unitNameText = Label("UnitNameText", b, {12, -8}, {336, 28}, 22);
  view->_unitTitleText = Label("UnitTitleText", b, {12, -36}, {336, 20}, 16);
  view->_hpText = Label("HpText", b, {12, -60}, {200, 24}, 18);
  view->_spText = Label("SpText", b, {12, -88}, {160, 24}, 18);
  view->_mpText = Label("MpText", b, {200, -88}, {148, 24}, 18);
  engine::GameObject* icons = engine::GameObject::CreateUI("StatusIconGroupRoot", b);
  icons->rectTransform()->SetAnchorMin({0, 1});
  icons->rectTransform()->SetAnchorMax({0, 1});
  icons->rectTransform()->SetPivot({0, 1});
  // The minimum height of 126 ends 8 below this point, and each counted row adds 32, the icon size
  // set in Initialize.
  icons->rectTransform()->SetAnchoredPosition({12, -118});
  view->StatusIconGroupRoot = icons->transform();
  root->SetActive(true);
  return root;
}

}  // namespace

// Has to run before the panel is instantiated by its path.
void RegisterInGameUnitDetailTemplate() {
  engine::Templates::Register(InGameUnitDetailPresenter::kTemplatePath, BuildUnitDetail);
}

}  // namespace Ludra
