/*
 * Fills one cell of a skill list from a SkillTabCellData and lets it switch between two faces, the
 * description and the limit-break bonuses. SetupData writes both faces each time, so
 * ChangeSkillView only has to toggle objects. Level 0 stands for a skill not yet opened: the cell
 * then shows the condition that opens it and keeps the bonus face hidden. The chosen face lives in
 * _skillChangeView and survives a new SetupData, so a reused cell stays on the face it had.
 */
#include "client/features/character/ui/skill_tab_cells.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/skill_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Common::DebugLog;

namespace {
void SkillTabWrite(engine::Ref<LudraTextMeshProText>& text, std::string& shown, std::string value) {
  shown = std::move(value);
  if (text) text->SetText(shown);
}
void SkillTabShow(engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
// Switches the text component alone; its game object and any children stay active, unlike with
// SkillTabShow.
void SkillTabEnable(engine::Ref<LudraTextMeshProText>& text, bool enabled) {
  if (text) text->SetEnabled(enabled);
}
}  // namespace

// ---- the bonus rows ----

void SkillLimitBreakBonusDetail::SetData(const SkillInfoModel& skill, const SkillLimitBreakConditionsModel& conditions) {
  SkillInfoData = skill;
  // A row can be filled again for another skill, so the grey of an earlier not-gained state is
  // cleared before the state is worked out below.
  if (_limitBreakBonus) _limitBreakBonus->SetColor(engine::Color::white());
  // The order must match BonusFormats, since the same index picks the value and its format. Only
  // the first bonus that is not 0 is shown: with HP 0, offense 5 and defense 3 the row reads
  // BonusFormats[1] with 5, and the defense value is passed over.
  const int32_t bonuses[] = {conditions.HpBonus, conditions.OffenseBonus, conditions.DefenseBonus, conditions.SpeedBonus};
  shown_.Bonus.clear();
  bool found = false;
  for (size_t i = 0; i < 4 && !found; ++i) {
    if (bonuses[i] == 0) continue;
    shown_.Bonus = Localization::Format(BonusFormats[i], bonuses[i]);
    found = true;
  }
  // With all four at 0 the error is logged and the row goes on with an empty text; its icon is
  // still set.
  if (!found)
    DebugLog::LogError("SkillLimitBreakBonusDetail: no bonus in the limit-break row " +
                       std::to_string(conditions.LimitBreakCount) + " of skill " + std::to_string(skill.Id()));
  if (_limitBreakBonus) _limitBreakBonus->SetText(shown_.Bonus);
  // Tested first, because at the maximum each row takes the maximum sprite whatever its own count.
  // Below it a row is gained only when its count is less than the skill's: for a skill count of 2,
  // a row of count 1 is gained and a row of count 2 is grey. The skill's count thus runs one ahead
  // of the bonuses gained.
  if (skill.IsLimitBreakMax()) {
    shown_.Gained = true;
    shown_.Sprite = SpriteNameUtility::GetLimitBreakSpriteName(true, true);
  } else if (conditions.LimitBreakCount >= skill.LimitBreakCount()) {
    shown_.Gained = false;
    shown_.Sprite = SpriteNameUtility::GetLimitBreakSpriteName(false, false);
    if (_limitBreakBonus) _limitBreakBonus->SetColor(NotGainedGrey);
  } else {
    shown_.Gained = true;
    shown_.Sprite = SpriteNameUtility::GetLimitBreakSpriteName(true, false);
  }
  if (_limitBreakIcon) _limitBreakIcon->SetSpriteName(shown_.Sprite);
}

void SkillLimitBreakBonusDetail::SetList(const std::vector<engine::Ref<SkillLimitBreakBonusDetail>>& rows,
                                         const SkillInfoModel& skill) {
  // The position in the list gives the limit break, starting at 1: rows[0] asks for 1, rows[2] for
  // 3. A null row is skipped but still uses up its number, so the rows after it keep theirs.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]) rows[i]->SetData(skill, SkillLimitBreakConditionsModel(skill, static_cast<int32_t>(i) + 1));
}

// ---- the cell ----

SkillTabScrollViewCell::SkillTabScrollViewCell(const SkillTabScrollViewCell& o)
    : engine::MonoBehaviour(o), _skillDetailObject(o._skillDetailObject), _skillParamObject(o._skillParamObject),
      _skillNameText(o._skillNameText), _skillTypeIcon(o._skillTypeIcon), _roleIcon(o._roleIcon),
      _skillNameRubyText(o._skillNameRubyText), _skillLevelText(o._skillLevelText), _skillLevelNum(o._skillLevelNum),
      _skillLevelMaxText(o._skillLevelMaxText), _consumptionMpText(o._consumptionMpText),
      _skillDescriptionText(o._skillDescriptionText), _notOpenSkillObj(o._notOpenSkillObj),
      _openConditionText(o._openConditionText), _limitBreakBonusList(o._limitBreakBonusList),
      _skillChangeView(o._skillChangeView) {}

// The copy constructor carries over the references and _skillChangeView but not data_ or shown_,
// so a clone needs its own SetupData. The bonus rows are remapped one by one because each element
// of the list is a reference of its own.
void SkillTabScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_skillDetailObject);
  map.Remap(_skillParamObject);
  map.Remap(_skillNameText);
  map.Remap(_skillTypeIcon);
  map.Remap(_roleIcon);
  map.Remap(_skillNameRubyText);
  map.Remap(_skillLevelText);
  map.Remap(_skillLevelNum);
  map.Remap(_skillLevelMaxText);
  map.Remap(_consumptionMpText);
  map.Remap(_skillDescriptionText);
  map.Remap(_notOpenSkillObj);
  map.Remap(_openConditionText);
  for (auto& row : _limitBreakBonusList) map.Remap(row);
}

