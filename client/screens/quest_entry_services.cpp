/*
 * Gives screens of other areas the quest area's checks and cell signs through one shared set of
 * hooks. Each call looks up its hook in that set and passes its arguments on. What happens without
 * a hook depends on the call: the display calls log an error, the two start checks run `ok` at
 * once so that play is not blocked, and the limit check answers false.
 */
#include "client/screens/quest_entry_services.h"

#include <set>
#include <string>

#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
// A hook nobody filled is named once per run.
void QuestEntryServicesMissing(const char* hook) {
  // insert reports true only for a new name, so a list drawing many cells logs one line per hook.
  // The set is emptied with the engine run.
  static engine::RunResetValue<std::set<std::string>> named;
  if (named->insert(hook).second) engine::Debug::LogError(std::string("QuestEntryServices: no ") + hook + " installed");
}
}  // namespace

QuestEntryServices& QuestEntryServices::Get() {
  // Hooks go with the engine run, so they have to be installed again for the next one.
  static engine::RunResetValue<QuestEntryServices> services;
  return *services;
}

void QuestEntryServices::ShowQuestStatusLabel(engine::Text* label, QuestStatus status) {
  if (auto& show = Get().questStatusLabel)
    show(label, status);
  else
    QuestEntryServicesMissing("questStatusLabel");
}

void QuestEntryServices::ShowEpisodeClearMarks(LineUpImageGroupView* marks, int32_t total, int32_t released,
                                               const std::vector<QuestStatus>& statuses) {
  if (auto& show = Get().episodeClearMarks)
    show(marks, total, released, statuses);
  else
    QuestEntryServicesMissing("episodeClearMarks");
}

void QuestEntryServices::ShowEpisodeCellBadges(engine::Transform* root, const EpisodeInfoModelBase& episode,
                                               const EpisodeCellBadgeSetting& setting) {
  if (auto& show = Get().episodeCellBadges)
    show(root, episode, setting);
  else
    QuestEntryServicesMissing("episodeCellBadges");
}

void QuestEntryServices::CheckStaminaAndItemLimit(engine::MonoBehaviour* owner, int32_t consumeStamina, std::function<void()> ok,
                                                  bool isMulti) {
  auto& check = Get().staminaAndItemLimitCheck;
  // An installed check takes `ok` over and decides whether and when it runs. Without one, an empty
  // `ok` is skipped, since calling it would throw.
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
  // The order matters: the hook is tested first and never called while unset.
  return check && check(limitTime);
}

}  // namespace Ludra
