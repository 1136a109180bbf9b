#include "testserver/coop_answers.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace Ludra::testserver {
namespace json = boost::json;

namespace {

// Room packets by number (the client's command numbers).
enum CoopCmd : int32_t {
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
};

int64_t CoopInt(const json::object& o, const char* key, int64_t fallback = 0) {
  const json::value* v = o.if_contains(key);
  return v && v->is_int64() ? v->as_int64() : fallback;
}

std::string CoopString(const json::object& o, const char* key) {
  const json::value* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

std::string CoopHeader(const std::map<std::string, std::string>& headers, const char* name) {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

// The inverse of the client's scrambling: each byte XOR the one before it (the seed, last, first).
std::string CoopUnscramble(const std::string& bytes) {
  if (bytes.empty()) return {};
  std::string plain(bytes.size() - 1, '\0');
  unsigned char before = static_cast<unsigned char>(bytes.back());
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    plain[i] = static_cast<char>(c ^ before);
    before = c;
  }
  return plain;
}

}  // namespace

std::shared_ptr<CoopRoomService> CoopRoomService::Install(LoopbackServer& server, uint64_t seed) {
  std::shared_ptr<CoopRoomService> rooms(new CoopRoomService(server, seed));
  std::weak_ptr<CoopRoomService> weak = rooms;
  auto bind = [weak](ApiAnswer (CoopRoomService::*fn)(const ApiCall&)) {
    return [weak, fn](const ApiCall& call) {
      auto self = weak.lock();
      return self ? ((*self).*fn)(call) : ApiAnswer::Error(kStatusError, kRoomGone);
    };
  };
  server.Handle("/multi/makeroom", bind(&CoopRoomService::MakeRoom));
  server.Handle("/multi/roomlist", bind(&CoopRoomService::RoomList));
  server.Handle("/multi/getpassword", bind(&CoopRoomService::GetPassword));
  server.Handle("/multi/joinroomcheck", bind(&CoopRoomService::JoinRoomCheck));
  return rooms;
}

CoopRoomService::CoopRoomService(LoopbackServer& server, uint64_t seed)
    : server_(server), random_(seed ? seed : std::random_device{}()) {}

void CoopRoomService::SetPlayer(const std::string& playerCode, const std::string& name, int64_t level) {
  std::lock_guard<std::mutex> lock(mutex_);
  players_[playerCode] = {name, level};
}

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
    room.id = id = std::to_string(nextRoom_++);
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
    room.usePassword = CoopInt(body, "UsePassword") != 0 && !password.empty() && password != "0000" ? 1 : 0;
    room.password = room.usePassword ? password : "0000";
    room.ownerPlayer = PlayerLocked(host, slots && slots->is_array() ? &slots->as_array() : nullptr);
    // The host's seat is held for it until its socket opens.
    room.reserved[host] = server_.ServerTime() + kReservationSeconds;
    answer = RoomInfoLocked(room, false);
    rooms_[id] = std::move(room);
  }
  server_.HandleWebSocket(kRoomPath + id, shared_from_this());
  server_.PrintState("coop", {{"room", id}, {"open", "1"}});
  return answer;
}

ApiAnswer CoopRoomService::RoomList(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  const bool search = CoopInt(call.body, "UsePassword") != 0;
  const std::string password = CoopString(call.body, "RoomPassword");
  json::array others;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, room] : rooms_) {
      if (room.closed || room.started || room.seats.empty() || room.seats.size() >= kSeats || room.owner == player) continue;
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
  const int64_t count = static_cast<int64_t>(others.size());
  return ApiAnswer::Ok(json::object{{"SupportersRoomListCount", 0},
                                    {"SupportersRoomList", json::array()},
                                    {"TypesRoomListCount", 0},
                                    {"TypesRoomList", json::array()},
                                    {"OthersRoomListCount", count},
                                    {"OthersRoomList", std::move(others)},
                                    {"TotalRoomListCount", count}});
}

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
  const bool alreadyReserved = room.reserved.count(player) && room.reserved[player] >= now;
  if (room.usePassword && !alreadyReserved) return ApiAnswer::Error(kStatusError, kRoomGone);
  size_t taken = room.seats.size();
  for (const auto& [code, expires] : room.reserved)
    if (code != player && expires >= now &&
        std::none_of(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.playerCode == code; }))
      ++taken;
  if (taken >= kSeats) return ApiAnswer::Error(kStatusError, kRoomFull);
  room.reserved[player] = now + kReservationSeconds;
  // What the player brings is shown on its plates once seated.
  pendingPlayers_[id + "/" + player] = PlayerLocked(player, slots && slots->is_array() ? &slots->as_array() : nullptr);
  return ApiAnswer::Ok(json::object{{"Result", RoomUri(id)}});
}

void CoopRoomService::PacketLocked(std::vector<Outgoing>& out, uint64_t connection, const std::string& roomId, int32_t cmd,
                                   const json::object* param, bool close) {
  auto c = connections_.find(connection);
  json::object packet{{"PlayerCode", ""}, {"RoomId", roomId}, {"Cmd", cmd}, {"Param", param ? json::serialize(*param) : ""}};
  std::string plain = json::serialize(packet);
  if (c == connections_.end() || c->second.scrambled) {
    const uint8_t seed = static_cast<uint8_t>(random_() & 0xFF);
    std::vector<uint8_t> scrambled = LoopbackServer::Scramble(std::vector<uint8_t>(plain.begin(), plain.end()), seed);
    plain.assign(scrambled.begin(), scrambled.end());
  }
  out.push_back({connection, std::move(plain), close});
}