SkillTabCellData::SkillTabCellData(SkillInfoModel skill, std::shared_ptr<UnitModel> unit)
    : skillInfoModel(std::move(skill)), UnitData(std::move(unit)) {
  // Reads the member and not the parameter, which has been moved from. Only the list of the
  // skill's own type is filled; the other stays empty.
  if (skillInfoModel.SkillType() == SkillEnum::SkillType::Active)
    MasterActiveSkillDataList = SkillLimitBreakConditionsRepository::GetActiveSkillMasterDataList(skillInfoModel.Id());
  else
    MasterPassiveSkillDataList = SkillLimitBreakConditionsRepository::GetPassiveSkillMasterDataList(skillInfoModel.Id());
}

void SkillTabScrollViewCell::SetupData(const SkillTabCellData& data) {
  // Returns before anything is stored or written, so the cell keeps its previous skill. The unit
  // is needed further down, where its rarity selects the limit-break rows.
  if (!data.UnitData) {
    DebugLog::LogError("UnitData is null.");
    return;
  }
  data_ = data;
  const SkillInfoModel& skill = data.skillInfoModel;
  const int32_t level = skill.SkillLevel();
  SkillTabWrite(_skillNameText, shown_.Name, skill.Name());
  SkillTabWrite(_skillNameRubyText, shown_.Ruby, skill.Ruby());
  SkillTabWrite(_skillDescriptionText, shown_.Description, Zel::Common::StringUtility::ConvertNewLine(skill.Description()));
  SkillTabShow(_skillDetailObject, !_skillChangeView);
  // A skill at level 0 has no bonus face, so with that face chosen neither of the two objects is
  // shown.
  SkillTabShow(_skillParamObject, _skillChangeView && level != 0);
  const bool active = skill.SkillType() == SkillEnum::SkillType::Active;
  // For a passive skill the whole object is hidden and its text is emptied as well, so no cost of
  // an earlier active skill remains.
  if (_consumptionMpText) _consumptionMpText->gameObject()->SetActive(active);
  SkillTabWrite(_consumptionMpText, shown_.Mp, active ? Localization::Format(ConsumptionMpFormat, skill.Cost()) : std::string());
  shown_.TypeSprite = SpriteNameUtility::GetSkillTypeSpriteName(skill.SkillType());
  shown_.RoleSprite = SpriteNameUtility::GetRoleTypeSpriteName(skill.RoleType(), false);
  if (_skillTypeIcon) _skillTypeIcon->SetSpriteName(shown_.TypeSprite);
  if (_roleIcon) _roleIcon->SetSpriteName(shown_.RoleSprite);
  // Skill n opens with the unit's limit break n - 1: the text names that limit break's cap.
  SkillTabEnable(_openConditionText, level == 0);
  // Emptied before the search, so that neither an opened skill nor one without a matching row
  // keeps the condition of the cell's former skill.
  SkillTabWrite(_openConditionText, shown_.OpenCondition, "");
  if (level == 0) {
    std::shared_ptr<const MasterUnitRarityLimitBreak> row;
    // Skill 3 looks for the row with limit_break 2. The loop does not stop at a match, so if
    // several rows fit, the last one is used.
    for (const auto& r : UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreakList(data.UnitData->Rarity))
      if (r && r->limit_break + 1 == skill.SkillNo()) row = r;
    if (row)
      SkillTabWrite(_openConditionText, shown_.OpenCondition, Localization::Format(OpenConditionFormat, row->level_max));
    else
      DebugLog::LogError("SkillTabScrollViewCell: no limit-break row opens skill " + std::to_string(skill.SkillNo()) +
                         " of rarity " + std::to_string(data.UnitData->Rarity));
  }
  SkillTabEnable(_skillLevelText, level != 0);
  SkillTabEnable(_skillLevelNum, level != 0);
  SkillTabEnable(_skillDescriptionText, level != 0);
  SkillTabShow(_notOpenSkillObj, level == 0);
  if (level != 0) {
    SkillTabWrite(_skillLevelText, shown_.LevelText, Localization::Get(SkillLevelKey));
    SkillTabWrite(_skillLevelNum, shown_.LevelNum, std::to_string(level));
    SkillTabWrite(_skillLevelMaxText, shown_.LevelMax, Localization::Format(SkillLevelMaxFormat, skill.CurrentLevelMax()));
  } else {
    shown_.LevelText.clear();
    shown_.LevelNum.clear();
    shown_.LevelMax.clear();
  }
  // Runs at level 0 and while the bonus face is hidden too, so the rows are ready when the face is
  // switched.
  SkillLimitBreakBonusDetail::SetList(_limitBreakBonusList, skill);
}

