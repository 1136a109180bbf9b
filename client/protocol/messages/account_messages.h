/*
 * Defines the request and response pairs that open a session. The server check can name a host,
 * the login brings the session values together with the player's data, and the terms request sends
 * back the accepted types when the login answer lists some. Requests name their end point and
 * their fields; responses are filled from the Response part of the envelope. Members start as -1
 * or without a value, so a 0 or an empty text from the server can be told from nothing sent.
 */
#pragma once
// The messages of the session start: the server check, the login and the agreement to terms.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/protocol/messages/envelope.h"

namespace Ludra {

struct RequestManageCheck : RequestBase {
  std::string EndPoint() const override { return "/manage/check"; }
  // A message without fields still has to provide a field list, so it returns an empty tuple.
  static constexpr auto FieldList() { return std::tuple<>(); }
};

// If the answer has no body or an empty one, the success callback still receives this record with
// its defaults: HostType -1 and no Host or HostKey.
struct ResponseManageCheck : ResponseMessageBase, IServerRecord {
  int32_t HostType = -1;
  std::optional<std::string> Host;
  std::optional<std::string> HostKey;

  ENGINE_RECORD(ResponseManageCheck, HostType, Host, HostKey)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// All members are optional, so the sender fills in just those it has.
struct RequestManageLogin : RequestBase {
  std::optional<std::string> ClientId;
  std::optional<std::string> PushDeviceToken;
  std::optional<std::string> IdTokenQuarn;
  std::optional<std::string> ViewerIdVelk;
  std::optional<std::string> OnetimeTokenVelk;

  std::string EndPoint() const override { return "/manage/login"; }
  // Names the fields of the record. The retry members inherited from RequestBase are left out and
  // so are not serialised.
  ENGINE_RECORD(RequestManageLogin, ClientId, PushDeviceToken, IdTokenQuarn, ViewerIdVelk, OnetimeTokenVelk)
};

// The login answer with the whole player data. The members whose records belong to the
// feature messages (push notice settings, boost items, unfinished quests) are added with them.
struct ResponseManageLogin : ResponseMessageBase, IServerRecord {
  std::optional<std::string> ClientId;
  // The token, salt, player code and personal key go into the session at login and replace the
  // values it held before.
  std::optional<std::string> PlayerToken;
  std::optional<std::string> ParameterSalt;
  std::optional<std::string> PlayerCode;
  std::optional<std::string> PersonalKey;
  int32_t TutorialStep = -1;
  std::optional<std::vector<int32_t>> TermsTypeList;
  std::optional<std::string> ClientMasterTag;
  std::optional<std::string> ClientResourceTag;
  // The type is written as Ludra::PlayerInfo because the member's own name hides it inside the
  // struct. From here on the members, except PushDeviceTokenStatus, match those of ApiSetInfo in
  // name and type: the login brings the full data and later answers bring the changes.
  std::optional<Ludra::PlayerInfo> PlayerInfo;
  std::optional<std::vector<CharacterInfo>> CharacterList;
  std::optional<std::vector<MainEpisodeInfo>> MainEpisodeList;
  std::optional<std::vector<EquipmentInfo>> EquipmentList;
  std::optional<std::vector<PartyInfo>> PartyList;
  std::optional<std::vector<UnitLimitBreakCrystalInfo>> UnitLimitBreakCrystalList;
  std::optional<std::vector<UnitLimitBreakMaterialInfo>> UnitLimitBreakMaterialList;
  std::optional<std::vector<UnitInfo>> UnitList;
  std::optional<std::vector<UnitSkillLimitBreakMaterialInfo>> UnitSkillLimitBreakMaterialList;
  std::optional<std::vector<UnitSkillUpgradeMaterialInfo>> UnitSkillUpgradeMaterialList;
  std::optional<std::vector<UnitUpgradeMaterialInfo>> UnitUpgradeMaterialList;
  std::optional<std::vector<AchievementInfo>> AchievementList;
  std::optional<std::vector<GachaTicketInfo>> GachaTicketList;
  std::optional<std::vector<StaminaItemInfo>> StaminaItemList;
  std::optional<Ludra::StoneInfo> StoneInfo;
  std::optional<Ludra::VipInfo> VipInfo;
  std::optional<Ludra::VipTrialInfo> VipTrialInfo;
  std::optional<std::vector<LimitedEventEpisodeInfo>> LimitedEventEpisodeList;
  std::optional<std::vector<CharacterEpisodeInfo>> CharacterEpisodeList;
  std::optional<std::vector<RotationEventEpisodeInfo>> RotationEventEpisodeList;
  std::optional<std::vector<UnitEpisodeInfo>> UnitEpisodeList;
  std::optional<std::vector<KeyEpisodeInfo>> KeyEpisodeList;
  std::optional<std::vector<AdventEpisodeInfo>> AdventEpisodeList;
  std::optional<std::vector<int32_t>> TutorialList;
  std::optional<std::vector<Medal>> MedalList;
  std::optional<std::vector<Unlockkeyitem>> UnlockKeyItemList;
  std::optional<std::vector<GachaEventTicketInfo>> EventGachaTicketList;
  int32_t PushDeviceTokenStatus = -1;
  std::optional<std::vector<InvestigationTimesavingItem>> InvestigationTimesavingItemList;
  std::optional<std::vector<ExchangeTicketInfo>> ExchangeTicketList;

  // A missing list and an empty one both mean there is nothing to agree to; a list such as {1, 2}
  // gives true. The first test also guards the access to the list.
  bool NeedAgreeToTerms() const { return TermsTypeList && !TermsTypeList->empty(); }
  // A new member has to be named here as well as declared, since the record's fields are taken
  // from this list.
  ENGINE_RECORD(ResponseManageLogin, ClientId, PlayerToken, ParameterSalt, PlayerCode, PersonalKey, TutorialStep,
                TermsTypeList, ClientMasterTag, ClientResourceTag, PlayerInfo, CharacterList, MainEpisodeList,
                EquipmentList, PartyList, UnitLimitBreakCrystalList, UnitLimitBreakMaterialList, UnitList,
                UnitSkillLimitBreakMaterialList, UnitSkillUpgradeMaterialList, UnitUpgradeMaterialList,
                AchievementList, GachaTicketList, StaminaItemList, StoneInfo, VipInfo, VipTrialInfo,
                LimitedEventEpisodeList, CharacterEpisodeList, RotationEventEpisodeList, UnitEpisodeList,
                KeyEpisodeList, AdventEpisodeList, TutorialList, MedalList, UnlockKeyItemList, EventGachaTicketList,
                PushDeviceTokenStatus, InvestigationTimesavingItemList, ExchangeTicketList)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

struct RequestHomeAgreeterms : RequestBase {
  // Has the same type as TermsTypeList in the login answer, so that list can be handed over as it
  // is.
  std::optional<std::vector<int32_t>> TermsTypeList;
  std::string EndPoint() const override { return "/home/agreeterms"; }
  ENGINE_RECORD(RequestHomeAgreeterms, TermsTypeList)
};

// Carries no data: the call of the success callback is itself the confirmation.
struct ResponseHomeAgreeterms : ResponseMessageBase {
  static constexpr auto FieldList() { return std::tuple<>(); }
};

}  // namespace Ludra