void CoopRoomService::ToAllLocked(std::vector<Outgoing>& out, const Room& room, int32_t cmd, const json::object& param) {
  for (const Seat& s : room.seats)
    if (s.connection) PacketLocked(out, s.connection, room.id, cmd, &param);
}

void CoopRoomService::Flush(std::vector<Outgoing>& out) {
  for (Outgoing& o : out) {
    server_.SendWebSocketBinary(o.connection, std::move(o.bytes));
    if (o.close) server_.CloseWebSocket(o.connection);
  }
  out.clear();
}

void CoopRoomService::PrintSeats(const Room& room, const char* event) {
  std::string seats;
  for (const Seat& s : room.seats) seats += (seats.empty() ? "" : ",") + s.playerCode;
  server_.PrintState("coop", {{"room", room.id}, {event, std::to_string(room.seats.size())}, {"players", seats}});
}

void CoopRoomService::OnOpen(const WebSocketOpening& opening) {
  const std::string path = opening.target.substr(0, opening.target.find('?'));
  const std::string id = path.rfind(kRoomPath, 0) == 0 ? path.substr(std::string(kRoomPath).size()) : std::string();
  const std::string player = CoopHeader(opening.headers, "player-code");
  const std::string hash = CoopHeader(opening.headers, "m-hash-code");
  std::vector<Outgoing> out;
  std::optional<Room> changed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connections_[opening.connection] = {id, player, CoopHeader(opening.headers, "o-n-e").empty()};
    auto it = rooms_.find(id);
    const int64_t now = server_.ServerTime();
    Room* room = it == rooms_.end() ? nullptr : &it->second;
    const bool reserved = room && room->reserved.count(player) && room->reserved[player] >= now;
    if (!room || room->closed || room->started || hash != room->hash || !reserved ||
        std::any_of(room->seats.begin(), room->seats.end(), [&](const Seat& s) { return s.playerCode == player; })) {
      json::object error{{"errorCode", kCoopError}};
      PacketLocked(out, opening.connection, id, kCoopError, &error, true);
      connections_.erase(opening.connection);
    } else if (room->seats.size() >= kSeats) {
      PacketLocked(out, opening.connection, id, kCoopPlayerRefused, nullptr, true);
      connections_.erase(opening.connection);
    } else {
      room->reserved.erase(player);
      Seat seat;
      seat.playerCode = player;
      seat.connection = opening.connection;
      auto pending = pendingPlayers_.find(id + "/" + player);
      seat.player = player == room->owner              ? room->ownerPlayer
                    : pending != pendingPlayers_.end() ? pending->second
                                                       : PlayerLocked(player, nullptr);
      const int32_t index = static_cast<int32_t>(room->seats.size());
      json::object join{{"indexNo", index}, {"playerData", seat.player}};
      ToAllLocked(out, *room, kCoopPlayerJoin, join);
      room->seats.push_back(std::move(seat));
      for (size_t i = 0; i < room->seats.size(); ++i) {
        json::object each{{"indexNo", static_cast<int32_t>(i)}, {"playerData", room->seats[i].player}};
        PacketLocked(out, opening.connection, id, kCoopPlayerJoin, &each);
      }
      changed = *room;
    }
  }
  Flush(out);
  if (changed) PrintSeats(*changed, "seats");
}

void CoopRoomService::RetrieveLocked(std::vector<Outgoing>& out, Room& room, const std::string& playerCode) {
  auto seat = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.playerCode == playerCode; });
  if (seat == room.seats.end()) return;
  if (playerCode == room.owner) {
    ToAllLocked(out, room, kCoopAbandon, json::object{});
    room.closed = true;
    room.seats.clear();
    return;
  }
  const int32_t index = static_cast<int32_t>(seat - room.seats.begin());
  json::object leave{{"indexNo", index}, {"retrievePlayerCode", playerCode}};
  ToAllLocked(out, room, kCoopPlayerRetrieve, leave);
  room.seats.erase(seat);
}

void CoopRoomService::TryStartLocked(std::vector<Outgoing>& out, Room& room) {
  if (!room.startPending || room.started) return;
  for (size_t i = 1; i < room.seats.size(); ++i)
    if (!room.seats[i].ready) return;
  room.started = true;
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
    json::value param = json::parse(CoopString(packet, "Param"), ec);
    const json::object noParam;
    const json::object& p = !ec && param.is_object() ? param.as_object() : noParam;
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
        changed = room;
        event = room.closed ? "abandon" : "seats";
        break;
      case kCoopQuestStart:
        if (who.playerCode != room.owner) break;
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
  Flush(out);
  if (changed && event) PrintSeats(*changed, event);
}

void CoopRoomService::OnClose(uint64_t connection) {
  std::vector<Outgoing> out;
  std::optional<Room> changed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto c = connections_.find(connection);
    if (c == connections_.end()) return;
    const Connection who = c->second;
    connections_.erase(c);
    auto r = rooms_.find(who.roomId);
    if (r == rooms_.end() || r->second.closed || r->second.started) return;
    Room& room = r->second;
    // A socket that closed under a waiting room leaves it, as a `Retrieve` would.
    auto seat = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.connection == connection; });
    if (seat == room.seats.end()) return;
    seat->connection = 0;
    RetrieveLocked(out, room, who.playerCode);
    changed = room;
  }
  Flush(out);
  if (changed) PrintSeats(*changed, changed->closed ? "abandon" : "seats");
}

}  // namespace Ludra::testserver
