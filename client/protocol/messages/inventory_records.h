#pragma once
// The player data records of the update block and of the login response: units, characters,
// equipment, parties, materials, tickets, currencies, VIP state and episode progress. Each names
// its key, which `HasSameKey` compares.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/protocol/messages/server_record.h"

namespace Ludra {

// One unit of the player: level, experience, luck, limit break, the level, experience and limit break of
// skills 1 to 5, overdrive level and the time obtained.
struct UnitInfo : PlayerInfoBase<UnitInfo> {
  int32_t UnitId = -1;
  int32_t LimitBreak = -1;
  int32_t Level = -1;
  int32_t Exp = -1;
  int32_t Luck = -1;
  int32_t Skill1LimitBreak = -1;
  int32_t Skill1Level = -1;
  int32_t Skill1Exp = -1;
  int32_t Skill2LimitBreak = -1;
  int32_t Skill2Level = -1;
  int32_t Skill2Exp = -1;
  int32_t Skill3LimitBreak = -1;
  int32_t Skill3Level = -1;
  int32_t Skill3Exp = -1;
  int32_t Skill4LimitBreak = -1;
  int32_t Skill4Level = -1;
  int32_t Skill4Exp = -1;
  int32_t Skill5LimitBreak = -1;
  int32_t Skill5Level = -1;
  int32_t Skill5Exp = -1;
  int32_t OverDriveLevel = -1;
  int32_t GetTime = -1;

  bool HasSameKey(const UnitInfo& other) const override { return UnitId == other.UnitId; }
  ENGINE_RECORD(UnitInfo, UnitId, LimitBreak, Level, Exp, Luck, Skill1LimitBreak, Skill1Level, Skill1Exp, Skill2LimitBreak, Skill2Level, Skill2Exp, Skill3LimitBreak, Skill3Level, Skill3Exp, Skill4LimitBreak, Skill4Level, Skill4Exp, Skill5LimitBreak, Skill5Level, Skill5Exp, OverDriveLevel, GetTime)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A character's closeness level and points with the player, and its three done flags for single play, co-op
// play and investigations.
struct CharacterInfo : PlayerInfoBase<CharacterInfo> {
  int32_t CharacterId = -1;
  int32_t FriendlyLevel = -1;
  int32_t FriendlyPoint = -1;
  int32_t SingleDoneFlg = -1;
  int32_t MultiDoneFlg = -1;
  int32_t InvestigationDoneFlg = -1;

  bool HasSameKey(const CharacterInfo& other) const override { return CharacterId == other.CharacterId; }
  ENGINE_RECORD(CharacterInfo, CharacterId, FriendlyLevel, FriendlyPoint, SingleDoneFlg, MultiDoneFlg, InvestigationDoneFlg)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// One piece of equipment the player owns; `ProtectFlg` 1 protects it from selling and use as material.
struct EquipmentInfo : PlayerInfoBase<EquipmentInfo> {
  std::optional<std::string> PlayerEquipmentId;
  int32_t EquipmentId = -1;
  int32_t Level = -1;
  int32_t Exp = -1;
  int32_t LimitBreak = -1;
  int32_t ProtectFlg = -1;
  int32_t GetTime = -1;

  bool HasSameKey(const EquipmentInfo& other) const override { return PlayerEquipmentId == other.PlayerEquipmentId; }
  ENGINE_RECORD(EquipmentInfo, PlayerEquipmentId, EquipmentId, Level, Exp, LimitBreak, ProtectFlg, GetTime)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// One slot of a party: the unit and the player equipment id it carries (empty string or absent for none).
struct PartySlotInfo : PlayerInfoBase<PartySlotInfo> {
  int32_t UnitId = -1;
  std::optional<std::string> PlayerEquipmentId;

  ENGINE_RECORD(PartySlotInfo, UnitId, PlayerEquipmentId)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// One saved party: number, name and slots.
struct PartyInfo : PlayerInfoBase<PartyInfo> {
  int32_t PartyNo = -1;
  std::optional<std::string> PartyName;
  std::optional<std::vector<PartySlotInfo>> PartySlotInfoList;

  bool HasSameKey(const PartyInfo& other) const override { return PartyNo == other.PartyNo; }
  ENGINE_RECORD(PartyInfo, PartyNo, PartyName, PartySlotInfoList)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A unit upgrade material and its count.
struct UnitUpgradeMaterialInfo : PlayerInfoBase<UnitUpgradeMaterialInfo> {
  int32_t UnitUpgradeMaterialId = -1;
  int32_t Count = -1;

