/*
 * Fills a status board from a unit or a piece of equipment. The presenter keeps a copy of the data
 * in its model, works out totals, gains and gauge ratios, and hands them to the view, which
 * formats them and writes them to the text, gauge and image components. The view also records each
 * level and status string it writes, whether or not the text component is there. Setting a status
 * sets the limit-break maximum but not the reached count, which needs its own call afterwards
 * because it is checked against that maximum. Without a view, the presenter's display calls do
 * nothing.
 */
#include "client/screens/common/status/status_board.h"

#include "client/core/log/debug_log.h"
#include "client/core/native/string_utility.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
using Zel::Common::StringUtility;

// A model member read as a field or a property; the fallback while the model has neither (the
// user-data models gain their level caps and experience as the unit rules land).
#define LUDRA_BOARD_READ(m, name, fallback)       \
  [&](const auto& model_) {                       \
    if constexpr (requires { model_.name(); })    \
      return model_.name();                       \
    else if constexpr (requires { model_.name; }) \
      return model_.name;                         \
    else                                          \
      return fallback;                            \
  }(m)

// Records the string even when the text reference is empty, so Shown() reports what the board was
// given.
void Write(engine::Ref<LudraTextMeshProText>& text, std::string& shown, const std::string& value) {
  shown = value;
  if (text) text->SetText(value);
}

// The statuses as the model holds them, before the skill and closeness bonuses; gains are measured
// on these.
BoardStatus Plain(const UnitModel& u) { return {u.Hp, u.Offense, u.Defense, u.Speed}; }
}  // namespace

// ---- view -----------------------------------------------------------------------------------------

void StatusBoardViewBase::RemapReferences(const engine::CloneMap& map) {
  // A component reference added to the view has to be added here as well, or it is left out of the
  // remapping. The cached transforms are not listed, because Initialize rebuilds them from the
  // images.
  for (auto* t : {&nowLevelText, &maxLevelText, &hpText, &offenseText, &defenseText, &speedText, &addHpText, &addOffenseText,
                  &addDefenseText, &addSpeedText})
    map.Remap(*t);
  map.Remap(expGauge);
  map.Remap(limitBreakImages);
}

void StatusBoardViewBase::Initialize() {
  // Cleared first so that a second call does not list the transforms twice. Empty image references
  // are skipped, so an index here need not match the one in limitBreakImages.
  limitBreakTransforms_.clear();
  for (auto& image : limitBreakImages)
    if (image) limitBreakTransforms_.emplace_back(image->transform());
}

void StatusBoardViewBase::SetLevel(int32_t now, int32_t max) {
  Write(nowLevelText, shown_.NowLevel, std::to_string(now));
  Write(maxLevelText, shown_.MaxLevel, std::to_string(max));
}

void StatusBoardViewBase::SetStatus(engine::Ref<LudraTextMeshProText>& text, std::string& shown,
                                    engine::Ref<LudraTextMeshProText>& addText, std::string& addShown, int64_t value,
                                    int64_t added) {
  // A gain of 0 is written too; hiding the gain text is a separate step through the
  // SetAdd...TextActive methods.
  Write(text, shown, StringUtility::Get3digitSeparatorString(value));
  Write(addText, addShown, StringUtility::GetEnclosedBracketsText(StringUtility::GetPlus3digitSeparatorString(added)));
}

void StatusBoardViewBase::SetLimitBreakMax(int32_t max) {
  // Kept because SetLimitBreak checks its count against it.
  LimitBreakMax = max;
  // One mark fewer than the maximum is shown: a maximum of 5 shows images 0 to 3, and 0 or 1 shows
  // none. The comparison is signed, so a maximum of 0 compares with -1 instead of wrapping to a
  // huge number.
  for (size_t i = 0; i < limitBreakImages.size(); ++i)
    if (auto& image = limitBreakImages[i]) image->gameObject()->SetActive(static_cast<int32_t>(i) < max - 1);
}

bool StatusBoardViewBase::SetLimitBreak(int32_t count, bool isMax) {
  if (count > LimitBreakMax) {
    Zel::Common::DebugLog::LogError(
        "StatusBoard: limit break " + std::to_string(count) + " above the maximum " + std::to_string(LimitBreakMax), this);
    return false;
  }
  // A count of 3 lights images 0 and 1 and sets the rest to the off sprite. isMax picks the "_max"
  // variant for lit and unlit marks alike.
  for (size_t i = 0; i < limitBreakImages.size(); ++i)
    if (auto& image = limitBreakImages[i])
      image->SetSpriteName(StatusBoardSprites::LimitBreak(static_cast<int32_t>(i) < count - 1, isMax));
  return true;
}

