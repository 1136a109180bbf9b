#include "client/data/user/player_data_accessor.h"

#include <algorithm>

#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"

namespace Ludra {

int64_t RecoveryPointCalculator::GetPts(int64_t nowPts, int64_t maxPts, int64_t clock, int64_t last) const {
  if (_recoverSecPer1pts < 1) return 0;
  return GetRangeCheckPts(nowPts + (clock - last) / _recoverSecPer1pts, maxPts);
}

int64_t RecoveryPointCalculator::GetPtsUpRemainTime(int64_t clock, int64_t last) const {
  if (_recoverSecPer1pts < 1) return -1;
  return _recoverSecPer1pts - (clock - last) % _recoverSecPer1pts;
}

int64_t RecoveryPointCalculator::GetAllPtsUpRemainTime(int64_t nowPts, int64_t maxPts, int64_t clock,
                                                       int64_t last) const {
  int64_t rest = last + static_cast<int64_t>(_recoverSecPer1pts) * (maxPts - nowPts) - clock;
  return rest < 0 ? 0 : rest;
}

int64_t RecoveryPointCalculator::GetRangeCheckPts(int64_t val, int64_t max) { return std::clamp<int64_t>(val, 0, std::max<int64_t>(max, 0)); }

namespace {
const PlayerData* P() {
  const auto& p = DataManager::PlayerData();
  return p ? &*p : nullptr;
}
template <class L, class Pred>
int32_t CountOf(const L& list, Pred match) {
  for (const auto& e : list)
    if (match(e)) return e.Count;
  return 0;
}
}  // namespace

std::string PlayerDataAccessor::PlayerName() const {
  const auto* p = P();
  return p && p->PlayerInfo.IsAssigned() ? p->PlayerInfo.PlayerName.value_or("") : "";
}
int32_t PlayerDataAccessor::Level() const {
  const auto* p = P();
  return p && p->PlayerInfo.IsAssigned() ? p->PlayerInfo.Level : -1;
}
int32_t PlayerDataAccessor::Money() const { return P() ? P()->PlayerInfo.Money : 0; }
int32_t PlayerDataAccessor::FriendPoint() const { return P() ? P()->PlayerInfo.FriendPoint : 0; }
int32_t PlayerDataAccessor::Stone() const {
  const auto* p = P();
  if (!p || !p->StoneInfo.IsAssigned()) return 0;
  return std::max(p->StoneInfo.Paid, 0) + std::max(p->StoneInfo.Free, 0);
}
int32_t PlayerDataAccessor::VipClass() const {
  const auto* p = P();
  return p && p->VipInfo.IsAssigned() ? std::max(p->VipInfo.VipClass, 0) : 0;
}
int64_t PlayerDataAccessor::ExpBoostExpireTime() const {
  const auto* p = P();
  return p && p->PlayerInfo.IsAssigned() ? std::max(p->PlayerInfo.ExpBoostExpireTime, 0) : 0;
}
bool PlayerDataAccessor::IsExpBoosting() const {
  return ExpBoostExpireTime() > static_cast<int64_t>(ServerTimeUtility::GetCurrentUnixTime());
}
int32_t PlayerDataAccessor::AgeType() const {
  const auto* p = P();
  int32_t a = p ? static_cast<int32_t>(p->PlayerInfo.AgeType) : 0;
  return a >= 1 && a <= 3 ? a : 99;
}

int32_t PlayerDataAccessor::GetGachaTicketCountFromTicketId(int32_t id) const {
  return P() ? CountOf(P()->GachaTicketList, [&](const auto& t) { return t.GachaTicketId == id; }) : 0;
}
int32_t PlayerDataAccessor::GetEventGachaTicketCountFromTicketId(int32_t id) const {
  return P() ? CountOf(P()->EventGachaTicketList, [&](const auto& t) { return t.EventGachaTicketId == id; }) : 0;
}
int32_t PlayerDataAccessor::GetQuestKeyCount(int32_t id) const {
  return P() ? CountOf(P()->UnlockKeyItemList, [&](const auto& t) { return t.UnlockKeyItemId == id; }) : 0;
}
int32_t PlayerDataAccessor::GetApRecoverItemCount(int32_t id) const {
  return P() ? CountOf(P()->StaminaItemList, [&](const auto& t) { return t.StaminaItemId == id; }) : 0;
}
bool PlayerDataAccessor::IsGotAchievement(int32_t id) const {
  const auto* p = P();
  if (!p) return false;
  return std::any_of(p->AchievementList.begin(), p->AchievementList.end(),
                     [&](const auto& a) { return a.AchievementId == id; });
}

int64_t PlayerDataAccessor::GetHaveCount(ItemType type, int32_t id) const {
  const auto* p = P();
  if (!p) return 0;
  switch (type) {
    case ItemType::Equipment:
      return std::count_if(p->EquipmentList.begin(), p->EquipmentList.end(), [&](const auto& e) { return e.EquipmentId == id; });
    case ItemType::Money: return std::max(Money(), 0);
    case ItemType::FriendPoint: return std::max(FriendPoint(), 0);
    case ItemType::FreeStone: return std::max(p->StoneInfo.Free, 0);
    case ItemType::PaidStone: return std::max(p->StoneInfo.Paid, 0);
    case ItemType::Stamina: return GetApRecoverItemCount(id);
    case ItemType::UnitUpgradeMaterial:
      return CountOf(p->UnitUpgradeMaterialList, [&](const auto& m) { return m.UnitUpgradeMaterialId == id; });
    case ItemType::UnitLimitBreakMaterial:
      return CountOf(p->UnitLimitBreakMaterialList, [&](const auto& m) { return m.UnitLimitBreakMaterialId == id; });
    case ItemType::UnitLimitBreakCrystal:
      return CountOf(p->UnitLimitBreakCrystalList, [&](const auto& m) { return m.UnitLimitBreakCrystalId == id; });
    case ItemType::SkillUpgradeMaterial:
      return CountOf(p->UnitSkillUpgradeMaterialList, [&](const auto& m) { return m.UnitSkillUpgradeMaterialId == id; });
    case ItemType::SkillLimitBreakMaterial:
      return CountOf(p->UnitSkillLimitBreakMaterialList, [&](const auto& m) { return m.UnitSkillLimitBreakMaterialId == id; });
    case ItemType::GachaTicket: return GetGachaTicketCountFromTicketId(id);
    case ItemType::QuestUnlockKeyItem: return GetQuestKeyCount(id);
    case ItemType::InvestigationItem: return p->GetInvestigationTimesavingItemCount();
    case ItemType::ExchangeTicket:
      return CountOf(p->ExchangeTicketList, [&](const auto& t) { return t.ExchangeTicketId == id; });
    default: return 0;  // a unit is never counted; other types are not held as counts
  }
}

bool PlayerDataAccessor::ItemExists(ItemType type, int32_t id) const {
  const auto* p = P();
  if (!p) return false;
  switch (type) {
    case ItemType::Unit:
      return std::any_of(p->UnitList.begin(), p->UnitList.end(), [&](const auto& u) { return u.UnitId == id; });
    case ItemType::InvestigationItem:
    case ItemType::ExchangeTicket:
      return false;
    default: return GetHaveCount(type, id) > 0;
  }
}

std::vector<RaidEventEpisodeInfoModel> PlayerDataAccessor::GetRaidEventEpisodeInfoModelList() {
  std::vector<RaidEventEpisodeInfoModel> models;
  if (const auto* p = P())
    for (const auto& e : p->MainEpisodeList) models.push_back({e.MainEpisodeId});
  return models;
}

}  // namespace Ludra
