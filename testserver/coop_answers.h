#pragma once
// The co-op rooms of the loopback server, kept in memory per run:
//   - "/multi/makeroom" makes a room (a number id, a 32-hex `Hash`, episode, quest type, comments,
//     password, the host's leader and second unit from the party sent) and answers the room with
//     `WsUri` "wss://<host>:<port>/coop/room/<id>".
//   - "/multi/roomlist" lists open rooms of 1 to 3 players that have not started; a search
//     (`UsePassword` 1) finds only the private room of that password and reserves a seat in it
//     for the searching player. Every listed record carries `RoomPassword` "0000".
//   - "/multi/roomlistnew" lists the same rooms, leaving out those its switches turn off: a
//     switch of 0 drops its kind (`SwitchDaily` 21, `SwitchTime` 22, `SwitchGuerrilla` 23,
//     `SwitchMarathon` 31, `SwitchKey` 51) or its rank (`RankNovice` … `RankImmortal` for the
//     episode's difficulty 1 … 6, from `SetEpisodeDifficulty`; an episode of unknown
//     difficulty is kept); 1 or -1 (not set) keeps them.
//   - "/multi/getpassword" issues four digits, never "0000".
//   - "/multi/joinroomcheck" answers status 3 with 2603 (full), 2604 (started) or 2605 (gone),
//     else reserves a seat for 60 s (server clock) and answers the room's address.
//   - "/legion/chat/requestmultiquest" (the host of an open room, in a guild by `SetGuildOf`)
//     invites the host's guild: from then on its members are reserved in that room as a join
//     check would reserve them (6907 outside a guild, 2605 for a room not open or not the
//     caller's); the invitation is then posted (`SetGuildInvitationPost`).
//   - The room socket seats the host or a player holding an unexpired reservation whose
//     "m-hash-code" is the room's `Hash`; anyone else gets `Error` 999 and is closed, a fifth
//     player `PlayerRefused`. The newcomer gets one `PlayerJoin` per seated player (itself
//     included), the others its `PlayerJoin`. `Icon` → `PlayerIcon` to all; a guest's `Retrieve`
//     → `PlayerRetrieve` to all (the leaver too) and the seats renumbered; the host's → `Abandon`,
//     room closed (a closed socket leaves the same way). `PrivateRelease` → `PrivateReleased`.
//     `QuestStart` → `RoomLocked` and `Started` with ".../coop/multi/<id>" once every seated
//     guest has sent `ReadyToStart`; a guest still not ready 10 s (server clock) after the
//     `QuestStart` is retrieved and the others start.
//   - "/multiquest/start" (the room's id and hash) answers the waves of the room's episode (from
//     `SetEpisodeWaves`, which ludra-testserver fills from the quest answers' master rows) and
//     every seat's party as `RoomPlayerInfoList`; 3601 for a room not started, another room's
//     hash, or 10 minutes after the start.
//   - "/multiquest/playingnew" answers the player's running co-op quest (the newest started room
//     it holds a seat in, as the start answers it), 3602 when every other seat has dropped or
//     retired, 3605 once its battle was won or ended, and an empty answer without one; "/multiquest/retire" gives the seat up (it
//     is no longer waited for).
//   - "/multiquest/playerinfo" answers a seated player's name, level and party (`PartyPartList`,
//     one `PartyPartInfo` per unit it brought, in party order), from the room the asking player
//     shares with it, else from the newest open room it sits in; 2605 when it sits in none.
//   - The in-game socket at "/coop/multi/<id>" seats the started room's players (the same hash);
//     anyone else gets `Error` 999 and is closed. The opener gets the loading state of every seat
//     (`PlayerLoading`); `Loading` → `PlayerLoading` to all; once every seat is at 100 or silent
//     for 10 s since its last report (or its opening), `PlayerLoadEnd` with the host's
//     `twiceFlag` to all. A seat whose in-game socket closes while loading is told to the others
//     (`PlayerRetrieve`) and no longer waited for.
//   - The battle on it, every wait counting only the seats still in it: once every seat is ready
//     (`ReadyToPlay`, `IngameReadytonext`) `IngameCmdStarted` (`sequenceNo` from 1, a `randomSeed`
//     of the service's generator, `limitTime` now + 30 s, and each party unit by its index in the
//     battle's order, every seat's leader first, then the other units in seat order, given to the
//     player who brought it); each `IngameCmd` → `IngameCmdPlayer` to all (the sender's seat in
//     `indexNo`, the echo included); once every seat sent one per unit it commands, or at the
//     limit, `IngameCmdTimeout`; each `IngameExtraCmd` relayed likewise, and once all are in, or
//     10 s later, `IngameResultRequest`; once every seat sent `IngameMyresult`, `IngameResult` with
//     the lowest seat's (kept for rejoins). All `IngameWin` → `IngamePlayerWin`; all `IngameLose`
//     → `IngamePlayerLose` (limit now + 30 s); "/multiquest/continue" answers `ContinueStatus` 3
//     to the first payer and 2 after; `ContinueSuccess` → `PlayerContinued`; all `ContinueCancel`
//     → `IngameEnd`; the limit → `ContinueTimeout`, then `ContinueExtraSuccess` →
//     `PlayerContinued` or all `ContinueExtraCancel` → `IngameEnd`. `IngameIcon` is relayed.
//   - A seat whose in-game socket closes mid-battle is waited for 10 s; then the others get
//     `IngamePlayerRetrieve` (`priorityPlayerCode` the lowest seat left), which commands its units
//     from the next round. Reopening the socket gets `PlayerNeedLoading`; after `Loading` 100,
//     `PlayerLoadEnd` and the kept `IngameResult`; its units come back at the next round.
//   - "/multiquest/end" answers the seated player's clear of the room's episode as "/quest/end"
//     does (from `SetEpisodeClear`; unset, or an episode kind it does not clear: an empty answer)
//     with the room's enemy drops (rolled once as the room starts, from `SetEnemyDrops`, into the
//     waves every seat's start answer carries),
//     once per seat (a seat ending again gets the same answer), and, once every seat still in the
//     battle has sent its `BattleInfo`, prints `state: coop room=<id> end=agree|differ` (the
//     bodies equal or not). A clear also answers the friend points of the others who fought it
//     (every seat but the caller's that did not retire, from `SetFriendGain`): its keys join the
//     answer and the points after it the set-info's `PlayerInfo`.
// Frames are scrambled as the client's (running XOR, seed appended) unless the socket opened with
// "o-n-e"; a frame that does not parse is dropped and logged (length and error, never the bytes).
// Hashes and passwords never appear in a printed line. Each change prints a `state: coop …` line.
// Thread-safe: handlers run on the I/O threads.
#include <cstdint>
#include <functional>
#include <map>
#include <deque>
#include <memory>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "testserver/loopback_server.h"

