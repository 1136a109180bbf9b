/*
 * Joins stored unit and equipment records with master rows to produce levels, caps, status values,
 * skill lists and event bonuses. A unit's Fill copies the record and the master row into plain
 * fields and computes the base status, while rarity, level and genre rows are looked up on first
 * use and then kept. Skill bonuses are summed from the unit's skill list and added to the base
 * status in a separate object. Equipment reads its rows up front in its own Fill. Where a master
 * row is missing, the results fall back to zero, an empty value or the initial status.
 */
#include "client/data/user/battle_unit_models.h"

#include <algorithm>
#include <cmath>

#include "client/core/native/server_time_utility.h"
#include "client/core/util/rounding.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/unit_status_bonus.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
// A record the client makes itself: every number 0 until set.
UnitInfo NewUnitInfo(int32_t unitId) {
  UnitInfo i;
  i.UnitId = unitId;
  i.LimitBreak = i.Level = i.Exp = i.Luck = 0;
  i.Skill1LimitBreak = i.Skill1Level = i.Skill1Exp = 0;
  i.Skill2LimitBreak = i.Skill2Level = i.Skill2Exp = 0;
  i.Skill3LimitBreak = i.Skill3Level = i.Skill3Exp = 0;
  i.Skill4LimitBreak = i.Skill4Level = i.Skill4Exp = 0;
  i.Skill5LimitBreak = i.Skill5Level = i.Skill5Exp = 0;
  i.OverDriveLevel = i.GetTime = 0;
  return i;
}
// The position on a curve, kept within 0..1 so that no NaN or overshoot reaches an integer.
float CurveT(float numerator, float denominator) { return std::clamp(numerator / denominator, 0.0f, 1.0f); }
}  // namespace

// ---- event bonus ----

namespace {
// Questions about the current screens, answered by callbacks installed from outside. A hook that
// is not set counts as "no".
struct ContextHooks {
  engine::Hook<bool(int32_t)> onStack;
  engine::Hook<bool()> fromMarathon;
};
// The static is created on first use, so hooks can be installed during start-up without depending
// on initialisation order between source files.
ContextHooks& Context() {
  static engine::RunResetValue<ContextHooks> h;
  return *h;
}
constexpr int32_t kCharacterTopScreen = 8, kMultiLobbyScreen = 46;
}  // namespace

// Both accessors return a reference, so a caller installs its callback by assigning to the result.
auto EventBonusScreenContext::IsOnScreenStack() -> engine::Hook<bool(int32_t)>& { return Context().onStack; }
auto EventBonusScreenContext::PartySelectEnteredFromMarathon() -> engine::Hook<bool()>& { return Context().fromMarathon; }

int32_t LimitedEventPartyBonusModel::LuckBonus() const {
  if (!row_) return 0;
  int32_t bonus = 0;
  // The last row whose threshold is reached wins, not the largest bonus, so the result depends on
  // row order. With steps 10 -> 5 and 50 -> 20, luck 30 gives 5, luck 60 gives 20 and luck 9 gives
  // 0.
  if (const auto steps = master_lookup::AllWith<MasterLimitedEventPartyBonusLuck>("limited_event_id", row_->limited_event_id))
    for (const auto& step : *steps)
      if (step.luck_point <= luck_) bonus = step.luck_bonus;
  return bonus;
}

int32_t LimitedEventPartyBonusModel::BonusEffectRate() const { return row_ ? row_->bonus_effect_rate + LuckBonus() : 0; }

std::string LimitedEventPartyBonusModel::QuestName() const {
  if (!row_) return "";
  const auto event = LimitedEventMasterRepository::GetLimitedEvent(row_->limited_event_id);
  return event ? event->name : std::string();
}

// Finds the bonus row of an item for an open event, or null. A bonus exists just while one of the
// two screens is on the stack or party select was entered from the marathon; the first open event
// with a matching row wins.
std::shared_ptr<LimitedEventPartyBonusModel> FindActiveEventBonus(int32_t itemType, int32_t itemId, int32_t luck) {
  auto& onStack = Context().onStack;
  auto& fromMarathon = Context().fromMarathon;
  const bool stacked = onStack && (onStack(kCharacterTopScreen) || onStack(kMultiLobbyScreen));
  const bool marathon = fromMarathon && fromMarathon();
  if (!stacked && !marathon) return nullptr;
  // Asked before the open events, so an item without bonus rows ends here without building that
  // list.
  auto rows = LimitedEventMasterRepository::GetAllMasterLimitedEventPartyBonusList(itemType, itemId);
  if (rows.empty()) return nullptr;
  // Whether an event is open is judged at the time the hook supplies, not by reading a clock here.
  for (const auto& event : LimitedEventMasterRepository::GetOpenLimitedEventList(MasterTableHooks::GetScreenInTime())) {
    // Only the marathon route: the event of the marathon screens shown.
    if (!stacked && event.LimitedEventId() != MasterTableHooks::GetMarathonEventId()) continue;
    for (const auto& r : rows)
      if (r->limited_event_id == event.LimitedEventId()) return std::make_shared<LimitedEventPartyBonusModel>(r, luck);
  }
  return nullptr;
}

