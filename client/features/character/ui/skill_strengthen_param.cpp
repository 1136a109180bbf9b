/*
 * Feeds a preview panel from a skill: the presenter copies a SkillInfoModel into a shared
 * SkillStrengthenParamModel and subscribes the view to the property that model owns. A holder of
 * the model then changes its fields and calls UpdateData, which runs Draw again. The view also
 * records what it writes in shown_, even where a text reference is null. The setters for the
 * after-level and the money bypass the model, so the next Draw replaces their values.
 */
#include "client/features/character/ui/skill_strengthen_param.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Common::StringUtility;

namespace {
void ParamWrite(engine::Ref<LudraTextMeshProText>& text, std::string& shown, std::string value) {
  // The string is moved away here, so the text below must be set from shown and not from value.
  shown = std::move(value);
  if (text) text->SetText(shown);
}
}  // namespace

std::shared_ptr<SkillStrengthenParamModel> SkillStrengthenParamModel::Create() {
  std::shared_ptr<SkillStrengthenParamModel> model(new SkillStrengthenParamModel());
  // The property keeps a weak_ptr, because a shared one would make the model own itself and never
  // be freed. The caller must hold the returned pointer: once the last owner drops it, lock() in a
  // subscriber gives null.
  model->skillStrengthenData_.SetValue(model);
  return model;
}

// Money and AddSkillExp are not taken from the skill and stay 0, so the first drawing shows "0" as
// the money.
std::shared_ptr<SkillStrengthenParamModel> SkillStrengthenParamModel::Of(const SkillInfoModel& skill) {
  auto model = Create();
  SkillStrengthenParamModel& m = *model;
  m.Id = skill.Id();
  m.SkillExp = skill.CurrentExp();
  m.SkillExpMax = skill.CurrentExpMax();
  m.SkillLevel = skill.SkillLevel();
  m.SkillLevelMax = skill.CurrentLevelMax();
  m.SkillName = skill.Name();
  m.SkillNameRuby = skill.Ruby();
  m.LimitBreakCount = skill.LimitBreakCount();
  m.Proficiency = skill.ExpRate();
  m.SkillType = skill.SkillType();
  m.RoleType = skill.RoleType();
  m.Cost = skill.Cost();
  return model;
}

// shown_ is not copied, so a clone has empty recorded texts until its first Draw. A reference
// field added to the class must be named here and in RemapReferences, or the clone holds null in
// it.
CharacterSkillStrengthenParamView::CharacterSkillStrengthenParamView(const CharacterSkillStrengthenParamView& o)
    : engine::MonoBehaviour(o), _nameText(o._nameText), _rubyText(o._rubyText), _beforeLevelText(o._beforeLevelText),
      _beforeLevelMaxText(o._beforeLevelMaxText), _afterLevelText(o._afterLevelText), _afterLevelMaxText(o._afterLevelMaxText),
      _moneyText(o._moneyText), _costText(o._costText), _afterLevelObject(o._afterLevelObject), _skillTypeIcon(o._skillTypeIcon),
      _roleIcon(o._roleIcon) {}

void CharacterSkillStrengthenParamView::RemapReferences(const engine::CloneMap& map) {
  for (auto* t : {&_nameText, &_rubyText, &_beforeLevelText, &_beforeLevelMaxText, &_afterLevelText, &_afterLevelMaxText,
                  &_moneyText, &_costText})
    map.Remap(*t);
  map.Remap(_afterLevelObject);
  map.Remap(_skillTypeIcon);
  map.Remap(_roleIcon);
}

void CharacterSkillStrengthenParamView::Draw(const SkillStrengthenParamModel& m) {
  // A model with Id 0, such as one fresh from Create, draws nothing and leaves the former texts in
  // place.
  if (m.Id == 0) return;
  ParamWrite(_nameText, shown_.Name, m.SkillName);
  ParamWrite(_rubyText, shown_.Ruby, m.SkillNameRuby);
  ParamWrite(_beforeLevelText, shown_.BeforeLevel, std::to_string(m.SkillLevel));
  ParamWrite(_beforeLevelMaxText, shown_.BeforeLevelMax, std::to_string(m.SkillLevelMax));
  // Puts the preview back to the current level: a skill at level 5 reads 5 on both sides. A
  // preview must therefore be set again after each UpdateData; ExpUpRate and the visibility of the
  // after-level object are left as they were.
  SetAfterLevel(m.SkillLevel, m.SkillLevelMax);
  SetExpRate(m.Proficiency);
  SetMoney(m.Money, false);
  if (_skillTypeIcon) _skillTypeIcon->SetSpriteName(SpriteNameUtility::GetSkillTypeSpriteName(m.SkillType));
  if (_roleIcon) _roleIcon->SetSpriteName(SpriteNameUtility::GetRoleTypeSpriteName(m.RoleType, false));
  ParamWrite(_costText, shown_.Cost, Localization::Format(CostFormat, m.Cost));
}

