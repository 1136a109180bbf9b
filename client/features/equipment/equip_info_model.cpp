/*
 * Keeps track of the piece on show, steps through the list it belongs to, flips its protect flag
 * through a server request, and turns a piece's state into marks and texts.
 * SetPlayerEquipDataModel sets the piece, its ids, its flag and its place in the list together;
 * EquipChangeButtonAction picks a neighbour and goes back through it, so these stay in step. The
 * EquipInfoTexts functions hold no state and work from their arguments alone.
 */
#include "client/features/equipment/equip_info_model.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/equipment_api.h"

namespace Ludra {

bool EquipInfoScreenModel::SetPlayerEquipDataModel(std::shared_ptr<EquipmentInfoModel> equipment,
                                                   const std::vector<std::shared_ptr<EquipmentInfoModel>>* list) {
  EquipmentModel = std::move(equipment);
  // With a null piece, the ids and the flag keep the values of the piece shown before.
  if (EquipmentModel) {
    EquipId = EquipmentModel->EquipId();
    UniqueEquipId = EquipmentModel->UniqueEquipId();
    ProtectFlg = EquipmentModel->IsLock() ? 1 : 0;
  }
  if (!list || list->size() <= 1) return false;
  EquipmentList = *list;
  // Matches by unique id and not by pointer, so another model object of the same piece is found
  // too; null entries are skipped.
  auto found = std::find_if(EquipmentList.begin(), EquipmentList.end(),
                            [&](const auto& m) { return m && m->UniqueEquipId() == UniqueEquipId; });
  EquipmentIndex = found == EquipmentList.end() ? -1 : static_cast<int32_t>(found - EquipmentList.begin());
  return true;
}

std::shared_ptr<EquipmentInfoModel> EquipInfoScreenModel::EquipChangeButtonAction(int32_t step) {
  if (!CanChange()) return nullptr;
  const auto count = static_cast<int32_t>(EquipmentList.size());
  EquipmentIndex += step;
  // In a list of three, 2 + 1 = 3 wraps to 0 and 0 - 1 = -1 wraps to 2. An index of -1, left by a
  // piece not in the list, becomes 0 on a step forward.
  if (EquipmentIndex >= count) EquipmentIndex = 0;
  if (EquipmentIndex < 0) EquipmentIndex = count - 1;
  auto next = EquipmentList[static_cast<size_t>(EquipmentIndex)];
  // A copy is passed because SetPlayerEquipDataModel assigns its argument to EquipmentList.
  auto list = EquipmentList;
  SetPlayerEquipDataModel(next, &list);
  return next;
}

engine::Steps EquipInfoScreenModel::ToggleProtect() {
  // Copied so that the lookup after the wait still uses the id the request was sent with.
  const std::string id = UniqueEquipId;
  auto flag = static_cast<EquipmentApi::FlgStatus>(GetEquipProtectFlgReverse());
  // The callback writes to this local, which lives in the coroutine's frame during the wait. Any
  // answer counts, whatever its bool says; without one the flag stays as it was.
  bool answered = false;
  engine::Steps request = EquipmentApi::RequestEquipmentProtectEnumerator(id, flag, [&answered](bool) { answered = true; });
  co_yield request;
  if (!answered) co_return;
  if (const auto& player = DataManager::PlayerData())
    for (const auto& e : player->EquipmentList)
      if (e.PlayerEquipmentId && *e.PlayerEquipmentId == id) SetEquipProtectFlgStatus(e.ProtectFlg);
}

std::optional<std::array<EquipInfoTexts::Mark, 4>> EquipInfoTexts::LimitBreakMarks(int32_t limitBreak, int32_t limitBreakMax) {
  // Limit break 5 lights all four marks; 6 is the first value refused.
  if (limitBreak - 1 >= 5) {
    Zel::Common::DebugLog::LogError("equipment limit break " + std::to_string(limitBreak) + " has no marks");
    return std::nullopt;
  }
  std::array<Mark, 4> marks{Mark::Unlit, Mark::Unlit, Mark::Unlit, Mark::Unlit};
  for (int32_t i = 0; i < 4; ++i) {
    // The lit test comes first, so only unlit marks can be hidden. Limit break 2 of 3 lights mark
    // 0, leaves mark 1 unlit and hides marks 2 and 3.
    if (i < limitBreak - 1)
      marks[static_cast<size_t>(i)] = limitBreak == limitBreakMax ? Mark::LitMax : Mark::Lit;
    else if (i >= limitBreakMax - 1)
      marks[static_cast<size_t>(i)] = Mark::Hidden;
  }
  return marks;
}

std::string EquipInfoTexts::NextLevelText(const EquipmentInfoModel& equipment) {
  // At the level cap the line asks for a limit break, or shows 0 when none is left. Below it the
  // line shows what is missing: 100 - 40 = 60.
  if (equipment.IsCurrentLevelMax())
    return equipment.IsLimitBreakMax() ? Localization::Format(NextLevelMaxKey, 0) : Localization::Get(NeedLimitBreakKey);
  return Localization::Format(
      NextLevelKey, Zel::Common::StringUtility::Get3digitSeparatorString(equipment.ExperienceLimit() - equipment.Experience()));
}

std::string EquipInfoTexts::MaterialTextKey(const EquipmentInfoModel& equipment) {
  const int32_t rarity = equipment.Rarity();
  // The key arrays have three entries, so the range check also guards the index. A piece that is
  // both kinds of material gets the reinforce text.
  if (rarity >= 1 && rarity <= 3) {
    if (equipment.IsReinforceMaterial()) return ReinforceMaterialKeys[rarity - 1];
    if (equipment.IsSellMaterial()) return SellMaterialKeys[rarity - 1];
  }
  return DefaultMaterialKey;
}

}  // namespace Ludra
