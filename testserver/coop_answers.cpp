/*
 * Runs co-op rooms from their opening to the end of the battle. HTTP handlers open, list and check
 * rooms and answer the quest calls; each room has one WebSocket path for waiting and one for the
 * battle, and a polling thread applies the time limits. Rooms, seats and connections are shared
 * under mutex_, which the caller of a method ending in Locked must hold. Such methods only queue
 * packets and state lines; Flush and PrintPendingStates send them once the mutex is released.
 */
#include "testserver/coop_answers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace Ludra::testserver {
namespace json = boost::json;

namespace {

// Room packets by number (the client's command numbers).
enum CoopCmd : int32_t {
  // Numbers are reused between the two directions, so a name is right for one direction only. A 4
  // from a client asks for the quest start, while a 4 sent to it says that a player left; 12 is
  // ready-to-play coming in and load end going out.
  kCoopIcon = 1,
  kCoopRetrieve = 3,
  kCoopQuestStart = 4,
  kCoopPrivateRelease = 5,
  kCoopReadyToStart = 7,
  kCoopPlayerIcon = 1,
  kCoopPrivateReleased = 2,
  kCoopPlayerJoin = 3,
  kCoopPlayerRetrieve = 4,
  kCoopAbandon = 5,
  kCoopStarted = 6,
  kCoopPlayerRefused = 7,
  kCoopRoomLocked = 8,
  kCoopError = 999,
  // The in-game socket's loading phase.
  kCoopLoading = 11,
  kCoopPlayerLoading = 11,
  kCoopPlayerLoadEnd = 12,
  kCoopPlayerNeedLoading = 13,
  // The battle, sent by the client.
  kCoopReadyToPlay = 12,
  kCoopIngameIcon = 21,
  kCoopIngameCmd = 22,
  kCoopIngameMyresult = 23,
  kCoopIngameReadytonext = 24,
  kCoopIngameWin = 25,
  kCoopIngameLose = 26,
  kCoopIngameExtraCmd = 27,
  kCoopContinueSuccess = 31,
  kCoopContinueCancel = 32,
  kCoopContinueExtraSuccess = 33,
  kCoopContinueExtraCancel = 34,
  // The battle, sent by the server.
  kCoopIngameCmdStarted = 22,
  kCoopIngameCmdTimeout = 23,
  kCoopIngameCmdPlayer = 24,
  kCoopIngameResult = 25,
  kCoopIngamePlayerRetrieve = 26,
  kCoopIngamePlayerWin = 27,
  kCoopIngamePlayerLose = 28,
  kCoopIngameResultRequest = 29,
  kCoopContinueTimeout = 31,
  kCoopPlayerContinued = 32,
  kCoopIngameEnd = 33,
};

// Only a signed integer counts. A missing key, a string such as "5" or a value with a fraction
// gives the fallback, so a caller that must tell missing from zero passes something like -1.
int64_t CoopInt(const json::object& o, const char* key, int64_t fallback = 0) {
  const json::value* v = o.if_contains(key);
  return v && v->is_int64() ? v->as_int64() : fallback;
}

// An end body as the players' bodies are compared: each client counts a unit's owner from its own
// seat (1 its own, 2 another's), so the owner is left out; every other value must be the same.
std::string CoopComparableBattleInfo(const json::value* info) {
  // A missing body and a JSON null both compare as "null". The result is serialized text, so the
  // order of the keys counts as well as their values.
  if (!info) return "null";
  json::value copy = *info;
  if (auto* o = copy.if_object())
    if (auto* units = o->if_contains("UnitBattleInfoList"); units && units->is_array())
      for (auto& u : units->as_array())
        if (auto* unit = u.if_object()) unit->erase("UnitOwner");
  return json::serialize(copy);
}

std::string CoopString(const json::object& o, const char* key) {
  const json::value* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// A missing header and an empty one read alike, so callers cannot tell them apart.
std::string CoopHeader(const std::map<std::string, std::string>& headers, const char* name) {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

// The inverse of the client's scrambling: each byte XOR the one before it (the seed, last, first).
std::string CoopUnscramble(const std::string& bytes) {
  // The result is one byte shorter than the input, since the seed is dropped. Example: 51 13 10
  // (hex) has seed 10; 51^10 gives 41 and 13^51 gives 42, which is "AB".
  if (bytes.empty()) return {};
  std::string plain(bytes.size() - 1, '\0');
  unsigned char before = static_cast<unsigned char>(bytes.back());
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    plain[i] = static_cast<char>(c ^ before);
    // The next byte is undone with the scrambled byte, not with the plain one just found.
    before = c;
  }
  return plain;
}

}  // namespace

std::shared_ptr<CoopRoomService> CoopRoomService::Install(LoopbackServer& server, uint64_t seed) {
  std::shared_ptr<CoopRoomService> rooms(new CoopRoomService(server, seed));
  // The HTTP handlers hold the service weakly, so the server does not keep it alive through them;
  // once it is gone they answer that the room is gone.
  std::weak_ptr<CoopRoomService> weak = rooms;
  auto bind = [weak](ApiAnswer (CoopRoomService::*fn)(const ApiCall&)) {
    return [weak, fn](const ApiCall& call) {
      auto self = weak.lock();
      return self ? ((*self).*fn)(call) : ApiAnswer::Error(kStatusError, kRoomGone);
    };
  };
  // Filled before the handlers and the poller exist, so no lock is needed yet. FaultLocked later
  // uses these up one by one.
  for (const ServerFault& f : ParseServerFaults(server.Options().faults))
    if (f.IsCoop()) rooms->faults_.push_back(f);
  server.Handle("/multi/makeroom", bind(&CoopRoomService::MakeRoom));
  server.Handle("/multi/roomlist", bind(&CoopRoomService::RoomList));
  server.Handle("/multi/roomlistnew", bind(&CoopRoomService::RoomListNew));
  server.Handle("/multi/getpassword", bind(&CoopRoomService::GetPassword));
  server.Handle("/multi/joinroomcheck", bind(&CoopRoomService::JoinRoomCheck));
  server.Handle("/legion/chat/requestmultiquest", bind(&CoopRoomService::InviteGuild));
  server.Handle("/multiquest/start", bind(&CoopRoomService::MultiQuestStart));
  server.Handle("/multiquest/playingnew", bind(&CoopRoomService::MultiQuestPlaying));
  server.Handle("/multiquest/retire", bind(&CoopRoomService::MultiQuestRetire));
  server.Handle("/multiquest/playerinfo", bind(&CoopRoomService::MultiQuestPlayerInfo));
  server.Handle("/multiquest/continue", bind(&CoopRoomService::MultiQuestContinue));
  server.Handle("/multiquest/end", bind(&CoopRoomService::MultiQuestEnd));
  // The waits run on the server clock, which tests move by hand: a short real-time poll notices
  // a moved clock soon. The thread holds no reference, so the last owner can join it.
  CoopRoomService* raw = rooms.get();
  rooms->poller_ = std::thread([raw] {
    std::unique_lock<std::mutex> lock(raw->pollMutex_);
    while (!raw->stopping_) {
      // The wait gives up pollMutex_ while it sleeps. An early wake-up only means an earlier poll.
      raw->pollWake_.wait_for(lock, std::chrono::milliseconds(50));
      if (raw->stopping_) break;
      // Released during the poll so that the destructor can set stopping_ without waiting for a
      // long poll to finish.
      lock.unlock();
      raw->Poll();
      lock.lock();
    }
  });
  return rooms;
}

// A seed of 0 draws one from random_device. With any other seed the same order of draws gives the
// same room hashes, passwords, scrambling seeds and battle seeds.
CoopRoomService::CoopRoomService(LoopbackServer& server, uint64_t seed)
    : server_(server), random_(seed ? seed : std::random_device{}()) {}

CoopRoomService::~CoopRoomService() {
  {
    // Set under the poller's mutex, so the change cannot fall between its check of stopping_ and
    // its wait and leave the wake-up unheard.
    std::lock_guard<std::mutex> lock(pollMutex_);
    stopping_ = true;
  }
  pollWake_.notify_all();
  // The thread uses a raw pointer to this object, so it must have ended before the members are
  // destroyed.
  if (poller_.joinable()) poller_.join();
}

// The function is called with mutex_ held, when a quest starts, so it must not call back into this
// service's locking methods. The same holds for the guild look-up, the enemy drops and the episode
// difficulty.
void CoopRoomService::SetEpisodeWaves(std::function<json::array(int64_t, int64_t)> waves) {
  std::lock_guard<std::mutex> lock(mutex_);
  episodeWaves_ = std::move(waves);
}

// Gives the clamped progress values in the order they arrived, including one lower than an earlier
// one. An unknown room or player gives an empty list.
std::vector<int32_t> CoopRoomService::LoadingReports(const std::string& roomId, const std::string& playerCode) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(roomId);
  if (it != rooms_.end())
    for (const Seat& s : it->second.seats)
      if (s.playerCode == playerCode) return s.reports;
  return {};
}

bool CoopRoomService::IsStartPending(const std::string& roomId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(roomId);
  return it != rooms_.end() && it->second.startPending;
}

