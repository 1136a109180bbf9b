/*
 * Turns the records of a battle into the flat list of rows that the log shows. The three
 * CreateCellDataList overloads take the whole battle, one turn or one command, and share the same
 * Append helpers: a turn adds its header and then its commands, and a command adds its actor, its
 * action, the effects on targets and the defeated units. The helpers write into one list handed
 * down by reference, so the order of the calls is the order on screen. Texts come from the
 * localisation table through Text and Word, and the cell methods at the end only pass values on to
 * the widgets.
 */
#include "client/battle/presentation/panels/battle_log.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

using Row = BattleLogCellData;
using Rows = std::vector<BattleLogCellData>;

// A formatted text of the table; a text whose placeholders do not fit is logged and shown as it
// stands, so one bad table entry never stops the log.
template <class... A>
std::string Text(const char* key, const A&... args) {
  try {
    return Localization::Format(key, args...);
  } catch (const Zel::Common::FormatException&) {
    Zel::Common::DebugLog::LogError(std::string("[BattleLogCellData] the text of ") + key + " does not take its arguments");
    return Localization::Get(key);
  }
}

// A row of text only: the wave and turn counts stay 0, and the colour is white unless the caller
// gives one.
Row TextRow(BattleLogCellType type, std::string text, engine::Color color = {1, 1, 1, 1}) {
  Row r;
  r.CellType = type;
  r.CommonCellText = std::move(text);
  r.CommonCellTextColor = color;
  return r;
}

// The id list decides whether a kind has a word, before the table is asked. Family "Buff" with id
// 100 reads the key InGameBattleLogWord_Buff_100, while an id outside the list returns nothing and
// no lookup is made.
std::optional<std::string> Word(const char* family, int32_t id, std::initializer_list<int32_t> ids) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) return std::nullopt;
  return Localization::Get(std::string("InGameBattleLogWord_") + family + "_" + std::to_string(id));
}

// The status kind's word followed by one blank; a kind without a word gives the blank alone.
std::string WordOf(const UnitStatusData& s) {
  // Stays empty for a status outside the four families too, so the return below still yields one
  // blank.
  std::optional<std::string> w;
  switch (s.UnitStatus) {
    case UnitStatusType::Buff: w = Row::GetBuffTextForLog(s.ToBuff()); break;
    case UnitStatusType::Debuff: w = Row::GetDebuffTextForLog(s.ToDebuff()); break;
    case UnitStatusType::Advantage: w = Row::GetAdvantageTextForLog(s.ToAdvantage()); break;
    case UnitStatusType::Abnormal: w = Row::GetAbnormalTextForLog(s.ToAbnormal()); break;
  }
  return w.value_or("") + " ";
}

// Judged by the skill's primary option alone. A missing skill, option or effect parameter counts
// as not single, and the caller then shows the bare command name.
bool IsSingleRange(const InGameCommandData& command) {
  BattleSkillPtr skill = command.SkillDataForCalculation();
  std::shared_ptr<SkillOption> option = skill ? skill->PrimaryOption() : nullptr;
  const auto& effect = option ? option->EffectParameter() : nullptr;
  return effect && effect->Range() == SkillEnum::Range::Single;
}

