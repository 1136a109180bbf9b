/*
 * Draws one skill per list cell and plays the animations that follow an upgrade. A row enters
 * through the cell's SetupData, which fills a fresh shared model. The presenter binds the model to
 * the buttons and subscribes the view, whose SetupData then redraws everything. Taps run the other
 * way, through the model's listeners to the cell and on to the callbacks of the row it holds. The
 * count-up coroutine runs on the view, but the cell keeps its handle and must stop coroutine and
 * tween together. The list and its presenter build the prototype cell in code and look up shown
 * cells for the animations.
 */
#include "client/features/character/ui/skill_strengthen_cells.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/character/limit_break_effect.h"
#include "client/screens/common/character/upgrade_status_board.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace Ludra {

using Zel::Common::StringUtility;

namespace {
// Keeps the value in the view's record before touching the widget, so Shown() reports the text
// even when a cell has no such widget.
void CellWrite(engine::Ref<LudraTextMeshProText>& text, std::string& shown, std::string value) {
  shown = std::move(value);
  if (text) text->SetText(shown);
}
void CellShow(engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
// Blends all four channels, alpha included. t is not clamped, so callers keep it in 0 to 1; t =
// 0.5 gives the midpoint of both colours.
engine::Color CellLerp(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// ---- the cell view ----

CharacterSkillStrengthenCellView::CharacterSkillStrengthenCellView(const CharacterSkillStrengthenCellView& o)
    : engine::MonoBehaviour(o), _nameText(o._nameText), _rubyText(o._rubyText), _levelText(o._levelText),
      _levelMaxText(o._levelMaxText), _descriptionText(o._descriptionText), _openConditionText(o._openConditionText),
      _costText(o._costText), _expGauge(o._expGauge), _strengthenButton(o._strengthenButton),
      _limitBreakButton(o._limitBreakButton), _limitBreakImages(o._limitBreakImages),
      _limitBreakBonusList(o._limitBreakBonusList), _openGroup(o._openGroup), _lockedGroup(o._lockedGroup),
      _strengthenGroup(o._strengthenGroup), _detailGroup(o._detailGroup), _skillTypeIcon(o._skillTypeIcon),
      _roleIcon(o._roleIcon), _effectImage(o._effectImage), strengthenEffectColor(o.strengthenEffectColor),
      _effectGatherPoint(o._effectGatherPoint), _normalFontMaterial(o._normalFontMaterial),
      _emissionFontMaterial(o._emissionFontMaterial), _limitBreakEffectPrefab(o._limitBreakEffectPrefab) {}

// A copied view still refers to the widgets of the cell it was copied from, and this swaps them
// for the clone's own. The copy constructor leaves out the tween, the flash, the shown texts and
// the level cap, so a clone starts idle and takes its cap from its first SetupData. Any new widget
// reference needs an entry both there and here, or clones would draw into the template.
void CharacterSkillStrengthenCellView::RemapReferences(const engine::CloneMap& map) {
  for (auto* t : {&_nameText, &_rubyText, &_levelText, &_levelMaxText, &_descriptionText, &_openConditionText, &_costText})
    map.Remap(*t);
  map.Remap(_expGauge);
  map.Remap(_strengthenButton);
  map.Remap(_limitBreakButton);
  for (auto& i : _limitBreakImages) map.Remap(i);
  for (auto& r : _limitBreakBonusList) map.Remap(r);
  for (auto* g : {&_openGroup, &_lockedGroup, &_strengthenGroup, &_detailGroup}) map.Remap(*g);
  map.Remap(_skillTypeIcon);
  map.Remap(_roleIcon);
  map.Remap(_effectImage);
  map.Remap(_effectGatherPoint);
}

void CharacterSkillStrengthenCellView::OnDestroy() {
  if (expTween_) expTween_.Kill();
}

// The value is recorded even when the cell has no gauge widget, which is the case for cells made
// by MakeTemplate.
void CharacterSkillStrengthenCellView::SetGauge(float value, bool playSe) {
  shown_.Gauge = value;
  if (_expGauge) _expGauge->SetCurrentGaugeSliderValue(value, playSe);
}

void CharacterSkillStrengthenCellView::SetupData(const SkillStrengthenCellModel& m) {
  // SkillId is 0 also when the model has no skill, so this check guards the dereference below. The
  // cell then keeps whatever it showed before.
  if (m.SkillId() == 0) return;
  const SkillInfoModel& skill = *m.SkillData;
  CellWrite(_nameText, shown_.Name, skill.Name());
  CellWrite(_rubyText, shown_.Ruby, skill.Ruby());
  const int32_t level = m.SkillLevel(), cap = m.SkillLevelMax();
  // Kept for the count-up, which is given levels but no cap. ExpProcessingEnumerator therefore
  // shows the cap of the latest SetupData.
  levelSkillMaxValue = cap;
  SetLevel(level, cap);
  // At the cap the gauge stands full whatever the experience rate. A level 0 skill reads level 0
  // and cap 0, so 0 < 0 fails and its gauge is full too.
  SetGauge(level < cap ? m.ExpRate() : 1.0f, false);
  CellWrite(_descriptionText, shown_.Description, StringUtility::ConvertNewLine(skill.Description()));
  // Marks 1 .. max - 1: on below the count, off from it; every shown mark at its maximum style
  // once the count reaches the maximum.
  const int32_t count = m.LimitBreakCount(), max = m.LimitBreakMax();
  shown_.Marks.clear();
  for (size_t i = 0; i < _limitBreakImages.size(); ++i) {
    auto& image = _limitBreakImages[i];
    const int32_t k = static_cast<int32_t>(i) + 1;
    // With max 5 and count 3, marks 1 to 4 show: 1 and 2 are lit (3 > 1, 3 > 2), 3 and 4 are not,
    // and a fifth image is hidden. At count 5 all four take the maximum style. With max 0, as for
    // a level 0 skill, no mark shows.
    const bool shown = k <= max - 1;
    if (image) image->gameObject()->SetActive(shown);
    if (!shown) continue;
    const std::string sprite = count >= max ? SpriteNameUtility::GetLimitBreakSpriteName(true, true)
                                            : SpriteNameUtility::GetLimitBreakSpriteName(count > k, false);
    shown_.Marks.push_back(sprite);
    if (image) image->SetSpriteName(sprite);
  }
  const bool belowCap = level < cap;
  // Three cases share one button place. Level 10 of 20 shows a live strengthen button; level 20 of
  // 20 with count 2 of 5 shows the limit-break button; level 20 of 20 with count 5 of 5 shows the
  // strengthen button greyed to taps. A level 0 skill falls in the last case, since both
  // comparisons are 0 < 0.
  const bool canLimitBreak = !belowCap && count < max;
  if (_strengthenButton) {
    _strengthenButton->gameObject()->SetActive(!canLimitBreak);
    _strengthenButton->SetInteractable(belowCap);
  }
  if (_limitBreakButton) _limitBreakButton->gameObject()->SetActive(canLimitBreak);
  CellShow(_openGroup, skill.IsOpen);
  CellShow(_lockedGroup, !skill.IsOpen);
  if (!skill.IsOpen) CellWrite(_openConditionText, shown_.OpenCondition, Localization::Format(SkillOpenFormat, m.SkillOpenLevel));
  // In the code template both buttons sit inside the strengthen group, so the detail view hides
  // them whichever one was chosen above. Both of these groups sit inside the open group, so a
  // locked skill shows neither.
  CellShow(_detailGroup, m.IsDetailView);
  CellShow(_strengthenGroup, !m.IsDetailView);
  if (_skillTypeIcon) _skillTypeIcon->SetSpriteName(SpriteNameUtility::GetSkillTypeSpriteName(skill.SkillType()));
  if (_roleIcon) _roleIcon->SetSpriteName(SpriteNameUtility::GetRoleTypeSpriteName(skill.RoleType(), false));
  // The cost is shown for active skills alone; for other types the text is hidden and also
  // emptied, so a reused cell keeps no cost from its previous row.
  const bool active = skill.SkillType() == SkillEnum::SkillType::Active;
  if (_costText) _costText->gameObject()->SetActive(active);
  CellWrite(_costText, shown_.Cost,
            active ? Localization::Format(CharacterSkillStrengthenParamView::CostFormat, skill.Cost()) : std::string());
  SkillLimitBreakBonusDetail::SetList(_limitBreakBonusList, skill);
}

void CharacterSkillStrengthenCellView::SetLevel(int32_t now, int32_t max) {
  CellWrite(_levelText, shown_.Level, StringUtility::Get3digitSeparatorString(now));
  CellWrite(_levelMaxText, shown_.LevelMax, StringUtility::Get3digitSeparatorString(max));
}

// Fades the overlay from its own colour to the flash colour and back, 0.2 s a leg, one step a
// frame. The starting colour is read once up front, so the second leg returns to exactly that.
engine::Steps CharacterSkillStrengthenCellView::FlashEnumerator() {
  if (!_effectImage) co_return;
  _effectImage->gameObject()->SetActive(true);
  const engine::Color own = _effectImage->color();
  for (int leg = 0; leg < 2; ++leg) {
    const engine::Color from = leg == 0 ? own : strengthenEffectColor, to = leg == 0 ? strengthenEffectColor : own;
    for (float t = 0; t < FlashSeconds; t += engine::Time::deltaTime()) {
      if (_effectImage) _effectImage->SetColor(CellLerp(from, to, t / FlashSeconds));
      co_yield engine::NextFrame{};
    }
    // The loop stops drawing before t reaches 0.2, so the last blend falls short of the target;
    // this sets it exactly before the next leg starts.
    if (_effectImage) _effectImage->SetColor(to);
  }
}

// Runs the fills of the plan one after another, 0.5 s each, so three fills take about 1.5 s. An
// empty plan goes straight to onComplete. If the coroutine is stopped midway, onComplete is not
// called.
engine::Steps CharacterSkillStrengthenCellView::ExpProcessingEnumerator(float beforeExp, int32_t beforeLevel, float afterExp,
                                                                        int32_t afterLevel, std::function<void()> onComplete) {
  // Started as a coroutine of its own, so the flash plays alongside the gauge instead of delaying
  // it.
  flash_ = StartCoroutine(FlashEnumerator());
  SetGauge(beforeExp, true);
  // The cell may already show the new values, so gauge and level are put back to the old ones
  // before counting.
  SetLevel(beforeLevel, levelSkillMaxValue);
  for (const ExpFill& f : ExpCountUpPlan(beforeExp, beforeLevel, afterExp, afterLevel, levelSkillMaxValue)) {
    // Shared by the tween's completion callback and the wait below, so the flag lives as long as
    // either of them needs it.
    auto done = std::make_shared<bool>(false);
    engine::Ref<CharacterSkillStrengthenCellView> self(this);
    expTween_ = engine::tween::FromTo(
                    f.From, f.To,
                    [self](float v) {
                      if (self) self->SetGauge(v, true);
                    },
                    ExpGaugeTweenTime)
                    .OnComplete([done] { *done = true; });
    // Just the tween's completion sets the flag. Whoever ends the tween early must also stop this
    // coroutine, or it could wait here without end.
    engine::WaitUntil filled{[done] { return *done; }};
    co_yield filled;
    expTween_ = {};
    // The level text changes once its fill has ended, so the number steps up when the gauge
    // arrives and not before.
    SetLevel(f.Level, levelSkillMaxValue);
  }
  if (onComplete) onComplete();
}

// Ends the tween alone. The coroutine waiting on it belongs to the cell, whose own
// StopExpProcessing stops it first.
void CharacterSkillStrengthenCellView::StopExpProcessing() {
  if (expTween_) expTween_.Kill(false);
  expTween_ = {};
}

// n counts from 1, so n = 3 plays over the image at index 2. For n below 1, past the last image or
// on an empty reference there is no mark to play over, and onComplete runs at once so the caller's
// sequence goes on.
void CharacterSkillStrengthenCellView::StartLimitBreakEffect(int32_t n, std::function<void()> onComplete) {
  const size_t index = static_cast<size_t>(n - 1);
  LudraImageCustom* mark = n >= 1 && index < _limitBreakImages.size() ? _limitBreakImages[index].get() : nullptr;
  engine::Ref<LudraImageCustom> markRef(mark);
  const bool started = mark && LimitBreakEffectPresenter::PlayOver(
                                   mark->transform(), _limitBreakEffectPrefab,
                                   [markRef] {
                                     // Changes the mark to the lit style, not the maximum one;
                                     // after the final limit break the maximum style arrives with
                                     // the next SetupData.
                                     if (markRef) markRef->SetSpriteName(SpriteNameUtility::GetLimitBreakSpriteName(true, false));
                                   },
                                   onComplete);
  if (!started && onComplete) onComplete();
}

void CharacterSkillStrengthenCellView::SetMaxLevelTextEmission(bool on) {
  shown_.LevelMaxEmission = on;
  if (_levelMaxText) _levelMaxText->SetFontSharedMaterial(on ? _emissionFontMaterial : _normalFontMaterial);
}

// Builds the widget tree that the list clones for its cells. Group nesting matters here: SetupData
// toggles whole groups and relies on their children disappearing with them.
CharacterSkillStrengthenCellView* CharacterSkillStrengthenCellView::MakeTemplate(engine::Transform* parent, int marks) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("SkillStrengthenCell", parent, {}, {820, 240});
  auto* v = root->AddComponent<CharacterSkillStrengthenCellView>();
  engine::Transform* t = root->transform();
  auto text = [](const char* name, engine::Transform* under, engine::Vector2 at, engine::Vector2 size) {
    return MakeRect(name, under, at, size)->AddComponent<LudraTextMeshProText>();
  };
  v->_openGroup = MakeRect("OpenGroup", t, {}, {820, 240});
  v->_lockedGroup = MakeRect("LockedGroup", t, {}, {820, 240});
  v->_openConditionText = text("OpenCondition", v->_lockedGroup->transform(), {}, {700, 40});
  engine::Transform* open = v->_openGroup->transform();
  v->_nameText = text("SkillName", open, {-150, 90}, {400, 36});
  v->_rubyText = text("SkillNameRuby", open, {-150, 115}, {400, 22});
  v->_levelText = text("Level", open, {200, 90}, {80, 36});
  v->_levelMaxText = text("LevelMax", open, {290, 90}, {80, 36});
  v->_costText = text("Cost", open, {200, 50}, {200, 30});
  v->_skillTypeIcon = MakeRect("SkillTypeIcon", open, {-370, 90}, {50, 50})->AddComponent<LudraImageCustom>();
  v->_roleIcon = MakeRect("RoleIcon", open, {-320, 90}, {50, 50})->AddComponent<LudraImageCustom>();
  for (int i = 0; i < marks; ++i)
    v->_limitBreakImages.emplace_back(
        MakeRect("LimitBreak" + std::to_string(i), open, {-370.0f + 40 * i, 40}, {36, 36})->AddComponent<LudraImageCustom>());
  v->_strengthenGroup = MakeRect("StrengthenGroup", open, {0, -40}, {800, 140});
  v->_strengthenButton = MakeButton("StrengthenButton", v->_strengthenGroup->transform(), {300, -20}, {180, 70});
  // Placed exactly over the strengthen button, as SetupData shows one of the two at a time.
  v->_limitBreakButton = MakeButton("LimitBreakButton", v->_strengthenGroup->transform(), {300, -20}, {180, 70});
  v->_detailGroup = MakeRect("DetailGroup", open, {0, -40}, {800, 140});
  v->_descriptionText = text("Description", v->_detailGroup->transform(), {}, {780, 80});
  // One row per mark, each 24 lower than the one before: row 0 lies at -50 and row 4 at -146.
  for (int i = 0; i < marks; ++i) {
    engine::GameObject* row = MakeRect("LimitBreakBonus" + std::to_string(i), v->_detailGroup->transform(),
                                       {0, -50.0f - 24 * static_cast<float>(i)}, {780, 22});
    auto* detail = row->AddComponent<SkillLimitBreakBonusDetail>();
    detail->_limitBreakIcon = MakeRect("Icon", row->transform(), {-370, 0}, {22, 22})->AddComponent<LudraImageCustom>();
    detail->_limitBreakBonus = text("Bonus", row->transform(), {}, {600, 22});
    v->_limitBreakBonusList.emplace_back(detail);
  }
  // The strengthening's flash over the whole cell: it shows, never takes the cell's taps.
  v->_effectImage = MakeRect("EffectImage", t, {}, {820, 240})->AddComponent<LudraImageCustom>();
  v->_effectImage->SetRaycastTarget(false);
  // Hidden until FlashEnumerator turns it on.
  v->_effectImage->gameObject()->SetActive(false);
  v->_effectGatherPoint = MakeRect("EffectGatherPoint", t, {0, 0}, {10, 10})->transform();
  return v;
}

// ---- the cell presenter and the list's cell ----

std::shared_ptr<SkillStrengthenCellModel> SkillStrengthenCellModel::Create() {
  // The constructor is private, which rules out std::make_shared, so the object is created here
  // and handed to the shared pointer directly.
  std::shared_ptr<SkillStrengthenCellModel> model(new SkillStrengthenCellModel());
  // Stores the model in its own property before anyone subscribes, so the first subscriber
  // receives it and not an empty weak pointer.
  model->skillStrengthenData_.SetValue(model);
  return model;
}

// Drops the previous subscription first, so an older model can no longer redraw this view. The new
// model must be completely filled beforehand: its listeners are copied here and it is drawn during
// the call. A null model just detaches the cell and leaves the last drawing in place.
void CharacterSkillStrengthenCellPresenter::Initialize(std::shared_ptr<SkillStrengthenCellModel> model) {
  subscription_.Dispose();
  Model = std::move(model);
  if (!Model) return;
  // The handlers are set again on every set-up, never doubled.
  if (_view && _view->_strengthenButton) {
    _view->_strengthenButton->onClick.RemoveAllListeners();
    // A copy of the listener: assigning another one to the model later has no effect until the
    // next Initialize.
    auto on = Model->OnStrengthenButtonClickedListener;
    _view->_strengthenButton->AddClickListener([on] {
      if (on) on();
    });
  }
  if (_view && _view->_limitBreakButton) {
    _view->_limitBreakButton->onClick.RemoveAllListeners();
    auto on = Model->OnLimitBreakButtonClickedListener;
    _view->_limitBreakButton->AddClickListener([on] {
      if (on) on();
    });
  }
  // The property hands its model at once, so the first drawing needs no call of its own.
  engine::Ref<CharacterSkillStrengthenCellView> view = _view;
  subscription_ = Model->SkillStrengthenData().Subscribe([view](const std::weak_ptr<SkillStrengthenCellModel>& held) {
    // The property holds the model weakly, so it is locked for the length of the redraw; the
    // strong hold is the presenter's Model member.
    const auto model = held.lock();
    if (view && model) view->SetupData(*model);
  });
}

engine::Vector3 CharacterSkillStrengthenCellPresenter::EffectGatherPosition() const {
  if (_view && _view->_effectGatherPoint) return _view->_effectGatherPoint->position();
  return transform()->position();
}

// Makes a new model for each row the cell takes, so nothing from the previous row carries over.
// The fields and listeners are set before Initialize, which reads them at once.
void CharacterSkillStrengthenViewCell::SetupData(const SkillStrengthenListCellData& cellData) {
  Base::SetupData(cellData);
  if (!_presenter) return;
  engine::Ref<CharacterSkillStrengthenViewCell> self(this);
  auto model = SkillStrengthenCellModel::Create();
  model->SkillData = cellData.SkillData;
  model->IsDetailView = cellData.InGameSkillDetailView;
  model->SkillOpenLevel = cellData.SkillOpenLevel;
  // Captures a reference to the cell and not the row, so a tap acts on the row the cell holds at
  // that moment.
  model->OnStrengthenButtonClickedListener = [self] {
    if (self) self->OnStrengthenButtonClicked();
  };
  model->OnLimitBreakButtonClickedListener = [self] {
    if (self) self->OnLimitBreakButtonClicked();
  };
  _presenter->Initialize(std::move(model));
}

// Passes on the row's skill and the position its effect should gather at, falling back to the
// cell's own position when it has no presenter.
void CharacterSkillStrengthenViewCell::OnStrengthenButtonClicked() {
  if (CellData && CellData->OnStrengthenButtonClickedListener)
    CellData->OnStrengthenButtonClickedListener(CellData->SkillData,
                                                _presenter ? _presenter->EffectGatherPosition() : transform()->position());
}

void CharacterSkillStrengthenViewCell::OnLimitBreakButtonClicked() {
  if (CellData && CellData->OnLimitBreakButtonClickedListener) CellData->OnLimitBreakButtonClickedListener(CellData->SkillData);
}

void CharacterSkillStrengthenViewCell::StartExpProcessing(float beforeExp, int32_t beforeLevel, float afterExp,
                                                          int32_t afterLevel, std::function<void()> onComplete) {
  auto* view = _presenter ? _presenter->_view.get() : nullptr;
  if (!view) {
    // With nothing to animate, completion is reported immediately, so a caller waiting for the
    // count-up is not held up.
    if (onComplete) onComplete();
    return;
  }
  // A count-up still running is cut off, and its onComplete is not called; the new call's callback
  // takes over.
  StopExpProcessing();
  // Set before the coroutine starts, so that a count-up which finishes at once clears the flag
  // last and does not leave it stuck on.
  IsCoroutineStart = true;
  engine::Ref<CharacterSkillStrengthenViewCell> self(this);
  exp_ = view->StartCoroutine(view->ExpProcessingEnumerator(beforeExp, beforeLevel, afterExp, afterLevel, [self, onComplete] {
    if (self) self->IsCoroutineStart = false;
    if (onComplete) onComplete();
  }));
}

// The coroutine is stopped on the view because it was started there. It goes before the tween,
// since it waits for a completion that a killed tween may not report.
void CharacterSkillStrengthenViewCell::StopExpProcessing() {
  auto* view = _presenter ? _presenter->_view.get() : nullptr;
  if (view && exp_) view->StopCoroutine(exp_);
  exp_ = {};
  if (view) view->StopExpProcessing();
  IsCoroutineStart = false;
}

void CharacterSkillStrengthenViewCell::StartLimitBreakEffect(int32_t n, std::function<void()> onComplete) {
  if (_presenter && _presenter->_view)
    _presenter->_view->StartLimitBreakEffect(n, std::move(onComplete));
  else if (onComplete)
    onComplete();
}

void CharacterSkillStrengthenViewCell::SetMaxLevelTextEmission(bool on) {
  if (_presenter && _presenter->_view) _presenter->_view->SetMaxLevelTextEmission(on);
}

// ---- the list ----

void CharacterSkillStrengthenScrollView::Activate(DataList list, int32_t, bool, bool) {
  // Whatever the caller passes, the base receives position 0 and both flags off.
  Base::Activate(std::move(list), 0, false, false);
}

void CharacterSkillStrengthenScrollView::Awake() {
  if (!engine::Application::isPlaying()) return;
  Base::Awake();
}

// The list's cell order need not follow the rows, so the cells are sorted by row index. Cells
// without a row are left out, and GetExpProcessingCell depends on that when it dereferences Data()
// unchecked.
std::vector<CharacterSkillStrengthenViewCell*> CharacterSkillStrengthenScrollView::ShownCells() const {
  std::vector<CharacterSkillStrengthenViewCell*> cells;
  for (CharacterSkillStrengthenViewCell* c : CellList())
    if (c && c->IsActiveCell() && c->CellData) cells.push_back(c);
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return cells;
}

// The prototype has to be finished between the Begin and End calls: view, presenter and the links
// between them are put in place before the list is completed. The 5 gives each cell five mark
// images and five bonus rows.
CharacterSkillStrengthenScrollView* CharacterSkillStrengthenScrollView::Build(engine::GameObject* listObject) {
  LimitBreakEffectPresenter::RegisterTemplate();
  auto parts = ScrollView::BeginScrollListTemplate<CharacterSkillStrengthenViewCell>(listObject, "SkillStrengthenCell", CellSize);
  CharacterSkillStrengthenViewCell* cell = parts.cell;
  auto* view = CharacterSkillStrengthenCellView::MakeTemplate(cell->transform(), 5);
  auto* presenter = view->gameObject()->AddComponent<CharacterSkillStrengthenCellPresenter>();
  presenter->_view = view;
  cell->_presenter = presenter;
  return ScrollView::EndScrollListTemplate<CharacterSkillStrengthenScrollView>(parts, false);
}

// Builds the list on the first call and reuses it afterwards. The presenter's own size is used if
// at least one cell (250) fits its height: 900 by 1200 is kept, while 860 by 100 or a missing rect
// gives 860 by 700.
void CharacterSkillStrengthenScrollPresenter::Activate(const std::vector<SkillStrengthenListCellData>& list) {
  if (!ScrollView) {
    engine::GameObject* g = engine::GameObject::CreateUI("SkillStrengthenScrollView", transform());
    engine::RectTransform* rect = gameObject()->rectTransform();
    const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2{};
    g->rectTransform()->SetSizeDelta(size.y >= CharacterSkillStrengthenScrollView::CellSize.y
                                         ? size
                                         : engine::Vector2{CharacterSkillStrengthenScrollView::CellSize.x, 700});
    ScrollView = CharacterSkillStrengthenScrollView::Build(g);
  }
  ScrollView->Activate(std::make_shared<std::vector<SkillStrengthenListCellData>>(list), 0, false, false);
}

// Matches on SkillNo, not on the skill's id. The result is null before the first Activate and also
// when the slot is scrolled out of view, so callers must check it.
CharacterSkillStrengthenViewCell* CharacterSkillStrengthenScrollPresenter::GetExpProcessingCell(
    const SkillInfoModel& skill) const {
  if (!ScrollView) return nullptr;
  for (CharacterSkillStrengthenViewCell* c : ScrollView->ShownCells())
    if (c->Data()->SkillData.SkillNo() == skill.SkillNo()) return c;
  return nullptr;
}

void CharacterSkillStrengthenScrollPresenter::UpdateCellView(const std::vector<SkillStrengthenListCellData>& list) {
  // Before the first Activate there is no list to refresh, and this call does not build one.
  if (!ScrollView) return;
  ScrollView->Activate(std::make_shared<std::vector<SkillStrengthenListCellData>>(list), ScrollView->GetScrollPosition(), false,
                       false);
}

// Returns references rather than raw pointers, so a caller that holds them across frames can test
// each one before use. The result is empty while no list exists.
std::vector<engine::Ref<CharacterSkillStrengthenViewCell>> CharacterSkillStrengthenScrollPresenter::Cells() const {
  std::vector<engine::Ref<CharacterSkillStrengthenViewCell>> cells;
  if (ScrollView)
    for (CharacterSkillStrengthenViewCell* c : ScrollView->ShownCells()) cells.emplace_back(c);
  return cells;
}

}  // namespace Ludra