bool CoopRoomService::IsLoadEnded(const std::string& roomId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(roomId);
  return it != rooms_.end() && it->second.loadEnded;
}

// Used for plates built from now on; a plate already copied into a seat or a pending entry keeps
// its old name and level.
void CoopRoomService::SetPlayer(const std::string& playerCode, const std::string& name, int64_t level) {
  std::lock_guard<std::mutex> lock(mutex_);
  players_[playerCode] = {name, level};
}

// MultiQuestEnd copies this function under the lock and calls it after releasing it, so it may
// take locks of its own. The episode clear and the guild invitation post are handled the same way.
void CoopRoomService::SetFriendGain(
    std::function<json::object(const ApiCall&, const std::string&, const std::vector<std::pair<int64_t, std::string>>&)> gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  friendGain_ = std::move(gain);
}

void CoopRoomService::SetGuildOf(std::function<std::optional<int32_t>(const std::string&)> guildOf) {
  std::lock_guard<std::mutex> lock(mutex_);
  guildOf_ = std::move(guildOf);
}

void CoopRoomService::SetGuildInvitationPost(std::function<void(const std::string&, const json::object&)> post) {
  std::lock_guard<std::mutex> lock(mutex_);
  invitationPost_ = std::move(post);
}

// A reservation holds through its last second: one that runs to 160 is good at 160 and not at 161.
// A guild invitation has no such limit and admits whoever is in the invited guild when asked.
bool CoopRoomService::ReservedLocked(const Room& room, const std::string& player, int64_t now) const {
  auto it = room.reserved.find(player);
  if (it != room.reserved.end() && it->second >= now) return true;
  return room.invitedGuild && guildOf_ && guildOf_(player) == room.invitedGuild;
}

ApiAnswer CoopRoomService::InviteGuild(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  const std::string id = CoopString(call.body, "RoomId");
  int32_t guild = 0;
  json::object record;
  std::function<void(const std::string&, const json::object&)> post;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::optional<int32_t> own = guildOf_ ? guildOf_(player) : std::nullopt;
    if (!own) return ApiAnswer::Error(kStatusError, kNotInGuild);
    auto it = rooms_.find(id);
    // Only the owner can invite, and only while the room is still waiting; each other case gets
    // the same answer.
    if (it == rooms_.end() || it->second.closed || it->second.started || it->second.owner != player)
      return ApiAnswer::Error(kStatusError, kRoomGone);
    it->second.invitedGuild = guild = *own;
    // The listed form leaves the room's password out of what the guild's chat receives. Members do
    // not need it, as ReservedLocked lets them in through invitedGuild.
    record = RoomInfoLocked(it->second, true);
    post = invitationPost_;
  }
  server_.PrintState("coop", {{"room", id}, {"invite", std::to_string(guild)}});
  // Outside the lock: the chat pushes the post to the guild's connections.
  if (post) post(player, record);
  return ApiAnswer::Ok(json::object{});
}

// An unknown room is passed over silently. Reserving again for the same player replaces the
// earlier time limit.
void CoopRoomService::Reserve(const std::string& roomId, const std::string& playerCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(roomId);
  if (it != rooms_.end()) it->second.reserved[playerCode] = server_.ServerTime() + kReservationSeconds;
}

std::vector<std::string> CoopRoomService::Seats(const std::string& roomId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> codes;
  auto it = rooms_.find(roomId);
  if (it != rooms_.end())
    for (const Seat& s : it->second.seats) codes.push_back(s.playerCode);
  return codes;
}

// True for a started room as well: a room is closed when RetrieveLocked takes its owner out, not
// when its quest starts.
bool CoopRoomService::IsOpen(const std::string& roomId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(roomId);
  return it != rooms_.end() && !it->second.closed;
}

bool CoopRoomService::IsStarted(const std::string& roomId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(roomId);
  return it != rooms_.end() && it->second.started;
}

std::string CoopRoomService::HashOf(const std::string& roomId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(roomId);
  return it == rooms_.end() ? std::string() : it->second.hash;
}

std::string CoopRoomService::RoomUri(const std::string& id) const { return server_.WebSocketBaseUrl() + kRoomPath + id; }

// Builds the plate other players see. A player not given through SetPlayer shows its code as its
// name and level 1. The first slot fills the leader and the second slot the second unit; a slot
// that is absent or not an object leaves zeros.
json::object CoopRoomService::PlayerLocked(const std::string& playerCode, const json::array* slots) const {
  auto known = players_.find(playerCode);
  json::object p{{"PlayerCode", playerCode},
                 {"PlayerName", known == players_.end() ? playerCode : known->second.first},
                 {"Level", known == players_.end() ? 1 : known->second.second},
                 {"LeaderUnitId", 0},
                 {"LeaderUnitLevel", 0},
                 {"SecondUnitId", 0},
                 {"SecondUnitLevel", 0}};
  if (slots) {
    const char* ids[] = {"LeaderUnitId", "SecondUnitId"};
    const char* levels[] = {"LeaderUnitLevel", "SecondUnitLevel"};
    for (size_t i = 0; i < 2 && i < slots->size(); ++i) {
      if (!(*slots)[i].is_object()) continue;
      p[ids[i]] = CoopInt((*slots)[i].as_object(), "UnitId");
      p[levels[i]] = CoopInt((*slots)[i].as_object(), "UnitLevel");
    }
  }
  return p;
}

// With `listed` set, a private room is shown as one without a password, so lists and invitations
// do not give the password away. The unlisted form goes back to the host that opened the room.
json::object CoopRoomService::RoomInfoLocked(const Room& room, bool listed) const {
  json::array players;
  for (const Seat& s : room.seats) players.push_back(s.player);
  return json::object{
      {"RoomId", room.id},
      {"OwnerPlayerCode", room.owner},
      {"OwnerPlayerName", room.ownerPlayer.contains("PlayerName") ? room.ownerPlayer.at("PlayerName") : json::value(room.owner)},
      {"OwnerLeaderUnitId", CoopInt(room.ownerPlayer, "LeaderUnitId")},
      {"OwnerLeaderUnitLevel", CoopInt(room.ownerPlayer, "LeaderUnitLevel")},
      {"OwnerLevel", CoopInt(room.ownerPlayer, "Level", 1)},
      {"EpisodeId", room.episode},
      {"QuestType", room.questType},
      {"Hash", room.hash},
      {"UsePassword", listed ? 0 : room.usePassword},
      {"RoomPassword", listed ? "0000" : room.password},
      {"Comment1", room.comment1},
      {"Comment2", room.comment2},
      {"PlayerList", std::move(players)},
      {"WsUri", RoomUri(room.id)}};
}

ApiAnswer CoopRoomService::MakeRoom(const ApiCall& call) {
  json::object room = OpenRoom(call.session ? call.session->playerCode : std::string(), call.body);
  // Copied out first, because the room object is moved into the answer on the next line.
  json::value uri = room.at("WsUri");
  return ApiAnswer::Ok(json::object{{"RoomInfo", std::move(room)}, {"WsUri", std::move(uri)}});
}

json::object CoopRoomService::OpenRoom(const std::string& host, const json::object& body) {
  const json::value* slots = body.if_contains("PartySlotInfoList");
  json::object answer;
  std::string id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Room room;
    // Room ids are decimal numbers counting up; MultiQuestPlayerInfo relies on this to find the
    // newest room.
    room.id = id = std::to_string(nextRoom_++);
    // Two 64-bit draws of 16 hex digits each, plus the closing zero. Both sockets and the quest
    // calls must show this hash.
    char hex[33];
    std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                  static_cast<unsigned long long>(random_()));
    room.hash = hex;
    room.owner = host;
    room.episode = CoopInt(body, "EpisodeId");
    room.questType = CoopInt(body, "QuestType");
    room.comment1 = CoopInt(body, "Comment1");
    room.comment2 = CoopInt(body, "Comment2");
    const std::string password = CoopString(body, "Password");
    // A room is private only when the flag is set and the password is a real one: UsePassword 1
    // with "0000" or an empty text opens a public room.
    room.usePassword = CoopInt(body, "UsePassword") != 0 && !password.empty() && password != "0000" ? 1 : 0;
    room.password = room.usePassword ? password : "0000";
    room.ownerPlayer = PlayerLocked(host, slots && slots->is_array() ? &slots->as_array() : nullptr);
    // The host's seat is held for it until its socket opens.
    room.reserved[host] = server_.ServerTime() + kReservationSeconds;
    // The party waits under "room/player" until the host's socket opens and OnOpen copies it into
    // the seat.
    if (slots && slots->is_array()) pendingParties_[id + "/" + host] = slots->as_array();
    // The answer is taken before the room is moved into the map on the next lines.
    answer = RoomInfoLocked(room, false);
    rooms_[id] = std::move(room);
  }
  // Registered once the room is in rooms_, so a socket opened at once finds it, and after the lock
  // is released.
  server_.HandleWebSocket(kRoomPath + id, shared_from_this());
  server_.HandleWebSocket(kInGamePath + id, shared_from_this());
  server_.PrintState("coop", {{"room", id}, {"open", "1"}});
  return answer;
}

