/*
 * Brings a player back into a co-op battle that is still open: it asks, downloads the battle's
 * assets, reconnects to the room and turns the room's answer into a screen move.
 * InstallBattleRejoin hands these parts to QuestResumeManager as hooks and Ui callbacks, and
 * control comes in through ReturnMulti when the return flow calls it. The modal layer is up during
 * the downloads, and the connecting popup takes over until the room's answer is handled. Ui
 * callbacks and resource hooks are read when they are used, so one replaced after installation
 * takes effect.
 */
#include "client/boot/battle/battle_rejoin.h"

#include <memory>
#include <optional>

#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/multi/in_game_multi_rejoin.h"
#include "client/battle/sequence/in_game_resource_list_builder.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/core/log/localization.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/net/websocket/web_socket.h"
#include "client/protocol/clients/multi_api.h"
#include "client/resources/files/download_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"
#include "engine/steps.h"

namespace Ludra {

// Returns the stored hook by reference: assigning to FirstList() is how the hook is set, and
// DownloadEnumerator reads the same object.
auto BattleRejoinResources::FirstList() -> engine::Hook<std::vector<std::string>(const MultiQuestPlayingInfo&)>& {
  static engine::RunResetValue<engine::Hook<std::vector<std::string>(const MultiQuestPlayingInfo&)>> list;
  return *list;
}

engine::Hook<engine::Steps(const MultiQuestPlayingInfo&, engine::GameObject*, std::function<void(std::vector<std::string>)>)>&
BattleRejoinResources::SecondList() {
  static engine::RunResetValue<engine::Hook<engine::Steps(const MultiQuestPlayingInfo&, engine::GameObject*,
                                                          std::function<void(std::vector<std::string>)>)>>
      list;
  return *list;
}

namespace {

constexpr int32_t kInGameScreen = 1, kMyPageScreen = 3, kMultiLoadingScreen = 57;
constexpr int32_t kLoadingNone = 0, kLoadingBlack = 1;

// Without an installed MoveScreen the move is dropped silently and the flow carries on.
void Move(ResumeScreenMove move) {
  if (auto& m = QuestResumeManager::Ui().MoveScreen) m(move);
}
void MoveTo(int32_t screen, int32_t loading) {
  ResumeScreenMove move;
  move.Screen = screen;
  move.LoadingType = loading;
  Move(move);
}
// Calling an empty std::function throws, so optional Ui callbacks go through this check.
void Call(const std::function<void()>& f) {
  if (f) f();
}

// The co-op start record of a rejoined battle: the open quest and the room's results so far.
MultiQuestStartData StartData(const MultiQuestPlayingInfo& info, std::vector<MultiMessagePacket> results) {
  MultiQuestStartData start;
  start.EpisodeId = info.EpisodeId;
  start.QuestType = info.QuestType;
  // Lists the server left out become empty ones, so the start record holds a list either way.
  start.RoomPlayerInfoList = info.RoomPlayerInfoList.value_or(std::vector<RoomPlayerInfo>{});
  start.QuestData = info.QuestData.value_or(std::vector<WaveInfo>{});
  start.MessagePacketList = std::move(results);
  return start;
}

// The battle's resources, behind the modal layer: the first list and, only when it had entries,
// the second.
engine::Steps DownloadEnumerator(MultiQuestPlayingInfo info) {
  auto& ui = QuestResumeManager::Ui();
  if (ui.SetActiveModal) ui.SetActiveModal(true);
  // Created even when there is nothing to download; it serves as the loader argument of the second
  // hook and is destroyed at the end.
  engine::Ref<engine::GameObject> loader = engine::GameObject::Create("loader");
  std::vector<std::string> list;
  if (auto& first = BattleRejoinResources::FirstList()) list = first(info);
  if (!list.empty()) {
    {
      // The steps are a named local, so they stay alive in the coroutine frame while they run; the
      // block ends them before the next stage.
      engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(list, nullptr);
      co_yield download;
    }
    // Without this, a missing second hook would leave the first list in place and it would be
    // downloaded again below.
    list.clear();
    if (auto& second = BattleRejoinResources::SecondList()) {
      // The optional tells "no answer yet" from "answered with an empty list": an empty vector
      // still ends the wait below and then skips the download. It is shared because the callback
      // keeps its own hold on it.
      auto replaced = std::make_shared<std::optional<std::vector<std::string>>>();
      engine::Steps make = second(info, loader.get(), [replaced](std::vector<std::string> l) { *replaced = std::move(l); });
      co_yield make;
      // Covers a hook whose steps end before its callback is called. The hook has to call the
      // callback, even with an empty list, for the rejoin to go on.
      engine::WaitUntil made{[replaced] { return replaced->has_value(); }};
      co_yield made;
      list = std::move(**replaced);
    }
    if (!list.empty()) {
      engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(list, nullptr);
      co_yield download;
    }
  }
  if (loader) engine::Object::Destroy(loader.get());
  if (ui.SetActiveModal) ui.SetActiveModal(false);
}

// The co-op rejoin: asked first; a no gives the battle up; a yes downloads the battle, reconnects
// to the saved room behind the connecting popup and goes where the room's first deciding message
// leads.
engine::Steps ReturnMulti(ReturnType returnType, std::optional<MultiQuestPlayingInfo> info, bool isMultiSuspendMode) {
  // Starts as false, so a question that ends without calling back counts as a no.
  auto yes = std::make_shared<bool>(false);
  {
    ResumeQuestion question{"SoketMultiInGameReturnTitle",
                            "SoketMultiInGameReturnConfirmText",
                            "SoketMultiInGameReturnButtonText",
                            "SimplePopupTextBtn_No",
                            false,
                            true};
    engine::Steps ask = QuestResumeManager::AskEnumerator(question, [yes](bool a) { *yes = a; });
    co_yield ask;
  }
  if (!*yes) {
    engine::Debug::Log("Multi Quest Return Canceled");
    // The local save goes before the retire request is run, so it is already gone when the server
    // is told.
    InGameSnapshotStore::Delete();
    engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::NoReturn, nullptr);
    co_yield retire;
    MoveTo(kMyPageScreen, kLoadingBlack);
    co_return;
  }
  MultiQuestPlayingInfo playing = info.value_or(MultiQuestPlayingInfo{});
  {
    engine::Steps download = DownloadEnumerator(playing);
    co_yield download;
  }
  auto& ui = QuestResumeManager::Ui();
  Call(ui.OpenConnectingPopup);
  engine::Debug::Log(isMultiSuspendMode ? "Multi Suspend Return Start" : "Multi Return Start");
  if (isMultiSuspendMode) {
    engine::WaitForSecondsRealtime pause{5.0f};
    co_yield pause;
  }
  // ConnectEnumerator is given no room, only the outcome to fill, so the room data has to be in
  // place before it starts.
  QuestResumeManager::RegistMultiDataManager();
  auto outcome = std::make_shared<InGameMultiRejoin::Outcome>();
  {
    engine::Steps connect = InGameMultiRejoin::ConnectEnumerator(outcome);
    co_yield connect;
  }
  // Commands without a case of their own fall through to the ended path after the switch.
  switch (static_cast<ServerCommand>(outcome->Cmd)) {
    // The connecting popup has no button and the screen moves leave popups open: it goes before
    // the next screen comes.
    case ServerCommand::PlayerLoading: {
      Call(ui.CloseConnectingPopup);
      ResumeScreenMove move;
      move.Screen = kMultiLoadingScreen;
      move.LoadingType = kLoadingBlack;
      move.MultiPlayingInfo = playing;  // the loading screen takes it as a resume
      Move(move);
      co_return;
    }
    case ServerCommand::PlayerNeedLoading: {
      Call(ui.CloseConnectingPopup);
      ResumeScreenMove move;
      move.Screen = kInGameScreen;
      move.LoadingType = kLoadingBlack;
      move.Type = returnType;
      // The results collected while connecting travel with the move; two results received give a
      // MessagePacketList of two, in the order they came.
      move.MultiStartData = StartData(playing, outcome->IngameResults());
      Move(move);
      co_return;
    }
    case ServerCommand::IngamePlayerDataNotFound:
      engine::Debug::Log("Multi Player Data NotFound");
      WebSocketManager::Instance()->ManualCloseSession();
      InGameSnapshotStore::Delete();
      Call(ui.CloseConnectingPopup);
      // The popup makes the home move itself when it is destroyed, so only the branch without a
      // popup moves here.
      if (ui.CreatePlayerDataNotFoundPopup) {
        ui.CreatePlayerDataNotFoundPopup();
      } else {
        engine::Debug::LogError("QuestResumeManager: no player-data-not-found popup installed");
        MoveTo(kMyPageScreen, kLoadingNone);
      }
      co_return;
    default: break;
  }
  engine::Debug::Log("Multi Quest Ended");
  WebSocketManager::Instance()->ManualCloseSession();
  Call(ui.CloseConnectingPopup);
  // Both locals are filled by reference from the callback; they live in this coroutine's frame,
  // which waits while the check runs. Without a callback the flow gets None and no quest.
  ReturnType next = ReturnType::None;
  std::optional<MultiQuestPlayingInfo> nextInfo;
  {
    engine::Steps check = QuestResumeManager::CheckMultiPlayingEnumerator(
        [&next, &nextInfo](ReturnType t, const std::optional<ResponseMultiquestPlayingnew>& answer) {
          next = t;
          if (answer) nextInfo = answer->CreateMultiQuestPlayingInfo();
        },
        true);
    co_yield check;
  }
  // The new answer goes through the general flow again, so a co-op quest that is still open can
  // lead back to ReturnMulti and its question.
  engine::Steps flow = QuestResumeManager::ReturnFlowEnumerator(next, std::nullopt, nextInfo, isMultiSuspendMode);
  co_yield flow;
}

using Popup = Popups::LudraSimplePopup;

// The connecting popup: no button at all, closed by the rejoin once the room has answered.
engine::Ref<Popup>& ConnectingPopup() {
  static engine::RunResetValue<engine::Ref<Popup>> popup;
  return *popup;
}

void OpenConnectingPopup() {
  auto* p = CommonPopupUtility::CreateLudraSimplePopupS([](Popup* q) {
    q->SetTitleText(Localization::Get("SoketMultiInGameReturnTitle"));
    q->SetText(Localization::Get("SoketMultiInGameReturnText"));
    q->SetOkButtonActive(false);
    q->SetCloseButtonActive(false);
    q->SetAndroidBack(false);
  });
  // Stored before opening, so CloseConnectingPopup can reach it; a failed creation stores null and
  // closing then does nothing.
  ConnectingPopup() = p;
  if (p) p->Open();
}

void CloseConnectingPopup() {
  if (auto& p = ConnectingPopup()) p->Close();
  ConnectingPopup() = nullptr;
}

void CreatePlayerDataNotFoundPopup() {
  auto* p = CommonPopupUtility::CreateLudraSimplePopupS([](Popup* q) {
    q->SetTitleText(Localization::Get("MultiPlayerDataNotFoundPopupTitle"));
    q->SetText(Localization::Get("MultiPlayerDataNotFoundPopupText"));
    q->SetOkButton(nullptr, Localization::Get("MultiPlayerDataNotFoundPopupOk"));
    q->SetCloseButtonActive(false);
    // The OK button gets no action of its own; the move hangs on the popup's destruction, so it
    // comes once the popup is gone.
    q->SetDestroyedAction([] { MoveTo(kMyPageScreen, kLoadingNone); });
  });
  if (p)
    p->Open();
  else
    MoveTo(kMyPageScreen, kLoadingNone);
}

void SetActiveModal(bool active) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ModalType::Common, active);
}

