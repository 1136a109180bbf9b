#pragma once
// The equipment information screen's model and rules apart from its views: the equipment shown,
// the list stepped through, the protect flag as last known, the selection handed back to the
// calling screen, and what the limit-break marks, the next-level line and the material text show.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/steps.h"

namespace Ludra {

class EquipInfoScreenModel : public ScreenModelBase {
 public:
  std::shared_ptr<EquipmentInfoModel> EquipmentModel;
  int32_t EquipId = 0;
  std::string UniqueEquipId;
  int32_t ProtectFlg = 0;
  bool IsMulti = false;
  std::any EquipSelectSaveData;  // the calling screen's, never looked into here
  std::vector<std::shared_ptr<EquipmentInfoModel>> EquipmentList;
  int32_t EquipmentIndex = 0;

  int32_t GetEquipProtectFlgReverse() const { return ProtectFlg == 0 ? 1 : 0; }
  void SetEquipProtectFlgStatus(int32_t flag) { ProtectFlg = flag; }

  // Shows `equipment`; a list of more than one is kept to step through (true: the change
  // buttons show), any other leaves the kept list as it was.
  bool SetPlayerEquipDataModel(std::shared_ptr<EquipmentInfoModel> equipment,
                               const std::vector<std::shared_ptr<EquipmentInfoModel>>* list);
  bool CanChange() const { return EquipmentList.size() > 1; }
  // Steps through the list, wrapping at both ends; none without a list to step through.
  std::shared_ptr<EquipmentInfoModel> EquipChangeButtonAction(int32_t step);
  // Sends the reversed flag; once answered, the flag is read back from the player's record.
  engine::Steps ToggleProtect();
};

// The information screen's fixed texts and marks.
struct EquipInfoTexts {
  enum class Mark : int32_t { Hidden = 0, Unlit = 1, Lit = 2, LitMax = 3 };
  static constexpr const char* NeedLimitBreakKey = "EquipInfo_NeedLimitBreak";
  static constexpr const char* NextLevelMaxKey = "EquipInfo_NextLevelMax";
  static constexpr const char* NextLevelKey = "EquipInfo_NextLevel";
  static constexpr const char* ReinforceMaterialKeys[3] = {"EquipInfo_ReinforceMaterial1", "EquipInfo_ReinforceMaterial2",
                                                           "EquipInfo_ReinforceMaterial3"};
  static constexpr const char* SellMaterialKeys[3] = {"EquipInfo_SellMaterial1", "EquipInfo_SellMaterial2",
                                                      "EquipInfo_SellMaterial3"};
  static constexpr const char* DefaultMaterialKey = "EquipInfo_NoPassiveSkill";

  // The four marks (limit breaks count from 1); none, with an error logged, above five.
  static std::optional<std::array<Mark, 4>> LimitBreakMarks(int32_t limitBreak, int32_t limitBreakMax);
  static std::string NextLevelText(const EquipmentInfoModel& equipment);
  // The detail text key of a piece without a passive skill.
  static std::string MaterialTextKey(const EquipmentInfoModel& equipment);
};

}  // namespace Ludra