// ---- unit ----

UnitModel::UnitModel(const UnitInfo& info) : record_(info) { Fill(); }

// A unit known by id alone. Level stays 0, which CalcStatus clamps to the start of the curve, so
// with a positive growth rate the status values are the minimums.
UnitModel::UnitModel(int32_t unitId) {
  UnitInfo info = NewUnitInfo(unitId);
  info.OverDriveLevel = 1;
  record_ = info;
  // record_ must be set before this call, because the rarity lookup takes the unit id from it.
  // Luck must be written before Fill, which copies it into the field.
  if (auto rarity = MasterUnitRarityData()) record_->Luck = rarity->luck_min;
  Fill();
}

// A fresh unit at level 1 with the given limit break. Unlike the id-only constructor, it also sets
// starting levels for the five skill slots.
UnitModel::UnitModel(int32_t unitId, int32_t limitBreak) {
  UnitInfo info = NewUnitInfo(unitId);
  info.LimitBreak = limitBreak;
  info.Level = 1;
  info.OverDriveLevel = 1;
  record_ = info;
  auto unit = MasterData();
  const int32_t ids[5] = {unit ? unit->skill_1 : 0, unit ? unit->skill_2 : 0, unit ? unit->skill_3 : 0, unit ? unit->skill_4 : 0,
                          unit ? unit->skill_5 : 0};
  // Points at the five separate record fields so that the loop can write them by index. The order
  // must match ids above.
  int32_t* levels[5] = {&record_->Skill1Level, &record_->Skill2Level, &record_->Skill3Level, &record_->Skill4Level,
                        &record_->Skill5Level};
  // A passive skill starts unlearned; every other slot starts at level 1.
  for (int i = 0; i < 5; ++i) *levels[i] = SkillMasterRepository::GetPassiveSkillExists(ids[i]) ? 0 : 1;
  if (auto rarity = MasterUnitRarityData()) record_->Luck = rarity->luck_min;
  Fill();
}

// Logs at most one missing row per model. A unit lacking both its rarity row and its genre row
// reports just the one asked for first, which keeps repeated getters from flooding the log.
void UnitModel::LogMissing(const std::string& what) const {
  if (missingLogged_) return;
  missingLogged_ = true;
  engine::Debug::LogError("UnitModel: no master " + what + " for unit " + std::to_string(UnitId));
}

const UnitInfo& UnitModel::GetUnitInfo() const {
  // Static because a reference to it is returned. Models without a record share it.
  static const UnitInfo empty;
  return record_ ? *record_ : empty;
}

// The read flag is separate from the pointer, so a missing row is remembered too and is not looked
// up and logged again. A model without a record uses the UnitId field, which must therefore be set
// before the first call.
std::shared_ptr<const MasterUnit> UnitModel::MasterData() const {
  if (!unitRead_) {
    unitRead_ = true;
    unitRow_ = MasterUnitAccessor::GetUnit(record_ ? record_->UnitId : UnitId);
    if (!unitRow_) missingLogged_ = true;  // the accessor logged it
  }
  return unitRow_;
}
// Takes the rarity from the master row, not from the Rarity field, because two constructors call
// this before Fill has set that field.
std::shared_ptr<const MasterUnitRarity> UnitModel::MasterUnitRarityData() const {
  if (!rarityRead_) {
    rarityRead_ = true;
    auto unit = MasterData();
    if (unit) rarityRow_ = UnitRarityMasterRepository::GetMasterUnitRarity(unit->rarity);
    // A missing unit row has been reported already, so this logs just when the unit exists and its
    // rarity does not.
    if (unit && !rarityRow_) LogMissing("rarity row");
  }
  return rarityRow_;
}
std::shared_ptr<const MasterUnitRarityLevel> UnitModel::MasterUnitRarityLevelData() const {
  if (!rarityLevelRead_) {
    rarityLevelRead_ = true;
    if (auto unit = MasterData()) {
      // Uses the Level field, so the first call must come after Fill has set it. The row is then
      // kept and does not follow a later change of Level.
      rarityLevelRow_ = UnitRarityLevelMasterRepository::GetMasterUnitRarityLevel(unit->rarity, Level);
      if (!rarityLevelRow_) LogMissing("rarity level row");
    }
  }
  return rarityLevelRow_;
}
std::shared_ptr<const MasterWeaponGenre> UnitModel::MasterWeaponGenreData() const {
  if (!genreRead_) {
    genreRead_ = true;
    if (auto unit = MasterData()) {
      genreRow_ = WeaponGenreMasterRepository::GetMasterWeaponGenre(unit->weapon_genre_id);
      if (!genreRow_) LogMissing("weapon genre row");
    }
  }
  return genreRow_;
}

