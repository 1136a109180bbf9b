/*
 * Turns a unit's statuses into list rows and plays the opening and closing of the panel that holds
 * them. The list hands each row's status to a recycled cell, which fills its icon and texts; the
 * main and the extra effect line both get their value through GetEffectValue and EffectValueText.
 * The presenter stops the run under way before it starts another, and a number shared by its
 * methods tells a waiting run that it has been replaced. The view owns the open or close sequence,
 * while the fade of the whole panel runs apart from it. The last part builds the object tree and
 * registers the builder under the presenter's path.
 */
#include "client/battle/presentation/panels/unit_status_detail.h"

#include <cmath>
#include <cstdio>

#include "client/battle/presentation/models/status_icon_name_table.h"
#include "client/battle/rules/battle_calculator.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

namespace Ludra {

namespace {

// A float product rounded to one decimal on its exact value, halves away from zero. The product
// times 10 is exact in double (24 + 4 bits), so nothing rounds before the decimal is chosen:
// 0.049999997f stays below the half and gives 0.
float RoundToOneDecimal(float product) { return static_cast<float>(std::round(static_cast<double>(product) * 10.0) / 10.0); }

// Both ends are included, so nine ids match. The id alone does not settle the kind, so callers
// look at the status type first: Abnormal 240 is a percentage.
bool IsElementResistance(int32_t id) { return id >= 240 && id <= 248; }

// Kinds whose value is a level (hit, avoidance), a plain number (element resistances, refresh)
// or, for every other kind, a percentage.
std::string ValueText(const UnitStatusData& s, float magnitude) {
  // The magnitude comes without its sign, which the row shows in a text of its own.
  std::string n = UnitStatusDetailScrollViewCell::GeneralNumber(magnitude);
  bool buffOrDebuff = s.UnitStatus == UnitStatusType::Buff || s.UnitStatus == UnitStatusType::Debuff;
  // This choice goes with the scaling in GetEffectValue, and the two must change together. Id 210
  // is unscaled there as well but is a percentage here, so a buff 210 with the value 15 reads
  // "15%", while a buff 220 with 15 reads "Lv15".
  if (buffOrDebuff && (s.StatusId == 230 || s.StatusId == 220)) return "Lv" + n;
  if (buffOrDebuff && IsElementResistance(s.StatusId)) return n;
  if (s.UnitStatus == UnitStatusType::Advantage && s.StatusId == static_cast<int32_t>(SkillEnum::AdvantageType::Refresh))
    return n;
  return n + "%";
}

// A reference that is not set is skipped, so a row template without one of the texts can still be
// filled.
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}
void SetColor(const engine::Ref<engine::Text>& t, engine::Color c) {
  if (t) t->SetColor(c);
}

// A status without an icon record gives an empty string, which clears the text a recycled cell
// still holds from its former row.
std::string DescriptionOf(const UnitStatusData& s) {
  auto icon = s.GetMasterIcon();
  return icon ? icon->description : std::string();
}

}  // namespace

std::vector<UnitStatusDetailListModel> UnitStatusDetailListModel::CreateCellDataList(const std::vector<UnitStatusPtr>& statuses) {
  std::vector<UnitStatusDetailListModel> rows;
  // Null entries are tested before the icon question is asked of them. Equal statuses are not
  // merged; each gets its own row.
  for (const auto& s : statuses)
    if (s && s->IsIconDisplay()) rows.push_back({s});
  return rows;
}

// ---- cell -------------------------------------------------------------------------------------

UnitStatusDetailScrollViewCell::UnitStatusDetailScrollViewCell(const UnitStatusDetailScrollViewCell& o)
    : Base(o), _icon(o._icon), _turnText(o._turnText), _overrapCountText(o._overrapCountText), _countText(o._countText),
      _skillNameText(o._skillNameText), _skillRubyText(o._skillRubyText), _skillEffectText(o._skillEffectText),
      _skillEffectValueSignText(o._skillEffectValueSignText), _skillEffectValueText(o._skillEffectValueText),
      _extraEffectRoot(o._extraEffectRoot), _extraSkillEffectText(o._extraSkillEffectText),
      _extraSkillEffectValueSignText(o._extraSkillEffectValueSignText), _extraSkillEffectValueText(o._extraSkillEffectValueText),
      _lineRoot(o._lineRoot), _offsetRoot(o._offsetRoot) {}