void SkillTabScrollViewCell::ChangeSkillView() {
  // Uses the flag before it is flipped, while the line after the flip uses the new value; moving
  // the flip would show or hide both faces together. From false at level 5, the description is
  // hidden, the flag becomes true and the bonuses appear.
  SkillTabShow(_skillDetailObject, _skillChangeView);
  _skillChangeView = !_skillChangeView;
  // Before the first SetupData there is no data_, and the bonus face stays hidden though the flag
  // still changes.
  SkillTabShow(_skillParamObject, data_ && _skillChangeView && data_->skillInfoModel.SkillLevel() != 0);
}

SkillTabScrollViewCell* SkillTabScrollViewCell::MakeTemplate(engine::Transform* parent, int bonusRows) {
  using PopupLayout::MakeRect;
  engine::GameObject* root = MakeRect("SkillTabCell", parent, {}, {820, 300});
  auto* cell = root->AddComponent<SkillTabScrollViewCell>();
  auto text = [&](const char* name, engine::Transform* under, engine::Vector2 pos, engine::Vector2 size) {
    return MakeRect(name, under, pos, size)->AddComponent<LudraTextMeshProText>();
  };
  engine::Transform* t = root->transform();
  cell->_skillNameText = text("SkillName", t, {-100, 120}, {400, 40});
  cell->_skillNameRubyText = text("SkillNameRuby", t, {-100, 150}, {400, 24});
  cell->_skillTypeIcon = MakeRect("SkillTypeIcon", t, {-360, 120}, {60, 60})->AddComponent<LudraImageCustom>();
  cell->_roleIcon = MakeRect("RoleIcon", t, {-300, 120}, {60, 60})->AddComponent<LudraImageCustom>();
  cell->_skillLevelText = text("SkillLevelText", t, {220, 120}, {80, 40});
  cell->_skillLevelNum = text("SkillLevelNum", t, {290, 120}, {60, 40});
  cell->_skillLevelMaxText = text("SkillLevelMax", t, {360, 120}, {80, 40});
  cell->_consumptionMpText = text("ConsumptionMp", t, {300, 80}, {200, 30});
  cell->_skillDetailObject = MakeRect("SkillDetail", t, {0, 0}, {800, 140});
  cell->_skillDescriptionText = text("SkillDescription", cell->_skillDetailObject->transform(), {}, {780, 130});
  cell->_skillParamObject = MakeRect("SkillParam", t, {0, 0}, {800, 140});
  // bonusRows fixes the length of the list that SetList walks. Each row sits 32 below the one
  // before and is 30 high, which leaves a gap of 2: the rows are at 50, 18, -14 and so on.
  for (int i = 0; i < bonusRows; ++i) {
    engine::GameObject* row = MakeRect("LimitBreakBonus" + std::to_string(i), cell->_skillParamObject->transform(),
                                       {0, 50.0f - 32 * static_cast<float>(i)}, {780, 30});
    auto* detail = row->AddComponent<SkillLimitBreakBonusDetail>();
    detail->_limitBreakIcon = MakeRect("Icon", row->transform(), {-360, 0}, {30, 30})->AddComponent<LudraImageCustom>();
    detail->_limitBreakBonus = text("Bonus", row->transform(), {0, 0}, {600, 30});
    // Appended in order from the top, because SetList derives the limit break from the index.
    cell->_limitBreakBonusList.emplace_back(detail);
  }
  cell->_skillParamObject->SetActive(false);
  cell->_notOpenSkillObj = MakeRect("NotOpenSkill", t, {0, 0}, {800, 140});
  cell->_openConditionText = text("OpenCondition", cell->_notOpenSkillObj->transform(), {}, {780, 40});
  return cell;
}

}  // namespace Ludra