// Needs record_ to be set, as it is dereferenced unchecked; each constructor sees to that. The
// order inside matters, since the status lines near the end read fields assigned above them.
void UnitModel::Fill() {
  const UnitInfo& r = *record_;
  UnitId = r.UnitId;
  Level = r.Level;
  Exp = r.Exp;
  Luck = r.Luck;
  LimitBreak = r.LimitBreak;
  GetTime = r.GetTime;
  OverdriveLevel = r.OverDriveLevel;
  auto u = MasterData();
  // Without a master row the fields copied from the record are still valid, and the rest keep
  // their initial values.
  if (!u) return;
  CharacterId = u->character_id;
  VariationId = u->variation_id;
  VoiceType = u->voice_type;
  Title = u->title;
  UnitName = u->name;
  Role = u->role;
  Type = u->type;
  AttackGenre = u->genre;
  MultiStageRate = u->pile_coefficient;
  Tribe = u->tribe;
  Weight = u->weight;
  ModelSize = u->model_size;
  DefaultAttackType = u->range;
  Rarity = u->rarity;
  HateLimit = u->hate_max;
  WeaponGenreId = u->weapon_genre_id;
  if (auto g = MasterWeaponGenreData()) {
    AttackRange = g->attack_renge;
    WeaponType = g->weapon_direction_id;
  }
  // The first slot is a fixed 0, so flame sits at index 1 and poison at index 9.
  ResistElement = {0,
                   u->resist_flame,
                   u->resist_wind,
                   u->resist_earth,
                   u->resist_water,
                   u->resist_ice,
                   u->resist_shining,
                   u->resist_thunder,
                   u->resist_darkness,
                   u->resist_poison};
  // CalcStatus finds the level caps through Rarity, Level and LimitBreak, so these calls must stay
  // below those assignments.
  Hp = CalcStatus(u->hp_min, u->hp_max, u->hp_max_limit_break);
  Offense = CalcStatus(u->offense_min, u->offense_max, u->offense_max_limit_break);
  Defense = CalcStatus(u->defense_min, u->defense_max, u->defense_max_limit_break);
  Speed = CalcStatus(u->speed_min, u->speed_max, u->speed_max_limit_break);
  // The overdrive model stays unset when the unit has no overdrive id or when the master does not
  // know that id.
  if (u->overdrive != 0 && SkillMasterRepository::GetOverdrive(u->overdrive))
    UnitOverDriveModel = std::make_shared<LudraUnitOverdriveModel>(UnitId, u->overdrive, OverdriveLevel);
}

// Generates a getter that goes through MasterData, so the first call may trigger the lookup, and a
// missing unit gives 0.
#define LUDRA_UNIT_COLUMN(Name, column) \
  int32_t UnitModel::Name() const {     \
    auto u = MasterData();              \
    return u ? u->column : 0;           \
  }
// For the skill ids, 0 means an empty slot as well as a missing unit row; the slot loop further
// down skips 0 in both cases.
LUDRA_UNIT_COLUMN(HpDefault, hp_min)
LUDRA_UNIT_COLUMN(OffenseDefault, offense_min)
LUDRA_UNIT_COLUMN(DefenseDefault, defense_min)
LUDRA_UNIT_COLUMN(SpeedDefault, speed_min)
LUDRA_UNIT_COLUMN(HpMaxLimitBreak, hp_max_limit_break)
LUDRA_UNIT_COLUMN(OffenseMaxLimitBreak, offense_max_limit_break)
LUDRA_UNIT_COLUMN(DefenseMaxLimitBreak, defense_max_limit_break)
LUDRA_UNIT_COLUMN(SpeedMaxLimitBreak, speed_max_limit_break)
LUDRA_UNIT_COLUMN(SkillId1, skill_1)
LUDRA_UNIT_COLUMN(SkillId2, skill_2)
LUDRA_UNIT_COLUMN(SkillId3, skill_3)
LUDRA_UNIT_COLUMN(SkillId4, skill_4)
LUDRA_UNIT_COLUMN(SkillId5, skill_5)
LUDRA_UNIT_COLUMN(OverdriveId, overdrive)
#undef LUDRA_UNIT_COLUMN

