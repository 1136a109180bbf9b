/*
 * Shows how far each room member has loaded before a co-op battle, downloads the battle's assets
 * meanwhile and reports the player's own progress to the in-game server. A fresh start opens the
 * in-game socket and handles packets as they arrive; a return to a running quest replaces the
 * socket's callbacks and queues packets for a coroutine. Both ways end in `Apply`, which updates a
 * member's bar or, on the load-end command, moves to the battle. The flags `entered_`,
 * `errorShown_`, `left_` and `moved_` tie the coroutines and socket callbacks together: they end
 * waits, stop further downloads and keep the move and the error popup to one each.
 */
#include "client/features/coop/multi_loading_screen.h"

#include <algorithm>
#include <cmath>

#include "client/battle/sequence/in_game_resource_list_builder.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/battle/multi/multi_server_command_parser.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/rx/rx.h"

namespace Ludra {

namespace {
using Zel::Common::DebugLog;
constexpr int32_t kLoadingInGameScreen = 1;
constexpr int32_t kLoadingTipsType = 2;

// An unset reference is passed over, so a prefab may leave out a part.
void LoadingScreenShow(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void LoadingScreenShowImage(const engine::Ref<LudraImageCustom>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

// Applies a packet's record through `apply`; one whose parameter is not its record is dropped and
// logged (the command and the length, never the text).
void LoadingScreenParse(const MultiMessagePacket& packet, const std::function<void(const MultiServerParam&)>& apply) {
  if (!MultiServerCommandParser::ParseServerCommand(packet, apply))
    DebugLog::LogError("MultiLoadingScreen: dropped command " + std::to_string(packet.Cmd) + " whose parameter of " +
                       std::to_string(packet.Param.size()) + " bytes does not parse");
}

// The battle's start record from either answer (both carry the episode, the waves and the room).
template <class Answer>
MultiQuestStartData LoadingScreenStartData(const Answer& answer) {
  // The lists are optional in the answers; an absent one becomes an empty list here, so the
  // battle's side gets a plain vector in either case.
  MultiQuestStartData start;
  start.EpisodeId = answer.EpisodeId;
  start.QuestType = answer.QuestType;
  start.RoomPlayerInfoList = answer.RoomPlayerInfoList.value_or(std::vector<RoomPlayerInfo>{});
  start.QuestData = answer.QuestData.value_or(std::vector<WaveInfo>{});
  return start;
}

// The commands `Apply` has a case for, shared by the direct path and the queued one.
// PlayerNeedLoading is not among them: `MessageProcess` treats it separately.
bool LoadingScreenHandled(int32_t cmd) {
  switch (static_cast<ServerCommand>(cmd)) {
    case ServerCommand::PlayerRetrieve:
    case ServerCommand::PlayerLoading:
    case ServerCommand::PlayerLoadEnd: return true;
    default: return false;
  }
}
}  // namespace

// ---- model ----

void MultiLoadingScreenModel::SetResponseMultiquestStart(const ResponseMultiquestStart& response) {
  // The answer is kept whole, because the player list and the battle's start record are taken from
  // it later. The stage data for the download lists is built from it right away.
  startResponse_ = response;
  stageData_ = InGameQuestStageData(StartDataOf(response));
}

void MultiLoadingScreenModel::SetResponseMultiquestPlaying(const MultiQuestPlayingInfo& info) {
  playingResponse_ = info;
  stageData_ = InGameQuestStageData(StartDataOf(info));
}

// The playing answer counts only on a return. Without it the start answer is used, and with
// neither the list is empty, which leaves the view with no slot shown.
std::vector<RoomPlayerInfo> MultiLoadingScreenModel::RoomPlayerInfoList() const {
  if (isReturn_ && playingResponse_) return playingResponse_->RoomPlayerInfoList.value_or(std::vector<RoomPlayerInfo>{});
  if (startResponse_) return startResponse_->RoomPlayerInfoList.value_or(std::vector<RoomPlayerInfo>{});
  return {};
}

MultiQuestStartData MultiLoadingScreenModel::StartDataOf(const ResponseMultiquestStart& response) {
  return LoadingScreenStartData(response);
}

MultiQuestStartData MultiLoadingScreenModel::StartDataOf(const MultiQuestPlayingInfo& info) {
  return LoadingScreenStartData(info);
}

// ---- one member's bar ----

void MultiPlayerLoadingView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  // Each reference to a part of the prefab has to be listed here: one left out would still point
  // at the template's object after cloning. A new field needs its line too.
  map.Remap(_bar);
  map.Remap(_loadingIcon);
  map.Remap(_silhouette);
  map.Remap(_loadingImage);
  map.Remap(_noReplyImage);
  map.Remap(_completeObject);
  map.Remap(_playerNameText);
}

float MultiPlayerLoadingView::BarWidth() const { return _bar ? _bar->sizeDelta().x : 0.0f; }

void MultiPlayerLoadingView::SetBarWidth(float width) {
  if (_bar) _bar->SetSizeDelta({width, _bar->sizeDelta().y});
}

void MultiPlayerLoadingView::Initialize() {
  // The full width must be read before the bar is set to 0 below, since `SetProgressChanged` works
  // out its widths as a share of it.
  if (_bar) fullWidth_ = _bar->sizeDelta().x;
  SetLoadingIconImage(iconFrameIndex_);
  LoadingScreenShow(_completeObject, false);
  LoadingScreenShow(_noReplyImage, false);
  SetBarWidth(0);
  // Initialising again must not start a second timer: two of them would advance the same frame
  // index and run the icon at double speed.
  if (animating_) return;
  animating_ = true;
  // The timer's callback checks this reference first, so a tick after the view is gone does
  // nothing.
  engine::Ref<MultiPlayerLoadingView> self(this);
  engine::rx::Interval(kIconFrameSeconds)
      .Subscribe([self](const int64_t&) {
        if (!self) return;
        self->iconFrameIndex_ = (self->iconFrameIndex_ + 1) % kIconFrames;
        self->SetLoadingIconImage(self->iconFrameIndex_);
        // The icon and its silhouette take the bar's current width as their x and keep their own
        // y, so they travel along as the bar grows. The position follows at the next icon frame,
        // not at the moment the width changes.
        const float x = self->BarWidth();
        for (const auto* part : {&self->_loadingIcon, &self->_silhouette})
          if (*part) {
            auto* rect = (*part)->gameObject()->rectTransform();
            if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
          }
      })
      .AddTo(gameObject());
}

// Frame indices count from 0 and the sprite names from 1, so index 0 asks for image 1.
void MultiPlayerLoadingView::SetLoadingIconImage(int32_t frameIndex) {
  if (_loadingIcon) _loadingIcon->SetSpriteName(SpriteNameUtility::GetLoadingIconImage(frameIndex + 1));
  if (_silhouette) _silhouette->SetSpriteName(SpriteNameUtility::GetLoadingIconSilhouetteImage(frameIndex + 1));
}

// A member marked as not replying may report again, so the loading parts are first shown and the
// no-reply image hidden. At 100 the loading parts are hidden once more in favour of the complete
// mark.
void MultiPlayerLoadingView::SetProgressChanged(float progress) {
  LoadingScreenShow(_loadingImage, true);
  LoadingScreenShowImage(_loadingIcon, true);
  LoadingScreenShowImage(_silhouette, true);
  LoadingScreenShow(_noReplyImage, false);
  if (progress >= 100.0f) {
    LoadingScreenShowImage(_loadingIcon, false);
    LoadingScreenShowImage(_silhouette, false);
    LoadingScreenShow(_loadingImage, false);
    LoadingScreenShow(_completeObject, true);
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::LoadingComplete);
  }
  // With a full width of 900, a progress of 45 gives a bar of 405.
  if (_bar) SetBarWidth(progress / 100.0f * fullWidth_);
}

void MultiPlayerLoadingView::SetNoReply() {
  LoadingScreenShow(_loadingImage, false);
  LoadingScreenShowImage(_loadingIcon, false);
  LoadingScreenShowImage(_silhouette, false);
  SetBarWidth(0);
  LoadingScreenShow(_noReplyImage, true);
}

void MultiPlayerLoadingView::SetPlayerName(const std::string& name) {
  if (_playerNameText) _playerNameText->SetText(name);
}

// ---- the view ----

void MultiLoadingScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  for (auto& slot : _playerLoadingViews) map.Remap(slot);
}