ApiAnswer CoopRoomService::RoomList(const ApiCall& call) { return ListRooms(call, nullptr); }

// The request body doubles as the filter here, while RoomList passes none and so ignores any
// switches sent to it.
ApiAnswer CoopRoomService::RoomListNew(const ApiCall& call) { return ListRooms(call, &call.body); }

void CoopRoomService::SetEpisodeClear(
    std::function<ApiAnswer(const ApiCall&, int64_t, int64_t, const json::object&, const json::array&)> clear) {
  std::lock_guard<std::mutex> lock(mutex_);
  episodeClear_ = std::move(clear);
}

void CoopRoomService::SetEnemyDrops(std::function<json::array(json::array&)> roll) {
  std::lock_guard<std::mutex> lock(mutex_);
  enemyDrops_ = std::move(roll);
}

void CoopRoomService::SetEpisodeDifficulty(std::function<int64_t(int64_t, int64_t)> difficulty) {
  std::lock_guard<std::mutex> lock(mutex_);
  episodeDifficulty_ = std::move(difficulty);
}

// A room is hidden only by a switch that is present and 0, since a missing one reads as -1. A
// quest type outside the table is not filtered by kind.
bool CoopRoomService::FilteredOutLocked(const Room& room, const json::object& filter) const {
  static const std::map<int64_t, const char*> kinds{
      {21, "SwitchDaily"}, {22, "SwitchTime"}, {23, "SwitchGuerrilla"}, {31, "SwitchMarathon"}, {51, "SwitchKey"}};
  static const char* const ranks[] = {"RankNovice", "RankMiddle", "RankAdvance", "RankSuper", "RankHell", "RankImmortal"};
  auto kind = kinds.find(room.questType);
  if (kind != kinds.end() && CoopInt(filter, kind->second, -1) == 0) return true;
  const int64_t difficulty = episodeDifficulty_ ? episodeDifficulty_(room.questType, room.episode) : 0;
  // Difficulties 1 to 6 pick the rank switch, so 3 reads ranks[2], "RankAdvance". Without a
  // difficulty function the value is 0 and no rank switch applies.
  return difficulty >= 1 && difficulty <= 6 && CoopInt(filter, ranks[difficulty - 1], -1) == 0;
}

ApiAnswer CoopRoomService::ListRooms(const ApiCall& call, const json::object* filter) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  const bool search = CoopInt(call.body, "UsePassword") != 0;
  const std::string password = CoopString(call.body, "RoomPassword");
  json::array others;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, room] : rooms_) {
      // A room whose host has not yet opened its socket has no seats and is not listed. Neither
      // are full rooms or the asking player's own.
      if (room.closed || room.started || room.seats.empty() || room.seats.size() >= kSeats || room.owner == player) continue;
      if (filter && FilteredOutLocked(room, *filter)) continue;
      // A search finds only private rooms with exactly this password, and a plain listing only
      // public ones. The filter above applies to both.
      if (search) {
        if (!room.usePassword || room.password != password) continue;
        // The searching player may join the private room it found.
        room.reserved[player] = server_.ServerTime() + kReservationSeconds;
      } else if (room.usePassword) {
        continue;
      }
      others.push_back(RoomInfoLocked(room, true));
    }
  }
  // Counted before the array is moved into the answer.
  const int64_t count = static_cast<int64_t>(others.size());
  return ApiAnswer::Ok(json::object{{"SupportersRoomListCount", 0},
                                    {"SupportersRoomList", json::array()},
                                    {"TypesRoomListCount", 0},
                                    {"TypesRoomList", json::array()},
                                    {"OthersRoomListCount", count},
                                    {"OthersRoomList", std::move(others)},
                                    {"TotalRoomListCount", count}});
}

// Only proposes a password and stores nothing; it takes effect when the client sends it back in
// the request that opens a room.
ApiAnswer CoopRoomService::GetPassword(const ApiCall&) {
  std::lock_guard<std::mutex> lock(mutex_);
  // 0001 to 9999: "0000" stands for no password.
  const unsigned value = 1 + static_cast<unsigned>(random_() % 9999);
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04u", value);
  return ApiAnswer::Ok(json::object{{"Password", digits}});
}

ApiAnswer CoopRoomService::JoinRoomCheck(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  const std::string id = CoopString(call.body, "RoomId");
  const json::value* slots = call.body.if_contains("PartySlotInfoList");
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(id);
  if (it == rooms_.end() || it->second.closed) return ApiAnswer::Error(kStatusError, kRoomGone);
  Room& room = it->second;
  if (room.started) return ApiAnswer::Error(kStatusError, kRoomStarted);
  const int64_t now = server_.ServerTime();
  const bool alreadyReserved = ReservedLocked(room, player, now);
  // Someone without a reservation or a guild invitation gets the same answer for a private room as
  // for one that is gone. The search in ListRooms is what reserves a place for a player who knows
  // the password.
  if (room.usePassword && !alreadyReserved) return ApiAnswer::Error(kStatusError, kRoomGone);
  size_t taken = room.seats.size();
  for (const auto& reservation : room.reserved) {
    const auto& code = reservation.first;  // named, not bound: the seat look-up captures it
    // Live reservations of other players count as taken places. One whose player is already seated
    // is left out, or it would count twice: two seats and one other player on the way make 3.
    if (code != player && reservation.second >= now &&
        std::none_of(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.playerCode == code; }))
      ++taken;
  }
  if (taken >= kSeats) return ApiAnswer::Error(kStatusError, kRoomFull);
  // Checking again renews the reservation, and OnOpen needs it to be live when the socket comes.
  room.reserved[player] = now + kReservationSeconds;
  // What the player brings is shown on its plates once seated.
  pendingPlayers_[id + "/" + player] = PlayerLocked(player, slots && slots->is_array() ? &slots->as_array() : nullptr);
  // Without a slot list a party from an earlier check stays as it was.
  if (slots && slots->is_array()) pendingParties_[id + "/" + player] = slots->as_array();
  return ApiAnswer::Ok(json::object{{"Result", RoomUri(id)}});
}

// Param travels as JSON text inside the packet's own JSON, or as an empty string when there is
// none. With `close` set, the socket is closed after this packet has gone out.
void CoopRoomService::PacketLocked(std::vector<Outgoing>& out, uint64_t connection, const std::string& roomId, int32_t cmd,
                                   const json::object* param, bool close) {
  auto c = connections_.find(connection);
  json::object packet{{"PlayerCode", ""}, {"RoomId", roomId}, {"Cmd", cmd}, {"Param", param ? json::serialize(*param) : ""}};
  std::string plain = json::serialize(packet);
  // A connection that is not in the map is scrambled for, as is one that sent no "o-n-e" header.
  // Callers that refuse a socket therefore erase its entry only after queuing the refusal.
  if (c == connections_.end() || c->second.scrambled) {
    const uint8_t seed = static_cast<uint8_t>(random_() & 0xFF);
    std::vector<uint8_t> scrambled = LoopbackServer::Scramble(std::vector<uint8_t>(plain.begin(), plain.end()), seed);
    plain.assign(scrambled.begin(), scrambled.end());
  }
  (void)out;
  // One queue filled under mutex_ keeps packets in the order in which the room changed, whichever
  // thread sends them.
  outbox_.push_back({connection, std::move(plain), close});
}

// Reaches the waiting room's sockets only; ToInGameLocked serves the battle's. A seat whose socket
// has closed holds 0 and is skipped.
void CoopRoomService::ToAllLocked(std::vector<Outgoing>& out, const Room& room, int32_t cmd, const json::object& param) {
  for (const Seat& s : room.seats)
    if (s.connection) PacketLocked(out, s.connection, room.id, cmd, &param);
}

void CoopRoomService::Flush(std::vector<Outgoing>& out) {
  out.clear();
  // Held for the whole drain so that two threads cannot send out of order. It is recursive, so a
  // socket call that leads back here on the same thread does not block itself. The order is
  // sendMutex_ first, then mutex_, so Flush must not be called with mutex_ held.
  std::lock_guard<std::recursive_mutex> sending(sendMutex_);
  while (true) {
    Outgoing o;
    {
      // Taken for one packet at a time and released before the socket calls, so a callback they
      // cause can take it.
      std::lock_guard<std::mutex> lock(mutex_);
      if (outbox_.empty()) return;
      o = std::move(outbox_.front());
      outbox_.pop_front();
    }
    // An entry without bytes only closes its connection, as FaultLocked queues it.
    if (!o.bytes.empty()) server_.SendWebSocketBinary(o.connection, std::move(o.bytes));
    if (o.close) server_.CloseWebSocket(o.connection);
  }
}

// Called with a copy of the room after the lock is released. The event name becomes the key, and
// its value is the number of seats left.
void CoopRoomService::PrintSeats(const Room& room, const char* event) {
  std::string seats;
  for (const Seat& s : room.seats) seats += (seats.empty() ? "" : ",") + s.playerCode;
  server_.PrintState("coop", {{"room", room.id}, {event, std::to_string(room.seats.size())}, {"players", seats}});
}