namespace Ludra::testserver {

class CoopRoomService : public WebSocketEndPoint, public std::enable_shared_from_this<CoopRoomService> {
 public:
  static constexpr int32_t kRoomFull = 2603, kRoomStarted = 2604, kRoomGone = 2605;
  static constexpr int32_t kNotInGuild = 6907;
  static constexpr int32_t kStatusError = 3;
  static constexpr int64_t kReservationSeconds = 60;
  static constexpr size_t kSeats = 4;
  static constexpr const char* kRoomPath = "/coop/room/";
  static constexpr const char* kInGamePath = "/coop/multi/";
  static constexpr int32_t kMultiQuestTimeout = 3601, kMultiQuestAlone = 3602, kMultiQuestEnded = 3605;
  static constexpr int64_t kReadyWaitSeconds = 10, kLoadingSilenceSeconds = 10, kStartAnswerSeconds = 600;
  static constexpr int32_t kLoadingEnd = 100;
  static constexpr int64_t kTurnSeconds = 30, kExtrasSeconds = 10, kDropSeconds = 10, kContinueSeconds = 30;
  static constexpr int32_t kContinuePay = 3, kContinuePaid = 2;

  ~CoopRoomService() override;

  // Registers the room end points on `server`; `seed` fixes the hashes and passwords (0: random).
  static std::shared_ptr<CoopRoomService> Install(LoopbackServer& server, uint64_t seed = 0);