// The targets' own rows of a skill: damage, heal, the four status families and the dispels.
void AppendTargetRows(Rows& rows, BattleLogCellType type, const InGameOneCommandResultData& result) {
  // A unit named by several target entries (one per option of the skill) is shown once, with
  // everything the command did to it; the entries are per option, the rows per unit.
  UnitList shown;
  for (const auto& entry : result.TargetUnitList) {
    // Mixing a pointer with nullptr makes the conditional yield a temporary, and the const
    // reference keeps it alive for this pass of the loop.
    const UnitPtr& unit = entry ? entry->Target : nullptr;
    if (!unit || std::find(shown.begin(), shown.end(), unit) != shown.end()) continue;
    shown.push_back(unit);
    // Totals run over all effects of the command: hits of 100 and 23 in one effect and 7 in the
    // next give one damage row of 130.
    int64_t damage = 0, heal = 0;
    std::string words[4];
    bool has[4] = {false, false, false, false};
    std::string dispelWords;
    bool hasDispel = false;
    for (const auto& effect : result.EffectResultList) {
      if (!effect) continue;
      for (const auto& d : effect->DamageUnitDataList)
        if (d.DamagedUnit == unit)
          for (const auto& hit : d.DamageList)
            if (hit.DamageData) damage += hit.DamageData->Damage;
      for (const auto& h : effect->HealUnitDataList)
        if (h.HealedUnit == unit)
          for (int64_t v : h.HealList) heal += v;
      // Statuses are looked up by the unit's unique id, whereas the damage, heal and dispel
      // records are matched by pointer.
      for (const auto& s : effect->GetAddedStatusList(unit->UniqueUnitId())) {
        if (!s) continue;
        auto family = static_cast<int32_t>(s->UnitStatus);
        // The family number indexes two arrays of four, so a value outside 0 to 3 has to be
        // dropped here.
        if (family < 0 || family > 3) continue;
        words[family] += WordOf(*s);
        has[family] = true;
      }
      for (const auto& d : effect->DispelList) {
        if (d.Target != unit) continue;
        // Kept apart from the words because a dispel that removed only abnormal states adds no
        // word, yet still gets its row.
        hasDispel = true;
        for (const auto& s : d.DispelStatusList)
          if (s && s->UnitStatus != UnitStatusType::Abnormal) dispelWords += WordOf(*s);
      }
    }
    const std::string& name = unit->UnitName();
    // A total of zero gives no row. The rows come in this fixed order, whatever the order of the
    // effects that caused them.
    if (damage > 0) rows.push_back(TextRow(type, Text(BattleLogTexts::Damage, name, damage), Row::kDamageColor));
    if (heal > 0) rows.push_back(TextRow(type, Text(BattleLogTexts::Heal, name, heal)));
    // Indexed by the same family number as the words, so the order here must follow the values of
    // UnitStatusType.
    const char* familyKeys[4] = {BattleLogTexts::Buff, BattleLogTexts::Debuff, BattleLogTexts::Advantage,
                                 BattleLogTexts::Abnormal};
    for (int f = 0; f < 4; ++f)
      if (has[f]) rows.push_back(TextRow(type, Text(familyKeys[f], name, words[f])));
    if (hasDispel) rows.push_back(TextRow(type, Text(BattleLogTexts::Dispel, name, dispelWords)));
  }
}

// Needs a non-null CommandData, which AppendCommandRows has checked before it calls. A mode
// without a case adds nothing below the actor row.
void AppendNormalRows(Rows& rows, BattleLogCellType type, const InGameOneCommandResultData& result) {
  switch (result.CommandData->Mode) {
    case CommandMode::Charge: rows.push_back(TextRow(type, Text(BattleLogTexts::Charge))); break;
    case CommandMode::Guard: rows.push_back(TextRow(type, Text(BattleLogTexts::Guard))); break;
    case CommandMode::Attack: {
      // An attack that hit nobody (no effect or no damage record) shows its actor row alone.
      const EffectPtr& first = result.EffectResultList.empty() ? nullptr : result.EffectResultList.front();
      if (!first || first->DamageUnitDataList.empty()) break;
      // The rows describe this one record: its unit is named and its hits are summed. Unlike a
      // skill's damage row, the damage row here appears even when the sum is 0.
      const UnitDamageData& record = first->DamageUnitDataList.front();
      int64_t damage = 0;
      for (const auto& hit : record.DamageList)
        if (hit.DamageData) damage += hit.DamageData->Damage;
      rows.push_back(TextRow(type, Text(BattleLogTexts::Attack, record.DamagedUnit ? record.DamagedUnit->UnitName() : "")));
      rows.push_back(TextRow(type, Text(BattleLogTexts::AttackDamage, damage), Row::kDamageColor));
      break;
    }
    default: break;
  }
}

