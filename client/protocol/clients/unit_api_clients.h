/*
 * Declares the requests that upgrade units and their skills, break their limits, and handle
 * character releases and played voices. Each function is static and returns engine::Steps, which
 * the caller has to run to the end; the answer arrives through the callback and not as a return
 * value. Arguments are taken by value, so a list the caller changes afterwards does not alter the
 * call already made. The paired now and use arguments share their types, so the compiler does not
 * notice when two of them are swapped.
 */
#pragma once
// Character management: unit upgrade and limit break, skill upgrade and limit break, and the
// character information and voices. The client copies the caller's values unchanged.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/net/messages/event.records.h"
#include "client/net/messages/home.records.h"
#include "client/net/messages/unit.records.h"
#include "engine/steps.h"

namespace Ludra {

class UnitUpgradeApi {
 public:
  // `finishResponseCallback` runs after every finished attempt, before the answer is read.
  static engine::Steps RequestUnitUpgradeEnumerator(UnitInfo baseUnit, int32_t nowMoney,
                                                    std::vector<UnitUpgradeMaterialInfo> nowUnitUpgradeMaterialList,
                                                    int32_t useMoney,
                                                    std::vector<UnitUpgradeMaterialInfo> useUnitUpgradeMaterialList,
                                                    std::function<void(const ResponseUnitUpgrade&)> callback,
                                                    std::function<void()> finishResponseCallback);
  // Both money values come before the lists here, while the unit upgrade puts useMoney between its
  // two lists. No finish callback is taken, so the response callback is the caller's one signal.
  static engine::Steps RequestUnitLimitBreakEnumerator(UnitInfo baseUnit, int32_t nowMoney, int32_t useMoney,
                                                       std::vector<UnitLimitBreakMaterialInfo> nowUnitLimitBreakMaterialList,
                                                       std::vector<UnitLimitBreakMaterialInfo> useUnitLimitBreakMaterialList,
                                                       std::vector<UnitLimitBreakCrystalInfo> nowUnitLimitBreakCrystalList,
                                                       std::vector<UnitLimitBreakCrystalInfo> useUnitLimitBreakCrystalList,
                                                       std::function<void(const ResponseUnitLimitBreak&)> callback);
};

class UnitSkillUpgradeApi {
 public:
  // nowMoney and skillNo are neighbours of the same type, so check their order at each call.
  // finishResponseCallback has no default and must be passed, if only as nullptr.
  static engine::Steps RequestUnitSkillUpgradeEnumerator(
      UnitInfo baseUnit, int32_t nowMoney, int32_t skillNo,
      std::vector<UnitSkillUpgradeMaterialInfo> nowUnitSkillUpgradeMaterialList, int32_t useMoney,
      std::vector<UnitSkillUpgradeMaterialInfo> useUnitSkillUpgradeMaterialList,
      std::function<void(const ResponseUnitSkillUpgrade&)> callback, std::function<void()> finishResponseCallback);
};

class UnitSkillApiClient {
 public:
  // Takes its arguments in the same order as the skill upgrade, with limit break materials in
  // place of upgrade materials.
  static engine::Steps RequestUnitSkillLimitBreakEnumerator(
      UnitInfo baseUnit, int32_t nowMoney, int32_t skillNo,
      std::vector<UnitSkillLimitBreakMaterialInfo> nowUnitSkillLimitBreakMaterialList, int32_t useMoney,
      std::vector<UnitSkillLimitBreakMaterialInfo> useUnitSkillLimitBreakMaterialList,
      std::function<void(const ResponseUnitSkillLimitBreak&)> callback,
      // Runs after every finished attempt, success or not, so a refused limit break can give
      // the screen back its header.
      std::function<void()> finishResponseCallback = nullptr);
};

class CharacterApiClient {
 public:
  static engine::Steps RequestCharacterInfoReleaseEnumerator(std::function<void(const ResponseCharacterRelease&)> callback);
  static engine::Steps RequestGetPlayedCharacterVoiceList(int32_t characterId,
                                                          std::function<void(const ResponseTreasureHouseVoiceList&)> callback);
  // The id list may be empty: the waiting operations test starts this call with {} and expects it
  // to end normally.
  static engine::Steps RequestRegisterPlayedCharacterVoice(
      int32_t characterId, std::vector<int32_t> registrationVoiceIdList,
      std::function<void(const ResponseTreasureHouseVoiceRegister&)> callback);
};

}  // namespace Ludra