// The cached row read in place (these are read per unit when lists are sorted).
#define LUDRA_RARITY_COLUMN(Name, column)       \
  int32_t UnitModel::Name() const {             \
    if (!rarityRead_) MasterUnitRarityData();   \
    return rarityRow_ ? rarityRow_->column : 0; \
  }
LUDRA_RARITY_COLUMN(LimitBreakMax, limit_break_max)
LUDRA_RARITY_COLUMN(LuckMax, luck_max)
LUDRA_RARITY_COLUMN(LuckAdd, luck_add)
LUDRA_RARITY_COLUMN(SkillLimitBreakMax, skill_limit_break_max)
LUDRA_RARITY_COLUMN(UnitLimitBreakCrystalId, get_unit_limit_break_crystal_id)
#undef LUDRA_RARITY_COLUMN

int32_t UnitModel::NextLevelExpMax() const {
  // Returns 0 when the level row is missing, which ExpRate checks for before dividing.
  auto r = MasterUnitRarityLevelData();
  return r ? r->exp_max : 0;
}

// Adds the "CV:" line when the character row exists and its cv is not empty; otherwise the profile
// text stands alone.
std::string UnitModel::Profile() const {
  auto u = MasterData();
  if (!u) return "";
  auto character = CharacterMasterRepository::GetCharacter(u->character_id);
  if (!character || character->cv.empty()) return u->profile;
  return u->profile + "\nCV:" + character->cv;
}

namespace {
// Level cap of one limit break step, or 0 without a row. CalcStatus turns a first cap of 0 into a
// negative span for a unit without limit breaks and returns the initial value.
int32_t CapOf(int32_t rarity, int32_t limitBreak) {
  auto row = UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreak(rarity, limitBreak);
  return row ? row->level_max : 0;
}

// Skills a unit carries when it has no stored record: the ones set on it that the master knows.
template <class Skill>
std::vector<std::shared_ptr<Skill>> ValidCarriedSkills(const std::vector<std::shared_ptr<Skill>>& skills) {
  std::vector<std::shared_ptr<Skill>> out;
  for (const auto& s : skills)
    if (s && s->Id() != 0 && s->IsValidSkill()) out.push_back(s);
  return out;
}

// Calls f(slot, id, level, exp, limitBreak) for each filled skill slot in [begin, end).
template <class F>
void ForEachFilledSkillSlot(const UnitModel& unit, size_t begin, size_t end, F&& f) {
  // The four lists are parallel and hold five entries, so end must not exceed 5. Slots are
  // zero-based here.
  auto ids = unit.GetSkillIdList();
  auto levels = unit.GetSkillLevelList();
  auto exps = unit.GetSkillExpList();
  auto breaks = unit.GetSkillLimitBreakList();
  for (size_t i = begin; i < end; ++i)
    if (ids[i] != 0) f(i, ids[i], levels[i], exps[i], breaks[i]);
}
}  // namespace

int32_t UnitModel::LevelMax() const { return MasterData() ? CapOf(Rarity, LimitBreak) : 0; }
// Cap of limit break step 1. This is the level where CalcStatus changes from the first growth
// curve to the second.
int32_t UnitModel::FirstLevelMax() const { return MasterData() ? CapOf(Rarity, 1) : 0; }
// Cap at the rarity's top step, the end of the second growth curve.
int32_t UnitModel::LimitBreakMaxLevelMax() const {
  if (!unitRead_) MasterData();
  return unitRow_ ? CapOf(Rarity, LimitBreakMax()) : 0;
}
// The largest cap among the rarity's steps, which need not belong to the top step: caps of 40, 60
// and 50 give 60.
int32_t UnitModel::AfterMaxLimiBreakMaxLevel() const {
  return MasterData() ? UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreakLevelMax(Rarity) : 0;
}

int32_t UnitModel::NextLevelExp() const {
  // At either cap there is no next level to fill, so nothing remains.
  if (IsLevelMax() || IsLimitBreakMaxLevelMax()) return 0;
  return NextLevelExpMax() - Exp;
}