  // What a player shows in a room before it names itself (a content player's name and level).
  void SetPlayer(const std::string& playerCode, const std::string& name, int64_t level);
  // The waves ("QuestData") of an episode by quest type; unset: none.
  void SetEpisodeWaves(std::function<boost::json::array(int64_t questType, int64_t episodeId)> waves);
  // The difficulty of an episode by quest type (0: unknown); unset: every episode unknown.
  void SetEpisodeDifficulty(std::function<int64_t(int64_t questType, int64_t episodeId)> difficulty);
  // The clear of an episode for the calling player, as "/quest/end" answers it; an answer with a
  // status other than 0 leaves the co-op end's answer empty.
  void SetEpisodeClear(std::function<ApiAnswer(const ApiCall& call, int64_t questType, int64_t episodeId,
                                               const boost::json::object& battle, const boost::json::array& drops)>
                           clear);
  // Rolls the enemies' drops into a starting room's waves (their `TreasureBox`) and returns them;
  // unset: no drops.
  void SetEnemyDrops(std::function<boost::json::array(boost::json::array& waves)> roll);
  // The friend points and trust of the caller's clear in a room with `others` (seat number, player
  // code); answers the end's friend keys and "FriendPoint", the caller's points after it.
  void SetFriendGain(std::function<boost::json::object(const ApiCall& call, const std::string& roomId,
                                                       const std::vector<std::pair<int64_t, std::string>>& others)>
                         gain);
  // The guild of a player (none outside one); unset: nobody is in a guild.
  void SetGuildOf(std::function<std::optional<int32_t>(const std::string& playerCode)> guildOf);
  // Told of each guild invitation made: the host's code and the room's listed record
  // (`MultiRoominfo`, its password "0000"); ludra-testserver posts it in the guild's chat.
  void SetGuildInvitationPost(std::function<void(const std::string& host, const boost::json::object& room)> post);
  // A seat reserved for a player (a guild member invited through the chat), as a join check does.
  void Reserve(const std::string& roomId, const std::string& playerCode);

  // Makes a room for `owner` from a make-room body (as "/multi/makeroom" does) and returns its
  // `MultiRoominfo`; a test's other seat opens rooms so.
  boost::json::object OpenRoom(const std::string& owner, const boost::json::object& body);

  // For tests: the seated players' codes in seat order, whether the room is open, its hash.
  std::vector<std::string> Seats(const std::string& roomId) const;
  bool IsOpen(const std::string& roomId) const;
  bool IsStarted(const std::string& roomId) const;
  std::string HashOf(const std::string& roomId) const;
  // The `Loading` progress values a seat reported on its in-game socket, in order.
  std::vector<int32_t> LoadingReports(const std::string& roomId, const std::string& playerCode) const;
  bool IsLoadEnded(const std::string& roomId) const;
  // The host asked to start and the room waits for its guests.
  bool IsStartPending(const std::string& roomId) const;
  // Runs the waits on the server clock now (the service's own thread does so every 50 ms).
  void Poll();

  void OnOpen(const WebSocketOpening& opening) override;
  void OnFrame(uint64_t connection, const std::string& frame) override;
  void OnClose(uint64_t connection) override;