// The copy constructor takes over the source's references, and the map then redirects them to the
// cloned objects. A new reference field has to be added in both places. The stored template offset
// is left out of the copy, so a clone reads its own position at its first fill.
void UnitStatusDetailScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_icon);
  for (auto* t : {&_turnText, &_overrapCountText, &_countText, &_skillNameText, &_skillRubyText, &_skillEffectText,
                  &_skillEffectValueSignText, &_skillEffectValueText, &_extraSkillEffectText, &_extraSkillEffectValueSignText,
                  &_extraSkillEffectValueText})
    map.Remap(*t);
  map.Remap(_extraEffectRoot);
  map.Remap(_lineRoot);
  map.Remap(_offsetRoot);
}

// Trailing zeros are dropped, so 100 gives "100" and 12.50 gives "12.5". From 10,000,000 on the
// form turns to an exponent, "1e+07". The longest result is far shorter than the buffer.
std::string UnitStatusDetailScrollViewCell::GeneralNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// The sign follows from the type: buffs and advantages keep the sign of the stored value, debuffs
// and abnormals reverse it. A debuff 100 stored as 1550 gives -15.5.
float UnitStatusDetailScrollViewCell::GetEffectValue(const UnitStatusData& status) {
  float e = status.EffectValue();
  // A zero leaves before the type is looked at, so an unknown type is logged just for a value
  // other than zero.
  if (e == 0) return 0;
  int32_t id = status.StatusId;
  switch (status.UnitStatus) {
    case UnitStatusType::Buff:
      // These ids are stored on a finer scale: 15000 gives 1.5 here, where the general rate would
      // give 150.
      if (id >= 370 && id <= 382) return RoundToOneDecimal(e * 0.0001f);
      if (id == 210 || id == 220 || id == 230 || IsElementResistance(id)) return e;
      return RoundToOneDecimal(e * PercentageRate);
    case UnitStatusType::Debuff:
      if (id == 210 || id == 220 || id == 230 || IsElementResistance(id)) return -e;
      return RoundToOneDecimal(e * -PercentageRate);
    case UnitStatusType::Advantage:
      // A zero makes EffectValueText return empty texts, so a provocation row shows no value.
      if (id == static_cast<int32_t>(SkillEnum::AdvantageType::Provocation)) return 0;
      if (id == static_cast<int32_t>(SkillEnum::AdvantageType::Refresh)) return e;
      return RoundToOneDecimal(e * PercentageRate);
    case UnitStatusType::Abnormal: return RoundToOneDecimal(e * -PercentageRate);
  }
  // Reached just for a type outside the four cases, since each of them returns.
  Zel::Common::DebugLog::LogError("[UnitStatusDetailScrollViewCell.GetEffectValue] 効果値が不明");
  return 0;
}

UnitStatusEffectValueText UnitStatusDetailScrollViewCell::EffectValueText(const UnitStatusData& status) {
  float v = GetEffectValue(status);
  // The test comes after rounding, so a small value disappears too: a buff 100 stored as 4 becomes
  // 0.04, rounds to 0 and shows nothing instead of "+0%".
  if (v == 0) return {};
  // For -15.5 on a debuff 100 this gives "-", "15.5%" and the minus colour.
  return {v > 0 ? "+" : "-", ValueText(status, std::fabs(v)), v > 0 ? kPlusColor : kMinusColor};
}