  bool HasSameKey(const UnitUpgradeMaterialInfo& other) const override { return UnitUpgradeMaterialId == other.UnitUpgradeMaterialId; }
  ENGINE_RECORD(UnitUpgradeMaterialInfo, UnitUpgradeMaterialId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A unit limit-break material and its count.
struct UnitLimitBreakMaterialInfo : PlayerInfoBase<UnitLimitBreakMaterialInfo> {
  int32_t UnitLimitBreakMaterialId = -1;
  int32_t Count = -1;

  bool HasSameKey(const UnitLimitBreakMaterialInfo& other) const override { return UnitLimitBreakMaterialId == other.UnitLimitBreakMaterialId; }
  ENGINE_RECORD(UnitLimitBreakMaterialInfo, UnitLimitBreakMaterialId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A unit limit-break crystal and its count.
struct UnitLimitBreakCrystalInfo : PlayerInfoBase<UnitLimitBreakCrystalInfo> {
  int32_t UnitLimitBreakCrystalId = -1;
  int32_t Count = -1;

  bool HasSameKey(const UnitLimitBreakCrystalInfo& other) const override { return UnitLimitBreakCrystalId == other.UnitLimitBreakCrystalId; }
  ENGINE_RECORD(UnitLimitBreakCrystalInfo, UnitLimitBreakCrystalId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A skill upgrade material and its count.
struct UnitSkillUpgradeMaterialInfo : PlayerInfoBase<UnitSkillUpgradeMaterialInfo> {
  int32_t UnitSkillUpgradeMaterialId = -1;
  int32_t Count = -1;

  bool HasSameKey(const UnitSkillUpgradeMaterialInfo& other) const override { return UnitSkillUpgradeMaterialId == other.UnitSkillUpgradeMaterialId; }
  ENGINE_RECORD(UnitSkillUpgradeMaterialInfo, UnitSkillUpgradeMaterialId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A skill limit-break material and its count.
struct UnitSkillLimitBreakMaterialInfo : PlayerInfoBase<UnitSkillLimitBreakMaterialInfo> {
  int32_t UnitSkillLimitBreakMaterialId = -1;
  int32_t Count = -1;

  bool HasSameKey(const UnitSkillLimitBreakMaterialInfo& other) const override { return UnitSkillLimitBreakMaterialId == other.UnitSkillLimitBreakMaterialId; }
  ENGINE_RECORD(UnitSkillLimitBreakMaterialInfo, UnitSkillLimitBreakMaterialId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A title (achievement) the player holds.
struct AchievementInfo : PlayerInfoBase<AchievementInfo> {
  int32_t AchievementId = -1;

  bool HasSameKey(const AchievementInfo& other) const override { return AchievementId == other.AchievementId; }
  ENGINE_RECORD(AchievementInfo, AchievementId)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A gacha ticket and its count.
struct GachaTicketInfo : PlayerInfoBase<GachaTicketInfo> {
  int32_t GachaTicketId = -1;
  int32_t Count = -1;

  bool HasSameKey(const GachaTicketInfo& other) const override { return GachaTicketId == other.GachaTicketId; }
  ENGINE_RECORD(GachaTicketInfo, GachaTicketId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// An event gacha ticket, its count and the time it expires.
struct GachaEventTicketInfo : PlayerInfoBase<GachaEventTicketInfo> {
  int32_t EventGachaTicketId = -1;
  int32_t Count = -1;
  int32_t LimitTime = -1;

  bool HasSameKey(const GachaEventTicketInfo& other) const override { return EventGachaTicketId == other.EventGachaTicketId && LimitTime == other.LimitTime; }
  ENGINE_RECORD(GachaEventTicketInfo, EventGachaTicketId, Count, LimitTime)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A stamina recovery item, its count and expiry time.
struct StaminaItemInfo : PlayerInfoBase<StaminaItemInfo> {
  int32_t StaminaItemId = -1;
  int32_t Count = -1;
  int32_t LimitTime = -1;

  bool HasSameKey(const StaminaItemInfo& other) const override { return StaminaItemId == other.StaminaItemId && LimitTime == other.LimitTime; }
  ENGINE_RECORD(StaminaItemInfo, StaminaItemId, Count, LimitTime)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// An exchange ticket and its count.
struct ExchangeTicketInfo : PlayerInfoBase<ExchangeTicketInfo> {
  int32_t ExchangeTicketId = -1;
  int32_t Count = -1;

  bool HasSameKey(const ExchangeTicketInfo& other) const override { return ExchangeTicketId == other.ExchangeTicketId; }
  ENGINE_RECORD(ExchangeTicketInfo, ExchangeTicketId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// An item that shortens investigations and its count.
struct InvestigationTimesavingItem : PlayerInfoBase<InvestigationTimesavingItem> {
  int32_t InvestigationTimesavingItemId = -1;
  int32_t Count = -1;

  bool HasSameKey(const InvestigationTimesavingItem& other) const override { return InvestigationTimesavingItemId == other.InvestigationTimesavingItemId; }
  ENGINE_RECORD(InvestigationTimesavingItem, InvestigationTimesavingItemId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A medal (exchange currency) and its count.
struct Medal : PlayerInfoBase<Medal> {
  int32_t MedalId = -1;
  int32_t Count = -1;

  bool HasSameKey(const Medal& other) const override { return MedalId == other.MedalId; }
  ENGINE_RECORD(Medal, MedalId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A quest unlock key item and its count.
struct Unlockkeyitem : PlayerInfoBase<Unlockkeyitem> {
  int32_t UnlockKeyItemId = -1;
  int32_t Count = -1;

  bool HasSameKey(const Unlockkeyitem& other) const override { return UnlockKeyItemId == other.UnlockKeyItemId; }
  ENGINE_RECORD(Unlockkeyitem, UnlockKeyItemId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The player's paid and free premium stones (single record).
struct StoneInfo : PlayerInfoBase<StoneInfo> {
  int32_t Paid = -1;
  int32_t Free = -1;

  ENGINE_RECORD(StoneInfo, Paid, Free)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The player's VIP state: class, base id, login count, purchase date, expiry time and whether the VIP popup
// is due (single record).
struct VipInfo : PlayerInfoBase<VipInfo> {
  int32_t VipClass = -1;
  int32_t VipBaseId = -1;
  int32_t LoginCount = -1;
  int32_t PurchaseDate = -1;
  int32_t LimitTime = -1;
  int32_t FlgPopup = -1;

  ENGINE_RECORD(VipInfo, VipClass, VipBaseId, LoginCount, PurchaseDate, LimitTime, FlgPopup)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The state of a VIP trial, with the same fields as `VipInfo` but the popup flag (single record).
struct VipTrialInfo : PlayerInfoBase<VipTrialInfo> {
  int32_t VipClass = -1;
  int32_t VipBaseId = -1;
  int32_t LoginCount = -1;
  int32_t PurchaseDate = -1;
  int32_t LimitTime = -1;

  ENGINE_RECORD(VipTrialInfo, VipClass, VipBaseId, LoginCount, PurchaseDate, LimitTime)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Progress of a main story episode.
struct MainEpisodeInfo : PlayerInfoBase<MainEpisodeInfo> {
  int32_t MainEpisodeId = -1;
  int32_t EvaluationId1ClearFlg = -1;
  int32_t EvaluationId2ClearFlg = -1;
  int32_t EvaluationId3ClearFlg = -1;
  int32_t ChallengeCount = -1;
  int32_t FirstClearTime = -1;
  int32_t IsTodayChallenge = -1;

  bool HasSameKey(const MainEpisodeInfo& other) const override { return MainEpisodeId == other.MainEpisodeId; }
  bool IsCleared() const { return FirstClearTime != 0; }
  bool IsEvaluationId1Cleared() const { return EvaluationId1ClearFlg == 1; }
  bool IsEvaluationId2Cleared() const { return EvaluationId2ClearFlg == 1; }
  bool IsEvaluationId3Cleared() const { return EvaluationId3ClearFlg == 1; }
  ENGINE_RECORD(MainEpisodeInfo, MainEpisodeId, EvaluationId1ClearFlg, EvaluationId2ClearFlg, EvaluationId3ClearFlg, ChallengeCount, FirstClearTime, IsTodayChallenge)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Progress of a character story episode.
struct CharacterEpisodeInfo : PlayerInfoBase<CharacterEpisodeInfo> {
  int32_t CharacterEpisodeId = -1;
  int32_t EvaluationId1ClearFlg = -1;
  int32_t EvaluationId2ClearFlg = -1;
  int32_t EvaluationId3ClearFlg = -1;
  int32_t ChallengeCount = -1;
  int32_t FirstClearTime = -1;
  int32_t IsTodayChallenge = -1;

  bool HasSameKey(const CharacterEpisodeInfo& other) const override { return CharacterEpisodeId == other.CharacterEpisodeId; }
  bool IsClear() const { return FirstClearTime != 0; }
  bool IsClearEvaluationId1() const { return EvaluationId1ClearFlg == 1; }
  bool IsClearEvaluationId2() const { return EvaluationId2ClearFlg == 1; }
  bool IsClearEvaluationId3() const { return EvaluationId3ClearFlg == 1; }
  ENGINE_RECORD(CharacterEpisodeInfo, CharacterEpisodeId, EvaluationId1ClearFlg, EvaluationId2ClearFlg, EvaluationId3ClearFlg, ChallengeCount, FirstClearTime, IsTodayChallenge)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Progress of a key (unlockable) episode.
struct KeyEpisodeInfo : PlayerInfoBase<KeyEpisodeInfo> {
  int32_t KeyEpisodeId = -1;
  int32_t EvaluationId1ClearFlg = -1;
  int32_t EvaluationId2ClearFlg = -1;
  int32_t EvaluationId3ClearFlg = -1;
  int32_t ChallengeCount = -1;
  int32_t FirstClearTime = -1;
  int32_t IsTodayChallenge = -1;

  bool HasSameKey(const KeyEpisodeInfo& other) const override { return KeyEpisodeId == other.KeyEpisodeId; }
  ENGINE_RECORD(KeyEpisodeInfo, KeyEpisodeId, EvaluationId1ClearFlg, EvaluationId2ClearFlg, EvaluationId3ClearFlg, ChallengeCount, FirstClearTime, IsTodayChallenge)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Progress of an advent event episode.
struct AdventEpisodeInfo : PlayerInfoBase<AdventEpisodeInfo> {
  int32_t AdventEpisodeId = -1;
  int32_t EvaluationId1ClearFlg = -1;
  int32_t EvaluationId2ClearFlg = -1;
  int32_t EvaluationId3ClearFlg = -1;
  int32_t ChallengeCount = -1;
  int32_t FirstClearTime = -1;
  int32_t IsTodayChallenge = -1;

  bool HasSameKey(const AdventEpisodeInfo& other) const override { return AdventEpisodeId == other.AdventEpisodeId; }
  ENGINE_RECORD(AdventEpisodeInfo, AdventEpisodeId, EvaluationId1ClearFlg, EvaluationId2ClearFlg, EvaluationId3ClearFlg, ChallengeCount, FirstClearTime, IsTodayChallenge)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Progress of a limited event episode.
struct LimitedEventEpisodeInfo : PlayerInfoBase<LimitedEventEpisodeInfo> {
  int32_t LimitedEventEpisodeId = -1;
  int32_t EvaluationId1ClearFlg = -1;
  int32_t EvaluationId2ClearFlg = -1;
  int32_t EvaluationId3ClearFlg = -1;
  int32_t ChallengeCount = -1;
  int32_t FirstClearTime = -1;
  int32_t IsTodayChallenge = -1;

  bool HasSameKey(const LimitedEventEpisodeInfo& other) const override { return LimitedEventEpisodeId == other.LimitedEventEpisodeId; }
  ENGINE_RECORD(LimitedEventEpisodeInfo, LimitedEventEpisodeId, EvaluationId1ClearFlg, EvaluationId2ClearFlg, EvaluationId3ClearFlg, ChallengeCount, FirstClearTime, IsTodayChallenge)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Progress of a rotation event episode.
struct RotationEventEpisodeInfo : PlayerInfoBase<RotationEventEpisodeInfo> {
  int32_t RotationEventEpisodeId = -1;
  int32_t EvaluationId1ClearFlg = -1;
  int32_t EvaluationId2ClearFlg = -1;
  int32_t EvaluationId3ClearFlg = -1;
  int32_t ChallengeCount = -1;
  int32_t FirstClearTime = -1;
  int32_t IsTodayChallenge = -1;

  bool HasSameKey(const RotationEventEpisodeInfo& other) const override { return RotationEventEpisodeId == other.RotationEventEpisodeId; }
  ENGINE_RECORD(RotationEventEpisodeInfo, RotationEventEpisodeId, EvaluationId1ClearFlg, EvaluationId2ClearFlg, EvaluationId3ClearFlg, ChallengeCount, FirstClearTime, IsTodayChallenge)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A unit story episode the player has read.
struct UnitEpisodeInfo : PlayerInfoBase<UnitEpisodeInfo> {
  int32_t UnitEpisodeId = -1;

  bool HasSameKey(const UnitEpisodeInfo& other) const override { return UnitEpisodeId == other.UnitEpisodeId; }
  ENGINE_RECORD(UnitEpisodeInfo, UnitEpisodeId)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

}  // namespace Ludra