// The rejoined battle's stage, as the battle screen will make it from the co-op start record.
InGameQuestStageData RejoinStage(const MultiQuestPlayingInfo& info) { return InGameQuestStageData(StartData(info, {})); }

}  // namespace

void InstallBattleRejoin() {
  // Both hooks build the stage from the quest info with an empty result list, so what the room has
  // sent so far has no part in the downloads.
  BattleRejoinResources::FirstList() = [](const MultiQuestPlayingInfo& info) {
    return InGameResourceListBuilder::GetFirstDownloadResourceList(RejoinStage(info));
  };
  BattleRejoinResources::SecondList() = [](const MultiQuestPlayingInfo& info, engine::GameObject* loader,
                                           std::function<void(std::vector<std::string>)> replaced) {
    return InGameResourceListBuilder::GetSecondDownloadResourceListEnumerator(RejoinStage(info), loader, std::move(replaced));
  };
  QuestResumeManager::ReturnMultiHook() = ReturnMulti;
  QuestResumeManager::SelectRoomHook() = &MultiDataManager::SelectRoom;
  auto& ui = QuestResumeManager::Ui();
  // These assignments overwrite earlier callbacks, so code that wants to wrap them has to do so
  // after this function has run.
  ui.SetActiveModal = SetActiveModal;
  ui.OpenConnectingPopup = OpenConnectingPopup;
  ui.CloseConnectingPopup = CloseConnectingPopup;
  ui.CreatePlayerDataNotFoundPopup = CreatePlayerDataNotFoundPopup;
}

}  // namespace Ludra