void CoopRoomService::OnOpen(const WebSocketOpening& opening) {
  // Cuts off a query string; without a '?' find gives npos and the whole target is kept.
  const std::string path = opening.target.substr(0, opening.target.find('?'));
  const std::string player = CoopHeader(opening.headers, "player-code");
  const std::string hash = CoopHeader(opening.headers, "m-hash-code");
  std::vector<Outgoing> out;
  if (path.rfind(kInGamePath, 0) == 0) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      OpenInGameLocked(out, opening, path.substr(std::string(kInGamePath).size()), player, hash);
    }
    Flush(out);
    PrintPendingStates();
    return;
  }
  const std::string id = path.rfind(kRoomPath, 0) == 0 ? path.substr(std::string(kRoomPath).size()) : std::string();
  std::optional<Room> changed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Entered before any check, because even a refusal has to be sent in the form this client
    // reads.
    connections_[opening.connection] = {id, player, CoopHeader(opening.headers, "o-n-e").empty()};
    auto it = rooms_.find(id);
    const int64_t now = server_.ServerTime();
    Room* room = it == rooms_.end() ? nullptr : &it->second;
    const bool reserved = room && ReservedLocked(*room, player, now);
    // The hash, a live reservation and a room still waiting are all required, and a player who is
    // already seated cannot open a second seat.
    if (!room || room->closed || room->started || hash != room->hash || !reserved ||
        std::any_of(room->seats.begin(), room->seats.end(), [&](const Seat& s) { return s.playerCode == player; })) {
      json::object error{{"errorCode", kCoopError}};
      PacketLocked(out, opening.connection, id, kCoopError, &error, true);
      connections_.erase(opening.connection);
    } else if (room->seats.size() >= kSeats) {
      PacketLocked(out, opening.connection, id, kCoopPlayerRefused, nullptr, true);
      connections_.erase(opening.connection);
    } else {
      // The seat itself now counts as taken, so the reservation is no longer needed.
      room->reserved.erase(player);
      Seat seat;
      seat.playerCode = player;
      seat.connection = opening.connection;
      auto pending = pendingPlayers_.find(id + "/" + player);
      // The host's plate was made when the room was opened and a guest's at its join check. A
      // guest who came without that check gets a plate without units.
      seat.player = player == room->owner              ? room->ownerPlayer
                    : pending != pendingPlayers_.end() ? pending->second
                                                       : PlayerLocked(player, nullptr);
      auto party = pendingParties_.find(id + "/" + player);
      if (party != pendingParties_.end()) seat.party = party->second;
      const int32_t index = static_cast<int32_t>(room->seats.size());
      json::object join{{"indexNo", index}, {"playerData", seat.player}};
      // Sent before the new seat is added, so only those already seated get it. The newcomer then
      // gets one packet per seat, its own included: a third player has index 2, the two others get
      // one packet each and the newcomer three.
      ToAllLocked(out, *room, kCoopPlayerJoin, join);
      room->seats.push_back(std::move(seat));
      for (size_t i = 0; i < room->seats.size(); ++i) {
        json::object each{{"indexNo", static_cast<int32_t>(i)}, {"playerData", room->seats[i].player}};
        PacketLocked(out, opening.connection, id, kCoopPlayerJoin, &each);
      }
      // A copy, because the room may change once the lock is released and the printing happens
      // after that.
      changed = *room;
    }
  }
  Flush(out);
  if (changed) PrintSeats(*changed, "seats");
}

void CoopRoomService::RetrieveLocked(std::vector<Outgoing>& out, Room& room, const std::string& playerCode) {
  auto seat = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.playerCode == playerCode; });
  if (seat == room.seats.end()) return;
  // When the owner leaves, the whole room is abandoned. It stays in rooms_ marked closed, which
  // the other methods test for.
  if (playerCode == room.owner) {
    ToAllLocked(out, room, kCoopAbandon, json::object{});
    room.closed = true;
    room.seats.clear();
    return;
  }
  // The index is taken and sent before the erase. Later seats then move down by one, so references
  // and indexes to seats held by the caller are no longer good.
  const int32_t index = static_cast<int32_t>(seat - room.seats.begin());
  json::object leave{{"indexNo", index}, {"retrievePlayerCode", playerCode}};
  ToAllLocked(out, room, kCoopPlayerRetrieve, leave);
  room.seats.erase(seat);
}

// Starts once the host has asked and the seats from index 1 on are ready. With a single seat there
// is nobody to wait for, so the host's request starts the quest at once.
void CoopRoomService::TryStartLocked(std::vector<Outgoing>& out, Room& room) {
  if (!room.startPending || room.started) return;
  for (size_t i = 1; i < room.seats.size(); ++i)
    if (!room.seats[i].ready) return;
  StartNowLocked(out, room);
}

void CoopRoomService::StartNowLocked(std::vector<Outgoing>& out, Room& room) {
  room.started = true;
  // Taken once and kept, so all players' start answers describe the same battle. The drop roll
  // must follow, as it works on these waves and receives them in a form it can change;
  // MultiQuestEnd later hands its result to the clear.
  room.waves = episodeWaves_ ? episodeWaves_(room.questType, room.episode) : json::array();
  room.drops = enemyDrops_ ? enemyDrops_(room.waves) : json::array();
  room.startedAt = server_.ServerTime();
  // Starts the silence count for seats that have not yet opened the in-game socket, so loading
  // does not wait for them without end.
  for (Seat& s : room.seats) s.reportedAt = room.startedAt;
  room.startPending = false;
  ToAllLocked(out, room, kCoopRoomLocked, json::object{});
  ToAllLocked(out, room, kCoopStarted, json::object{{"inGameUri", server_.WebSocketBaseUrl() + kInGamePath + room.id}});
}

void CoopRoomService::OnFrame(uint64_t connection, const std::string& frame) {
  std::vector<Outgoing> out;
  std::optional<Room> changed;
  const char* event = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto c = connections_.find(connection);
    if (c == connections_.end()) return;
    const Connection who = c->second;
    json::error_code ec;
    json::value parsed = json::parse(who.scrambled ? CoopUnscramble(frame) : frame, ec);
    if (ec || !parsed.is_object()) {
      std::cerr << "coop room: dropped a frame of " << frame.size() << " bytes (" << (ec ? ec.message() : "not an object")
                << ")\n";
      return;
    }
    auto r = rooms_.find(who.roomId);
    if (r == rooms_.end() || r->second.closed) return;
    Room& room = r->second;
    const json::object& packet = parsed.as_object();
    // Param is a JSON text of its own. If it is empty, broken or not an object, the frame is still
    // handled with an empty object, and each value falls back to its default.
    json::value param = json::parse(CoopString(packet, "Param"), ec);
    const json::object noParam;
    const json::object& p = !ec && param.is_object() ? param.as_object() : noParam;
    if (who.inGame) {
      // The seat is found by its connection, so a frame from a socket that is no longer the seat's
      // is ignored.
      auto player = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.inGame == connection; });
      if (player == room.seats.end()) return;
      const int32_t at = static_cast<int32_t>(player - room.seats.begin());
      // The loading's end is told once, by the frame that ended it (the battle's frames follow).
      const bool wasLoadEnded = room.loadEnded;
      InGameFrameLocked(out, room, *player, at, CoopInt(packet, "Cmd", -1), p);
      if (!wasLoadEnded && room.loadEnded) {
        changed = room;
        event = "loadend";
      }
    } else {
      auto seat = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.connection == connection; });
      if (seat == room.seats.end()) return;
      const int32_t index = static_cast<int32_t>(seat - room.seats.begin());
      switch (CoopInt(packet, "Cmd", -1)) {
        case kCoopIcon:
          ToAllLocked(out, room, kCoopPlayerIcon,
                      json::object{{"indexNo", index}, {"iconNo", CoopInt(p, "iconNo")}, {"playerCode", who.playerCode}});
          break;
        case kCoopRetrieve:
          RetrieveLocked(out, room, who.playerCode);
          // Copied after the removal for the printing below. The seat iterator above must not be
          // used from here on.
          changed = room;
          event = room.closed ? "abandon" : "seats";
          break;
        case kCoopQuestStart:
          if (who.playerCode != room.owner) break;
          // Only the first request sets the time, so asking again does not lengthen the wait for
          // guests. The flag below is taken from the latest request.
          if (!room.startPending) room.startRequestedAt = server_.ServerTime();
          room.startPending = true;
          room.twiceFlag = CoopInt(p, "twiceFlag");
          TryStartLocked(out, room);
          if (room.started) {
            changed = room;
            event = "start";
          }
          break;
        case kCoopPrivateRelease:
          if (who.playerCode != room.owner) break;
          room.usePassword = 0;
          room.password = "0000";
          ToAllLocked(out, room, kCoopPrivateReleased, json::object{});
          break;
        case kCoopReadyToStart:
          // Kept even when the host has not asked yet; the start then happens on the host's
          // request.
          seat->ready = true;
          TryStartLocked(out, room);
          if (room.started) {
            changed = room;
            event = "start";
          }
          break;
        default: break;
      }
    }
  }
  Flush(out);
  PrintPendingStates();
  if (changed && event && std::string(event) == "loadend") {
    server_.PrintState("coop", {{"room", changed->id}, {"loadend", std::to_string(changed->twiceFlag)}});
  } else if (changed && event) {
    PrintSeats(*changed, event);
  }
}