MultiPlayerLoadingView* MultiLoadingScreenView::Slot(int32_t index) const {
  // The index can come straight from a server packet. The sign is tested before the cast, as a
  // negative number would turn into a huge unsigned one. A slot in range whose reference is unset
  // gives null as well, so callers check the result.
  if (index < 0 || static_cast<size_t>(index) >= SlotCount) return nullptr;
  return _playerLoadingViews[static_cast<size_t>(index)].get();
}

void MultiLoadingScreenView::Initialize(const std::vector<RoomPlayerInfo>& players) {
  // All slots are hidden first, so those beyond the room's players stay out of sight.
  for (auto& slot : _playerLoadingViews)
    if (slot) slot->gameObject()->SetActive(false);
  // A slot's number is the player's position in the list, while later progress is addressed by the
  // packet's `indexNo`. Names and bars match only if the two follow the same order.
  for (size_t i = 0; i < players.size(); ++i) {
    MultiPlayerLoadingView* slot = Slot(static_cast<int32_t>(i));
    if (!slot) {
      DebugLog::LogError("MultiLoadingScreenView: no slot for room position " + std::to_string(i));
      // A player without a slot is logged and passed over; the others still get theirs.
      continue;
    }
    slot->gameObject()->SetActive(true);
    slot->Initialize();
    slot->SetPlayerName(players[i].PlayerName.value_or(""));
  }
}

