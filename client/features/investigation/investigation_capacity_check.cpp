/*
 * Builds and plays one queue of popups that warn, before party formation opens, about a full
 * equipment box and then about four material kinds. Each material command runs the base warning
 * with its own texts and its own switch in the local save. A warning that appeared ends the queue
 * as stopped. The caller's continuation therefore runs once, either from the yes action or from
 * the end of a queue that nothing stopped.
 */
#include "client/features/investigation/investigation_capacity_check.h"

#include <memory>

#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popups/check_box_popup.h"

namespace Ludra {

engine::Steps InvestigationMaterialCountLimitOverNotifyPopupCommand::Execute(std::function<void()> openEvent) {
  auto shown = std::make_shared<bool>(false);
  // The base runs the callback when its popup opens. The flag is shared because the callback and
  // this coroutine both need it.
  engine::Steps base = MaterialCountLimitOverNotifyPopupCommand::Execute([shown, openEvent] {
    *shown = true;
    Zel::Common::SafeCall(openEvent);
  });
  co_yield base;
  if (*shown) SetIsForceEnd(true);
}

std::string InvestigationMaterialCountLimitOverNotifyPopupCommand::BodyTextKey() const {
  // A kind without a text keeps its empty key instead of becoming a bare prefix.
  const std::string key = TextKey(ItemType);
  return key.empty() ? key : "Investigation" + key;
}

bool InvestigationMaterialCountLimitOverNotifyPopupCommand::IsWarningShown() const {
  return LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsInvestigationShowFullMaterialWarningPopup;
}

void InvestigationMaterialCountLimitOverNotifyPopupCommand::SetWarningShown(bool shown) const {
  LudraLocalSaveManager::LocalData().PopupSettingSaveData.SetIsInvestigationShowFullMaterialWarningPopup(shown);
  LudraLocalSaveManager::SaveLocalData();
}

void InvestigationMaterialCountLimitOverNotifyPopupCommand::Decorate(CheckBoxPopup& popup) const {
  popup.SetNoButtonFrameType(ButtonFrameType::Positive);
  // Counted in characters, not bytes: the texts are Japanese.
  size_t characters = 0;
  // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so "はい" is six bytes but counts
  // as two.
  for (unsigned char c : NoButtonText) characters += (c & 0xC0) != 0x80;
  if (characters > static_cast<size_t>(LongNoTextLength)) popup.SetNoButtonFontSize(LongNoTextFontSize);
}

void InvestigationCapacityCheck::CheckItemLimitStartOverConfirm(engine::MonoBehaviour* owner, std::function<void()> goOn) {
  auto queue = std::make_shared<PopupCommandQueue>(owner);
  // Both the service and the command it makes may be empty.
  if (auto& equipment = CapacityCheckServices::EquipmentCountLimitCommand())
    if (auto c = equipment(owner)) queue->AddCommand(std::move(c));
  const std::string yes = Localization::Get(YesTextKey), no = Localization::Get(NoTextKey);
  for (ItemType type : {ItemType::UnitUpgradeMaterial, ItemType::SkillUpgradeMaterial, ItemType::SkillLimitBreakMaterial,
                        ItemType::UnitLimitBreakMaterial})
    queue->AddCommand(
        std::make_shared<InvestigationMaterialCountLimitOverNotifyPopupCommand>(static_cast<int32_t>(type), yes, no, goOn, [] {
          if (auto* m = LudraTransitionScreenManager::Instance())
            m->MoveScreen(ScreenName::CharacterTopScreen, {.dispose = true});
        }));
  // The queue keeps itself alive until its end action has run.
  queue->Play([queue, goOn](bool stopped) mutable {
    if (!stopped) Zel::Common::SafeCall(goOn);
    // Drops the reference the action holds to its own queue, which would otherwise be a cycle.
    queue.reset();
  });
}

}  // namespace Ludra