void CoopRoomService::OnClose(uint64_t connection) {
  std::vector<Outgoing> out;
  std::optional<Room> changed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto c = connections_.find(connection);
    if (c == connections_.end()) return;
    const Connection who = c->second;
    // Taken out first, so nothing later in this method can find the closed connection; `who` is a
    // copy for that reason.
    connections_.erase(c);
    auto r = rooms_.find(who.roomId);
    if (r == rooms_.end() || r->second.closed) return;
    if (who.inGame) {
      Room& room = r->second;
      for (size_t i = 0; i < room.seats.size(); ++i) {
        Seat& s = room.seats[i];
        if (s.inGame != connection) continue;
        s.inGame = 0;
        // After loading, the seat keeps its place and only the time of the drop is noted.
        // BattlePollLocked gives the player up once kDropSeconds have passed without a rejoin.
        if (room.loadEnded) {
          // Waited for a while: it may come back through the rejoin.
          if (!s.gone) s.droppedAt = server_.ServerTime();
          s.rejoining = false;
          StateLocked(room.id, "drop", s.playerCode);
          break;
        }
        // A seat that drops while loading is shown as gone and no longer waited for.
        s.dropped = true;
        json::object leave{{"indexNo", static_cast<int32_t>(i)}, {"retrievePlayerCode", s.playerCode}};
        for (const Seat& other : room.seats)
          if (other.inGame) PacketLocked(out, other.inGame, room.id, kCoopPlayerRetrieve, &leave);
        // The dropped seat may have been the last one waited for, so loading can end here.
        TryLoadEndLocked(out, room);
      }
    } else {
      // Once the quest has started the battle runs on the other socket, so losing this one takes
      // nobody out.
      if (r->second.started) return;
      Room& room = r->second;
      // A socket that closed under a waiting room leaves it, as a `Retrieve` would.
      auto seat = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.connection == connection; });
      if (seat == room.seats.end()) return;
      // Cleared before the removal, so that nothing is queued for the socket that has just closed.
      seat->connection = 0;
      RetrieveLocked(out, room, who.playerCode);
      changed = room;
    }
  }
  Flush(out);
  PrintPendingStates();
  if (changed) PrintSeats(*changed, changed->closed ? "abandon" : "seats");
}

// ---- the quest start and the in-game socket ----

ApiAnswer CoopRoomService::MultiQuestStart(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  const std::string id = CoopString(call.body, "RoomId");
  const std::string hash = CoopString(call.body, "RoomHash");
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = rooms_.find(id);
  if (it == rooms_.end() || it->second.closed || !it->second.started || it->second.hash != hash)
    return ApiAnswer::Error(kStatusError, kMultiQuestTimeout);
  const Room& room = it->second;
  // The answer can be fetched until just before kStartAnswerSeconds have passed; at exactly that
  // age it is refused like an unknown room.
  if (server_.ServerTime() - room.startedAt >= kStartAnswerSeconds) return ApiAnswer::Error(kStatusError, kMultiQuestTimeout);
  if (std::none_of(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.playerCode == player; }))
    return ApiAnswer::Error(kStatusError, kMultiQuestTimeout);
  return ApiAnswer::Ok(StartAnswerLocked(room));
}

// A missing unit level counts as 1 here, while the plate made by PlayerLocked shows 0 for it.
// Slots that are not objects are left out of the list.
json::array CoopRoomService::PartyPartsLocked(const Seat& seat) {
  json::array parts;
  for (const json::value& slot : seat.party) {
    if (!slot.is_object()) continue;
    json::object unit{{"UnitId", CoopInt(slot.as_object(), "UnitId")}, {"Level", CoopInt(slot.as_object(), "UnitLevel", 1)}};
    parts.push_back(json::object{{"UnitInfo", std::move(unit)}, {"FriendlyLevel", 0}});
  }
  return parts;
}

ApiAnswer CoopRoomService::MultiQuestPlayerInfo(const ApiCall& call) {
  const std::string asking = call.session ? call.session->playerCode : std::string();
  const std::string wanted = CoopString(call.body, "PlayerCode");
  std::lock_guard<std::mutex> lock(mutex_);
  const Seat* found = nullptr;
  bool shared = false;
  int64_t newest = -1;
  for (const auto& [id, room] : rooms_) {
    if (room.closed) continue;
    const Seat* seat = nullptr;
    bool withAsking = false;
    for (const Seat& s : room.seats) {
      if (s.playerCode == wanted) seat = &s;
      if (s.playerCode == asking) withAsking = true;
    }
    if (!seat) continue;
    // Compared as numbers, since as text "10" would sort before "9".
    const int64_t order = std::stoll(id);
    // The room the asker shares with the player comes first, then the newest.
    if (!found || (withAsking && !shared) || (withAsking == shared && order > newest)) {
      found = seat;
      shared = withAsking;
      newest = order;
    }
  }
  if (!found) return ApiAnswer::Error(kStatusError, kRoomGone);
  return ApiAnswer::Ok(
      json::object{{"PlayerCode", wanted},
                   {"LeaderUnitId", CoopInt(found->player, "LeaderUnitId")},
                   {"LeaderUnitLevel", CoopInt(found->player, "LeaderUnitLevel")},
                   {"PlayerName", found->player.contains("PlayerName") ? found->player.at("PlayerName") : json::value(wanted)},
                   {"Level", CoopInt(found->player, "Level", 1)},
                   {"AchievementList", json::array{}},
                   {"PartyPartList", PartyPartsLocked(*found)}});
}

json::object CoopRoomService::StartAnswerLocked(const Room& room) const {
  json::array players;
  for (const Seat& s : room.seats) {
    json::array parts = PartyPartsLocked(s);
    players.push_back(
        json::object{{"PlayerCode", s.playerCode},
                     {"PlayerName", s.player.contains("PlayerName") ? s.player.at("PlayerName") : json::value(s.playerCode)},
                     {"Level", CoopInt(s.player, "Level", 1)},
                     {"PartyPartList", std::move(parts)}});
  }
  // A started room answers with the waves stored at its start; asking the function again could
  // give different ones.
  json::array waves = room.started ? room.waves : episodeWaves_ ? episodeWaves_(room.questType, room.episode) : json::array();
  return json::object{{"QuestData", std::move(waves)},
                      {"EpisodeId", room.episode},
                      {"QuestType", room.questType},
                      {"RoomPlayerInfoList", std::move(players)}};
}

// Gives the room started last in which the player has a seat it has not retired from, or null. The
// pointer is good only while the caller holds mutex_.
CoopRoomService::Room* CoopRoomService::PlayingRoomLocked(const std::string& playerCode) {
  Room* newest = nullptr;
  for (auto& [id, room] : rooms_) {
    if (room.closed || !room.started) continue;
    const bool seated = std::any_of(room.seats.begin(), room.seats.end(),
                                    [&](const Seat& s) { return s.playerCode == playerCode && !s.retired; });
    if (seated && (!newest || room.startedAt >= newest->startedAt)) newest = &room;
  }
  return newest;
}

ApiAnswer CoopRoomService::MultiQuestPlaying(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  std::lock_guard<std::mutex> lock(mutex_);
  Room* room = PlayingRoomLocked(player);
  // No running battle is not an error: the client gets an empty object.
  if (!room) return ApiAnswer::Ok(json::object{});
  if (room->battle.phase == Battle::Phase::Won || room->battle.phase == Battle::Phase::Ended)
    return ApiAnswer::Error(kStatusError, kMultiQuestEnded);
  // Another seat no longer counts as company when it has retired, or when it has no in-game socket
  // and either dropped while loading or is missing after it. A room with one seat is not reported
  // as alone below, since it began that way.
  const bool alone = std::all_of(room->seats.begin(), room->seats.end(), [&](const Seat& s) {
    return s.playerCode == player || s.retired || (!s.inGame && (s.dropped || room->loadEnded));
  });
  if (alone && room->seats.size() > 1) return ApiAnswer::Error(kStatusError, kMultiQuestAlone);
  return ApiAnswer::Ok(StartAnswerLocked(*room));
}

ApiAnswer CoopRoomService::MultiQuestRetire(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  std::vector<Outgoing> out;
  std::optional<std::string> roomId;
  bool loadEnded = false;
  int64_t twiceFlag = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Marking the seat dropped as well stops the loading from waiting for it, so retiring can
    // itself end the loading.
    if (Room* room = PlayingRoomLocked(player)) {
      for (Seat& s : room->seats)
        if (s.playerCode == player) s.retired = s.dropped = true;
      roomId = room->id;
      loadEnded = TryLoadEndLocked(out, *room);
      // Copied out because the room must not be touched after the lock is released.
      twiceFlag = room->twiceFlag;
    }
  }
  Flush(out);
  if (roomId) server_.PrintState("coop", {{"room", *roomId}, {"retire", player}});
  if (loadEnded) server_.PrintState("coop", {{"room", *roomId}, {"loadend", std::to_string(twiceFlag)}});
  return ApiAnswer::Ok(json::object{});
}

