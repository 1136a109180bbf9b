#include "client/screens/quest_entry_services.h"

#include "engine/run_reset_value.h"

namespace Ludra {

QuestEntryServices& QuestEntryServices::Get() {
  static engine::RunResetValue<QuestEntryServices> services;
  return *services;
}

void QuestEntryServices::CheckStaminaAndItemLimit(engine::MonoBehaviour* owner, int32_t consumeStamina, std::function<void()> ok,
                                                  bool isMulti) {
  auto& check = Get().staminaAndItemLimitCheck;
  if (check) {
    check(owner, consumeStamina, std::move(ok), isMulti);
  } else if (ok) {
    ok();
  }
}

void QuestEntryServices::CheckQuestConfirm(engine::MonoBehaviour* owner, int32_t consumeStamina, std::function<void()> ok,
                                           int32_t questType, int32_t episodeId, int32_t enemyManageId, int32_t questStatus,
                                           int32_t storyId) {
  auto& check = Get().questConfirm;
  if (check) {
    check(owner, consumeStamina, std::move(ok), questType, episodeId, enemyManageId, questStatus, storyId);
  } else if (ok) {
    ok();
  }
}

bool QuestEntryServices::CheckQuestLimitTimeOver(int32_t limitTime) {
  const auto& check = Get().questLimitTimeOver;
  return check && check(limitTime);
}

}  // namespace Ludra
