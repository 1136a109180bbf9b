#pragma once
// The co-op loading screen (`MultiLoadingScreen`, 57), between the room and the co-op battle.
// Every member downloads the battle's assets, reports its progress to the server on the in-game
// socket and sees every member's bar; the server's `PlayerLoadEnd` takes everybody into the
// battle together. It is entered from the room once the host started (it opens the in-game
// socket that the battle then uses), or by the rejoin of a client restarted while its room was
// still loading (the socket is already open and its packets are queued, then applied newest
// first).
//
// The screen has no time-out of its own: the wait for the socket and for `PlayerLoadEnd` end by
// the server's packets or by the socket's close, and the socket's own idle limit closes a dead one.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/battle_info.h"
#include "client/battle/multi/multi_server_command_parser.h"
#include "client/net/websocket/web_socket.h"
#include "client/net/messages/multi.records.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/steps.h"
#include "engine/ui/text.h"

namespace Ludra {

class MultiLoadingScreenModel : public ScreenModelBase {
 public:
  // Kept for whoever needs the room's address; the screen itself does not read it.
  void SetWsUri(std::string uri) { wsUri_ = std::move(uri); }
  const std::string& WsUri() const { return wsUri_; }
  // Each setter keeps its answer and makes the battle's stage set-up from it.
  void SetResponseMultiquestStart(const ResponseMultiquestStart& response);
  void SetResponseMultiquestPlaying(const MultiQuestPlayingInfo& info);
  void SetIsRetrun(bool isReturn) { isReturn_ = isReturn; }

  const std::optional<ResponseMultiquestStart>& StartResponse() const { return startResponse_; }
  const std::optional<MultiQuestPlayingInfo>& PlayingResponse() const { return playingResponse_; }
  bool IsReturn() const { return isReturn_; }
  const InGameQuestStageData& GetInGameQuestStageData() const { return stageData_; }
  // The room players of whichever answer the screen was given.
  std::vector<RoomPlayerInfo> RoomPlayerInfoList() const;

  // The battle's start record from the start answer and from the playing info.
  static MultiQuestStartData StartDataOf(const ResponseMultiquestStart& response);
  static MultiQuestStartData StartDataOf(const MultiQuestPlayingInfo& info);

 private:
  std::string wsUri_;
  std::optional<ResponseMultiquestStart> startResponse_;
  std::optional<MultiQuestPlayingInfo> playingResponse_;
  bool isReturn_ = false;
  InGameQuestStageData stageData_;
};

// One member's loading bar: the bar, a running figure at its tip (four frames every 50 ms), the
// loading label, the complete mark and the no-reply mark of a dropped member.
class MultiPlayerLoadingView : public engine::MonoBehaviour {
 public:
  static constexpr float kIconFrameSeconds = 0.05f;
  static constexpr int32_t kIconFrames = 4;

  MultiPlayerLoadingView() = default;
  MultiPlayerLoadingView(const MultiPlayerLoadingView& o)
      : engine::MonoBehaviour(o), _bar(o._bar), _loadingIcon(o._loadingIcon), _silhouette(o._silhouette),
        _loadingImage(o._loadingImage), _noReplyImage(o._noReplyImage), _completeObject(o._completeObject),
        _playerNameText(o._playerNameText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::RectTransform> _bar;
  engine::Ref<LudraImageCustom> _loadingIcon, _silhouette;
  engine::Ref<engine::GameObject> _loadingImage, _noReplyImage, _completeObject;
  engine::Ref<engine::Text> _playerNameText;

  // Remembers the bar's width as the full width, empties the bar, hides the marks and starts the
  // figure's animation.
  void Initialize();
  // `progress` 0..100: the bar at that share; 100 or more shows the complete mark and plays the
  // completion sound (each time).
  void SetProgressChanged(float progress);
  // A dropped member: the bar emptied and the no-reply mark shown; the complete mark stays as it was.
  void SetNoReply();
  void SetPlayerName(const std::string& name);
  void SetLoadingIconImage(int32_t frameIndex);

  int32_t IconFrameIndex() const { return iconFrameIndex_; }
  float FullWidth() const { return fullWidth_; }
  float BarWidth() const;

 private:
  void SetBarWidth(float width);
  int32_t iconFrameIndex_ = 0;
  float fullWidth_ = 0;
  bool animating_ = false;
};

class MultiLoadingScreenView : public LudraScreenView {
 public:
  static constexpr size_t SlotCount = 4;
  MultiLoadingScreenView() = default;
  MultiLoadingScreenView(const MultiLoadingScreenView& o) : LudraScreenView(o), _playerLoadingViews(o._playerLoadingViews) {}
  void RemapReferences(const engine::CloneMap& map) override;

  std::array<engine::Ref<MultiPlayerLoadingView>, SlotCount> _playerLoadingViews;

  // Every slot hidden, then one shown and named per room player.
  void Initialize(const std::vector<RoomPlayerInfo>& players);
  // Both ignore (and log) a room position without a slot.
  void SetProgress(int32_t index, float progress);
  void SetNoReply(int32_t index);
  MultiPlayerLoadingView* Slot(int32_t index) const;
};

class MultiLoadingScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr float IntervalSendLoading = 1.0f;
  static constexpr int32_t FirstDownloadEndProgress = 50;
  static constexpr int32_t LoadingEndProgress = 100;

  ScreenName GetScreenName() const override { return ScreenName::MultiLoadingScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MultiLoadingScreenModel>(); }
  MultiLoadingScreenModel* LoadingModel() const { return dynamic_cast<MultiLoadingScreenModel*>(Model()); }
  MultiLoadingScreenView* View() const { return dynamic_cast<MultiLoadingScreenView*>(_view.get()); }

  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps BeforeMoveOutEnumerator() override;
  void OnApplicationQuit() override;

  // Downloads `assetKeyList`, reporting progress from `currentProgress` towards `endMaxProgress`
  // once a second (the first report at once) and exactly `endMaxProgress` at the list's end.
  engine::Steps DownloadAssetsEnumerator(std::vector<std::string> assetKeyList, int32_t endMaxProgress, int32_t currentProgress);
  // Sends `Loading` with the progress clamped to 0..100 (nothing without an in-game socket).
  static void SendPlayerLoading(int32_t progress);

  // The normal entry's handling of each in-game packet, as the socket delivers it.
  void MessageProcess(const MultiMessagePacket& packet);
  void OpenSocketErrorPopup();

  const std::vector<MultiMessagePacket>& PacketQueue() const { return packetQueue_; }
  bool IsEntered() const { return entered_; }
  bool HasMoved() const { return moved_; }

 private:
  void Apply(const MultiServerParam& param);
  engine::Steps PacketCheckEnumerator();
  void MoveToInGame();

  std::vector<MultiMessagePacket> packetQueue_;
  engine::Coroutine packetCheck_;
  bool entered_ = false, moved_ = false, errorShown_ = false, left_ = false;
};

void RegisterMultiLoadingScreenTemplate();

}  // namespace Ludra