float UnitModel::ExpRate() const {
  if (IsLevelMax()) return 1.0f;
  int32_t max = NextLevelExpMax();
  return max > 0 ? static_cast<float>(Exp) / static_cast<float>(max) : 0.0f;
}

// Integer division drops a partial step: with a maximum of 99, luck 90 and 5 per step, 9 / 5
// leaves 1. The zero check also covers a missing rarity row.
int32_t UnitModel::RemainLuckAddCount() const {
  int32_t add = LuckAdd();
  return add == 0 ? 0 : (LuckMax() - Luck) / add;
}

// Interpolates a status value along one of two curves, split at the cap of step 1. With a growth
// rate of 100, values 100 -> 200 and a first cap of 41, level 21 gives t = 20 / 40 and a result of
// 150.
int32_t UnitModel::CalcStatus(int32_t initial, int32_t beforeMax, int32_t afterMax) const {
  auto u = MasterData();
  if (!u) return initial;
  const int32_t first = FirstLevelMax();
  float value;
  // A limit-broken unit at or below the first cap stays on the first curve. That curve ends at
  // beforeMax, where the second begins, so the value does not jump at the change.
  if (LimitBreak > 0 && Level > first) {
    const int32_t span = LimitBreakMaxLevelMax() - first;
    // No levels beyond the first cap, or missing cap rows, would otherwise mean dividing by zero
    // or a negative span.
    if (span <= 0) return initial;
    float t = CurveT(static_cast<float>(Level - first), static_cast<float>(span));
    // The rate is a percentage used as exponent: 100 is a straight line, and 200 turns t = 0.5
    // into 0.25, a slower start. From 200 to 300 with caps 41 and 61, level 51 at rate 100 gives
    // 250.
    value = static_cast<float>(afterMax - beforeMax) * std::pow(t, static_cast<float>(u->growth_rate_limit_break) / 100.0f) +
            static_cast<float>(beforeMax);
  } else {
    // Level 1 is the start of the curve, so a cap of 41 spans 40 steps.
    const int32_t span = first - 1;
    if (span <= 0) return initial;
    float t = CurveT(static_cast<float>(Level - 1), static_cast<float>(span));
    value = static_cast<float>(beforeMax - initial) * std::pow(t, static_cast<float>(u->growth_rate) / 100.0f) +
            static_cast<float>(initial);
  }
  // Halves round away from zero, so 150.5 becomes 151. Equipment rounds halves differently.
  return static_cast<int32_t>(Zel::Common::Rounding::HalfAwayFromZero(static_cast<double>(value)));
}

// True unless the unit is listed in the ignore table; without the table no unit is excluded.
bool UnitModel::IsUnitOverdrivelvMaxToCrystal(int32_t unitId) {
  auto rows = MasterUnitAccessor::GetAllMasterDuplicateUnitCrystalIgnore();
  if (!rows) return true;
  return std::none_of(rows->begin(), rows->end(), [&](const auto& r) { return r.unit_id == unitId; });
}

// The order is fixed: indices 0 to 2 are active skills and 3 to 4 passive ones. The limit break,
// level and exp lists below must keep the same order.
std::vector<int32_t> UnitModel::GetSkillIdList() const { return {SkillId1(), SkillId2(), SkillId3(), SkillId4(), SkillId5()}; }
std::vector<int32_t> UnitModel::GetSkillLimitBreakList() const {
  const auto& r = GetUnitInfo();
  return {r.Skill1LimitBreak, r.Skill2LimitBreak, r.Skill3LimitBreak, r.Skill4LimitBreak, r.Skill5LimitBreak};
}
std::vector<int32_t> UnitModel::GetSkillLevelList() const {
  const auto& r = GetUnitInfo();
  return {r.Skill1Level, r.Skill2Level, r.Skill3Level, r.Skill4Level, r.Skill5Level};
}
std::vector<int32_t> UnitModel::GetSkillExpList() const {
  const auto& r = GetUnitInfo();
  return {r.Skill1Exp, r.Skill2Exp, r.Skill3Exp, r.Skill4Exp, r.Skill5Exp};
}