void CoopRoomService::OpenInGameLocked(std::vector<Outgoing>& out, const WebSocketOpening& opening, const std::string& id,
                                       const std::string& player, const std::string& hash) {
  connections_[opening.connection] = {id, player, CoopHeader(opening.headers, "o-n-e").empty(), true};
  auto it = rooms_.find(id);
  Room* room = it == rooms_.end() ? nullptr : &it->second;
  // Without a room the iterator is a mere placeholder. The test below checks the room first, so
  // the iterator is not compared in that case.
  auto seat = room ? std::find_if(room->seats.begin(), room->seats.end(), [&](const Seat& s) { return s.playerCode == player; })
                   : std::vector<Seat>::iterator{};
  // A seat that still has an open in-game socket refuses a second one; a rejoin works once OnClose
  // has cleared the first.
  if (!room || room->closed || !room->started || hash != room->hash || seat == room->seats.end() || seat->inGame) {
    json::object error{{"errorCode", kCoopError}};
    PacketLocked(out, opening.connection, id, kCoopError, &error, true);
    connections_.erase(opening.connection);
    return;
  }
  seat->inGame = opening.connection;
  // A seat that dropped while loading and comes back is waited for again, with a fresh silence
  // count.
  seat->dropped = false;
  seat->reportedAt = server_.ServerTime();
  if (room->loadEnded) {
    // A rejoin into the running battle loads again first; its units come back at the next round.
    seat->rejoining = true;
    // Stops the count that would otherwise give the player up.
    seat->droppedAt = 0;
    PacketLocked(out, opening.connection, id, kCoopPlayerNeedLoading, nullptr);
    StateLocked(id, "rejoin", player);
    return;
  }
  // Where every seat stands: the loading screen shows it, a rejoin reads it as "still loading".
  for (size_t i = 0; i < room->seats.size(); ++i) {
    json::object each{{"indexNo", static_cast<int32_t>(i)}, {"progress", room->seats[i].progress}};
    PacketLocked(out, opening.connection, id, kCoopPlayerLoading, &each);
  }
}

// The same socket carries loading and battle: up to the load end only loading reports matter, and
// after it every frame goes to the battle.
void CoopRoomService::InGameFrameLocked(std::vector<Outgoing>& out, Room& room, Seat& seat, int32_t index, int64_t cmd,
                                        const json::object& param) {
  if (room.loadEnded) {
    BattleFrameLocked(out, room, seat, index, cmd, param);
    return;
  }
  if (cmd != kCoopLoading) return;
  const int32_t progress = static_cast<int32_t>(std::clamp<int64_t>(CoopInt(param, "progress"), 0, kLoadingEnd));
  // The seat keeps its highest progress, so a report of 40 after 60 leaves it at 60, although 40
  // is recorded and shown to the others.
  seat.progress = std::max(seat.progress, progress);
  seat.reportedAt = server_.ServerTime();
  seat.reports.push_back(progress);
  json::object loading{{"indexNo", index}, {"progress", progress}};
  for (const Seat& s : room.seats)
    if (s.inGame) PacketLocked(out, s.inGame, room.id, kCoopPlayerLoading, &loading);
  // Checked before the load end, so the close is queued ahead of a load-end packet caused by the
  // same report.
  FaultLocked(out, room, static_cast<size_t>(index), ServerFault::Kind::CloseLoading,
              [&](int64_t step) { return seat.progress >= step; });
  TryLoadEndLocked(out, room);
}

// Returns true once for a room, on the call that ends its loading; callers use that to print the
// end a single time.
bool CoopRoomService::TryLoadEndLocked(std::vector<Outgoing>& out, Room& room) {
  if (!room.started || room.loadEnded || room.closed) return false;
  const int64_t now = server_.ServerTime();
  bool anyOpen = false;
  for (const Seat& s : room.seats) {
    anyOpen = anyOpen || s.inGame != 0;
    // A seat that has gone quiet (an empty download list reports nothing) counts as done.
    if (!s.dropped && s.progress < kLoadingEnd && now - s.reportedAt < kLoadingSilenceSeconds) return false;
  }
  // With no in-game socket open there is nobody to begin the battle with, even if all seats have
  // gone quiet, so the loading stays open.
  if (!anyOpen) return false;
  room.loadEnded = true;
  json::object end{{"twiceFlag", room.twiceFlag}};
  for (const Seat& s : room.seats)
    if (s.inGame) PacketLocked(out, s.inGame, room.id, kCoopPlayerLoadEnd, &end);
  return true;
}

void CoopRoomService::Poll() {
  // A stopping server is being taken down around this service: nothing more is sent.
  if (server_.IsStopping()) return;
  std::vector<Outgoing> out;
  std::vector<std::pair<std::string, const char*>> events;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // One reading of the clock serves all rooms in this pass.
    const int64_t now = server_.ServerTime();
    for (auto& [id, room] : rooms_) {
      if (room.closed) continue;
      if (room.startPending && !room.started && now - room.startRequestedAt >= kReadyWaitSeconds) {
        // Guests not ready in time are retrieved; the others start.
        std::vector<std::string> late;
        // The codes are collected first, because RetrieveLocked erases from the list being walked.
        for (size_t i = 1; i < room.seats.size(); ++i)
          if (!room.seats[i].ready) late.push_back(room.seats[i].playerCode);
        for (const std::string& code : late) RetrieveLocked(out, room, code);
        room.startPending = false;
        StartNowLocked(out, room);
        events.emplace_back(id, "start");
      } else if (TryLoadEndLocked(out, room)) {
        events.emplace_back(id, "loadend");
      } else if (room.loadEnded) {
        BattlePollLocked(out, room, now);
      }
    }
  }
  Flush(out);
  PrintPendingStates();
  for (const auto& [id, event] : events) {
    std::optional<Room> room;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The id was taken from rooms_ above, and closing a room leaves it in the map, so the
      // look-up finds it.
      room = rooms_.at(id);
    }
    if (std::string(event) == "start")
      PrintSeats(*room, event);
    else
      server_.PrintState("coop", {{"room", id}, {"loadend", std::to_string(room->twiceFlag)}});
  }
}

// ---- the battle ----

void CoopRoomService::StateLocked(const std::string& roomId, const std::string& key, const std::string& value) {
  // Kept for PrintPendingStates, so that nothing is printed while mutex_ is held.
  pendingStates_.push_back({roomId, key, value});
}

void CoopRoomService::PrintPendingStates() {
  std::vector<std::array<std::string, 3>> states;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Takes the lines of all rooms at once, so each is printed by one thread only, not always the
    // one that queued it.
    states.swap(pendingStates_);
  }
  for (const auto& [room, key, value] : states) server_.PrintState("coop", {{"room", room}, {key, value}});
}

void CoopRoomService::ToInGameLocked(std::vector<Outgoing>& out, const Room& room, int32_t cmd, const json::object& param) {
  for (const Seat& s : room.seats)
    if (s.inGame && !s.rejoining) PacketLocked(out, s.inGame, room.id, cmd, &param);
}

// The number of units the player commands this round, which is how many commands and extras are
// awaited from it. With controllers A, B, A, A the answer for A is 3.
int32_t CoopRoomService::ControlledLocked(const Room& room, const std::string& playerCode) {
  return static_cast<int32_t>(std::count(room.battle.controllers.begin(), room.battle.controllers.end(), playerCode));
}

// Opens a round for the seats present, resets what they sent in the last one and gives every
// client the same seed, time limit and unit order.
void CoopRoomService::StartRoundLocked(std::vector<Outgoing>& out, Room& room) {
  Battle& b = room.battle;
  b.phase = Battle::Phase::Input;
  ++b.round;
  b.limit = server_.ServerTime() + kTurnSeconds;
  // A seat given up on hands its units to the lowest seat still in the battle.
  std::string priority;
  for (const Seat& s : room.seats)
    if (Counts(s) && !s.rejoining && priority.empty()) priority = s.playerCode;
  // The list keeps its length and order when a player is missing; only the code in that player's
  // entries changes.
  auto controller = [&](const Seat& s) { return Counts(s) && !s.rejoining ? s.playerCode : priority; };
  // The battle's party order: every seat's leader, then the other units, both in seat order.
  b.controllers.clear();
  for (const Seat& s : room.seats)
    if (!s.party.empty()) b.controllers.push_back(controller(s));
  // Follows the leaders. Seats A and B with three units each give A, B, A, A, B, B, at indexes 0
  // to 5.
  for (const Seat& s : room.seats)
    for (size_t i = 1; i < s.party.size(); ++i) b.controllers.push_back(controller(s));
  json::array list;
  for (size_t i = 0; i < b.controllers.size(); ++i)
    list.push_back(json::object{{"indexNo", static_cast<int32_t>(i)}, {"playerCode", b.controllers[i]}});
  for (Seat& s : room.seats) {
    // Fixes who the round waits for. A seat that finishes a rejoin later in the round stays out
    // until the next one.
    s.inRound = Counts(s) && !s.rejoining;
    s.turnReady = false;
    s.commands = s.extras = 0;
    s.myResult.reset();
  }
  // The mask keeps the seed from being negative in 32 bits.
  const int32_t seed = static_cast<int32_t>(random_() & 0x7fffffff);
  ToInGameLocked(
      out, room, kCoopIngameCmdStarted,
      json::object{
          {"sequenceNo", b.round}, {"randomSeed", seed}, {"limitTime", b.limit}, {"unitControlerList", std::move(list)}});
  StateLocked(room.id, "turn", std::to_string(b.round));
  // Checked after the round's packet is queued, so the seat to be closed is still sent the start
  // of its round.
  for (size_t i = 0; i < room.seats.size(); ++i)
    FaultLocked(out, room, i, ServerFault::Kind::CloseTurn, [&](int64_t turn) { return b.round == turn; });
}