void CharacterSkillStrengthenParamView::SetAfterLevel(int32_t level, int32_t max) {
  ParamWrite(_afterLevelText, shown_.AfterLevel, std::to_string(level));
  ParamWrite(_afterLevelMaxText, shown_.AfterLevelMax, std::to_string(max));
}

void CharacterSkillStrengthenParamView::SetAfterLevelUpTextActivity(bool on) {
  if (_afterLevelObject) _afterLevelObject->SetActive(on);
}

void CharacterSkillStrengthenParamView::SetMoney(int32_t money, bool caution) {
  ParamWrite(_moneyText, shown_.Money, StringUtility::Get3digitSeparatorString(money));
  shown_.MoneyCaution = caution;
  // Set on each call, so a call with caution false takes back an earlier warning colour.
  if (_moneyText) _moneyText->SetColor(caution ? UIColorConst::TextColorCaution : engine::Color::white());
}

void CharacterSkillStrengthenParamPresenter::Initialize(const SkillInfoModel& skill) {
  // Ends the link to the former model first: another holder may keep that model alive, and its
  // UpdateData must not draw over the new skill.
  subscription_.Dispose();
  Model = SkillStrengthenParamModel::Of(skill);
  // The property hands its model at once: that is the first drawing.
  engine::Ref<CharacterSkillStrengthenParamView> view = _view;
  // The lambda holds its own copy of the view reference, so a _view assigned later is only picked
  // up by the next Initialize.
  subscription_ = Model->SkillStrengthenData().Subscribe([view](const std::weak_ptr<SkillStrengthenParamModel>& held) {
    const auto model = held.lock();
    if (view && model) view->Draw(*model);
  });
}

CharacterSkillStrengthenParamPresenter* CharacterSkillStrengthenParamPresenter::MakeTemplate(engine::Transform* parent,
                                                                                             engine::Vector2 pos) {
  using PopupLayout::MakeRect;
  engine::GameObject* root = MakeRect("ParamPanel", parent, pos, {600, 200});
  auto* view = root->AddComponent<CharacterSkillStrengthenParamView>();
  auto text = [&](const char* name, engine::Transform* under, engine::Vector2 at) {
    return MakeRect(name, under, at, {160, 30})->AddComponent<LudraTextMeshProText>();
  };
  engine::Transform* t = root->transform();
  view->_nameText = text("SkillName", t, {-100, 80});
  view->_rubyText = text("SkillNameRuby", t, {-100, 105});
  view->_beforeLevelText = text("BeforeLevel", t, {-200, 30});
  view->_beforeLevelMaxText = text("BeforeLevelMax", t, {-100, 30});
  view->_afterLevelObject = MakeRect("AfterLevel", t, {150, 30}, {300, 30});
  view->_afterLevelText = text("AfterLevelText", view->_afterLevelObject->transform(), {-50, 0});
  view->_afterLevelMaxText = text("AfterLevelMax", view->_afterLevelObject->transform(), {50, 0});
  // Both after-level texts are children of this object, so SetAfterLevelUpTextActivity shows or
  // hides them with one switch.
  view->_afterLevelObject->SetActive(false);
  view->_moneyText = text("Money", t, {150, -60});
  view->_costText = text("Cost", t, {-150, -60});
  view->_skillTypeIcon = MakeRect("SkillTypeIcon", t, {-260, 80}, {50, 50})->AddComponent<LudraImageCustom>();
  view->_roleIcon = MakeRect("RoleIcon", t, {-210, 80}, {50, 50})->AddComponent<LudraImageCustom>();
  auto* presenter = root->AddComponent<CharacterSkillStrengthenParamPresenter>();
  presenter->_view = view;
  return presenter;
}

}  // namespace Ludra