void MultiLoadingScreenView::SetProgress(int32_t index, float progress) {
  if (MultiPlayerLoadingView* slot = Slot(index)) {
    SeeLine::Print("see: coop loading " + std::to_string(index) + " " + std::to_string(static_cast<int32_t>(progress)));
    slot->SetProgressChanged(progress);
    return;
  }
  DebugLog::LogError("MultiLoadingScreenView: no slot for room position " + std::to_string(index));
}

void MultiLoadingScreenView::SetNoReply(int32_t index) {
  if (MultiPlayerLoadingView* slot = Slot(index)) {
    slot->SetNoReply();
    return;
  }
  DebugLog::LogError("MultiLoadingScreenView: no slot for room position " + std::to_string(index));
}

// ---- the presenter ----

engine::Steps MultiLoadingScreenPresenter::OnPrepareInEnumerator() {
  MultiLoadingScreenModel* model = LoadingModel();
  WebSocketManager* sockets = WebSocketManager::Instance();
  // The socket callbacks may run after this presenter is gone, so they hold a checked reference
  // instead of a bare `this`.
  engine::Ref<MultiLoadingScreenPresenter> self(this);
  if (model && !model->IsReturn()) {
    sockets->StartInGame(
        [self] {
          if (self) self->entered_ = true;
        },
        [self](const MultiMessagePacket& p) {
          if (self) self->MessageProcess(p);
        },
        [self] {
          if (self) self->OpenSocketErrorPopup();
        });
    // No time-out here: a socket that never opens closes with an error, and the close ends this.
    engine::WaitUntil open{[self] { return !self || self->entered_ || self->errorShown_; }};
    // Three things end the wait: the socket opened, an error was shown, or the presenter was
    // destroyed. After an error the preparation still goes on, with the popup already up.
    co_yield open;
    // The presenter may have been destroyed during the wait, so this check has to come before the
    // first use of a member.
    if (!self) co_return;
  } else {
    // On a return the packets are only queued here. They may arrive before the view is
    // initialised, and `PacketCheckEnumerator` takes them up later.
    sockets->OverwriteInGameMessageCallback([self](const MultiMessagePacket& p) {
      if (self) self->packetQueue_.push_back(p);
    });
    sockets->OverwriteInGameCloseCallback([self] {
      if (self) self->OpenSocketErrorPopup();
    });
  }
  if (MultiLoadingScreenView* view = View())
    view->Initialize(model ? model->RoomPlayerInfoList() : std::vector<RoomPlayerInfo>{});
  if (model && model->IsReturn()) {
    // Started after the view's `Initialize`, which sets the bars to 0 and would wipe out any
    // progress applied earlier.
    packetCheck_ = StartCoroutine(PacketCheckEnumerator());
    // The rejoin's connecting popup goes with every other.
    auto closed = std::make_shared<bool>(false);
    // Without a popup manager nobody would call back, so the flag is set at once; otherwise the
    // wait below would never end.
    if (auto* popups = LudraPopupManager::Instance())
      popups->CloseAllPopup(
          nullptr, [closed] { *closed = true; }, PopupInstanceExistanceMode::Temporary);
    else
      *closed = true;
    engine::WaitUntil gone{[closed] { return *closed; }};
    co_yield gone;
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

engine::Steps MultiLoadingScreenPresenter::OnMoveEndEnumerator() {
  {
    engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
    co_yield base;
  }
  // The screen can be left during any wait, so this test is repeated after each one, before more
  // work is started.
  if (CheckScreenMoved() || left_) co_return;
  MultiLoadingScreenModel* model = LoadingModel();
  if (!model) co_return;
  const InGameQuestStageData stage = model->GetInGameQuestStageData();
  std::vector<std::string> first = InGameResourceListBuilder::GetFirstDownloadResourceList(stage);
  if (first.empty()) co_return;
  {
    engine::Steps download = DownloadAssetsEnumerator(first, FirstDownloadEndProgress, 0);
    co_yield download;
  }
  if (CheckScreenMoved() || left_) co_return;
  // The list arrives through a callback, so the result and its flag are shared with it. The flag
  // is separate because an empty list is a valid answer and could not be told from one that has
  // not come yet.
  auto second = std::make_shared<std::vector<std::string>>();
  auto ready = std::make_shared<bool>(false);
  {
    engine::Steps build = InGameResourceListBuilder::GetSecondDownloadResourceListEnumerator(
        stage, gameObject(), [second, ready](std::vector<std::string> list) {
          *second = std::move(list);
          *ready = true;
        });
    co_yield build;
  }
  engine::WaitUntil built{[ready] { return *ready; }};
  co_yield built;
  if (CheckScreenMoved() || left_ || second->empty()) co_return;
  // The second list starts at the value where the first one ended, so the two downloads fill one
  // continuous range.
  engine::Steps download = DownloadAssetsEnumerator(*second, LoadingEndProgress, FirstDownloadEndProgress);
  co_yield download;
}

// Downloads a list and meanwhile sends its progress, scaled into the range from `currentProgress`
// to `endMaxProgress`. For a range of 40 to 80 with 3 of 8 done, that is 40 + 0.375 * 40 = 55. The
// download callbacks just write to the shared state; sending is left to the loop, so the server
// gets one message per interval however often the callbacks run.
engine::Steps MultiLoadingScreenPresenter::DownloadAssetsEnumerator(std::vector<std::string> assetKeyList, int32_t endMaxProgress,
                                                                    int32_t currentProgress) {
  struct State {
    float progress = 0;
    bool complete = false;
  };
  auto st = std::make_shared<State>();
  st->progress = static_cast<float>(currentProgress);
  DownloadUtility::SimpleDownloadAssets(
      assetKeyList,
      [st, currentProgress, endMaxProgress](int32_t count, int32_t max) {
        // A maximum of 0 would make the division below meaningless, so the last value is kept.
        if (max <= 0) return;
        st->progress = static_cast<float>(currentProgress) +
                       static_cast<float>(count) / static_cast<float>(max) * static_cast<float>(endMaxProgress - currentProgress);
      },
      [st](int32_t) { st->complete = true; });
  while (true) {
    // Completion is tested before the progress, so the last message is exactly the range's end,
    // whatever share was reported last. It is noticed at the next pass, up to one interval late.
    if (st->complete) {
      SendPlayerLoading(endMaxProgress);
      co_return;
    }
    // 100 is the list's end only: a float that reaches it early waits for the end.
    if (st->progress < 100.0f) SendPlayerLoading(static_cast<int32_t>(std::trunc(st->progress)));
    engine::WaitForSeconds wait{IntervalSendLoading};
    co_yield wait;
  }
}

void MultiLoadingScreenPresenter::SendPlayerLoading(int32_t progress) {
  WebSocketManager* sockets = WebSocketManager::Instance();
  // Without an in-game connection the report is dropped and not kept for later. The loop above
  // sends a current value at its next pass anyway, until its list is complete.
  if (!sockets || !sockets->InGameHandler()) return;
  MultiProgressMessage message;
  message.progress = std::clamp(progress, 0, LoadingEndProgress);
  sockets->SendCommandToInGame(static_cast<int32_t>(ClientCommand::Loading), MultiServerCommandParser::ToJson(message));
}

void MultiLoadingScreenPresenter::MessageProcess(const MultiMessagePacket& packet) {
  if (LoadingScreenHandled(packet.Cmd)) {
    engine::Ref<MultiLoadingScreenPresenter> self(this);
    LoadingScreenParse(packet, [self](const MultiServerParam& param) {
      if (self) self->Apply(param);
    });
    return;
  }
  if (packet.Cmd == static_cast<int32_t>(ServerCommand::PlayerNeedLoading)) {
    // The popup comes before the close on purpose: it sets `errorShown_`, so a close callback that
    // follows finds the error already shown and returns. Commands named neither here nor in
    // `LoadingScreenHandled` are ignored.
    OpenSocketErrorPopup();
    if (auto* sockets = WebSocketManager::Instance()) sockets->ManualCloseSession();
  }
}

void MultiLoadingScreenPresenter::Apply(const MultiServerParam& param) {
  MultiLoadingScreenView* view = View();
  if (const auto* loading = std::get_if<MultiPlayerLoadingParam>(&param)) {
    if (view) view->SetProgress(loading->indexNo, static_cast<float>(loading->progress));
  } else if (const auto* retrieve = std::get_if<MultiPlayerRetrieveParam>(&param)) {
    if (view) view->SetNoReply(retrieve->indexNo);
  } else if (const auto* end = std::get_if<MultiPlayerLoadEndParam>(&param)) {
    // Stored before the move, so that the flag is in place when the battle screen starts.
    MultiDataManager::IsTwice() = end->twiceFlag != 0;
    MoveToInGame();
  }
}

engine::Steps MultiLoadingScreenPresenter::PacketCheckEnumerator() {
  while (true) {
    // Newest first; packets of other commands stay queued and are never handled.
    for (size_t i = packetQueue_.size(); i-- > 0;) {
      // Handling a packet runs code that could change the queue, so the index is tested again
      // before it is used.
      if (i >= packetQueue_.size()) continue;
      if (!LoadingScreenHandled(packetQueue_[i].Cmd)) continue;
      // Copied because the erase below destroys the queued element. Going from the back keeps the
      // remaining indices right: with handled packets at 2 and 0, erasing 2 leaves 1 and 0 where
      // they were.
      const MultiMessagePacket packet = packetQueue_[i];
      packetQueue_.erase(packetQueue_.begin() + static_cast<std::ptrdiff_t>(i));
      engine::Ref<MultiLoadingScreenPresenter> self(this);
      LoadingScreenParse(packet, [self](const MultiServerParam& param) {
        if (self) self->Apply(param);
      });
      // The packet just applied may have started the move to the battle; what is left in the queue
      // then no longer matters.
      if (moved_) co_return;
    }
    co_yield engine::NextFrame{};
  }
}

void MultiLoadingScreenPresenter::MoveToInGame() {
  if (moved_) return;
  // Set before anything else, so a second load-end command does nothing, and a socket that closes
  // from here on no longer opens the error popup.
  moved_ = true;
  MultiLoadingScreenModel* model = LoadingModel();
  ResumeScreenMove move;
  move.Screen = kLoadingInGameScreen;
  move.LoadingType = kLoadingTipsType;
  if (model && model->IsReturn()) {
    // The queue's coroutine runs only on a return, so it is stopped in this branch. `Type` is
    // likewise set only here and keeps its default on a fresh start.
    if (packetCheck_) StopCoroutine(packetCheck_);
    move.Type = ReturnType::ReturnMultiLoading;
    move.MultiStartData = MultiLoadingScreenModel::StartDataOf(model->PlayingResponse().value_or(MultiQuestPlayingInfo{}));
  } else {
    // A missing model or answer gives an empty start record, and the move is still made.
    move.MultiStartData = MultiLoadingScreenModel::StartDataOf(model ? model->StartResponse().value_or(ResponseMultiquestStart{})
                                                                     : ResponseMultiquestStart{});
  }
  // The battle screen's side installs the move that hands the start record to its model.
  const auto& moveScreen = QuestResumeManager::Ui().MoveScreen;
  if (!moveScreen) {
    DebugLog::LogError("MultiLoadingScreen: no battle screen move installed");
    return;
  }
  moveScreen(move);
}

void MultiLoadingScreenPresenter::OpenSocketErrorPopup() {
  if (errorShown_ || moved_) return;
  // Set even if no popup can be created, because the wait for the socket in
  // `OnPrepareInEnumerator` ends on this flag.
  errorShown_ = true;
  Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (popup) {
    popup->SetTitleText(Localization::Get("ApiServerRetryErrorTitle"));
    popup->SetText(Localization::Get("ApiInfoStatusErrorToTitle"));
    // The button has no action of its own. The move to the title hangs on the popup's destruction,
    // so it happens however the popup is closed.
    popup->SetOkButton(nullptr, Localization::Get("ToTitle"));
    popup->SetOkButtonFrameType(ButtonFrameType::Positive);
    popup->SetDestroyedAction([] {
      if (auto* screens = LudraTransitionScreenManager::Instance())
        screens->MoveScreen(ScreenName::TitleScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
    });
  }
  if (popup) popup->Open();
}

engine::Steps MultiLoadingScreenPresenter::BeforeMoveOutEnumerator() {
  // Set before the base steps run: `OnMoveEndEnumerator` reads it after each of its waits and
  // starts no further download. The packet coroutine is stopped with it, so a late packet cannot
  // change the view or start the battle.
  left_ = true;
  if (packetCheck_) StopCoroutine(packetCheck_);
  engine::Steps base = LudraScreenPresenter::BeforeMoveOutEnumerator();
  co_yield base;
}

void MultiLoadingScreenPresenter::OnApplicationQuit() {
  if (auto* sockets = WebSocketManager::Instance()) sockets->ManualCloseSession();
}

// ---- template ----

void RegisterMultiLoadingScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::MultiLoadingScreen));
  // The name is captured by value, because the builder runs after this function has returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    MultiLoadingScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<MultiLoadingScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    for (size_t i = 0; i < MultiLoadingScreenView::SlotCount; ++i) {
      // Slots are 140 high and 180 apart, which leaves a gap of 40: the first lies at y 300, the
      // second at 120, and so on downwards.
      engine::GameObject* slotObject = MakeRect("PlayerLoading_" + std::to_string(i), t, {0, 300.0f - 180.0f * i}, {1200, 140});
      auto* slot = slotObject->AddComponent<MultiPlayerLoadingView>();
      engine::Transform* s = slotObject->transform();
      slot->_playerNameText = MakeText("PlayerNameText", s, {-450, 40}, {300, 50});
      // This width of 900 is what the view's `Initialize` reads as the full bar.
      slot->_bar = MakeRect("Bar", s, {-400, -20}, {900, 30})->rectTransform();
      slot->_loadingIcon = MakeRect("LoadingIcon", s, {-400, 20}, {60, 60})->AddComponent<LudraImageCustom>();
      slot->_silhouette = MakeRect("LoadingIconSilhouette", s, {-400, 20}, {60, 60})->AddComponent<LudraImageCustom>();
      // The loading, no-reply and complete marks share one place; the view switches them on and
      // off as the member's state changes.
      slot->_loadingImage = MakeRect("LoadingImage", s, {450, 40}, {200, 50});
      slot->_noReplyImage = MakeRect("NoReplyImage", s, {450, 40}, {200, 50});
      slot->_completeObject = MakeRect("CompleteObject", s, {450, 40}, {200, 50});
      view->_playerLoadingViews[i] = slot;
    }
    return root;
  });
}

}  // namespace Ludra