void StatusBoardViewBase::SetFontOutlineMaterial(LudraTextMeshProText* text, bool on) {
  if (text) text->SetFontSharedMaterial(on ? emissionOutlineMaterial : normalMaterial);
}

void StatusBoardView::RemapReferences(const engine::CloneMap& map) {
  // The base references have to be remapped too, since this override replaces the base method.
  StatusBoardViewBase::RemapReferences(map);
  map.Remap(roleIcon);
  map.Remap(luckText);
}

// ---- presenter ------------------------------------------------------------------------------------

void StatusBoardPresenterBase::Initialize() {
  // Replaces any earlier model along with its data. It is created before Bind and SetEvent so that
  // overrides of those can already use it.
  model_ = std::make_unique<StatusBoardModel>();
  Bind();
  SetEvent();
  // Comes last, so the hooks above run before the view has collected its limit-break transforms.
  if (view) view->Initialize();
}

void StatusBoardPresenterBase::SetStatus(const UnitModel& unit) {
  // Lets a status be set before Initialize has run, and keeps a model that a derived board has
  // already put in place.
  if (!model_) model_ = std::make_unique<StatusBoardModel>();
  model_->UnitData = unit;
  // A model without a level cap shows its current level as the maximum.
  SetLevel(unit.Level, static_cast<int32_t>(LUDRA_BOARD_READ(unit, LevelMax, unit.Level)));
  SetExp(static_cast<int64_t>(LUDRA_BOARD_READ(unit, Exp, int64_t{0})),
         static_cast<int64_t>(LUDRA_BOARD_READ(unit, NextLevelExpMax, int64_t{0})));
  // Overrides the ratio SetExp has just set, so the model's own rate decides the gauge; without
  // one the gauge is full.
  SetExpRatio(static_cast<float>(LUDRA_BOARD_READ(unit, ExpRate, 1.0f)));
  // With no model to compare against, the four gains are written as 0.
  SetBonusParameter(unit, nullptr);
  SetLimitBreakMax(static_cast<int32_t>(LUDRA_BOARD_READ(unit, LimitBreakMax, 0)));
}

void StatusBoardPresenterBase::SetStatus(const EquipmentInfoModel& equip) {
  if (!model_) model_ = std::make_unique<StatusBoardModel>();
  model_->EquipData = equip;
  SetLevel(static_cast<int32_t>(LUDRA_BOARD_READ(equip, CurrentLevel, 1)),
           static_cast<int32_t>(LUDRA_BOARD_READ(equip, LevelLimit, 1)));
  SetExp(static_cast<int64_t>(LUDRA_BOARD_READ(equip, Experience, int64_t{0})),
         static_cast<int64_t>(LUDRA_BOARD_READ(equip, ExperienceLimit, int64_t{0})));
  SetExpRatio(static_cast<float>(LUDRA_BOARD_READ(equip, ExperienceRatio, 1.0f)));
  // Equipment statuses go to the view as they are, with no skill or closeness bonus and a gain of
  // 0.
  if (view) {
    view->SetHp(equip.CurrentLevelHp, 0);
    view->SetOffense(equip.CurrentLevelOffense, 0);
    view->SetDeffense(equip.CurrentLevelDefense, 0);
    view->SetSpeed(equip.CurrentLevelSpeed, 0);
  }
  SetLimitBreakMax(static_cast<int32_t>(LUDRA_BOARD_READ(equip, LimitBreakMax, 0)));
}

void StatusBoardPresenterBase::SetLevel(int32_t now, int32_t max) {
  if (view) view->SetLevel(now, max);
}

void StatusBoardPresenterBase::SetExp(int64_t now, int64_t max) {
  // A maximum of 0 leaves the gauge alone; the status paths set the ratio right after.
  if (max == 0) return;
  // Both sides are converted before dividing, since integer division would drop the fraction: 50
  // of 200 gives 0.25.
  SetExpRatio(static_cast<float>(now) / static_cast<float>(max));
}
void StatusBoardPresenterBase::SetExpRatio(float ratio) {
  if (view && view->expGauge) view->expGauge->SetCurrentGaugeSliderValue(ratio, false);
}
void StatusBoardPresenterBase::SetExpRatioSe(float ratio) {
  // Differs from SetExpRatio in passing the board's own sound flag instead of false.
  if (view && view->expGauge) view->expGauge->SetCurrentGaugeSliderValue(ratio, isPlayGaugeSe);
}
void StatusBoardPresenterBase::SetUpExp(int64_t now, int64_t max, bool playSe) {
  // Prevents a division by zero. The ratio is not clamped here: 150 of 100 is passed on as 1.5.
  if (max == 0) return;
  SetUpExpRatio(static_cast<float>(now) / static_cast<float>(max), playSe);
}
void StatusBoardPresenterBase::SetUpExpRatio(float ratio, bool playSe) {
  if (view && view->expGauge) view->expGauge->SetUpGaugeGaugeSliderValue(ratio, playSe, false);
}

