/*
 * Draws one skill into its cell and plays the exp fill and the limit-break mark on it. SetupData
 * stores the cell data and passes it to Draw, and the button handlers read that stored copy when a
 * tap comes. StartExpProcessing counts out of the cap that Draw last kept in levelSkillMaxValue,
 * so a cell has to be drawn before it is animated. Tweens and handlers hold a Ref to the cell and
 * test it, because they can run after the cell has gone.
 */
#include "client/features/character/ui/character_skill_strengthen_cell.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/selectable.h"

namespace Ludra {

namespace tw = engine::tween;
using Zel::Common::StringUtility;

// The run state is left out of the copy: the stored data, the bound flag and the running tweens
// start at their defaults. A clone therefore adds click handlers to its own buttons on its first
// SetupData. The Refs copied here still name the source's objects until RemapReferences runs.
CharacterSkillStrengthenCellView::CharacterSkillStrengthenCellView(const CharacterSkillStrengthenCellView& o)
    : engine::MonoBehaviour(o), _nameText(o._nameText), _rubyText(o._rubyText), _levelText(o._levelText),
      _levelMaxText(o._levelMaxText), _descriptionText(o._descriptionText), _openConditionText(o._openConditionText),
      _costText(o._costText), _expGauge(o._expGauge), _strengthenButton(o._strengthenButton),
      _limitBreakButton(o._limitBreakButton), _limitBreakMarks(o._limitBreakMarks), _openGroup(o._openGroup),
      _lockGroup(o._lockGroup), _strengthenGroup(o._strengthenGroup), _detailGroup(o._detailGroup), _effectImage(o._effectImage),
      strengthenEffectColor(o.strengthenEffectColor), _effectGatherMarker(o._effectGatherMarker),
      _normalMaterial(o._normalMaterial), _emissionMaterial(o._emissionMaterial), levelSkillMaxValue(o.levelSkillMaxValue) {}

// Moves the copied Ref members from the source's objects to the clone's own. One missed here would
// leave the clone drawing into the cell it was copied from. The two materials are not in the list,
// so clone and source share them.
void CharacterSkillStrengthenCellView::RemapReferences(const engine::CloneMap& map) {
  for (auto* t : {&_nameText, &_rubyText, &_levelText, &_levelMaxText, &_descriptionText, &_openConditionText, &_costText})
    map.Remap(*t);
  map.Remap(_expGauge);
  map.Remap(_strengthenButton);
  map.Remap(_limitBreakButton);
  for (auto& m : _limitBreakMarks) map.Remap(m);
  for (auto* g : {&_openGroup, &_lockGroup, &_strengthenGroup, &_detailGroup}) map.Remap(*g);
  map.Remap(_effectImage);
  map.Remap(_effectGatherMarker);
}

namespace {

void SkillCellText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void SkillCellActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

// The copy in data_ is replaced before drawing, and the handlers look it up at the tap. A cell
// reused for another skill therefore reports the skill it shows now, not the one it had when the
// handlers were bound.
void CharacterSkillStrengthenCellView::SetupData(const SkillStrengthenListCellData& data) {
  data_ = data;
  if (!buttonsBound_) {
    // Bound once: a redrawn cell never doubles its handlers.
    buttonsBound_ = true;
    engine::Ref<CharacterSkillStrengthenCellView> self(this);
    if (_strengthenButton)
      _strengthenButton->AddClickListener([self] {
        if (self && self->data_ && self->data_->OnStrengthenButtonClickedListener)
          self->data_->OnStrengthenButtonClickedListener(self->data_->SkillData, self->EffectGatherPosition());
      });
    if (_limitBreakButton)
      _limitBreakButton->AddClickListener([self] {
        if (self && self->data_ && self->data_->OnLimitBreakButtonClickedListener)
          self->data_->OnLimitBreakButtonClickedListener(self->data_->SkillData);
      });
  }
  Draw(data);
}

engine::Vector3 CharacterSkillStrengthenCellView::EffectGatherPosition() const {
  return _effectGatherMarker ? _effectGatherMarker->position() : transform()->position();
}

// A skill with id 0 draws nothing and leaves the cell as it was, levelSkillMaxValue included.
void CharacterSkillStrengthenCellView::Draw(const SkillStrengthenListCellData& data) {
  const SkillInfoModel& skill = data.SkillData;
  if (skill.Id() == 0) return;
  SkillCellText(_nameText, skill.Name());
  SkillCellText(_rubyText, skill.Ruby());
  const int32_t level = skill.SkillLevel();
  const int32_t cap = skill.CurrentLevelMax();
  const bool atCap = skill.IsCurrentLevelMax();
  SetLevel(level, cap);
  // At the cap the gauge is drawn full whatever ExpRate gives, which matches the full gauge
  // StartExpProcessing ends on there.
  SetGauge(atCap ? 1.0f : skill.ExpRate(), false);
  SkillCellText(_descriptionText, StringUtility::ConvertNewLine(skill.Description()));
  levelSkillMaxValue = cap;

  // Marks 1 .. LimitBreakMax - 1: on once passed, all "max" at the maximum.
  const int32_t max = skill.LimitBreakMax();
  // With LimitBreakMax 5, marks 1 to 4 show. A count of 3 turns on marks 1 and 2, since mark k
  // needs a count above k, and a count of 5 gives all four the maximum's sprite.
  for (size_t i = 0; i < _limitBreakMarks.size(); ++i) {
    auto& mark = _limitBreakMarks[i];
    if (!mark) continue;
    const int32_t k = static_cast<int32_t>(i) + 1;
    const bool shown = k <= max - 1;
    mark->gameObject()->SetActive(shown);
    if (!shown) continue;
    const bool isMax = skill.LimitBreakCount() >= max;
    mark->SetSpriteName(SpriteNameUtility::GetLimitBreakSpriteName(isMax || skill.LimitBreakCount() > k, isMax));
  }

  // Below the cap: strengthen; at the cap with limit breaks left: limit break; both at their
  // maximum: strengthen, not interactable.
  const bool limitBreakLeft = skill.LimitBreakCount() < max;
  const bool showLimitBreak = atCap && limitBreakLeft;
  if (_strengthenButton) {
    _strengthenButton->gameObject()->SetActive(!showLimitBreak);
    _strengthenButton->SetInteractable(!atCap);
  }
  if (_limitBreakButton) _limitBreakButton->gameObject()->SetActive(showLimitBreak);

  SkillCellActive(_openGroup, skill.IsOpen);
  SkillCellActive(_lockGroup, !skill.IsOpen);
  if (!skill.IsOpen) SkillCellText(_openConditionText, Localization::Format(LockConditionKey, data.SkillOpenLevel));
  SkillCellActive(_detailGroup, data.InGameSkillDetailView);
  SkillCellActive(_strengthenGroup, !data.InGameSkillDetailView);
  const bool active = skill.SkillType() == SkillEnum::SkillType::Active;
  if (_costText) {
    _costText->gameObject()->SetActive(active);
    if (active) _costText->SetText(Localization::Format(CostKey, skill.Cost()));
  }
}

void CharacterSkillStrengthenCellView::SetLevel(int32_t now, int32_t max) {
  SkillCellText(_levelText, StringUtility::Get3digitSeparatorString(now));
  SkillCellText(_levelMaxText, StringUtility::Get3digitSeparatorString(max));
}

void CharacterSkillStrengthenCellView::SetGauge(float value, bool playSe) {
  if (_expGauge) _expGauge->SetCurrentGaugeSliderValue(value, playSe);
}

// Builds the whole fill as one sequence up front. From level 3 at 0.4 to level 5 at 0.2 with cap
// 10 it runs 0.4 to 1, then 0 to 1, then 0 to 0.2, and the text turns to 4, 5 and 5 as they end:
// 1.5 s in all. With cap 5 the third fill is left out and the gauge stays full.
void CharacterSkillStrengthenCellView::StartExpProcessing(float beforeExp, int32_t beforeLevel, float afterExp,
                                                          int32_t afterLevel, std::function<void()> onComplete) {
  // Two sequences must not drive the same gauge and level text. The call also lowers the running
  // flag, so the flag is raised after it.
  StopExpProcessing();
  coroutineStart_ = true;
  if (_effectImage) {
    _effectImage->gameObject()->SetActive(true);
    const engine::Color own = _effectImage->color();
    auto flash = tw::Tweens::NewSequence();
    flash.Append(tw::GraphicColor(_effectImage.get(), strengthenEffectColor, FlashTime));
    flash.Append(tw::GraphicColor(_effectImage.get(), own, FlashTime));
    flash_ = flash;
  }
  SetGauge(beforeExp, false);
  const int32_t cap = levelSkillMaxValue;
  SetLevel(beforeLevel, cap);
  engine::Ref<CharacterSkillStrengthenCellView> self(this);
  auto seq = tw::Tweens::NewSequence();
  // This helper captures by reference because it runs inside this call; the lambdas it appends run
  // later and so copy self, the level and the cap.
  auto fill = [&](float from, float to, int32_t levelAtEnd) {
    seq.Append(tw::FromTo(
        from, to,
        [self](float v) {
          if (self) self->SetGauge(v, true);
        },
        FillTime));
    seq.AppendCallback([self, levelAtEnd, cap] {
      if (self) self->SetLevel(levelAtEnd, cap);
    });
  };
  if (beforeLevel == afterLevel) {
    fill(beforeExp, afterExp, afterLevel);
  } else {
    // A full fill for each level passed, then the part of the last level unless it is the cap.
    fill(beforeExp, 1.0f, beforeLevel + 1);
    for (int32_t level = beforeLevel + 1; level < afterLevel; ++level) fill(0.0f, 1.0f, level + 1);
    if (afterLevel < cap) fill(0.0f, afterExp, afterLevel);
  }
  // The flag drops before onComplete runs, so the callback finds the fill ended.
  seq.AppendCallback([self, onComplete] {
    if (!self) return;
    self->coroutineStart_ = false;
    if (onComplete) onComplete();
  });
  exp_ = seq;
}

void CharacterSkillStrengthenCellView::StopExpProcessing() {
  if (exp_) exp_.Kill();
  exp_ = {};
  coroutineStart_ = false;
}

// n counts from 1. A value outside the marks, 0 for example, lights nothing, yet onComplete still
// runs, so the remaining steps of the limit break are not held up. The callback goes through a
// sequence, even with an interval of 0, so that it does not run inside this call.
void CharacterSkillStrengthenCellView::StartLimitBreakEffect(int32_t n, std::function<void()> onComplete) {
  if (n >= 1 && static_cast<size_t>(n - 1) < _limitBreakMarks.size() && _limitBreakMarks[n - 1]) {
    auto& mark = _limitBreakMarks[n - 1];
    mark->transform()->SetAsLastSibling();
    mark->SetSpriteName(SpriteNameUtility::GetLimitBreakSpriteName(true, false));
  }
  engine::Ref<CharacterSkillStrengthenCellView> self(this);
  auto seq = tw::Tweens::NewSequence();
  seq.AppendInterval(0);
  seq.AppendCallback([self, onComplete] {
    if (self && onComplete) onComplete();
  });
}

void CharacterSkillStrengthenCellView::SetMaxLevelTextEmission(bool on) {
  if (_levelMaxText) _levelMaxText->SetMaterial(on ? _emissionMaterial : _normalMaterial);
}

// The emission material has to be there: without that test, a text with no material of its own
// would compare equal to null and count as lit.
bool CharacterSkillStrengthenCellView::MaxLevelTextEmission() const {
  return _levelMaxText && _emissionMaterial && _levelMaxText->material() == _emissionMaterial;
}

CharacterSkillStrengthenCellView* CharacterSkillStrengthenCellView::Make(engine::Transform* parent, engine::Vector2 at) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("SkillCell", parent, at, {800, 200});
  auto* v = root->AddComponent<CharacterSkillStrengthenCellView>();
  engine::Transform* t = root->transform();
  v->_openGroup = MakeRect("Open", t, {}, {800, 200});
  v->_lockGroup = MakeRect("Locked", t, {}, {800, 200});
  v->_openConditionText = MakeText("OpenCondition", v->_lockGroup->transform(), {}, {600, 50});
  engine::Transform* open = v->_openGroup->transform();
  v->_nameText = MakeText("Name", open, {-200, 70}, {360, 40});
  v->_rubyText = MakeText("Ruby", open, {-200, 100}, {360, 24});
  v->_levelText = MakeText("Level", open, {120, 70}, {100, 40});
  v->_levelMaxText = MakeText("LevelMax", open, {230, 70}, {100, 40});
  v->_normalMaterial = nullptr;
  v->_emissionMaterial = engine::Material::Create("UI/Default", "SkillLevelMaxEmission");
  v->_costText = MakeText("Cost", open, {330, 70}, {140, 40});
  engine::GameObject* gauge = MakeRect("ExpGauge", open, {0, 30}, {700, 16});
  v->_expGauge = gauge->AddComponent<LudraGaugeViewBase>();
  v->_expGauge->_currentGaugeSlider = MakeRect("Current", gauge->transform(), {}, {700, 16})->AddComponent<engine::Slider>();
  v->_expGauge->_upGaugeSlider = MakeRect("Up", gauge->transform(), {}, {700, 16})->AddComponent<engine::Slider>();
  v->_strengthenGroup = MakeRect("Strengthen", open, {0, -50}, {800, 100});
  // The strengthen and detail groups lie on the same spot, and so do the two buttons below. That
  // works because Draw turns on one of each pair at a time.
  v->_detailGroup = MakeRect("Detail", open, {0, -50}, {800, 100});
  v->_descriptionText = MakeText("Description", v->_detailGroup->transform(), {}, {760, 90});
  v->_strengthenButton = MakeButton("StrengthenButton", v->_strengthenGroup->transform(), {300, 0}, {160, 60});
  v->_limitBreakButton = MakeButton("LimitBreakButton", v->_strengthenGroup->transform(), {300, 0}, {160, 60});
  // Four marks, 40 apart from x -300 to -180, cover a LimitBreakMax of up to 5; Draw hides the
  // ones past LimitBreakMax - 1.
  for (int i = 0; i < 4; ++i)
    v->_limitBreakMarks.emplace_back(
        MakeRect("LimitBreakMark" + std::to_string(i), v->_strengthenGroup->transform(), {-300.0f + 40 * i, 0}, {32, 32})
            ->AddComponent<LudraImageCustom>());
  v->_effectImage = MakeRect("Effect", t, {}, {800, 200})->AddComponent<engine::Image>();
  v->_effectImage->gameObject()->SetActive(false);
  v->_effectGatherMarker = MakeRect("EffectGather", t, {300, 0}, {10, 10})->transform();
  return v;
}

}  // namespace Ludra
