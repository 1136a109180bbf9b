/*
 * Fills the requests for unit upgrades, limit breaks, skills and character voices and passes them
 * to ApiClientPattern::SuccessOnly. The unit calls send the player's present money and materials
 * beside the amounts to be used, taken as the caller gives them; nothing here compares or
 * subtracts them. Some calls also take a finish callback, which travels in the pattern's options
 * apart from the success callback.
 */
#include "client/protocol/clients/unit_api_clients.h"

#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {

// The now and use lists have the same type, as have the two money values, so a mix-up compiles.
// The order here is now money, now list, use money, use list.
engine::Steps UnitUpgradeApi::RequestUnitUpgradeEnumerator(UnitInfo baseUnit, int32_t nowMoney,
                                                           std::vector<UnitUpgradeMaterialInfo> nowList, int32_t useMoney,
                                                           std::vector<UnitUpgradeMaterialInfo> useList,
                                                           std::function<void(const ResponseUnitUpgrade&)> callback,
                                                           std::function<void()> finishResponseCallback) {
  RequestUnitUpgrade request;
  request.BaseUnit = std::move(baseUnit);
  request.NowMoney = nowMoney;
  request.NowUnitUpgradeMaterialList = std::move(nowList);
  request.UseMoney = useMoney;
  request.UseUnitUpgradeMaterialList = std::move(useList);
  ApiClientPattern::Options options;
  // Kept apart from callback, which receives the response; this one takes no arguments and so
  // can't tell the caller about the result.
  options.onFinish = std::move(finishResponseCallback);
  return ApiClientPattern::SuccessOnly<RequestUnitUpgrade, ResponseUnitUpgrade>(std::move(request), std::move(callback), options);
}

// The argument order differs from the upgrade call: both money values come first, then the
// materials as now and use, then the crystals as now and use. There is no finish callback, so the
// default options apply.
engine::Steps UnitUpgradeApi::RequestUnitLimitBreakEnumerator(UnitInfo baseUnit, int32_t nowMoney, int32_t useMoney,
                                                              std::vector<UnitLimitBreakMaterialInfo> nowMaterials,
                                                              std::vector<UnitLimitBreakMaterialInfo> useMaterials,
                                                              std::vector<UnitLimitBreakCrystalInfo> nowCrystals,
                                                              std::vector<UnitLimitBreakCrystalInfo> useCrystals,
                                                              std::function<void(const ResponseUnitLimitBreak&)> callback) {
  RequestUnitLimitBreak request;
  request.BaseUnit = std::move(baseUnit);
  request.NowMoney = nowMoney;
  request.UseMoney = useMoney;
  request.NowUnitLimitBreakMaterialList = std::move(nowMaterials);
  request.UseUnitLimitBreakMaterialList = std::move(useMaterials);
  request.NowUnitLimitBreakCrystalList = std::move(nowCrystals);
  request.UseUnitLimitBreakCrystalList = std::move(useCrystals);
  return ApiClientPattern::SuccessOnly<RequestUnitLimitBreak, ResponseUnitLimitBreak>(std::move(request), std::move(callback));
}

// Here skillNo stands between nowMoney and nowList. As nowMoney, skillNo and useMoney are all
// int32_t, a call copied from RequestUnitUpgradeEnumerator needs its order checked by hand.
engine::Steps UnitSkillUpgradeApi::RequestUnitSkillUpgradeEnumerator(
    UnitInfo baseUnit, int32_t nowMoney, int32_t skillNo, std::vector<UnitSkillUpgradeMaterialInfo> nowList, int32_t useMoney,
    std::vector<UnitSkillUpgradeMaterialInfo> useList, std::function<void(const ResponseUnitSkillUpgrade&)> callback,
    std::function<void()> finishResponseCallback) {
  // The request type is spelled with a small u in "Skillupgrade", while the response type has a
  // capital one; both template arguments below must keep these spellings.
  RequestUnitSkillupgrade request;
  request.BaseUnit = std::move(baseUnit);
  request.SkillNo = skillNo;
  request.NowMoney = nowMoney;
  request.NowUnitSkillUpgradeMaterialList = std::move(nowList);
  request.UseMoney = useMoney;
  request.UseUnitSkillUpgradeMaterialList = std::move(useList);
  ApiClientPattern::Options options;
  options.onFinish = std::move(finishResponseCallback);
  return ApiClientPattern::SuccessOnly<RequestUnitSkillupgrade, ResponseUnitSkillUpgrade>(std::move(request), std::move(callback),
                                                                                          options);
}

// Takes its arguments in the same order as the skill upgrade call, but the material lists have
// their own type, so lists meant for one call don't compile in the other.
engine::Steps UnitSkillApiClient::RequestUnitSkillLimitBreakEnumerator(
    UnitInfo baseUnit, int32_t nowMoney, int32_t skillNo, std::vector<UnitSkillLimitBreakMaterialInfo> nowList, int32_t useMoney,
    std::vector<UnitSkillLimitBreakMaterialInfo> useList, std::function<void(const ResponseUnitSkillLimitBreak&)> callback,
    std::function<void()> finishResponseCallback) {
  RequestUnitSkillLimitBreak request;
  request.BaseUnit = std::move(baseUnit);
  request.SkillNo = skillNo;
  request.NowMoney = nowMoney;
  request.NowUnitSkillLimitBreakMaterialList = std::move(nowList);
  request.UseMoney = useMoney;
  request.UseUnitSkillLimitBreakMaterialList = std::move(useList);
  ApiClientPattern::Options options;
  options.onFinish = std::move(finishResponseCallback);
  return ApiClientPattern::SuccessOnly<RequestUnitSkillLimitBreak, ResponseUnitSkillLimitBreak>(std::move(request),
                                                                                                std::move(callback), options);
}

// Sends no character id: the request is empty, and what the caller learns comes from the response
// alone.
engine::Steps CharacterApiClient::RequestCharacterInfoReleaseEnumerator(
    std::function<void(const ResponseCharacterRelease&)> callback) {
  return ApiClientPattern::SuccessOnly<RequestCharacterRelease, ResponseCharacterRelease>({}, std::move(callback));
}

engine::Steps CharacterApiClient::RequestGetPlayedCharacterVoiceList(
    int32_t characterId, std::function<void(const ResponseTreasureHouseVoiceList&)> callback) {
  RequestTreasureHouseVoiceList request;
  request.CharacterId = characterId;
  return ApiClientPattern::SuccessOnly<RequestTreasureHouseVoiceList, ResponseTreasureHouseVoiceList>(std::move(request),
                                                                                                      std::move(callback));
}

// The ids to register go out in the field ReadVoiceIdList, next to the character they are sent
// for. An empty list isn't filtered out and still makes a request.
engine::Steps CharacterApiClient::RequestRegisterPlayedCharacterVoice(
    int32_t characterId, std::vector<int32_t> registrationVoiceIdList,
    std::function<void(const ResponseTreasureHouseVoiceRegister&)> callback) {
  RequestTreasureHouseVoiceRegister request;
  request.CharacterId = characterId;
  request.ReadVoiceIdList = std::move(registrationVoiceIdList);
  return ApiClientPattern::SuccessOnly<RequestTreasureHouseVoiceRegister, ResponseTreasureHouseVoiceRegister>(
      std::move(request), std::move(callback));
}

}  // namespace Ludra