// The rows of one command appended to `rows`; false (nothing appended) when the command was
// cancelled because its unit was dead. The whole battle's rows are built into one list this way,
// with no list of their own per turn or command to copy over.
bool AppendCommandRows(Rows& rows, const InGameOneCommandResultData& result) {
  UnitPtr actor = result.UsedUnitBattleModel();
  if (!actor) actor = result.ActingUnit();
  // A command without an actor or command data is dropped as well. Both exits come before the
  // first push, which keeps the promise that false leaves the list untouched.
  if (!actor || !result.CommandData) return false;
  const auto& cancel = result.CancelData;
  if (cancel.IsCanceled && cancel.CancelReason == CancelReasonType::Dead) return false;
  // The actor's side sets the alignment for all rows of the command, so a party member hit by an
  // enemy is listed on the right.
  BattleLogCellType type = actor->GetUnitSide() == UnitSide::Enemy ? BattleLogCellType::RightAlign : BattleLogCellType::LeftAlign;
  rows.push_back(TextRow(type, Text(BattleLogTexts::Actor, actor->UnitName())));
  if (cancel.IsCanceled) {
    // Only a seal has a text of its own. Other reasons borrow the word of the abnormal state that
    // stopped the unit, or an empty string if it has none.
    std::string reason = cancel.CancelReason == CancelReasonType::Sealed
                             ? Text(BattleLogTexts::Sealed)
                             : Row::GetAbnormalTextForLog(cancel.AbnormalType).value_or("");
    rows.push_back(TextRow(type, Text(BattleLogTexts::Cancel, reason)));
  } else if (result.CommandData->CommandType != CommandTypeEnum::Normal) {
    std::string name = result.CommandData->CommandName();
    // Only a single-target skill names its target beside the command; other ranges leave the
    // targets to the rows below.
    if (!IsSingleRange(*result.CommandData)) {
      rows.push_back(TextRow(type, name));
    } else if (!result.TargetUnitList.empty() && result.TargetUnitList.front() && result.TargetUnitList.front()->Target) {
      rows.push_back(
          TextRow(type, Text(BattleLogTexts::SingleTargetSkill, result.TargetUnitList.front()->Target->UnitName(), name)));
    }  // a single-target skill that found no target has no action row
    AppendTargetRows(rows, type, result);
  } else {
    AppendNormalRows(rows, type, result);
  }
  // Reached by cancelled commands too. The text depends on the side of the defeated unit, the
  // alignment still on that of the actor.
  for (const auto& dead : result.DeadUnitList()) {
    if (!dead) continue;
    const char* key = dead->GetUnitSide() == UnitSide::Enemy ? BattleLogTexts::EnemyDefeated : BattleLogTexts::AllyDefeated;
    rows.push_back(TextRow(type, Text(key, dead->UnitName())));
  }
  return true;
}

void AppendTurnRows(Rows& rows, const InGameTurnCommandResultData& turn) {
  rows.push_back(Row::CreateTurnCellData(turn.Turn));
  for (const auto& result : turn.OneCommandResultDataList) {
    if (result) AppendCommandRows(rows, *result);
    // Outside the check on purpose of spacing: a dropped or null command still leaves its blank
    // line.
    rows.push_back(Row::CreateBlankCellData());
  }
  if (turn.IsPlayerAnnihilation) rows.push_back(Row::CreatePlayerAnnihilationCellData());
}

}  // namespace

Rows BattleLogCellData::CreateCellDataList(const InGameAllCommandResultData& all) {
  Rows rows;
  // Room for a header, an actor row and a blank line per command, and the wave and turn headers:
  // the list rarely grows past it.
  size_t expected = 0;
  // Counts 2 rows per turn and 3 per command, so a turn with four commands reserves 14. It is only
  // a capacity hint, and more rows still fit.
  for (const auto& turn : all.TurnCommandResultList)
    if (turn) expected += 2 + 3 * turn->OneCommandResultDataList.size();
  rows.reserve(expected);
  int32_t lastWave = 0;
  TurnResultPtr previous;
  for (const auto& turn : all.TurnCommandResultList) {
    if (!turn) continue;
    // The notice waits for a turn after the wipe-out, so a battle that ends with one shows no
    // continue row. It comes before any new wave header.
    if (previous && previous->IsPlayerAnnihilation) rows.push_back(CreateContinueCellData());
    // A header appears only when the number passes the highest so far: turns of waves 1, 1 and 2
    // get headers before the first and the third.
    if (turn->Wave > lastWave) {
      lastWave = turn->Wave;
      rows.push_back(CreateWaveCellData(lastWave));
    }
    AppendTurnRows(rows, *turn);
    previous = turn;
  }
  return rows;
}