// Closes a seat's socket when a configured fault matches its kind, its zero-based seat index, the
// room path and the point reached. Each fault fires once.
void CoopRoomService::FaultLocked(std::vector<Outgoing>& out, Room& room, size_t index, ServerFault::Kind kind,
                                  const std::function<bool(int64_t)>& reached) {
  if (index >= room.seats.size()) return;
  const Seat& seat = room.seats[index];
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->kind != kind || it->seat != static_cast<int64_t>(index) || !reached(it->value)) continue;
    const bool inGame = it->Matches(kInGamePath + room.id), roomSocket = it->Matches(kRoomPath + room.id);
    const uint64_t connection = inGame ? seat.inGame : roomSocket ? seat.connection : 0;
    // If that socket is not open, the fault is kept and can still fire later.
    if (!connection) continue;
    std::cout << "ludra-testserver: fault on " << (inGame ? kInGamePath : kRoomPath) << room.id << " seat " << index << std::endl;
    (void)out;
    outbox_.push_back(Outgoing{connection, std::string(), true});
    // The erase ends the use of the iterator, so the method returns at once; one call fires at
    // most one fault.
    faults_.erase(it);
    return;
  }
}

// Used both when all commands are in and when the time is up, and clients get the same packet
// either way. Commands that come later are dropped, as the phase is no longer Input.
void CoopRoomService::CloseRoundLocked(std::vector<Outgoing>& out, Room& room) {
  room.battle.phase = Battle::Phase::Extras;
  room.battle.extrasSince = server_.ServerTime();
  ToInGameLocked(out, room, kCoopIngameCmdTimeout, json::object{});
}

void CoopRoomService::RequestResultsLocked(std::vector<Outgoing>& out, Room& room) {
  room.battle.phase = Battle::Phase::Results;
  ToInGameLocked(out, room, kCoopIngameResultRequest, json::object{});
}

// Moves the battle on as far as what the seats have sent allows. A round goes from Waiting through
// Input, Extras and Results back to Waiting; a win or a defeat is decided in Waiting.
void CoopRoomService::AdvanceBattleLocked(std::vector<Outgoing>& out, Room& room) {
  Battle& b = room.battle;
  // The seats of the open round; between rounds a rejoined seat is waited for as well.
  auto all = [&](auto&& done) {
    // Stays false when no seat takes part, so a battle that everybody has left does not run on by
    // itself.
    bool any = false;
    for (const Seat& s : room.seats) {
      if (!Counts(s) || s.rejoining || (!s.inRound && b.phase != Battle::Phase::Waiting)) continue;
      any = true;
      if (!done(s)) return false;
    }
    return any;
  };
  // One step can complete the next: a seat that commands no units needs 0 commands, so Input and
  // Extras may pass in the same call. The loop returns as soon as a phase has to wait.
  for (;;) {
    switch (b.phase) {
      case Battle::Phase::Waiting:
        // The win is tested first, then the defeat, then readiness for a round, so no new round
        // opens once all have reported either outcome.
        if (all([](const Seat& s) { return s.won; })) {
          b.phase = Battle::Phase::Won;
          ToInGameLocked(out, room, kCoopIngamePlayerWin, json::object{});
          StateLocked(room.id, "win", std::to_string(b.round));
          return;
        }
        if (all([](const Seat& s) { return s.lost; })) {
          b.phase = Battle::Phase::Lost;
          // Starts the continue offer. Clearing `paid` means each defeat asks for one payment
          // anew, and clearing `cancelled` drops refusals sent earlier.
          b.limit = server_.ServerTime() + kContinueSeconds;
          b.paid = false;
          for (Seat& s : room.seats) s.cancelled = false;
          ToInGameLocked(out, room, kCoopIngamePlayerLose, json::object{{"limitTime", b.limit}});
          StateLocked(room.id, "lose", std::to_string(b.round));
          return;
        }
        if (!all([](const Seat& s) { return s.turnReady; })) return;
        StartRoundLocked(out, room);
        continue;
      case Battle::Phase::Input:
        if (!all([&](const Seat& s) { return s.commands >= ControlledLocked(room, s.playerCode); })) return;
        CloseRoundLocked(out, room);
        continue;
      case Battle::Phase::Extras:
        if (!all([&](const Seat& s) { return s.extras >= ControlledLocked(room, s.playerCode); })) return;
        RequestResultsLocked(out, room);
        continue;
      case Battle::Phase::Results: {
        if (!all([](const Seat& s) { return s.myResult.has_value(); })) return;
        // The first seat in order supplies the result for all; the others' results are waited for
        // but not compared. It is kept for players who rejoin later.
        for (const Seat& s : room.seats)
          if (Counts(s) && !s.rejoining && s.myResult) {
            b.result = *s.myResult;
            break;
          }
        // The ready marks are not cleared here but when a round starts, so a client that reported
        // ready early is not asked again.
        b.phase = Battle::Phase::Waiting;
        ToInGameLocked(out, room, kCoopIngameResult, json::object{{"result", b.result}});
        continue;
      }
      case Battle::Phase::Lost:
      case Battle::Phase::ContinueTimedOut:
        // Running out of time does not end the battle by itself: it ends when all seats waited for
        // have cancelled, and until then a payer can still continue it.
        if (!all([](const Seat& s) { return s.cancelled; })) return;
        b.phase = Battle::Phase::Ended;
        ToInGameLocked(out, room, kCoopIngameEnd, json::object{});
        StateLocked(room.id, "ended", std::to_string(b.round));
        return;
      case Battle::Phase::Won:
      case Battle::Phase::Ended: return;
    }
  }
}

void CoopRoomService::BattleFrameLocked(std::vector<Outgoing>& out, Room& room, Seat& seat, int32_t index, int64_t cmd,
                                        const json::object& param) {
  Battle& b = room.battle;
  switch (cmd) {
    case kCoopLoading:
      // The rejoin's loading: once done, the load end and the last result, then the next round.
      if (!seat.rejoining || CoopInt(param, "progress") < kLoadingEnd) break;
      seat.rejoining = false;
      seat.gone = false;
      // The running round has not waited for this seat, so it stays out of it; between rounds it
      // is waited for like the others.
      seat.inRound = false;
      {
        json::object end{{"twiceFlag", room.twiceFlag}};
        PacketLocked(out, seat.inGame, room.id, kCoopPlayerLoadEnd, &end);
      }
      // Empty until a first round has been finished, and then there is nothing to send.
      if (!b.result.empty()) {
        json::object result{{"result", b.result}};
        PacketLocked(out, seat.inGame, room.id, kCoopIngameResult, &result);
      }
      break;
    case kCoopReadyToPlay:
    case kCoopIngameReadytonext: seat.turnReady = true; break;
    case kCoopIngameCmd:
    case kCoopIngameExtraCmd: {
      const bool extra = cmd == kCoopIngameExtraCmd;
      // A command counts only in its own phase: an extra sent during Input, or a command after the
      // round was closed, is neither counted nor passed on.
      if (b.phase != (extra ? Battle::Phase::Extras : Battle::Phase::Input)) break;
      (extra ? seat.extras : seat.commands) += 1;
      // Passed on unread to all seats in the battle, the sender included.
      ToInGameLocked(
          out, room, kCoopIngameCmdPlayer,
          json::object{{"indexNo", index}, {"commandParam", CoopString(param, "commandParam")}, {"playerCode", seat.playerCode}});
      break;
    }
    case kCoopIngameMyresult:
      // Taken only after the server has asked for results, so one sent too early is dropped and
      // cannot stand in for this round's.
      if (b.phase == Battle::Phase::Results) seat.myResult = CoopString(param, "result");
      break;
    case kCoopIngameWin: seat.won = true; break;
    case kCoopIngameLose: seat.lost = true; break;
    case kCoopContinueSuccess:
    case kCoopContinueExtraSuccess:
      // Outside a defeat the packet changes nothing, so a second client's continue after the first
      // has no effect.
      if (b.phase != Battle::Phase::Lost && b.phase != Battle::Phase::ContinueTimedOut) break;
      b.phase = Battle::Phase::Waiting;
      // The marks must go, or AdvanceBattleLocked below would find all seats lost and declare the
      // defeat again at once.
      for (Seat& s : room.seats) s.lost = s.cancelled = false;
      ToInGameLocked(out, room, kCoopPlayerContinued, json::object{{"indexNo", index}, {"playerCode", seat.playerCode}});
      StateLocked(room.id, "continued", seat.playerCode);
      break;
    case kCoopContinueCancel:
    case kCoopContinueExtraCancel: seat.cancelled = true; break;
    case kCoopIngameIcon:
      ToInGameLocked(out, room, kCoopIngameIcon,
                     json::object{{"indexNo", index}, {"iconNo", CoopInt(param, "iconNo")}, {"playerCode", seat.playerCode}});
      break;
    default: break;
  }
  AdvanceBattleLocked(out, room);
}

