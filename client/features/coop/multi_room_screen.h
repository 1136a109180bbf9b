#pragma once
// The co-op room (`MultiRoomScreen`, 56): the host waits for guests and starts the quest, guests
// wait for the host, every member can send stamps. The presenter owns the room socket's
// callbacks while the room is shown, keeps the four plates and the 3D leaders in step with joins
// and departures, settles the start with the server and leads everybody to the co-op loading
// screen; a room that ends leads back to the lobby (guest) or the extra quest top (host).
//
// Failures end every wait: a closed socket opens the socket-error popup; a host's `QuestStart`
// answered by no `Started` within `StartedTimeoutSeconds` takes the same path.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/characters3d/character/character3d_out_game.h"
#include "client/features/coop/multi_loading_screen.h"
#include "client/features/coop/multi_room_plates.h"
#include "client/features/coop/multi_room_screen_model.h"
#include "client/net/websocket/web_socket.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/camera/camera.h"
#include "engine/steps.h"
#include "engine/ui/text.h"

namespace Ludra {

class QuestStageStorageModel;
class MultiStampPresenter;

// One queued 3D character load: the room position, the unit, and the running load (none while
// queued). A second start on a busy entry is an error and starts nothing.
class LoadCharacterData {
 public:
  LoadCharacterData(int32_t index, int32_t unitId) : Index(index), UnitId(unitId) {}
  int32_t Index = 0;
  int32_t UnitId = 0;
  bool IsLoading() const { return static_cast<bool>(handle_); }
  void StartLoadCoroutine(engine::Steps task, engine::MonoBehaviour* runner);
  void StopLoadCoroutine(engine::MonoBehaviour* runner);

 private:
  engine::Coroutine handle_;
};

class MultiRoomScreenView : public LudraScreenView {
 public:
  static constexpr float TitleBarAddSize = 80.0f;
  static constexpr float MinfieldOfView = 43.5f;
  static constexpr float MaxfieldOfView = 55.0f;
  static constexpr float SyncLoadCharacterTime = 0.0f;
  static constexpr int32_t kMagicCircleLayer = 10;
  static constexpr const char* kHeadLocatorName = "EFF_Head";
  static constexpr size_t PositionCount = 4;
  static const std::array<engine::Vector3, PositionCount> MagicCircleRotationList;

  MultiRoomScreenView() = default;
  MultiRoomScreenView(const MultiRoomScreenView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _questTitleText, _passwordText;
  engine::Ref<engine::RectTransform> _titleLine, _canvasRect;
  engine::Ref<engine::GameObject> _passwordObject, _standbyRoot, _twiceRoot, _twiceCheckImage;
  std::array<engine::Ref<engine::GameObject>, 2> _settingButtons;
  std::array<engine::Ref<engine::Text>, 2> _settingTexts;
  engine::Ref<LudraButton> StartButton, StampButtom, TwiceButton, PrivateReleaseButton, _requestToJoinGuildMemberButton;
  std::array<engine::Ref<Character3dOutGameWorldPresenter>, PositionCount> _character3dList;
  std::array<engine::Ref<engine::Transform>, PositionCount> _character3dRootList, _stampRootList;
  std::array<engine::Ref<engine::GameObject>, PositionCount> _playerIndexList;
  std::array<engine::Ref<MultiPlayerInfoPlate>, PositionCount> _playerInfoPlateList;
  engine::Ref<engine::Camera> _camera3d;

  // Buttons by role (a guest sees no Start, private release or twice option), the four
  // characters made from their templates, the marks hidden, the load observer started, the
  // camera's field of view for the display. `isGuildMember` shows the guild invitation (host only).
  void Initialize(const QuestStageStorageModel& storage, bool isGuildMember = false);
  void SetRoomSettingInfo(const MultiRoominfo& room);
  // The title, and one frame later the line under it: the text's preferred width + 80.
  void SetQuestTitle(const std::string& title);
  void OnLoadCharacter(std::shared_ptr<LoadCharacterData> data);
  // Stamp `iconNo` over position `index`, only when that character stands loaded there.
  void CreateStamp(int32_t iconNo, int32_t index);
  // Stops every queued or running load (cancelling the model, its magic circle gone) and hides
  // the marks; with `isDelete3dRoot` every character's model and circle go too.
  void AllDeleteCharacter(bool isDelete3dRoot);
  void SetTwiceCheckImage(bool isOn);
  void SetPasswordRootInactive();
  void DisableRequestToJoinGuildMemberButton();
  float FieldOfView() const { return fieldOfView_; }
  // The first "EFF_Head" under `root`, 0.4 above it; the origin (logged) when there is none.
  engine::Vector3 GetHeadPosition(engine::Transform* root) const;

  const std::vector<std::shared_ptr<LoadCharacterData>>& LoadList() const { return loadList_; }
  // The stamp shown at a position (null when none).
  engine::GameObject* StampAt(int32_t index) const;

 private:
  engine::Steps LoadObserverEnumerator();
  engine::Steps LoadCharacterEnumerator(int32_t index, int32_t unitId, std::function<void()> onEnd);
  engine::Vector2 ToCanvasPosition(const engine::Vector3& world) const;

  std::vector<std::shared_ptr<LoadCharacterData>> loadList_;
  float fieldOfView_ = MinfieldOfView;
  engine::Coroutine observer_;
};

class MultiRoomScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr float StartedTimeoutSeconds = 30.0f;
  // The guild request's refusal when the player's guild was deleted or the player banished.
  static constexpr int32_t GuildGoneCode = 6907;
  static constexpr const char* kUnexpectedCommand = "ルームで想定されていないコマンドです　packet.Cmd : ";
  static constexpr const char* kNotMultiQuest = "マルチで遊べるクエスト以外の情報が入っています。　QuestType + ";
  static constexpr const char* kUnitNotFound = "ユニットが見つかりませんでした  UnitId : ";

