#pragma once
// A co-op battle: the solo battle's states, with the co-op forms of command wait (the server
// opens and closes each input round and relays every player's commands), command direction (the
// turn's result handed to the server, the wait for the co-op win), continue (any player may pay,
// the server decides) and stage clear ("/multiquest/end"). Every message goes over the in-game
// connection of `WebSocketManager`; received packets wait in `InGameMultiModel::MessagePacketList`
// until the step that handles their command takes them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/battle_info.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/multi/multi_server_command_parser.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/ui/text.h"

namespace Ludra {

// The co-op part of the battle's progress model.
class InGameMultiModel {
 public:
  // Received packets not handled yet, in arrival order.
  std::vector<MultiMessagePacket> MessagePacketList;
  // The last command round the server opened; the co-op continue request carries it.
  int32_t SequentialNo = 0;
  // This player's code, and the room's players (names for notifications).
  std::string PlayerCode;
  std::vector<RoomPlayerInfo> RoomPlayerInfoList;
  // Told when the in-game connection closes while the close callback is set.
  std::function<void()> OnSocketClosedListener;
  bool IsAutoMode = false;
  // The server ended the battle for this client (time-out or abandon): connections closed.
  bool IsInGameTimeOut = false, IsInGameAbandon = false;

  // A stand-in for the player's hands: whether the player decides the round before the server's
  // time-out (none: at once).
  std::function<bool(const InGameBattleModel&)> DecidesInTime;
  // What the battle showed the player through the HUD, in order ("CommandText(p11:Attack)",
  // "Notification(InGameSwitchedAutoMessage)", ...).
  std::vector<std::string> Shown;
  // The real times at which the continue answer was asked for (its re-asking is paced).
  std::vector<double> ContinueRequestTimes;

  // Takes the in-game connection's messages (`CatchPacket`) and its close (`OnSocketClosed`).
  void Attach();
  // A time-out or abandon of the whole battle is handled at once; everything else is queued.
  void CatchPacket(const MultiMessagePacket& packet);
  // The server ended the battle for this client (its time-out, or a player abandoned it): the
  // connections are closed and the list emptied at once, every popup is closed, then a popup
  // without a close button whose OK reloads the game to the title; `callback` runs once that
  // popup is destroyed. Runs on the engine's own runner, not on a battle object.
  void OnInGameTimeOut(std::function<void()> callback);
  void OnInGameAbandon(std::function<void()> callback);
  engine::Steps OnInGameTimeOutEnumerator(std::function<void()> callback);
  engine::Steps OnInGameAbandonEnumerator(std::function<void()> callback);
  void SetSocketCloseCallback();
  void ResetSocketCloseCallaback();
  void OnSocketClosed();
  // Relayed commands (`IngameCmdPlayer`) still wait in the list.
  bool IsExistIngameCmd() const;
  // Index of the first (or, from the end, the last) packet with `cmd`; -1 when none.
  int32_t FindFirst(int32_t cmd) const;
  int32_t FindLast(int32_t cmd) const;
  void RemoveAt(int32_t index);

 private:
  engine::Steps EndedByServerEnumerator(bool abandon, std::function<void()> callback);
};

// The co-op continue offer: the price, this player's stones and a countdown to the server's
// limit. At 0 the countdown presses cancel once, exactly as the player would; it never closes
// the popup by itself. The back key does nothing here.
class InGameMultiContinuePopup : public LudraPopupBase {
 public:
  static constexpr const char* kResourceName = "InGameMultiContinuePopup";
  engine::Ref<LudraButton> CancelButton, ContinueButton;
  engine::Ref<engine::Text> _mainText, _requiredStoneCountText, _totalStoneCountText, _continueButtonText;

  void SetTimeLimit(int64_t unixTime) {
    _timeLimitUnix = unixTime;
    _wasTimeLimitSet = true;
  }
  void SetTotalStoneCount(int64_t count);
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;
  void OnOpenBefore() override;