std::string UnitStatusDetailScrollViewCell::TurnText(const UnitStatusData& status) {
  std::string turns = BattleCommandCalculator::GetUnitStatusTurnString(status);
  if (turns.empty()) return "";
  // The empty string has been dealt with already, so a status with infinite turns but no turn
  // string shows nothing. Otherwise the string goes into the localised count text instead of
  // getting a "T".
  if (BattleCommandCalculator::IsTurnInfinity(status)) return Localization::Format(CountTextKey, turns);
  return turns + "T";
}

void UnitStatusDetailScrollViewCell::SetLineRootActive(bool isActive) {
  if (_lineRoot) _lineRoot->SetActive(isActive);
}

void UnitStatusDetailScrollViewCell::SetStatusData(const UnitStatusData& status) {
  // Must happen at the first fill: a fill without the extra block leaves y at -10, and reading it
  // afterwards would take that for the template's place.
  if (_offsetRoot && !_hasTemplateOffset) {
    _hasTemplateOffset = true;
    _templateOffsetY = _offsetRoot->anchoredPosition().y;
  }
  // SetExtraEffectInfo can turn the block on but not off, so a recycled cell has to start with it
  // hidden.
  if (_extraEffectRoot) _extraEffectRoot->SetActive(false);
  if (_icon) {
    auto name = StatusIconNameTable::GetStatusIconName(static_cast<int32_t>(status.UnitStatus), status.StatusId);
    // A pair without a name hides the icon object and leaves its old sprite in place, unseen.
    bool show = name && !name->empty();
    _icon->gameObject()->SetActive(show);
    if (show) _icon->SetSpriteName(*name);
  }
  SetText(_turnText, TurnText(status));
  SetText(_countText, BattleCommandCalculator::GetUnitStatusCenterCountString(status));
  SetText(_overrapCountText, BattleCommandCalculator::GetUnitStatusOverrapCountString(&status));
  SetText(_skillNameText, status.SkillName);
  SetText(_skillRubyText, status.SkillRuby);
  UnitStatusEffectValueText value = EffectValueText(status);
  SetText(_skillEffectValueSignText, value.Sign);
  SetText(_skillEffectValueText, value.Value);
  // An empty sign stands for a value of zero. The texts have just been cleared, so their colour
  // does not matter and is left alone.
  if (!value.Sign.empty()) {
    SetColor(_skillEffectValueSignText, value.Color);
    SetColor(_skillEffectValueText, value.Color);
  }
  SetText(_skillEffectText, DescriptionOf(status));
  // Has to run before the offset is chosen below, because it decides whether the extra block is
  // active.
  SetExtraEffectInfo(status);
  if (!_offsetRoot) return;
  engine::Vector2 p = _offsetRoot->anchoredPosition();
  // A row without the extra block moves its content down; a row that shows it again (cells are
  // recycled) puts the content back where the row template has it.
  bool extraShown = _extraEffectRoot && _extraEffectRoot->activeSelf();
  _offsetRoot->SetAnchoredPosition({p.x, extraShown ? _templateOffsetY : _noExtraEffectOffset});
}