 private:
  struct Seat {
    std::string playerCode;
    boost::json::object player;  // MultiRoomplayerdata
    boost::json::array party;    // the PartySlotInfoList the player brought
    uint64_t connection = 0;
    bool ready = false;
    // The in-game socket: its connection, the progress last reported and when.
    uint64_t inGame = 0;
    int32_t progress = 0;
    int64_t reportedAt = 0;
    bool dropped = false;  // its in-game socket closed while the room was loading
    bool retired = false;
    std::vector<int32_t> reports;
    // The battle: ready for the next round, the commands and extras sent in the open round, the
    // round's resume data and the ends it asked for; `droppedAt` when its socket closed mid-battle,
    // `gone` once it was given up on (its units go to another seat until it rejoins).
    bool turnReady = false, won = false, lost = false, cancelled = false, gone = false, rejoining = false;
    bool inRound = true;  // false for a rejoined seat until the next round starts
    int32_t commands = 0, extras = 0;
    std::optional<std::string> myResult;
    int64_t droppedAt = 0;
    std::optional<std::string> battleInfo;  // the body of its "/multiquest/end"
    std::optional<ApiAnswer> endAnswer;     // what its first "/multiquest/end" was answered
  };
  struct Battle {
    enum class Phase { Waiting, Input, Extras, Results, Lost, ContinueTimedOut, Won, Ended };
    Phase phase = Phase::Waiting;
    int32_t round = 0;
    int64_t limit = 0, extrasSince = 0;
    std::string result;                    // the last `IngameResult`, kept for rejoins
    bool paid = false;                     // the continue offer has a payer
    std::vector<std::string> controllers;  // party index -> the player commanding it this round
  };
  struct Room {
    std::string id, hash, owner, password;
    int64_t episode = 0, questType = 0, comment1 = 0, comment2 = 0, usePassword = 0;
    boost::json::object ownerPlayer;
    std::vector<Seat> seats;
    std::map<std::string, int64_t> reserved;  // player code -> expiry (server clock)
    std::optional<int32_t> invitedGuild;      // the guild the host invited through the chat
    bool closed = false, started = false, startPending = false, loadEnded = false;
    int64_t twiceFlag = 0, startRequestedAt = 0, startedAt = 0;
    Battle battle;
    // The waves every seat fights and the drops in them, made as the room starts.
    boost::json::array waves, drops;
  };
  struct Connection {
    std::string roomId, playerCode;
    bool scrambled = true, inGame = false;
  };
  struct Outgoing {
    uint64_t connection = 0;
    std::string bytes;
    bool close = false;
  };

  explicit CoopRoomService(LoopbackServer& server, uint64_t seed);
  ApiAnswer MakeRoom(const ApiCall& call);
  ApiAnswer RoomList(const ApiCall& call);
  ApiAnswer RoomListNew(const ApiCall& call);
  // The list answer for `call`; `filter` (the new list's body) drops rooms its switches turn off.
  ApiAnswer ListRooms(const ApiCall& call, const boost::json::object* filter);
  bool FilteredOutLocked(const Room& room, const boost::json::object& filter) const;
  ApiAnswer GetPassword(const ApiCall& call);
  ApiAnswer JoinRoomCheck(const ApiCall& call);
  ApiAnswer InviteGuild(const ApiCall& call);
  // `player` holds an unexpired reservation of `room`, or is a member of the guild invited to it.
  bool ReservedLocked(const Room& room, const std::string& player, int64_t now) const;
  ApiAnswer MultiQuestStart(const ApiCall& call);
  ApiAnswer MultiQuestPlaying(const ApiCall& call);
  ApiAnswer MultiQuestRetire(const ApiCall& call);
  ApiAnswer MultiQuestPlayerInfo(const ApiCall& call);
  ApiAnswer MultiQuestContinue(const ApiCall& call);
  ApiAnswer MultiQuestEnd(const ApiCall& call);
  // The battle over the in-game socket once loading ended.
  void BattleFrameLocked(std::vector<Outgoing>& out, Room& room, Seat& seat, int32_t index, int64_t cmd,
                         const boost::json::object& param);
  // Moves the battle on as far as what every waited-for seat has sent allows.
  void AdvanceBattleLocked(std::vector<Outgoing>& out, Room& room);
  void StartRoundLocked(std::vector<Outgoing>& out, Room& room);
  void CloseRoundLocked(std::vector<Outgoing>& out, Room& room);
  void RequestResultsLocked(std::vector<Outgoing>& out, Room& room);
  void BattlePollLocked(std::vector<Outgoing>& out, Room& room, int64_t now);
  void ToInGameLocked(std::vector<Outgoing>& out, const Room& room, int32_t cmd, const boost::json::object& param);
  // A seat the battle waits for: neither given up on, retired nor dropped while loading.
  static bool Counts(const Seat& seat) { return !seat.gone && !seat.retired && !seat.dropped; }
  // The units `playerCode` commands in the open round.
  static int32_t ControlledLocked(const Room& room, const std::string& playerCode);
  void StateLocked(const std::string& roomId, const std::string& key, const std::string& value);
  // Fires the first co-op fault of `kind` for seat `index` of `room` that `reached` accepts:
  // closes that seat's socket of the fault's path.
  void FaultLocked(std::vector<Outgoing>& out, Room& room, size_t index, ServerFault::Kind kind,
                   const std::function<bool(int64_t)>& reached);
  void PrintPendingStates();
  // A seat's party as `PartyPartInfo` records.
  static boost::json::array PartyPartsLocked(const Seat& seat);
  // The running quest of a room as the start answer gives it.
  boost::json::object StartAnswerLocked(const Room& room) const;
  // The newest started room where `playerCode` holds a seat it has not given up; null for none.
  Room* PlayingRoomLocked(const std::string& playerCode);
  void OpenInGameLocked(std::vector<Outgoing>& out, const WebSocketOpening& opening, const std::string& id,
                        const std::string& player, const std::string& hash);
  void InGameFrameLocked(std::vector<Outgoing>& out, Room& room, Seat& seat, int32_t index, int64_t cmd,
                         const boost::json::object& param);
  // `PlayerLoadEnd` once every seat is done loading; true when it was sent now.
  bool TryLoadEndLocked(std::vector<Outgoing>& out, Room& room);
  void StartNowLocked(std::vector<Outgoing>& out, Room& room);