  ScreenName GetScreenName() const override { return ScreenName::MultiRoomScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MultiRoomScreenModel>(); }
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;
  MultiRoomScreenView* View() const { return dynamic_cast<MultiRoomScreenView*>(_view.get()); }
  MultiRoomScreenModel* RoomModel() const { return dynamic_cast<MultiRoomScreenModel*>(Model()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps BeforeMoveOutEnumerator() override;
  void OnBackScreen() override;
  void AndroidBack() override;
  void OnApplicationQuit() override;

  void OnClickedStartButton();
  void OnClickStampButton();
  void OnClickTwiceButton();
  void OnClickPrivateReleaseButton();
  // Asks the guild's members through the chat to join this room; one popup tells the outcome.
  void RequestToJoinGuildMember();

  // The host's packet handling, at once per packet.
  void MessageProcess(const MultiMessagePacket& packet);
  // The guest's: packets are kept and applied once per frame in arrival order.
  void CatchPacket(const MultiMessagePacket* packet);
  // One frame of the guest's loop: the packets kept since the last, in arrival order.
  void ApplyCaughtPackets();
  void OpenSocketErrorPopup();
  // Sends `Retrieve` and leaves (a guest waits for the server's confirmation).
  void RetrieveScreen();

  // The title of a room's quest ("" and logged for a quest that is not co-op).
  static std::string QuestTitle(const MultiRoominfo& room);

  bool IsHost() const;
  bool IsQuestStart() const { return isQuestStart; }
  bool IsSocketError() const { return isSocketError; }
  bool HasMoved() const { return hasMoved_; }
  const std::vector<MultiMessagePacket>& PendingPackets() const { return packetList_; }

 private:
  void UpdatePlates();
  void OnPlayerIcon(const MultiMessagePacket& packet);
  void OnPlayerJoin(const MultiMessagePacket& packet);
  void OnPlayerRetrieve(const MultiMessagePacket& packet);
  void OnAbandon();
  void OnStarted();
  void ResetPasswordDisplay();
  void OpenAbandonPopup();
  void LeaveRoomAfterEnd();
  void MoveTo(ScreenName screen);
  engine::Steps PacketCheckEnumerator();
  engine::Steps GuestRetrieveEnumerator();
  engine::Steps StartedEnumerator(bool isHost);
  engine::Steps StartedTimeoutEnumerator();
  engine::Steps QuestStartRequestEnumerator(std::shared_ptr<bool> done);

  std::vector<MultiMessagePacket> packetList_;
  std::string lastSeatsSeeLine_;  // the seats last told to the see-log
  engine::Coroutine packetCheck_, startedTimeout_;
  engine::Ref<MultiStampPresenter> stampPresenter_;
  bool isQuestStart = false, isSocketError = false, isReceiveRetrieveCommand = false;
  bool isGuestReceiveAbandonCommand = false, isAnyAbandon = false, hasMoved_ = false;
};

void RegisterMultiRoomScreenTemplate();

}  // namespace Ludra