// Shows the first extra option and ignores further ones. Each early return leaves the block
// hidden, as SetStatusData set it before the call.
void UnitStatusDetailScrollViewCell::SetExtraEffectInfo(const UnitStatusData& status) {
  if (status.ExtraOptionInfo.empty() || !status.ExtraOptionInfo.front()) return;
  const std::shared_ptr<SkillOption>& option = status.ExtraOptionInfo.front();
  const auto& effect = option->EffectParameter();
  if (!effect) return;
  UnitStatusType type;
  // The option's effect kind is translated to a status type so that the value rules of an ordinary
  // status apply to it. Other kinds have no such rules and get no extra line.
  switch (effect->EffectParamType()) {
    case SkillEnum::EffectParamType::Buff: type = UnitStatusType::Buff; break;
    case SkillEnum::EffectParamType::Debuff: type = UnitStatusType::Debuff; break;
    case SkillEnum::EffectParamType::Advantage: type = UnitStatusType::Advantage; break;
    case SkillEnum::EffectParamType::Abnormal: type = UnitStatusType::Abnormal; break;
    default: return;
  }
  const IOverrapStatus* overrapView = effect->IOverrapStatus();
  int32_t overrap = overrapView && overrapView->IsOverrapStatus() ? overrapView->OverrapCount() : 0;
  // The step-up view is dereferenced only when the effect says it is a step-up; otherwise the step
  // is 0.
  int32_t step = effect->IsSkillStepUp() ? effect->IStepUpStatus()->StepCount() : 0;
  // Turns and count are borrowed from the status's first detail entry, or are 0 when it has none.
  // The pointer goes into the status's own list and is not kept beyond this call.
  const UnitStatusDetailData* first = status.DetailDataList.empty() ? nullptr : &status.DetailDataList.front();
  // An SP below 0 asks the option for its level-1 strength (the rules' reading of an SP of -1).
  UnitStatusData extra(type, effect->IUnitStatus()->StatusKind(), static_cast<float>(option->GetPoint(-1.0f)),
                       first ? first->RemainDisplayTurn : 0, first ? first->EffectCount : 0, 0, 100000, overrap, step);
  // The temporary status sends the extra line through the same steps as the main one, so scale,
  // unit, sign and colour follow the same rules in both.
  UnitStatusEffectValueText value = EffectValueText(extra);
  SetText(_extraSkillEffectValueSignText, value.Sign);
  SetText(_extraSkillEffectValueText, value.Value);
  if (!value.Sign.empty()) {
    SetColor(_extraSkillEffectValueSignText, value.Color);
    SetColor(_extraSkillEffectValueText, value.Color);
  }
  SetText(_extraSkillEffectText, DescriptionOf(extra));
  // The block is shown last, when its texts already belong to this status.
  if (_extraEffectRoot) _extraEffectRoot->SetActive(true);
}

// ---- list -------------------------------------------------------------------------------------

void UnitStatusDetailScrollView::ActivateRows(std::vector<UnitStatusDetailListModel> rows) {
  // The rows are moved into a vector with shared ownership, so the list can hold on to them after
  // the caller's vector is gone. An empty vector is passed on in the same way.
  Activate(std::make_shared<std::vector<UnitStatusDetailListModel>>(std::move(rows)), 0, false, false);
}

void UnitStatusDetailScrollView::SetTheContents(UnitStatusDetailScrollViewCell* cell, int32_t index, float cellSize,
                                                const UnitStatusDetailListModel& row) {
  Base::SetTheContents(cell, index, cellSize, row);
  // A row without a status, or a missing cell, gets just the base step; the cell's texts are then
  // not touched.
  if (cell && row.UnitStatusData) cell->SetStatusData(*row.UnitStatusData);
}

// ---- view -------------------------------------------------------------------------------------

void UnitStatusDetailView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_canvasGroup);
  map.Remap(_background);
  map.Remap(_scrollViewCanvasGroup);
}

void UnitStatusDetailView::Initialize() {
  // Opening raises the background scale and the list's alpha but not this group's. After
  // Initialize the panel therefore stays invisible until SetCanvasGroup or a fade raises it as
  // well.
  SetCanvasGroup(0);
  if (_scrollViewCanvasGroup) _scrollViewCanvasGroup->SetAlpha(0);
  if (_background) _background->SetLocalScale({0, 0, _background->localScale().z});
}