  boost::json::object RoomInfoLocked(const Room& room, bool listed) const;
  boost::json::object PlayerLocked(const std::string& playerCode, const boost::json::array* slots) const;
  std::string RoomUri(const std::string& id) const;
  // One packet to a connection (scrambled as that socket expects); sent once the lock is released.
  // Packets are queued in the order they are made (`outbox_`, under `mutex_`) and sent in that
  // order: two threads that each made packets for one connection must not send them crossed.
  void PacketLocked(std::vector<Outgoing>& out, uint64_t connection, const std::string& roomId, int32_t cmd,
                    const boost::json::object* param, bool close = false);
  void ToAllLocked(std::vector<Outgoing>& out, const Room& room, int32_t cmd, const boost::json::object& param);
  void RetrieveLocked(std::vector<Outgoing>& out, Room& room, const std::string& playerCode);
  void TryStartLocked(std::vector<Outgoing>& out, Room& room);
  // Sends the queued packets in their order (`out` only names the caller's share, already queued).
  void Flush(std::vector<Outgoing>& out);
  void PrintSeats(const Room& room, const char* event);

  LoopbackServer& server_;
  mutable std::mutex mutex_;
  std::deque<Outgoing> outbox_;  // under mutex_: every packet made and not sent yet, in order
  // Held while the outbox is sent, so that its order is the order on the wire; recursive since a
  // send may hand a closed socket straight back to this service.
  std::recursive_mutex sendMutex_;
  std::map<std::string, Room> rooms_;
  std::map<uint64_t, Connection> connections_;
  std::map<std::string, std::pair<std::string, int64_t>> players_;  // code -> (name, level)
  std::map<std::string, boost::json::object> pendingPlayers_;       // "<room>/<code>" -> what a checked join brings
  std::map<std::string, boost::json::array> pendingParties_;        // "<room>/<code>" -> its party slots
  std::function<boost::json::array(int64_t questType, int64_t episodeId)> episodeWaves_;
  std::function<int64_t(int64_t questType, int64_t episodeId)> episodeDifficulty_;
  std::function<std::optional<int32_t>(const std::string&)> guildOf_;
  std::function<void(const std::string&, const boost::json::object&)> invitationPost_;
  std::function<ApiAnswer(const ApiCall&, int64_t, int64_t, const boost::json::object&, const boost::json::array&)> episodeClear_;
  std::function<boost::json::array(boost::json::array&)> enemyDrops_;
  std::function<boost::json::object(const ApiCall&, const std::string&, const std::vector<std::pair<int64_t, std::string>>&)>
      friendGain_;
  std::mt19937_64 random_;
  std::vector<ServerFault> faults_;                        // the co-op faults of the server's options, one-shot
  std::vector<std::array<std::string, 3>> pendingStates_;  // (room, key, value) printed after the lock
  int64_t nextRoom_ = 1;
  std::condition_variable endAnswered_;  // a seat's first "/multiquest/end" has its answer (with mutex_)
  std::mutex pollMutex_;
  std::condition_variable pollWake_;
  bool stopping_ = false;
  std::thread poller_;
};

}  // namespace Ludra::testserver