// Does what no frame triggers: gives up players who stayed away too long and ends phases whose
// time has run out.
void CoopRoomService::BattlePollLocked(std::vector<Outgoing>& out, Room& room, int64_t now) {
  Battle& b = room.battle;
  for (size_t i = 0; i < room.seats.size(); ++i) {
    Seat& s = room.seats[i];
    // A droppedAt of 0 means that no drop is being counted. It is cleared when the player is given
    // up, so the others are told once.
    if (s.inGame || s.gone || s.retired || !s.droppedAt || now - s.droppedAt < kDropSeconds) continue;
    s.gone = true;
    s.droppedAt = 0;
    std::string priority;
    for (const Seat& o : room.seats)
      if (Counts(o) && priority.empty()) priority = o.playerCode;
    ToInGameLocked(
        out, room, kCoopIngamePlayerRetrieve,
        json::object{{"indexNo", static_cast<int32_t>(i)}, {"playerCode", s.playerCode}, {"priorityPlayerCode", priority}});
    StateLocked(room.id, "retrieve", s.playerCode);
  }
  // At most one of these limits acts in a poll, so a round that just ran out of input time still
  // gets its full time for extras.
  if (b.phase == Battle::Phase::Input && now >= b.limit) {
    CloseRoundLocked(out, room);
  } else if (b.phase == Battle::Phase::Extras && now - b.extrasSince >= kExtrasSeconds) {
    RequestResultsLocked(out, room);
  } else if (b.phase == Battle::Phase::Lost && now >= b.limit) {
    b.phase = Battle::Phase::ContinueTimedOut;
    ToInGameLocked(out, room, kCoopContinueTimeout, json::object{});
  }
  // Run at every poll, so the battle moves on without a new frame when a change made above or by
  // another call removed what it was waiting for.
  AdvanceBattleLocked(out, room);
}

ApiAnswer CoopRoomService::MultiQuestContinue(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  std::lock_guard<std::mutex> lock(mutex_);
  Room* room = PlayingRoomLocked(player);
  if (!room || CoopString(call.body, "RoomHash") != room->hash) return ApiAnswer::Error(kStatusError, kMultiQuestTimeout);
  Battle& b = room->battle;
  const bool offered = b.phase == Battle::Phase::Lost || b.phase == Battle::Phase::ContinueTimedOut;
  // The first payer continues for all; whoever asks after it has nothing to pay.
  const int32_t status = offered && !b.paid ? kContinuePay : kContinuePaid;
  // Set under the lock, so of two players asking at the same time only one is told to pay. Outside
  // a defeat the answer is also that there is nothing to pay.
  if (status == kContinuePay) b.paid = true;
  return ApiAnswer::Ok(json::object{{"ContinueStatus", status}});
}

// Works in three steps: under the lock it records the body and copies what the clear needs, then
// it runs the clear and the friend points unlocked, and finally it stores the answer under the
// lock for repeats.
ApiAnswer CoopRoomService::MultiQuestEnd(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  const std::string id = CoopString(call.body, "RoomId");
  std::optional<std::string> verdict;
  std::function<ApiAnswer(const ApiCall&, int64_t, int64_t, const json::object&, const json::array&)> clear;
  json::array drops;
  std::function<json::object(const ApiCall&, const std::string&, const std::vector<std::pair<int64_t, std::string>>&)> gain;
  std::vector<std::pair<int64_t, std::string>> others;
  int64_t questType = 0, episode = 0;
  bool first = false;
  {
    // A unique_lock, because a repeat has to wait on the condition variable or give the lock up
    // early to print.
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = rooms_.find(id);
    if (it == rooms_.end() || !it->second.started || CoopString(call.body, "RoomHash") != it->second.hash)
      return ApiAnswer::Error(kStatusError, kMultiQuestTimeout);
    Room& room = it->second;
    auto seat = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.playerCode == player; });
    if (seat == room.seats.end()) return ApiAnswer::Error(kStatusError, kMultiQuestTimeout);
    // A repeated end (a retry after a lost or late answer) gets the first answer and clears nothing
    // again; one that comes while the first is still being cleared waits for that answer. The log
    // names the seat that sent it again.
    auto repeated = [&](ApiAnswer answer) {
      lock.unlock();
      server_.PrintState("coop", {{"room", id}, {"repeat", player}});
      return answer;
    };
    // A stored body without an answer means that the first request is still being cleared.
    if (seat->battleInfo && !seat->endAnswer) {
      const ApiAnswer* kept = nullptr;
      endAnswered_.wait(lock, [&] {
        // The room and the seat are looked up again at each wake-up, since the lock was free
        // during the wait and earlier iterators may no longer hold.
        auto r = rooms_.find(id);
        if (r == rooms_.end()) return true;
        for (const Seat& s : r->second.seats)
          if (s.playerCode == player) {
            if (!s.endAnswer) return false;
            kept = &*s.endAnswer;
          }
        return true;
      });
      return repeated(kept ? *kept : ApiAnswer::Error(kStatusError, kMultiQuestTimeout));
    }
    if (seat->endAnswer) return repeated(*seat->endAnswer);
    const json::value* info = call.body.if_contains("BattleInfo");
    first = !seat->battleInfo;
    // Storing the body is also the mark that makes a repeat wait from now on, so it must happen
    // before the lock is released.
    seat->battleInfo = CoopComparableBattleInfo(info);
    if (first) {
      // Copied with the room's values so that the calls below need neither the lock nor the room.
      clear = episodeClear_;
      drops = room.drops;
      gain = friendGain_;
      questType = room.questType;
      episode = room.episode;
      // Pairs each other player who has not retired with its seat number counted from 1, so index
      // 2 is given as 3.
      for (size_t i = 0; i < room.seats.size(); ++i)
        if (room.seats[i].playerCode != player && !room.seats[i].retired)
          others.emplace_back(static_cast<int64_t>(i) + 1, room.seats[i].playerCode);
    }
    // Printed once: when the last body comes in (a seat sending again changes nothing printed).
    bool all = first, any = false, same = true;
    const std::string* seen = nullptr;
    for (const Seat& s : room.seats) {
      // Retired and dropped seats are not expected to send a body, so they do not hold the verdict
      // back.
      if (s.retired || s.dropped) continue;
      any = true;
      if (!s.battleInfo) {
        all = false;
        break;
      }
      // Comparing each body with the one before is enough: if any two differ, some neighbouring
      // pair differs too.
      if (seen && *seen != *s.battleInfo) same = false;
      seen = &*s.battleInfo;
    }
    if (all && any) verdict = same ? "agree" : "differ";
  }
  if (verdict) server_.PrintState("coop", {{"room", id}, {"end", *verdict}});
  // The clear takes the quest answers' own lock, so it runs outside the rooms' lock.
  ApiAnswer answer = ApiAnswer::Ok(json::object{});
  if (clear) {
    const json::value* info = call.body.if_contains("BattleInfo");
    ApiAnswer cleared = clear(call, questType, episode, info && info->is_object() ? info->as_object() : json::object{}, drops);
    // A missing Status reads as 0 and counts as success. After a failed clear the answer stays an
    // empty object, which also keeps the friend points below from being given.
    if (CoopInt(cleared.info, "Status") == 0) answer = std::move(cleared);
  }
  // The friend points come with a clear only; they take the friends' own lock, outside the rooms'.
  if (gain && CoopInt(answer.info, "Status") == 0 && answer.response.is_object() && !answer.response.as_object().empty()) {
    json::object friends = gain(call, id, others);
    const int64_t points = CoopInt(friends, "FriendPoint");
    // Removed so that the copy loop below does not put the total into the response; it goes into
    // the set-info instead.
    friends.erase("FriendPoint");
    // The reward page counts the friend points from the before state up to the set-info's.
    json::value& before = answer.response.as_object()["BeforePlayerInfo"];
    if (!before.is_object()) before = json::object{};
    // With a total of 120 and 20 gained by this clear, the value before is 100.
    before.as_object()["FriendPoint"] = points - CoopInt(friends, "GetClearFriendPoint");
    for (auto& [key, value] : friends) answer.response.as_object()[key] = std::move(value);
    if (!answer.setInfo.is_object()) answer.setInfo = json::object{};
    json::value& info = answer.setInfo.as_object()["PlayerInfo"];
    if (!info.is_object()) info = json::object{};
    info.as_object()["FriendPoint"] = points;
  }
  if (!first) return answer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Looked up again, because the lock was released while the clear ran.
    auto it = rooms_.find(id);
    if (it != rooms_.end())
      for (Seat& s : it->second.seats)
        if (s.playerCode == player) s.endAnswer = answer;
  }
  // Follows the storing of the answer, so a waiting repeat that wakes finds it. All are woken, as
  // each waits for its own player's seat.
  endAnswered_.notify_all();
  return answer;
}

}  // namespace Ludra::testserver
