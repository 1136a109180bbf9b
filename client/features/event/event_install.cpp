#include "client/features/event/event_install.h"

#include "client/battle/hud/result/in_game_reward_result.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/features/event/marathon/event_result_popups.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "client/features/event/marathon/marathon_event_top_screen.h"
#include "client/features/event/marathon/marathon_popups.h"
#include "client/features/event/marathon/marathon_reward_board.h"
#include "client/features/event/marathon/marathon_select_screens.h"
#include "client/features/event/raid/attack_point_recovery_popup.h"
#include "client/features/event/raid/raid_ap_boost_popup.h"
#include "client/features/event/raid/raid_event_info_popups.h"
#include "client/features/event/raid/raid_event_ranking_popup.h"
#include "client/features/event/raid/raid_event_reward_text_popup.h"
#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/features/event/raid/raid_event_top_screen.h"
#include "client/features/event/raid/raid_event_unit_info_popup.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/item_master.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/shop_entry.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

void InstallEvent() {
  RaidEventTopScreenPresenter::RegisterTemplate();
  RaidEventAPBoostPopup::RegisterTemplate();
  AttackPointRecoveryPopup::RegisterTemplates();
  RaidEventRewardTextPopup::RegisterTemplate();
  RaidEventRankingListPopup::RegisterTemplate();
  RegisterRaidEventInfoPopupTemplates();
  RegisterRaidEventUnitInfoTemplates();
  MarathonEventTopScreenPresenter::RegisterTemplate();
  MarathonEventStorySelectPresenter::RegisterTemplate();
  MarathonEventEpisodeSelectPresenter::RegisterTemplate();
  MarathonEventPopupOpeners::RegisterTemplates();
  // A quest's reward page shows the event's rewards through these popups and records the
  // marathon points for the marathon screens.
  EventPointAllRewardPopup::RegisterTemplates();
  TravelRewardResultPopup::RegisterTemplate();
  EventPointRewardPopup::RegisterTemplate();
  InGameRewardResultPresenter::PopupOpener() = [](const InGameRewardResultPopup& popup, std::function<void()> closed) {
    EventResultPopups::Open(popup, std::move(closed));
  };
  InGameRewardResultPresenter::MarathonRecorder() = [](int32_t eventId, int32_t points, int32_t ranking) {
    MarathonEventUtility::SetMarathonEventInfo(eventId, points, ranking);
  };
  MarathonRewardBoradPresenter::TravelRewardListOpener() = [](int32_t eventId) {
    MarathonEventPopupOpeners::OpenTravelRewardList(eventId);
  };
  // A battle's way back to the marathon screens sets each one up on arrival; other moves go to
  // whoever took them before.
  InGameScreenBattle::NextScreenMoveHook() = [previous =
                                                  InGameScreenBattle::NextScreenMoveHook()](const InGameNextScreenMove& move) {
    if (MarathonEventTransitions::Move(move)) return true;
    return previous && previous(move);
  };
  // The exchange tab's back returns to the event's top, entered the way the top was entered.
  ShopEntryServices::Get().marathonEventTop = [](int32_t eventId) {
    MarathonEventTopScreenPresenter::Open(eventId, MarathonEventScreenParam::Instance().IsChangeScreenFromBanner());
  };
  // A raid AP item's use in its detail popup opens the AP recovery popup while a raid is open (its
  // use reported as the item's), else the notice that no raid is running.
  ItemDetailPopup::StaminaGroupUseHandlers()[static_cast<int32_t>(MasterStaminaGroupId::Ap)] = [](ItemDetailPopup& detail,
                                                                                                  const ItemModelBase& item) {
    if (!RaidEventMasterRepository::IsCurrentOpenRaid()) {
      OpenAttackPointRaidNotOpenPopup();
      return;
    }
    std::function<void(int32_t)> used = detail.OnUseItemListener;
    const int32_t id = item.Id();
    LudraPopupManager::CreateOncePopup<AttackPointRecoveryPopup>(
        AttackPointRecoveryPopup::PrefabPath, [used, id](AttackPointRecoveryPopup* p) {
          if (!p) return;
          p->Initialize(100);
          p->OnUseRaidItemListener = [used, id] { Zel::Common::SafeCall(used, id); };
          p->Open();
        });
  };
  // The party select's raid sortie spends the AP the boost chose on the rank the raid top saw.
  QuestEntryServices::Get().raidSortieSelection = []() -> std::optional<RaidSortieSelection> {
    const auto& storage = RaidEventStageStorage::Instance();
    if (storage.RaidId() <= 0) return std::nullopt;
    return RaidSortieSelection{storage.RaidId(), storage.BP(), storage.Rank()};
  };
  // The footer's raid button names the raid the raid top screen is to show.
  NewFooterPresenter::Services().selectRaid = [](int32_t raidId) { RaidEventStageStorage::Instance().SetRaidId(raidId); };
  // The story player names a marathon episode's before-battle story from the episode the
  // marathon screens hold (the one an episode cell's tap chose).
  Zel::Adventure::AdventureScenarioSources::Current().MarathonEpisode =
      []() -> std::optional<Zel::Adventure::AdventureScenarioSources::MarathonStory> {
    const auto& param = MarathonEventScreenParam::Instance();
    if (!param.StoryInfoModel || !param.EpisodeInfoModel) return std::nullopt;
    return Zel::Adventure::AdventureScenarioSources::MarathonStory{
        param.EventInfoModel->EventId(), param.StoryInfoModel->StoryNo(), param.EpisodeInfoModel->EpisodeNo(),
        param.EpisodeInfoModel->IsBeforeAdv()};
  };
}

}  // namespace Ludra