void StatusBoardPresenterBase::SetBonusParameter(const UnitModel& model, const UnitModel* diffModel) {
  // Local copies take the bonuses, so the model keeps its plain statuses. The skill bonus is given
  // all four, the closeness bonus just offense and defense.
  int32_t hp = model.Hp, offense = model.Offense, defense = model.Defense, speed = model.Speed;
  UnitStatusBonusCalculator::AddSkillBonusUnitStatus(model.SkillBonusStatus(), hp, offense, defense, speed);
  UnitStatusBonusCalculator::AddFriendlyMaxBonusUnitStatus(model.CharacterId, model, offense, defense);
  const BoardStatus total{hp, offense, defense, speed};
  BoardStatus gain;
  // Bonuses stay out of the gain: plain Hp of 1200 against 1000 gives 200, whatever the total
  // shows. A status lower than before gives a negative gain.
  if (diffModel) {
    BoardStatus before = Plain(*diffModel), now = Plain(model);
    gain = {now.Hp - before.Hp, now.Offense - before.Offense, now.Defense - before.Defense, now.Speed - before.Speed};
  }
  if (!view) return;
  view->SetHp(total.Hp, gain.Hp);
  view->SetOffense(total.Offense, gain.Offense);
  view->SetDeffense(total.Defense, gain.Defense);
  view->SetSpeed(total.Speed, gain.Speed);
}

void StatusBoardPresenterBase::SetLimitBreakMax(int32_t max) {
  if (view) view->SetLimitBreakMax(max);
}
void StatusBoardPresenterBase::SetLimitBreak(int32_t count, bool isMax) {
  // The view's result is dropped, so a caller learns of a refused count from the log alone.
  if (view) view->SetLimitBreak(count, isMax);
}

void StatusBoardPresenterBase::SetAddTextActive(bool active) {
  SetAddHpTextActive(active);
  SetAddOffenceTextActive(active);
  SetAddDefenseTextActive(active);
  SetAddSpeedTextActive(active);
}

void StatusBoardPresenterBase::SetNowLevelTextEmission(bool on) {
  // The text may be null here; SetFontOutlineMaterial ignores it. The other emission methods rely
  // on the same check.
  if (view) view->SetFontOutlineMaterial(view->nowLevelText.get(), on);
}
void StatusBoardPresenterBase::SetMaxLevelTextEmission(bool on) {
  if (view) view->SetFontOutlineMaterial(view->maxLevelText.get(), on);
}
void StatusBoardPresenterBase::SetHpTextEmission(bool on) {
  if (view) view->SetFontOutlineMaterial(view->hpText.get(), on);
}
void StatusBoardPresenterBase::SetOffenseTextEmission(bool on) {
  if (view) view->SetFontOutlineMaterial(view->offenseText.get(), on);
}
void StatusBoardPresenterBase::SetDefenseTextEmission(bool on) {
  if (view) view->SetFontOutlineMaterial(view->defenseText.get(), on);
}
void StatusBoardPresenterBase::SetSpeedTextEmission(bool on) {
  if (view) view->SetFontOutlineMaterial(view->speedText.get(), on);
}

void StatusBoardPresenter::SetStatus(const UnitModel& unit) {
  // The base fills the shared part and stores the unit; the role icon is added on top. The
  // equipment overload is not overridden, so it leaves the icon as it was.
  StatusBoardPresenterBase::SetStatus(unit);
  SetRoleType(unit.Role);
  SetUnitType(unit.Type);
}
void StatusBoardPresenter::SetRoleType(int32_t role) {
  // BoardView gives null when the view is missing or is not a StatusBoardView, and the icon is
  // then skipped.
  if (auto* v = BoardView(); v && v->roleIcon) v->roleIcon->SetRoleType(role, false);
}
void StatusBoardPresenter::SetUnitType(int32_t type) {
  if (auto* v = BoardView(); v && v->roleIcon) v->roleIcon->SetUnitType(type);
}
void StatusBoardPresenter::SetLuckText(int32_t luck) {
  auto* v = BoardView();
  if (!v) return;
  // Stored before the text check, so the value is kept even on a board without a luck text.
  // SetStatus does not set the luck; callers do it through this method.
  v->ShownLuck = StringUtility::Get3digitSeparatorString(luck);
  if (v->luckText) v->luckText->SetText(v->ShownLuck);
}

#undef LUDRA_BOARD_READ

}  // namespace Ludra