// Builds new models on each call. A unit without a record returns the valid skills set on it
// directly.
std::vector<std::shared_ptr<LudraUnitActiveSkillModel>> UnitModel::GetActiveSkillModelList() const {
  if (!record_) return ValidCarriedSkills(ActiveSkills);
  std::vector<std::shared_ptr<LudraUnitActiveSkillModel>> out;
  ForEachFilledSkillSlot(*this, 0, 3, [&](size_t, int32_t id, int32_t level, int32_t exp, int32_t limitBreak) {
    auto skill = std::make_shared<LudraUnitActiveSkillModel>(UnitId, id, level, exp, limitBreak);
    // Returns from the lambda, so just this slot is skipped.
    if (!skill->IsValidSkill()) return;
    out.push_back(skill);
    if (!skill->IsElementBurstSkill()) return;
    // An element burst skill brings in one more skill per effective option, placed right after it
    // with the same level, exp and limit break.
    for (const auto& option : skill->ElementBurstEffectiveOptionList()) {
      auto effect = std::make_shared<LudraUnitActiveSkillModel>(
          UnitId, SkillOptionQuery::ElementBurstEffectiveActiveSkillId(*option), level, exp, limitBreak);
      if (!effect->IsValidSkill()) continue;
      // Marks the added skill so that it can be told apart from one that fills a slot.
      effect->SetIsElementBurstSkillEffectiveSkill(true);
      out.push_back(effect);
    }
  });
  return out;
}

std::vector<std::shared_ptr<LudraPassiveSkillModel>> UnitModel::GetPassiveSkillModelList() const {
  if (!record_) return ValidCarriedSkills(PassiveSkills);
  std::vector<std::shared_ptr<LudraPassiveSkillModel>> out;
  // Covers the last two slots. Passive skills get no added option skills.
  ForEachFilledSkillSlot(*this, 3, 5, [&](size_t, int32_t id, int32_t level, int32_t exp, int32_t limitBreak) {
    auto skill = std::make_shared<LudraPassiveSkillModel>(id, level, exp, limitBreak);
    if (skill->IsValidSkill()) out.push_back(skill);
  });
  return out;
}

// Describes the filled slots for display. Unlike the two lists above, it does not drop skills that
// fail IsValidSkill.
std::vector<SkillInfoModel> UnitModel::GetSkillInfoModelList() const {
  std::vector<SkillInfoModel> out;
  if (!MasterData()) return out;
  ForEachFilledSkillSlot(*this, 0, 5, [&](size_t i, int32_t id, int32_t level, int32_t exp, int32_t limitBreak) {
    auto row = UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreak(Rarity, limitBreak);
    // Without a matching row the threshold is 1, so a skill with limit break 0 counts as closed.
    const int32_t threshold = row ? row->limit_break : 1;
    SkillInfoModel info;
    // Numbered from 1, while the slot index starts at 0.
    info.SkillNumber = static_cast<int32_t>(i) + 1;
    if (i < 3)
      info.Skill = std::make_shared<LudraUnitActiveSkillModel>(UnitId, id, level, exp, limitBreak);
    else
      info.Skill = std::make_shared<LudraPassiveSkillModel>(id, level, exp, limitBreak);
    info.SkillLimitBreakMax = SkillLimitBreakMax();
    info.IsOpen = limitBreak >= threshold;
    out.push_back(std::move(info));
  });
  return out;
}

const std::vector<SkillInfoModel>& UnitModel::SkillInfoModelList() const {
  // Built once and kept, so the returned reference stays the same list from call to call.
  if (!skillInfo_) skillInfo_ = GetSkillInfoModelList();
  return *skillInfo_;
}

const UnitStatusValues& UnitModel::SkillBonusStatus() const {
  // Summed into a local first and stored when complete, then reused by later calls.
  if (!skillBonus_) {
    UnitStatusValues v;
    for (const auto& s : SkillInfoModelList()) {
      v.Hp += s.HpBonus();
      v.Offebse += s.OffenseBonus();
      v.Defense += s.DefenseBonus();
      v.Speed += s.SpeedBonus();
    }
    skillBonus_ = v;
  }
  return *skillBonus_;
}

const UnitAddedBonusStatus& UnitModel::GetUnitAddedBonusStatus() const {
  // Computed from the model's values at the first call; later changes to its status fields are not
  // picked up.
  if (!addedBonus_) addedBonus_ = Ludra::UnitAddedBonusStatus(*this);
  return *addedBonus_;
}

std::shared_ptr<const MasterUnitSkillLevel> SkillInfoModel::MasterUnitSkillLevelData() const {
  // The outer value tells whether the row was asked for and the inner pointer whether it exists,
  // so a missing row is looked up just once.
  if (!levelRow_) levelRow_ = UnitSkillLevelMasterRepository::GetMasterData(SkillLevel());
  return *levelRow_;
}