void UnitStatusDetailView::SetCanvasGroup(float alpha) {
  if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void UnitStatusDetailView::CompleteRunning() {
  if (_animationCache) _animationCache.Kill(true);
  // With the handle emptied, a second call does nothing.
  _animationCache = {};
}

void UnitStatusDetailView::StopRunning() {
  if (_animationCache) _animationCache.Kill();
  _animationCache = {};
}

void UnitStatusDetailView::ShowImmediate() {
  // A sequence still running would go on writing scale and alpha after the values set below.
  // Finishing it first also covers an interrupted close: it ends at 0 and is then set to 1.
  CompleteRunning();
  if (_scrollViewCanvasGroup) _scrollViewCanvasGroup->SetAlpha(1);
  if (_background) _background->SetLocalScale({1, 1, _background->localScale().z});
}

void UnitStatusDetailView::HideImmediate() {
  CompleteRunning();
  if (_scrollViewCanvasGroup) _scrollViewCanvasGroup->SetAlpha(0);
  if (_background) _background->SetLocalScale({0, 0, _background->localScale().z});
}

// Works on the group of the whole panel and is not kept in _animationCache, so StopRunning does
// not end it and it can run beside an open or close. The group is not tested here; FadeEnumerator
// does that before the call.
engine::tween::Tween UnitStatusDetailView::FadeTween(bool fadeIn, float duration) {
  return engine::tween::Fade(_canvasGroup.get(), fadeIn ? 1.0f : 0.0f, duration);
}

// Appended steps follow one another, so opening takes 3 x 0.2 = 0.6 s, or less when a part is not
// set. Nothing is reset first, so that opening during a close does not jump back to a closed
// panel.
engine::tween::Sequence UnitStatusDetailView::ShowSequence() {
  if (_animationCache) _animationCache.Kill();
  auto s = engine::tween::Tweens::NewSequence();
  if (_background) {
    s.Append(engine::tween::ScaleX(_background.get(), 1, StepDuration));
    s.Append(engine::tween::ScaleY(_background.get(), 1, StepDuration));
  }
  if (_scrollViewCanvasGroup) s.Append(engine::tween::Fade(_scrollViewCanvasGroup.get(), 1, StepDuration));
  _animationCache = s;
  return s;
}

engine::tween::Sequence UnitStatusDetailView::HideSequence() {
  if (_animationCache) _animationCache.Kill();
  auto s = engine::tween::Tweens::NewSequence();
  // The list fades before the background shrinks, since the background's scale does not act on the
  // list and the rows would otherwise stand there without it.
  if (_scrollViewCanvasGroup) s.Append(engine::tween::Fade(_scrollViewCanvasGroup.get(), 0, StepDuration));
  if (_background) {
    s.Append(engine::tween::ScaleY(_background.get(), 0, StepDuration));
    s.Append(engine::tween::ScaleX(_background.get(), 0, StepDuration));
  }
  _animationCache = s;
  return s;
}

// ---- presenter --------------------------------------------------------------------------------

void UnitStatusDetailPresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_view);
  map.Remap(_scrollView);
}

void UnitStatusDetailPresenter::Initialize() {
  _isShowing = false;
  if (_view) _view->Initialize();
  // Closed as a hide leaves it: a transparent panel left active would still take the taps meant
  // for the figures below it.
  gameObject()->SetActive(false);
}

void UnitStatusDetailPresenter::StopRunning() {
  // A run keeps the number it was started with. If that was 4, the count is now 5, and the
  // comparison after its wait makes it leave without touching the state.
  ++_animationTaskCache;
  // The replaced run no longer gets to clear this flag, so it is cleared here.
  _running = false;
  if (_view) _view->StopRunning();
}

engine::Steps UnitStatusDetailPresenter::ShowEnumerator() {
  StopRunning();
  // Initialize and a finished close leave the object inactive, so it is activated before the run
  // starts. This happens in the call itself, because the function returns the steps of Run and is
  // no coroutine of its own.
  gameObject()->SetActive(true);
  return Run(true, _animationTaskCache);
}

engine::Steps UnitStatusDetailPresenter::HideEnumerator() {
  StopRunning();
  // The object stays active here so that the closing can be seen; Run deactivates it at the end.
  return Run(false, _animationTaskCache);
}