// Has no wave header or continue notice, as both depend on the turns before this one.
Rows BattleLogCellData::CreateCellDataList(const InGameTurnCommandResultData& turn) {
  Rows rows;
  AppendTurnRows(rows, turn);
  return rows;
}

std::optional<Rows> BattleLogCellData::CreateCellDataList(const InGameOneCommandResultData& result) {
  Rows rows;
  // A returned list holds at least the actor row, so callers can tell a dropped command by the
  // missing value alone.
  if (!AppendCommandRows(rows, result)) return std::nullopt;
  return rows;
}

BattleLogCellData BattleLogCellData::CreateWaveCellData(int32_t waveCount) {
  // Carries the number only and leaves the text empty; the turn row below does the same with its
  // own count.
  Row r;
  r.CellType = BattleLogCellType::Wave;
  r.WaveCount = waveCount;
  return r;
}
BattleLogCellData BattleLogCellData::CreateTurnCellData(int32_t turnCount) {
  Row r;
  r.CellType = BattleLogCellType::Turn;
  r.TurnCount = turnCount;
  return r;
}
// Relies on the default cell type being Blank.
BattleLogCellData BattleLogCellData::CreateBlankCellData() { return Row{}; }
BattleLogCellData BattleLogCellData::CreateContinueCellData() {
  return TextRow(BattleLogCellType::LeftAlign, Text(BattleLogTexts::Continue));
}
BattleLogCellData BattleLogCellData::CreatePlayerAnnihilationCellData() {
  return TextRow(BattleLogCellType::LeftAlign, Text(BattleLogTexts::PlayerAnnihilation));
}

std::optional<std::string> BattleLogCellData::GetBuffTextForLog(SkillEnum::BuffType kind) {
  // A new kind needs its id in this list as well as a text in the table; without the id, WordOf
  // gives only a blank.
  return Word("Buff", static_cast<int32_t>(kind),
              {100, 101, 102, 110, 111, 112, 150, 151, 152, 160, 190, 200, 210, 220, 230, 300, 301, 302, 304, 305, 340,
               341, 342, 343, 344, 345, 346, 347, 348, 370, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382});
}
std::optional<std::string> BattleLogCellData::GetDebuffTextForLog(SkillEnum::DebuffType kind) {
  // These ids also occur among the buffs, but the family is part of the key, so the words stay
  // separate.
  return Word("Debuff", static_cast<int32_t>(kind), {100, 101, 102, 110, 111, 112, 150, 151, 152, 160, 190, 200, 210, 220, 230});
}
std::optional<std::string> BattleLogCellData::GetAdvantageTextForLog(SkillEnum::AdvantageType kind) {
  return Word("Advantage", static_cast<int32_t>(kind), {100, 110, 150, 300, 301, 700, 701, 702, 710, 711, 720});
}
std::optional<std::string> BattleLogCellData::GetAbnormalTextForLog(SkillEnum::AbnormalType kind) {
  // Serves both the status rows and the reason of a cancelled command.
  return Word("Abnormal", static_cast<int32_t>(kind), {200, 205, 210, 215, 220, 225, 230, 240, 250, 500});
}

// ---- cell -------------------------------------------------------------------------------------

void BattleLogScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // The copy constructor takes over the source's references as they stand, and the map then
  // redirects them for the clone. A new reference field needs a line in both places.
  Base::RemapReferences(map);
  map.Remap(_commonText);
  map.Remap(_lineRoot);
}
void BattleLogScrollViewCell::SetCommonText(const std::string& text) {
  // An unset reference is skipped here and in the setters below, so a cell without that widget is
  // left as it is.
  if (_commonText) _commonText->SetText(text);
}
void BattleLogScrollViewCell::SetCommonTextColor(engine::Color color) {
  if (_commonText) _commonText->SetColor(color);
}
void BattleLogScrollViewCell::SetCommonTextAline(engine::TextAnchor alignment) {
  if (_commonText) _commonText->SetAlignment(alignment);
}
void BattleLogScrollViewCell::SetLineRootActive(bool isActive) {
  if (_lineRoot) _lineRoot->SetActive(isActive);
}

}  // namespace Ludra
