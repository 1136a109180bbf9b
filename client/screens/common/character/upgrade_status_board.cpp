/*
 * Drives a status board that shows a unit or a piece of equipment, previews its next limit break
 * and animates experience gains. The presenter passes texts, icons and visibility straight to the
 * view, while gauge ratios go through the model, whose two streams Bind connects to the gauge. A
 * count-up is planned by ExpCountUpPlan, then played by one coroutine that starts a second one for
 * each fill and waits for it. The model is made on demand by SetStatus and StartExpProcessing;
 * without a model or view of the expected type the forwarding calls do nothing. MakeTemplate
 * assembles the whole board in code.
 */
#include "client/screens/common/character/upgrade_status_board.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/character/limit_break_effect.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::StringUtility;

namespace {
// The string is recorded even when there is no text object, so UpgradeTexts() reports the value on
// a board that lacks that part.
void UpgradeBoardWrite(engine::Ref<LudraTextMeshProText>& text, std::string& shown, std::string value) {
  shown = value;
  if (text) text->SetText(value);
}
void UpgradeBoardShow(engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

// ---- model ----

int32_t UpgradeStatusBoardModel::Rarity() const {
  // A unit takes precedence over equipment here and in GetNextExp, so the rarity and the
  // experience table belong to the same subject.
  if (UnitData) return UnitData->Rarity;
  if (EquipData) return EquipData->Rarity();
  DebugLog::LogError("UpgradeStatusBoardModel: neither a unit nor equipment to read a rarity from");
  return 0;
}

int32_t UpgradeStatusBoardModel::GetNextExp(int32_t rarity, int32_t level) const {
  if (UnitData) return UnitRarityLevelMasterRepository::GetExpMax(rarity, level);
  if (EquipData) {
    auto row = EquipmentMasterAccessor::GetEquipmentRarityLevel(rarity, level);
    // A rarity and level without a table row count as needing 0 experience.
    return row ? row->exp_max : 0;
  }
  DebugLog::LogError("UpgradeStatusBoardModel: neither a unit nor equipment to read the next experience of");
  return 0;
}

// ---- view ----

void UpgradeStatusBoardView::RemapReferences(const engine::CloneMap& map) {
  StatusBoardViewBase::RemapReferences(map);
  map.Remap(_iconRoot);
  // The loader is held by value, but its entries refer to template objects; remapping each prefab
  // lets a cloned board make icons from its own templates.
  for (auto& o : _iconLoaderSO.iconObject) map.Remap(o.iconPrefab);
  map.Remap(_characterIcon);
  map.Remap(_equipIcon);
  map.Remap(_nextExpText);
  map.Remap(_currentLimitBreakMaxText);
  map.Remap(_nextLimitBreakLevelMaxText);
  map.Remap(_addLevelText);
  map.Remap(_addLevelMaxText);
  map.Remap(_nextExpObject);
  map.Remap(_levelUpObject);
  map.Remap(_limitBreakLevelMaxObject);
  map.Remap(_limitBreakPossibleObject);
  map.Remap(_predictionLevelObject);
}

void UpgradeStatusBoardView::SetNextExp(int64_t value) {
  // A negative remainder is shown as 0: -5 becomes "0".
  UpgradeBoardWrite(_nextExpText, upgradeShown_.NextExp, StringUtility::Get3digitSeparatorString(std::max<int64_t>(0, value)));
}

// The colour stays on the text afterwards; the overload without a colour does not reset it.
void UpgradeStatusBoardView::SetNextExp(int64_t value, engine::Color color) {
  SetNextExp(value);
  if (_nextExpText) _nextExpText->SetColor(color);
}

// Exactly one of the two objects is shown. MakeTemplate puts both in the same place, so they would
// overlap if switched separately.
void UpgradeStatusBoardView::SetLimitBreakObject(bool isLimitBreak) {
  UpgradeBoardShow(_nextExpObject, !isLimitBreak);
  UpgradeBoardShow(_limitBreakPossibleObject, isLimitBreak);
}

void UpgradeStatusBoardView::SetLimitBreakLevelMaxUpValue(int32_t levelMax, int32_t nextLevelMax) {
  UpgradeBoardWrite(_currentLimitBreakMaxText, upgradeShown_.CurrentLimitBreakMax, std::to_string(levelMax));
  UpgradeBoardWrite(_nextLimitBreakLevelMaxText, upgradeShown_.NextLimitBreakLevelMax, std::to_string(nextLevelMax));
}

// A maximum below 2 is no prediction of its own: the board's maximum stands.
void UpgradeStatusBoardView::WriteAddLevel(int32_t addLevel, int32_t maxLevel) {
  UpgradeBoardWrite(_addLevelText, upgradeShown_.AddLevel, std::to_string(addLevel));
  // The fallback copies the board's maximum as it reads now; a later change of that maximum does
  // not reach this text until the next call.
  UpgradeBoardWrite(_addLevelMaxText, upgradeShown_.AddLevelMax, maxLevel > 1 ? std::to_string(maxLevel) : Shown().MaxLevel);
}

// The numbers are written even when isActivity is false, so a hidden prediction still holds the
// latest values. Without the prediction object nothing is written or recorded.
void UpgradeStatusBoardView::SetAddLevel(bool isActivity, int32_t addLevel, int32_t maxLevel) {
  UpgradeBoardShow(_predictionLevelObject, isActivity);
  if (!_predictionLevelObject) return;
  WriteAddLevel(addLevel, maxLevel);
}

void UpgradeStatusBoardView::SetAddLevel(bool isLevelUp, bool isLimitBreak, int32_t addLevel, int32_t maxLevel) {
  UpgradeBoardShow(_predictionLevelObject, isLevelUp || isLimitBreak);
  // Unlike the overload with one flag, this leaves the old numbers and font material in place when
  // there is nothing to predict.
  if (!isLevelUp && !isLimitBreak) return;
  upgradeShown_.AddLevelYellow = isLevelUp;
  // A level-up decides the material even if a limit break is predicted as well; the plain one is
  // for a limit break alone.
  if (_addLevelText) _addLevelText->SetFontSharedMaterial(isLevelUp ? _yellowGrowFontMaterial : _noneGrowFontMaterial);
  WriteAddLevel(addLevel, maxLevel);
}

void UpgradeStatusBoardView::ChangeView(bool isLevelUp) {
  UpgradeBoardShow(_levelUpObject, isLevelUp);
  UpgradeBoardShow(_limitBreakLevelMaxObject, !isLevelUp);
}

// Item types of the icon factory.
constexpr int32_t kUnitItemType = 2, kEquipmentItemType = 3;

// The first call has the factory build the icon from data that already carries level and rarity,
// hence the early return. Later calls update the kept icon. If the factory gives nothing, or an
// icon of another type, _characterIcon stays empty and the next call asks the factory again.
void UpgradeStatusBoardView::LoadIcon(const UnitModel& unit) {
  if (!_characterIcon) {
    ItemIconData data(kUnitItemType, unit.UnitId, 0, unit.Level, unit.Rarity, unit.Type);
    IconBase* made = _iconLoaderSO.CreateIcon(_iconRoot ? _iconRoot.get() : transform(), data, false);
    _characterIcon = dynamic_cast<CharacterIcon*>(made);
    return;
  }
  // Without a master row the icon keeps its former image, but rarity and level are still updated.
  if (auto row = MasterUnitAccessor::GetUnit(unit.UnitId)) _characterIcon->SetupCharacterIconImageByUnit(*row);
  _characterIcon->SetRarity(unit.Rarity);
  _characterIcon->SetLevel(unit.Level);
}

// Works like the unit overload with its own kept icon; the Equip tag selects the constructor that
// takes equipment values.
void UpgradeStatusBoardView::LoadIcon(const EquipmentInfoModel& equip) {
  if (!_equipIcon) {
    ItemIconData data(ItemIconData::Equip{}, kEquipmentItemType, equip.EquipId(), equip.CurrentLevel(), equip.Rarity());
    IconBase* made = _iconLoaderSO.CreateIcon(_iconRoot ? _iconRoot.get() : transform(), data, false);
    _equipIcon = dynamic_cast<EquipIcon*>(made);
    return;
  }
  _equipIcon->LoadEquipImage(equip.EquipId());
  _equipIcon->SetRarity(equip.Rarity());
  _equipIcon->SetLevel(equip.CurrentLevel());
}

void UpgradeStatusBoardView::SetIconSize(int32_t size) {
  const auto s = static_cast<IconBase::IconSize>(size);
  if (_characterIcon)
    _characterIcon->SetSize(s);
  else if (_equipIcon)
    _equipIcon->SetSize(s);
}

void UpgradeStatusBoardView::SetIconLevel(int32_t level) {
  upgradeShown_.IconLevel = level;
  if (_characterIcon)
    _characterIcon->SetLevel(level);
  else if (_equipIcon)
    _equipIcon->SetLevel(level);
}

// ---- presenter ----

void UpgradeStatusBoardPresenter::Initialize() {
  // The model has to exist before Bind, which subscribes to nothing when BoardModel() is null.
  model_ = std::make_unique<UpgradeStatusBoardModel>();
  if (view) view->Initialize();
  Bind();
  SetEvent();
  // Set after Bind: on the first run a value delivered during subscription would still find the
  // flag false and pass no sound request to the gauge.
  _isPlaySe = true;
}

void UpgradeStatusBoardPresenter::Bind() {
  auto* m = BoardModel();
  if (!m) return;
  // The callbacks hold a checked reference rather than a bare this, so a value arriving after the
  // presenter is gone is ignored.
  engine::Ref<UpgradeStatusBoardPresenter> self(this);
  m->Exp()
      .Subscribe([self](const float& v) {
        if (self) self->SetExpRatio(v);
      })
      .AddTo(this);
  m->ExpPlaySe()
      .Subscribe([self](const float& v) {
        if (!self || !self->view || !self->view->expGauge) return;
        self->view->expGauge->SetCurrentGaugeSliderValue(v, self->_isPlaySe);
      })
      .AddTo(this);
}

void UpgradeStatusBoardPresenter::OnDestroy() {
  if (_expGaugeTweener) _expGaugeTweener.Kill();
  StatusBoardPresenterBase::OnDestroy();
}

// The limit-break preview appears only for a unit at its current level maximum that can still
// raise it. The remaining experience and the choice of object are set before the early return, so
// they are refreshed for every unit.
void UpgradeStatusBoardPresenter::SetStatus(const UnitModel& unit) {
  if (!model_) Initialize();
  StatusBoardPresenterBase::SetStatus(unit);
  SetNextExp(unit.NextLevelExp());
  const bool canLimitBreak = unit.IsLevelMax() && !unit.IsLimitBreakMaxLevelMax();
  SetLimitBreakObject(canLimitBreak);
  if (!canLimitBreak) return;
  UnitInfo next = unit.GetCloneUnitInfo();
  // The raised count exists only in this local copy. With a count of 2, a temporary UnitModel is
  // built with 3, and its LevelMax() is the maximum shown as next.
  next.LimitBreak += 1;
  if (auto* v = BoardView()) v->SetLimitBreakLevelMaxUpValue(unit.LevelMax(), UnitModel(next).LevelMax());
}

void UpgradeStatusBoardPresenter::SetStatus(const EquipmentInfoModel& equip) {
  if (!model_) Initialize();
  StatusBoardPresenterBase::SetStatus(equip);
  // White is set explicitly because a colour from an earlier call would otherwise remain on the
  // text.
  SetNextExp(equip.NextExperience(), engine::Color::white());
  SetLimitBreakObject(equip.IsCurrentLevelMax() && !equip.IsLimitBreakMax());
  if (!equip.IsCurrentLevelMax() || equip.IsLimitBreakMaxLevelMax()) return;
  EquipmentInfo next = equip.GetClone();
  next.LimitBreak += 1;
  if (auto* v = BoardView()) v->SetLimitBreakLevelMaxUpValue(equip.CurrentLevel(), EquipmentInfoModel(next).CurrentLevel());
}

void UpgradeStatusBoardPresenter::SetNextExp(int64_t value) {
  if (auto* v = BoardView()) v->SetNextExp(value);
}
void UpgradeStatusBoardPresenter::SetNextExp(int64_t value, engine::Color color) {
  if (auto* v = BoardView()) v->SetNextExp(value, color);
}
void UpgradeStatusBoardPresenter::SetLimitBreakObject(bool isLimitBreak) {
  if (auto* v = BoardView()) v->SetLimitBreakObject(isLimitBreak);
}
void UpgradeStatusBoardPresenter::SetExpGauge(float ratio) {
  // The ratio reaches the gauge through the model's Exp stream and the subscription made in Bind,
  // so a call before Initialize has no effect.
  if (auto* m = BoardModel()) m->UpdateExp(ratio);
}
void UpgradeStatusBoardPresenter::SetAddLevel(bool isActivity, int32_t addLevel, int32_t maxLevel) {
  if (auto* v = BoardView()) v->SetAddLevel(isActivity, addLevel, maxLevel);
}
void UpgradeStatusBoardPresenter::SetAddLevel(bool isLevelUp, bool isLimitBreak, int32_t addLevel, int32_t maxLevel) {
  if (auto* v = BoardView()) v->SetAddLevel(isLevelUp, isLimitBreak, addLevel, maxLevel);
}
void UpgradeStatusBoardPresenter::ChangeView(bool isLevelUp) {
  if (auto* v = BoardView()) v->ChangeView(isLevelUp);
}

void UpgradeStatusBoardPresenter::StartExpProcessing(float beforeExp, int32_t beforeLevel, float afterExp, int32_t afterLevel,
                                                     int32_t maxLevel, std::function<void(int32_t)> onLevelUp,
                                                     std::function<void()> onComplete) {
  if (!model_) Initialize();
  // Ends a count-up that is still running, whose callbacks then no longer come. It also clears
  // IsCoroutineStart, so the flag has to be set after this call.
  StopExpProcessing();
  IsCoroutineStart = true;
  _expProcessingCoroutine = StartCoroutine(ExpProcessingEnumerator(beforeExp, beforeLevel, afterExp, afterLevel, maxLevel,
                                                                   std::move(onLevelUp), std::move(onComplete)));
}

// The fill runs as a coroutine of its own beside the one that waits for it, and the tween runs
// beside both, so all three are stopped. Clearing the handles makes a repeated call harmless. The
// gauge and texts keep their last values.
void UpgradeStatusBoardPresenter::StopExpProcessing() {
  if (_expProcessingCoroutine) StopCoroutine(_expProcessingCoroutine);
  if (_expGaugeCoroutine) StopCoroutine(_expGaugeCoroutine);
  _expProcessingCoroutine = {};
  _expGaugeCoroutine = {};
  if (_expGaugeTweener) _expGaugeTweener.Kill(false);
  _expGaugeTweener = {};
  IsCoroutineStart = false;
}

// Each fill's remaining experience counts down the bar that fills: a fill to 1.0 that reaches
// level L empties the requirement of the level before L, the last partial and a same-level fill
// that of L itself.
std::vector<ExpFill> ExpCountUpPlan(float beforeExp, int32_t beforeLevel, float afterExp, int32_t afterLevel, int32_t maxLevel) {
  // Within one level there is a single fill and no level-up, even at the maximum level.
  if (afterLevel == beforeLevel) return {{beforeExp, afterExp, afterLevel, afterLevel, false}};
  std::vector<ExpFill> plan;
  int32_t diff = afterLevel - beforeLevel;
  int32_t now = beforeLevel + 1;
  plan.push_back({beforeExp, 1.0f, now, now - 1, true});
  while (diff > 1) {
    now += 1;
    plan.push_back({0.0f, 1.0f, now, now - 1, true});
    diff -= 1;
  }
  // From 0.5 at level 3 to 0.25 at level 6 with maximum 10, the plan is 0.5 to 1 (reaching 4), 0
  // to 1 (5), 0 to 1 (6), then 0 to 0.25 at 6. With maximum 6 the last fill is dropped and three
  // remain.
  if (now < maxLevel) plan.push_back({0.0f, afterExp, now, now, false});
  return plan;
}

// The parameters are taken by value because the coroutine outlives the call that starts it; the
// callbacks must still exist when a fill ends.
engine::Steps UpgradeStatusBoardPresenter::ExpProcessingEnumerator(float beforeExp, int32_t beforeLevel, float afterExp,
                                                                   int32_t afterLevel, int32_t maxLevel,
                                                                   std::function<void(int32_t)> onLevelUp,
                                                                   std::function<void()> onComplete) {
  if (auto* m = BoardModel()) m->UpdateExpPlaySe(beforeExp);
  SetLevel(beforeLevel, maxLevel);
  // The loop keeps the returned plan alive in the coroutine's frame, so f stays valid across each
  // co_yield.
  for (const ExpFill& f : ExpCountUpPlan(beforeExp, beforeLevel, afterExp, afterLevel, maxLevel)) {
    // Kept in the member so that StopExpProcessing can reach the fill while this coroutine waits
    // on it.
    _expGaugeCoroutine = StartCoroutine(ExpGaugeEnumerator(f.From, f.To, f.Level, f.NeedLevel, maxLevel));
    engine::Coroutine fill = _expGaugeCoroutine;
    co_yield fill;
    // By now the fill has already written the board's level, so onLevelUp runs with both the board
    // and the icon at the new level.
    SetIconLevel(f.Level);
    if (f.LevelUp && onLevelUp) onLevelUp(f.Level);
  }
  // IsCoroutineStart is still true while onComplete runs.
  if (onComplete) onComplete();
  IsCoroutineStart = false;
  // A count-up that gained levels ends a frame after its completion.
  if (afterLevel != beforeLevel) co_yield engine::NextFrame{};
}

engine::Steps UpgradeStatusBoardPresenter::ExpGaugeEnumerator(float from, float to, int32_t level, int32_t needLevel,
                                                              int32_t maxLevel) {
  auto* m = BoardModel();
  // Read once per fill, from the level whose bar is filling. Without a model the requirement is 0.
  const float need = m ? static_cast<float>(m->GetNextExp(m->Rarity(), needLevel)) : 0.0f;
  // Shared by the tween's completion and the wait condition, so it lives as long as either of them
  // holds it.
  auto done = std::make_shared<bool>(false);
  engine::Ref<UpgradeStatusBoardPresenter> self(this);
  _expGaugeTweener = engine::tween::FromTo(
                         from, to,
                         [self, need](float ratio) {
                           if (!self) return;
                           if (auto* model = self->BoardModel()) model->UpdateExpPlaySe(ratio);
                           // With a requirement of 200, ratio 0.25 shows 150 and ratio 1 shows 0.
                           // Fractions are cut off: 66.7 shows as 66.
                           self->SetNextExp(static_cast<int64_t>(need - need * ratio));
                         },
                         ExpGaugeTweenTime)
                         .OnComplete([done] { *done = true; });
  engine::WaitUntil filled{[done] { return *done; }};
  co_yield filled;
  // The finished tween is dropped so that StopExpProcessing and OnDestroy have nothing left to
  // kill.
  _expGaugeTweener = {};
  // The level changes only when the fill is over, so the old level stands beside the moving bar.
  SetLevel(level, maxLevel);
  // Leaves the end of this fill standing for a frame before the next one starts again from 0.
  co_yield engine::NextFrame{};
}

void UpgradeStatusBoardPresenter::StartLimitBreakEffect(int32_t limitBreakCount, std::function<void()> done) {
  auto* v = BoardView();
  const auto* roots = v ? &v->LimitBreakTransforms() : nullptr;
  const size_t index = static_cast<size_t>(limitBreakCount - 1);
  // Count 3 uses the mark at index 2. For a count of 0 the unsigned index wraps to a huge value,
  // but the test for at least 1 comes first and leaves root null, as does a count beyond the last
  // mark.
  engine::Transform* root = roots && limitBreakCount >= 1 && index < roots->size() ? (*roots)[index].get() : nullptr;
  engine::Ref<UpgradeStatusBoardPresenter> self(this);
  // A non-null root implies a non-null v, so reading the prefab name from v is valid here. The
  // callback and done are passed without moving done, which is still needed below if the effect
  // does not start.
  const bool started = root && LimitBreakEffectPresenter::PlayOver(
                                   root, v->_limitBreakEffectPrefab,
                                   [self, limitBreakCount] {
                                     if (self) self->SetLimitBreak(limitBreakCount + 1, false);
                                   },
                                   done);
  if (started) return;
  DebugLog::LogError("UpgradeStatusBoard: no limit-break flash for mark " + std::to_string(limitBreakCount));
  // When no flash starts, done is called at once, so a caller waiting for it can carry on.
  if (done) done();
}

void UpgradeStatusBoardPresenter::StartLimitBreakEffectConcurrently(const std::vector<int32_t>& limitBreakCounts,
                                                                    std::function<void()> done) {
  // For {2, 3} the flash for 2 gets an empty callback and the one for 3 gets done. The position in
  // the list decides, not the size of the count; an empty list starts nothing and calls nothing.
  for (size_t i = 0; i < limitBreakCounts.size(); ++i)
    StartLimitBreakEffect(limitBreakCounts[i], i + 1 == limitBreakCounts.size() ? done : std::function<void()>());
}

UpgradeStatusBoardPresenter* UpgradeStatusBoardPresenter::MakeTemplate(engine::Transform* parent, engine::Vector2 pos,
                                                                       engine::Vector2 size) {
  using PopupLayout::MakeRect;
  engine::GameObject* board = MakeRect("StatusBoard", parent, pos, size);
  auto* view = board->AddComponent<UpgradeStatusBoardView>();
  CharacterScreenLayout::MakeStatusBoardParts(view, board->transform());
  // The icon of the unit or equipment being strengthened, made from the board's own hidden set of
  // icon templates.
  view->_iconRoot = MakeRect("IconRoot", board->transform(), {-330, 0}, {130, 130})->transform();
  view->_iconLoaderSO = *CreateItemIconLoaderFromTemplates(board->transform());
  view->_nextExpObject = MakeRect("NextExpObject", board->transform(), {200, -120}, {300, 30});
  view->_nextExpText =
      MakeRect("NextExp", view->_nextExpObject->transform(), {}, {300, 30})->AddComponent<LudraTextMeshProText>();
  view->_limitBreakPossibleObject = MakeRect("LimitBreakPossibleObject", board->transform(), {200, -120}, {300, 30});
  // Starts hidden, matching SetLimitBreakObject(false), since the remaining experience occupies
  // the same rectangle.
  view->_limitBreakPossibleObject->SetActive(false);
  view->_levelUpObject = MakeRect("LevelUpObject", board->transform(), {-200, 120}, {200, 30});
  view->_limitBreakLevelMaxObject = MakeRect("LimitBreakLevelMaxObject", board->transform(), {-200, 120}, {200, 30});
  view->_currentLimitBreakMaxText =
      MakeRect("CurrentLimitBreakMax", view->_limitBreakLevelMaxObject->transform(), {-50, 0}, {90, 30})
          ->AddComponent<LudraTextMeshProText>();
  view->_nextLimitBreakLevelMaxText =
      MakeRect("NextLimitBreakLevelMax", view->_limitBreakLevelMaxObject->transform(), {50, 0}, {90, 30})
          ->AddComponent<LudraTextMeshProText>();
  view->_predictionLevelObject = MakeRect("PredictionLevelObject", board->transform(), {200, 150}, {200, 30});
  // Stays hidden until SetAddLevel asks for a prediction; its two texts are children and follow
  // it.
  view->_predictionLevelObject->SetActive(false);
  view->_addLevelText =
      MakeRect("AddLevel", view->_predictionLevelObject->transform(), {-50, 0}, {90, 30})->AddComponent<LudraTextMeshProText>();
  view->_addLevelMaxText =
      MakeRect("AddLevelMax", view->_predictionLevelObject->transform(), {50, 0}, {90, 30})->AddComponent<LudraTextMeshProText>();
  LimitBreakEffectPresenter::RegisterTemplate();
  auto* presenter = board->AddComponent<UpgradeStatusBoardPresenter>();
  // BoardView() casts this reference, so it has to be an UpgradeStatusBoardView for the forwarding
  // methods to reach it.
  presenter->view = view;
  return presenter;
}

}  // namespace Ludra