engine::Steps UnitStatusDetailPresenter::Run(bool open, int64_t id) {
  // The object can be destroyed while the run waits. The reference is tested after the wait,
  // before a member is read.
  engine::Ref<UnitStatusDetailPresenter> self(this);
  _running = true;
  engine::tween::Sequence s = _view ? (open ? _view->ShowSequence() : _view->HideSequence()) : engine::tween::Sequence();
  std::shared_ptr<engine::CustomYieldInstruction> wait = s.WaitForCompletion();
  // Without something to wait for, the run goes straight on and sets the final state in the same
  // step.
  if (wait) co_yield wait;
  // A later open or close has taken over: the state is its to set.
  if (!self || self->_animationTaskCache != id) co_return;
  self->_running = false;
  // Changes at the end of a run: IsShowing is still false while the panel opens and still true
  // while it closes.
  self->_isShowing = open;
  if (!open) self->gameObject()->SetActive(false);
}

void UnitStatusDetailPresenter::ShowImmediate() {
  StopRunning();
  gameObject()->SetActive(true);
  if (_view) {
    // Undoes the transparent state that Initialize gave the whole panel, which the view's
    // ShowImmediate leaves as it is.
    _view->SetCanvasGroup(1);
    _view->ShowImmediate();
  }
  _isShowing = true;
}

void UnitStatusDetailPresenter::HideImmediate() {
  StopRunning();
  // The alpha of the whole panel is not changed; deactivating the object is what hides it.
  if (_view) _view->HideImmediate();
  _isShowing = false;
  gameObject()->SetActive(false);
}

engine::Steps UnitStatusDetailPresenter::FadeEnumerator(bool fadeIn, float duration) {
  // Ends at once when there is nothing to fade. The fade leaves IsShowing, IsAnimating and the
  // active state alone, so fading out is not the same as closing.
  if (!_view || !_view->_canvasGroup) co_return;
  engine::tween::Tween t = _view->FadeTween(fadeIn, duration);
  std::shared_ptr<engine::CustomYieldInstruction> wait = t.WaitForCompletion();
  co_yield wait;
}

// ---- template ---------------------------------------------------------------------------------

namespace {

// Anchors and pivot share one point, so the size is the real size and the position is the distance
// from that point of the parent. With {0, 1}, a position of {8, -8} lies 8 right of and 8 below
// the parent's top left corner.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                         engine::Vector2 anchor = {0.5f, 0.5f}) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  auto* r = g->rectTransform();
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetPivot(anchor);
  r->SetAnchoredPosition(pos);
  r->SetSizeDelta(size);
  return g;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, int fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
  auto* t = Rect(name, parent, pos, size, {0, 1})->AddComponent<engine::Text>();
  t->SetFontSize(fontSize);
  t->SetAlignment(align);
  // The texts take no touches, so a drag that starts on one reaches the list behind it.
  t->SetRaycastTarget(false);
  return t;
}

