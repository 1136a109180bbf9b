#include "client/features/quest/quest_install.h"

#include "client/battle/screen/in_game_screen_battle.h"
#include "client/data/master/tables/story_master.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/battle/presentation/panels/enemy_status_popups.h"
#include "client/features/quest/quest_information_popup.h"
#include "client/features/quest/quest_next_screen.h"
#include "client/features/quest/stamina_recovery_popup.h"
#include "client/features/quest/ui/extra_quest_release_screen.h"
#include "client/features/quest/ui/episode_scroll_cell_views.h"
#include "client/features/quest/ui/extra_quest_top_screen.h"
#include "client/features/quest/ui/quest_chapter_screen.h"
#include "client/features/quest/ui/quest_chapter_select_screen.h"
#include "client/features/quest/ui/quest_episode_select_screen.h"
#include "client/features/quest/ui/quest_story_select_screen.h"
#include "client/features/quest/ui/rotation_quest_screens.h"
#include "client/features/quest/ui/story_recollection_screen.h"
#include "client/features/quest/ui/story_recollection_select_story_screen.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/data/master/tables/item_master.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/screens/header_presenter.h"
#include "client/screens/quest_entry_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

void RegisterQuestTemplates() {
  RegisterStaminaPopupTemplates();
  RegisterQuestEpisodeSelectScreenTemplate();
  RegisterQuestStorySelectScreenTemplate();
  RegisterQuestChapterScreenTemplate();
  RegisterQuestChapterSelectScreenTemplate();
  RegisterRotationQuestScreenTemplates();
  RegisterExtraQuestTopScreenTemplate();
  RegisterExtraQuestReleaseScreenTemplates();
  RegisterStoryRecollectionScreenTemplate();
  RegisterStoryRecollectionSelectStoryScreenTemplate();
  RegisterQuestInformationPopupTemplate();
  // The information popup's enemy cells open the enemy detail outside battles too.
  RegisterEnemyStatusPopupTemplates();
}

void SetUpQuestScreenOnArrival(ScreenPresenterBase* screen, const InGameNextScreenMove& move,
                               const std::function<void()>& onMoveScreenEnd) {
  if (auto* chapters = dynamic_cast<QuestChapterSelectScreenPresenter*>(screen)) {
    if (move.AutoMoveFromChapterId) chapters->SetAutoMoveNextScreenParam(*move.AutoMoveFromChapterId, true, onMoveScreenEnd);
    return;
  }
  if (auto* episodes = dynamic_cast<QuestEpisodeSelectScreenPresenter*>(screen)) {
    MainStoryMasterModel story(move.SelectingStoryId);
    episodes->SetBackgroundPath(ResourcePathUtility::GetAdvBackgroundImagePath(story.Location(), story.Situation()));
    episodes->SetSelectingStoryId(move.SelectingStoryId);
  }
}

bool IsQuestListScreen(InGameExitScreen screen) {
  switch (screen) {
    case InGameExitScreen::QuestChapterSelectScreen:
    case InGameExitScreen::QuestStorySelectScreen:
    case InGameExitScreen::QuestEpisodeSelectScreen:
    case InGameExitScreen::ExtraQuestTopScreen:
    case InGameExitScreen::DailyQuestScreen:
    case InGameExitScreen::TimeQuestScreen:
    case InGameExitScreen::ExtraQuestReleaseEpisodeScreen: return true;
    default: return false;
  }
}

void InstallQuest() {
  RegisterQuestTemplates();
  QuestNextScreen::ArrivalSetUpHook() = SetUpQuestScreenOnArrival;
  // The recollection's story selection, from the recollection and back from a replay.
  AdventureScreenDestinations::Installed().StorySelect = [](ScreenPresenterBase* screen, StoryType type, int32_t chapterId,
                                                            int32_t eventId) {
    auto* select = dynamic_cast<StoryRecollectionSelectStoryPresenter*>(screen);
    if (!select) return;
    select->SetupScreen(type, chapterId > 0 ? std::optional(MasterMainChapterModel(chapterId)) : std::nullopt,
                        eventId > 0 ? std::optional(MasterLimitedEventModel(eventId)) : std::nullopt);
  };
  // Screens of other areas that start a quest (the co-op lobby) check stamina and item limits here.
  QuestEntryServices::Get().staminaAndItemLimitCheck = QuestConditionChecker::CheckStaminaAndItemLimitOverConfirm;
  // The party select's sortie checks the saved limit time of a timed quest here.
  QuestEntryServices::Get().questLimitTimeOver = [](int32_t limitTime) {
    return QuestConditionChecker::CheckQuestLimitTimeOver(limitTime);
  };
  QuestEntryServices::Get().questSelectCharacterPosition = QuestConditionChecker::GetQuestSelectCharacterPosition;
  // Other areas' story and episode cells (the marathon's) show the quest cells' signs and badges.
  QuestEntryServices::Get().questStatusLabel = SetQuestStatusLabel;
  QuestEntryServices::Get().episodeClearMarks = QuestConditionChecker::LineUpEpisodeClearImage;
  QuestEntryServices::Get().episodeCellBadges = QuestCellBadgeViewFactory::ShowBadges;
  // The character episode screen starts its episodes through the quest's start check.
  QuestEntryServices::Get().questConfirm = [](engine::MonoBehaviour* owner, int32_t consumeStamina, std::function<void()> ok,
                                              int32_t questType, int32_t episodeId, int32_t enemyManageId, int32_t questStatus,
                                              int32_t storyId) {
    QuestConditionChecker::CheckQuestConfirm(owner, consumeStamina, std::move(ok), static_cast<QuestType>(questType), episodeId,
                                             enemyManageId, static_cast<QuestStatus>(questStatus), storyId);
  };
  // A battle's way back to the quest lists gets their set-up on arrival; the battle's end passes
  // no end callback. Other targets keep the battle screen's own move.
  InGameScreenBattle::NextScreenMoveHook() = [](const InGameNextScreenMove& move) {
    if (!IsQuestListScreen(move.Screen)) return false;
    QuestNextScreen::Move(move, nullptr);
    return true;
  };
  // A stamina recovery item's use in its detail popup opens the recovery popup; the item used
  // there is reported to whoever opened the detail.
  ItemDetailPopup::StaminaGroupUseHandlers()[static_cast<int32_t>(MasterStaminaGroupId::Stamina)] = [](ItemDetailPopup& detail,
                                                                                                       const ItemModelBase&) {
    std::function<void(int32_t)> used = detail.OnUseItemListener;
    LudraPopupManager::CreateOncePopup<StaminaRecoveryPopup>(StaminaRecoveryPopup::PrefabPath, [used](StaminaRecoveryPopup* p) {
      if (!p) return;
      p->Initialize();
      p->OnUseStaminaItemListener = used;
      p->Open();
    });
  };
  // The header's stamina button opens the recovery popup and hears of its close.
  HeaderPresenter::Services().staminaRecovery = [](std::function<void(bool)> destroyed) {
    LudraPopupManager::CreateOncePopup<StaminaRecoveryPopup>(StaminaRecoveryPopup::PrefabPath,
                                                             [destroyed](StaminaRecoveryPopup* p) {
                                                               if (!p) return;
                                                               engine::Ref<StaminaRecoveryPopup> popup(p);
                                                               p->Initialize();
                                                               p->SetDestroyedAction([popup, destroyed] {
                                                                 if (destroyed) destroyed(!popup || popup->IsSameStoneCount());
                                                               });
                                                               p->Open();
                                                             });
  };
}

}  // namespace Ludra