std::shared_ptr<const MasterUnitSkillLimitBreak> SkillInfoModel::MasterUnitSkillLimitBreakData() const {
  // A skill that was never limit broken has count 0 and uses the row of step 1.
  if (!limitBreakRow_) limitBreakRow_ = UnitSkillLimitBreakMasterAccessor::GetMasterData(std::max(1, LimitBreakCount()));
  return *limitBreakRow_;
}

int32_t SkillInfoModel::CurrentExpMax() const {
  auto row = MasterUnitSkillLevelData();
  return row ? row->exp_max : 0;
}

float SkillInfoModel::ExpRate() const {
  const int32_t max = CurrentExpMax();
  // A missing level row makes the maximum 0, and the ratio is then 0 instead of a division by
  // zero.
  return max == 0 ? 0.0f : static_cast<float>(CurrentExp()) / static_cast<float>(max);
}

int32_t SkillInfoModel::CurrentLevelMax() const {
  auto row = MasterUnitSkillLimitBreakData();
  return row ? row->level_max : 0;
}

UnitAddedBonusStatus::UnitAddedBonusStatus(const UnitModel& unit)
    : Hp(unit.Hp), Offense(unit.Offense), Defense(unit.Defense), Speed(unit.Speed) {
  // Skill bonuses go in first, so the friendly bonus works on offense and defense that already
  // contain them. Hp and speed get no friendly bonus.
  UnitStatusBonusCalculator::AddSkillBonusUnitStatus(unit.SkillBonusStatus(), Hp, Offense, Defense, Speed);
  UnitStatusBonusCalculator::AddFriendlyMaxBonusUnitStatus(unit.CharacterId, unit, Offense, Defense);
}

// ---- equipment ----

EquipmentInfoModel::EquipmentInfoModel(const EquipmentInfo& info) : record_(info) { Fill(); }

// Builds the record from loose values. It must be complete before Fill, which picks the master
// rows by equipment id, limit break and level.
EquipmentInfoModel::EquipmentInfoModel(int32_t equipmentId, int32_t level, int32_t limitBreak, int32_t exp) {
  record_.EquipmentId = equipmentId;
  record_.Level = level;
  record_.LimitBreak = limitBreak;
  record_.Exp = exp;
  record_.ProtectFlg = 0;
  record_.GetTime = 0;
  Fill();
}

void EquipmentInfoModel::Fill() {
  equipRow_ = EquipmentMasterAccessor::GetEquipment(record_.EquipmentId);
  // Without the equipment row no other row can be chosen, so the getters below answer 0 or an
  // empty string.
  if (!equipRow_) {
    engine::Debug::LogError("EquipmentInfoModel: no master equipment row for equipment " + std::to_string(record_.EquipmentId));
    return;
  }
  const auto& e = *equipRow_;
  typeRarityRow_ = EquipmentMasterAccessor::GetEquipmentTypeRarity(e.type, e.rarity);
  limitBreakRow_ = EquipmentMasterAccessor::GetEquipmentTypeRarityLimitBreak(e.type, e.rarity, record_.LimitBreak);
  // The top limit break step is known just from the type rarity row, so this lookup has to follow
  // that one.
  if (typeRarityRow_)
    maxLimitBreakRow_ =
        EquipmentMasterAccessor::GetEquipmentTypeRarityLimitBreak(e.type, e.rarity, typeRarityRow_->limit_break_max);
  rarityLevelRow_ = EquipmentMasterAccessor::GetEquipmentRarityLevel(e.rarity, record_.Level);
  // Skill id 0 means no passive skill. A passive row that is not found is not part of the check
  // below.
  if (e.skill_1 != 0) passiveRow_ = SkillMasterRepository::GetPassiveSkill(e.skill_1);
  // One log line covers however many of the four rows are missing, and filling goes on with what
  // was found.
  if (!typeRarityRow_ || !limitBreakRow_ || !maxLimitBreakRow_ || !rarityLevelRow_)
    engine::Debug::LogError("EquipmentInfoModel: missing master rows for equipment " + std::to_string(record_.EquipmentId));
  PassiveSkillId = e.skill_1;
  // Needs equipRow_ and maxLimitBreakRow_ from above; without the latter the four values stay at
  // their minimums.
  CurrentLevelHp = CalcStatus(e.hp_min, e.hp_max);
  CurrentLevelOffense = CalcStatus(e.offense_min, e.offense_max);
  CurrentLevelDefense = CalcStatus(e.defense_min, e.defense_max);
  CurrentLevelSpeed = CalcStatus(e.speed_min, e.speed_max);
}

