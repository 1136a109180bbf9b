#include "client/features/coop/coop_install.h"

#include "client/battle/sequence/quest_resume_manager.h"
#include "client/core/log/localization.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/multi_loading_screen.h"
#include "client/features/coop/multi_player_unit_info_popup.h"
#include "client/features/coop/multi_filter.h"
#include "client/features/coop/multi_lobby_screen.h"
#include "client/features/coop/multi_room_screen.h"
#include "client/features/coop/multi_room_screen_model.h"
#include "client/features/coop/multi_room_setting.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/party/party_sortie_services.h"

namespace Ludra {
namespace {

// A guild member's way into the room a chat invitation names: a guest with the room's record and
// address kept (the invited guild is seated without a join check), then the guest's entering. A
// room that cannot be entered says so in a popup and leaves the player out of co-op; once seated
// the chat window closes before the room screen.
engine::Steps CoopInstallJoinInvitedRoom(MultiRoominfo room, std::function<void(bool moved)> done) {
  QuestStageStorageModel& storage = QuestStageStorageModel::Instance();
  storage.SetIsMulti(true);
  storage.SetMultiPlayerType(MultiPlayerType::Guest);
  PrepareGuestRoomEntering(room);
  const std::string wsUri = room.WsUri.value_or("");
  MultiDataManager::WebSocketUri() = wsUri;
  MultiDataManager::SetSelectedRoomInfo(room);
  auto entered = std::make_shared<bool>(true);
  engine::Steps enter =
      EnterMultiRoomAsGuestEnumerator(room, wsUri, storage.CurrentPartyLeaderUnitId(), [entered](bool isRoomMax) {
        *entered = false;
        QuestStageStorageModel& left = QuestStageStorageModel::Instance();
        left.SetIsMulti(false);
        left.SetMultiPlayerType(MultiPlayerType::None);
        CommonPopupUtility::OpenSystemPopup(
            "", Localization::Get(isRoomMax ? MultiLobbyScreenView::kRoomMaxKey : MultiLobbyScreenView::kRoomNotFoundKey));
      });
  co_yield enter;
  if (*entered)
    if (UIRootManager* root = UIRootManager::Instance()) root->CloseChatView();
  if (done) done(*entered);
}

}  // namespace

void InstallCoop() {
  RegisterMultiFilterPopupTemplate();
  RegisterMultiRoomSettingTemplates();
  RegisterMultiLobbyScreenTemplate();
  RegisterMultiRoomScreenTemplate();
  MultiPlayerUnitInfoPopup::RegisterTemplate();
  RegisterMultiLoadingScreenTemplate();
  // A rejoin into a room still loading enters the loading screen with the open quest; every
  // other resume move stays the battle side's.
  auto& resumeUi = QuestResumeManager::Ui();
  resumeUi.MoveScreen = [installed = resumeUi.MoveScreen](const ResumeScreenMove& move) {
    if (move.Screen != static_cast<int32_t>(ScreenName::MultiLoadingScreen) || !move.MultiPlayingInfo) {
      if (installed) installed(move);
      return;
    }
    const MultiQuestPlayingInfo playing = *move.MultiPlayingInfo;
    if (auto* screens = LudraTransitionScreenManager::Instance())
      screens->MoveScreen<LudraScreenPresenter>(
          ScreenName::MultiLoadingScreen, {.dispose = true,
                                           .loading = static_cast<LoadingConst::Type>(move.LoadingType),
                                           .sendParam = [playing](LudraScreenPresenter* loading) {
                                             auto* model =
                                                 loading ? dynamic_cast<MultiLoadingScreenModel*>(loading->Model()) : nullptr;
                                             if (!model) return;
                                             model->SetIsRetrun(true);
                                             model->SetWsUri(MultiDataManager::WebSocketUri());
                                             model->SetResponseMultiquestPlaying(playing);
                                           }});
  };
  // The co-op sockets take the selected room's id, hash and address from the session state.
  MultiDataManager::InstallWebSocketServices();
  // A host's room made from the party select: its address and record for the sockets, and the
  // room screen's model; the room returns to the party select.
  PartySortieServices::Get().hostRoomMade = [](ScreenPresenterBase* roomScreen, const ResponseMultiMakeroom& response,
                                               int32_t leaderUnitId) {
    const std::string wsUri = response.WsUri.value_or("");
    MultiDataManager::WebSocketUri() = wsUri;
    if (response.RoomInfo) MultiDataManager::SetSelectedRoomInfo(*response.RoomInfo);
    auto* room = dynamic_cast<LudraScreenPresenter*>(roomScreen);
    if (!room) return;
    if (auto* model = dynamic_cast<MultiRoomScreenModel*>(room->Model())) {
      model->SetWsUri(wsUri);
      model->SetCurrentPartyLeaderUnitId(leaderUnitId);
    }
    room->SaveLastTransitionParentScreenName(ScreenName::PartySelectScreen);
  };
  PartySortieServices::Get().openRoomSetting = [](PartySortieServices::RoomSettingOpening opening) {
    RoomSettingPopup::OpenForPartySelect(std::move(opening));
  };
  // The guild chat's call for help leads its members into the room.
  GuildChatHooks::JoinQuestHelpRoom() = [](const MultiRoominfo& room, std::function<void(bool)> done) {
    LudraTransitionScreenManager* runner = LudraTransitionScreenManager::Instance();
    if (!runner) {
      if (done) done(false);
      return;
    }
    runner->StartCoroutine(CoopInstallJoinInvitedRoom(room, std::move(done)));
  };
}

}  // namespace Ludra