// The panel: a 560 x 420 background that scales open, over a list of 90-high rows. A row holds
// the icon, turn and count texts on the left and, in its content block, the skill's name and
// reading, the effect line and the extra effect line below it.
engine::GameObject* BuildUnitStatusDetail() {
  constexpr float W = 560, H = 420;
  engine::GameObject* root = Rect(UnitStatusDetailPresenter::kTemplatePath, nullptr, {}, {W, H});
  // Inactive while components and references are added, and activated last, so the tree becomes
  // active in a complete state.
  root->SetActive(false);
  auto* presenter = root->AddComponent<UnitStatusDetailPresenter>();
  auto* view = root->AddComponent<UnitStatusDetailView>();
  presenter->_view = view;
  view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  engine::GameObject* background = Rect("Background", root->transform(), {}, {W, H});
  background->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.75f});
  view->_background = background->rectTransform();

  // A sibling of the background, not its child, so scaling the background does not squeeze the
  // rows. It is 540 x 400, which leaves a margin of 10 on each side.
  engine::GameObject* listObject = Rect("ScrollView", root->transform(), {}, {W - 20, H - 20});
  view->_scrollViewCanvasGroup = listObject->AddComponent<engine::CanvasGroup>();
  engine::GameObject* content = Rect("Content", listObject->transform(), {}, {W - 20, 0}, {0, 1});
  engine::GameObject* cellObject =
      Rect("Cell", content->transform(), {}, {W - 20, UnitStatusDetailScrollView::PrototypeCellSize}, {0, 1});
  auto* cell = cellObject->AddComponent<UnitStatusDetailScrollViewCell>();
  cell->_scrollViewCellCommon = cellObject->AddComponent<ScrollView::LudraScrollViewCellCommon>();
  cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  engine::Transform* c = cellObject->transform();
  engine::GameObject* icon = Rect("Icon", c, {8, -8}, {40, 40}, {0, 1});
  cell->_icon = icon->AddComponent<LudraImageCustom>();
  cell->_turnText = Label("TurnText", c, {0, -50}, {56, 20}, 16, engine::TextAnchor::MiddleCenter);
  // Has the same place and size as the icon and is added after it, so the count is drawn over the
  // icon.
  cell->_countText = Label("CountText", c, {8, -8}, {40, 40}, 18, engine::TextAnchor::MiddleCenter);
  cell->_overrapCountText = Label("OverrapCountText", c, {30, -30}, {30, 20}, 14, engine::TextAnchor::MiddleRight);
  // The y of 0 given here is the template place that SetStatusData remembers. Name, reading and
  // both effect lines are children of this block, so they move together when a row has no extra
  // effect.
  engine::GameObject* offset = Rect("OffsetRoot", c, {64, 0}, {W - 100, 90}, {0, 1});
  cell->_offsetRoot = offset->rectTransform();
  engine::Transform* o = offset->transform();
  cell->_skillNameText = Label("SkillNameText", o, {0, -4}, {300, 24}, 20);
  cell->_skillRubyText = Label("SkillRubyText", o, {0, 0}, {300, 10}, 10);
  cell->_skillEffectText = Label("SkillEffectText", o, {0, -30}, {330, 24}, 16);
  cell->_skillEffectValueSignText = Label("SkillEffectValueSignText", o, {340, -30}, {20, 24}, 18);
  cell->_skillEffectValueText = Label("SkillEffectValueText", o, {360, -30}, {80, 24}, 18, engine::TextAnchor::MiddleRight);
  engine::GameObject* extra = Rect("ExtraEffectRoot", o, {0, -56}, {W - 100, 26}, {0, 1});
  cell->_extraEffectRoot = extra;
  cell->_extraSkillEffectText = Label("ExtraSkillEffectText", extra->transform(), {0, 0}, {330, 24}, 16);
  cell->_extraSkillEffectValueSignText = Label("ExtraSkillEffectValueSignText", extra->transform(), {340, 0}, {20, 24}, 18);
  cell->_extraSkillEffectValueText =
      Label("ExtraSkillEffectValueText", extra->transform(), {360, 0}, {80, 24}, 18, engine::TextAnchor::MiddleRight);
  // At 88 down and 2 high, the line ends exactly at the row's height of 90. A change of
  // PrototypeCellSize needs a new position here.
  engine::GameObject* line = Rect("LineRoot", c, {0, -88}, {W - 20, 2}, {0, 1});
  line->AddComponent<engine::Image>();
  cell->_lineRoot = line;

  auto* list = listObject->AddComponent<UnitStatusDetailScrollView>();
  list->SetContent(content->rectTransform());
  list->SetHorizontal(false);
  list->SetVertical(true);
  list->cellBase = cell;
  list->_scrollViewCommon = listObject->AddComponent<ScrollView::LudraScrollViewCommon>();
  listObject->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});  // takes the drags
  presenter->_scrollView = list;
  root->SetActive(true);
  return root;
}

}  // namespace

void RegisterUnitStatusDetailTemplate() {
  // Registers the function, not a finished tree. The path is also the name of the root object.
  engine::Templates::Register(UnitStatusDetailPresenter::kTemplatePath, BuildUnitStatusDetail);
}

}  // namespace Ludra