Zel::Common::DateTime EquipmentInfoModel::GetDate() const { return ServerTimeUtility::ConvertToDateTime(record_.GetTime); }
int32_t EquipmentInfoModel::EquipId() const { return equipRow_ ? equipRow_->equipment_id : 0; }
int32_t EquipmentInfoModel::Type() const { return equipRow_ ? equipRow_->type : 0; }
int32_t EquipmentInfoModel::Rarity() const { return equipRow_ ? equipRow_->rarity : 0; }
std::string EquipmentInfoModel::EquipName() const { return equipRow_ ? equipRow_->name : ""; }
std::string EquipmentInfoModel::EquipNameRuby() const { return equipRow_ ? equipRow_->title : ""; }
// The cap at the current limit break step, whereas CalcStatus measures against the cap of the top
// step.
int32_t EquipmentInfoModel::LevelLimit() const { return limitBreakRow_ ? limitBreakRow_->level_max : 0; }
int32_t EquipmentInfoModel::LimitBreakMax() const { return typeRarityRow_ ? typeRarityRow_->limit_break_max : 0; }
int32_t EquipmentInfoModel::ExperienceLimit() const { return rarityLevelRow_ ? rarityLevelRow_->exp_max : 0; }
float EquipmentInfoModel::ExperienceRatio() const {
  // Full at the cap, whatever exp the record holds.
  if (IsCurrentLevelMax()) return 1.0f;
  int32_t limit = ExperienceLimit();
  return limit > 0 ? static_cast<float>(record_.Exp) / static_cast<float>(limit) : 0.0f;
}
int32_t EquipmentInfoModel::HpDefault() const { return equipRow_ ? equipRow_->hp_min : 0; }
int32_t EquipmentInfoModel::OffenseDefault() const { return equipRow_ ? equipRow_->offense_min : 0; }
int32_t EquipmentInfoModel::DefenseDefault() const { return equipRow_ ? equipRow_->defense_min : 0; }
int32_t EquipmentInfoModel::SpeedDefault() const { return equipRow_ ? equipRow_->speed_min : 0; }
int32_t EquipmentInfoModel::HpLimit() const { return equipRow_ ? equipRow_->hp_max : 0; }
int32_t EquipmentInfoModel::OffenseLimit() const { return equipRow_ ? equipRow_->offense_max : 0; }
int32_t EquipmentInfoModel::DefenseLimit() const { return equipRow_ ? equipRow_->defense_max : 0; }
int32_t EquipmentInfoModel::SpeedLimit() const { return equipRow_ ? equipRow_->speed_max : 0; }
int32_t EquipmentInfoModel::Price() const {
  // A default of 100 and 10 per level gives 140 at level 5. Levels below 1 are priced like level
  // 1.
  return typeRarityRow_ ? typeRarityRow_->PriceDefault() + typeRarityRow_->PriceAdd() * std::max(0, record_.Level - 1) : 0;
}
int32_t EquipmentInfoModel::UpgradeExp() const {
  // Level 1 is worth the default; with a default of 50 and 5 per level, level 4 gives 65.
  return typeRarityRow_ ? typeRarityRow_->UpgradeExpDefault() + typeRarityRow_->UpgradeExpAdd() * (record_.Level - 1) : 0;
}

// One curve from level 1 to the top step's cap, with no split at the first limit break as units
// have. With a coefficient of 100, values 100 -> 200 and a cap of 81, level 41 gives t = 40 / 80
// and a result of 150.
int32_t EquipmentInfoModel::CalcStatus(int32_t initial, int32_t max) const {
  const int32_t cap = maxLimitBreakRow_ ? maxLimitBreakRow_->level_max : 0;
  // A cap below 2 means a missing row or no levels to grow through, and cap - 1 would not be a
  // usable divisor.
  if (cap < 2 || !equipRow_) return initial;
  float t = CurveT(static_cast<float>(record_.Level - 1), static_cast<float>(cap - 1));
  float value = static_cast<float>(max - initial) * std::pow(t, static_cast<float>(equipRow_->growth_coefficient) / 100.0f) +
                static_cast<float>(initial);
  // Halves go to the even neighbour: 150.5 becomes 150, where a unit's status would become 151.
  return static_cast<int32_t>(Zel::Common::Rounding::HalfToEven(value));
}

}  // namespace Ludra