 private:
  int64_t _timeLimitUnix = 0;
  bool _wasTimeLimitSet = false;
};

// Covers the screen while this player waits for the others' choice; it closes only when told.
class InGameWaitOtherContinuePopup : public LudraAutoClosePopupBase {
 public:
  static constexpr const char* kResourceName = "InGameWaitOtherContinuePopup";
  engine::Ref<engine::Text> _titleText, _text;
  void SetTitleText(const std::string& text);
  void SetText(const std::string& text);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnAwake() override;
};

class InGameMultiPresenter;

class InGameMultiBattle {
 public:
  // Registers every state's behaviour (the co-op ones where they differ) on the presenter and
  // attaches the co-op model to the in-game connection. The room is `MultiDataManager`'s. The
  // co-op part of the root (stamps, player-left notices, the closed connection) is made and
  // initialised here; the stage initialise starts its packet loop.
  static std::shared_ptr<InGameMultiPresenter> Initialize(InGameProgressBasePresenter* presenter, InGameSeams seams,
                                                          std::shared_ptr<InGameBattleModel> model,
                                                          std::shared_ptr<InGameMultiModel> multi);
  static void Start(InGameProgressBasePresenter* presenter) { InGameSoloBattle::Start(presenter); }

  // The packet's record of type P; none when it carries another record or none (the parser
  // calls back before it returns).
  template <class P>
  static std::optional<P> Parse(const MultiMessagePacket& packet) {
    std::optional<P> out;
    MultiServerCommandParser::ParseServerCommand(packet, [&out](const MultiServerParam& p) {
      if (const P* r = std::get_if<P>(&p)) out = *r;
    });
    return out;
  }
  // Sends one co-op command with its parameter's JSON ("" for none) over the in-game connection.
  static void Send(ClientCommand command, const std::string& param = "");
  // A command as the co-op messages carry it.
  static IngameCmdPlayerParam ToParam(const InGameCommandData& command);
  static std::string CommandParamJson(const InGameCommandData& command);
  // The last wave is cleared: sends the win once and waits for the server's `IngamePlayerWin`,
  // or for the connection to close (the clear's report then goes over HTTPS all the same).
  static engine::Steps WaitInGameWinEnumerator(InGameBattleModel& model, InGameMultiModel& multi, InGameSeams& seams);
  // A rejoined battle's wait for the room's result of the turn it was interrupted in (the first
  // `IngameResult` packet, taken from the list): its record becomes the battle record to resume,
  // in memory and in the resume save, and every popup over the battle is closed. A result that
  // does not decode is logged and the saved record stays.
  static engine::Steps ApplyMultiReturnDataEnumerator(std::weak_ptr<InGameBattleModel> model,
                                                      std::shared_ptr<InGameMultiModel> multi);
  // The start of an input round from its `IngameCmdStarted` packet: its number, the seed (-1
  // keeps the current one), who commands each listed seat, the packet taken from the list, then
  // the input countdown started on `hud` (none: no countdown). A packet without its record is
  // only taken.
  static engine::Steps ApplyCommandStartedEnumerator(InGameBattleModel& model, InGameMultiModel& multi,
                                                     std::shared_ptr<InGameHudPresenters> hud, MultiMessagePacket packet);
  // The resume record of a co-op battle (the room and its socket address included); with `judge`
  // its per-unit report values replace the saved ones.
  static void UpdateReturnSaveData(const InGameBattleModel& model, const InGameJudgeData* judge = nullptr);
  // The co-op party: for each room player in room order, each entry of its party in order. A
  // player's first entry is its leader; every leader comes first (room order), then the other
  // units (room order). Collected: the entry is this player's; controlled: the same, or every
  // unit in a battle continued alone. Equipment only when the entry names one; achievements of
  // the leader only.
  static InGameCommandInputModel::PlayerUnitList CreateMultiParty(const std::vector<RoomPlayerInfo>& roomPlayers,
                                                                  const std::string& myPlayerCode, InGameMode mode);
  // The quest result's per-unit values of a battle that jumps to its result: every party unit's
  // last HP whatever the wave (side 1 for this player's units, 2 for the others) and the current
  // turn as the end turn.
  static InGameJudgeData CreateDebugBattleInfo(const InGameBattleModel& model);
  // The templates of the co-op continue popup and the waiting popup.
  static void RegisterPopupTemplates();
};

}  // namespace Ludra
