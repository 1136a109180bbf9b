/*
 * Runs the guild chat: it keeps the members, each guild's history and stamps, and the open web
 * sockets, all behind one mutex. A client calls Join for a one-use token and opens the socket with
 * it, and OnOpen then enters the connection under its guild. Posts, system lines and quest help
 * take the same path: the message is built, numbered and stored under the lock, and the frame goes
 * to a copied list of connections after the lock is released. Functions ending in Locked expect
 * the caller to hold the mutex.
 */
#include "testserver/guild_chat_service.h"

#include <algorithm>

#include <boost/json/serialize.hpp>

#include "testserver/server_core.h"

namespace Ludra::testserver {
namespace json = boost::json;

namespace {

constexpr int32_t kGuildChatStatusError = 3;  // a result code the client's callback handles

size_t GuildChatCodePoints(const std::string& text) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character counts once
  // whatever its length: \"é\" is C3 A9, where C3 counts and A9 does not.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

int64_t GuildChatInt(const json::object& o, const char* key, int64_t fallback) {
  const json::value* v = o.if_contains(key);
  // A value of another type, such as a string or a fraction, is treated like a missing one and
  // gives the fallback.
  return v && v->is_int64() ? v->as_int64() : fallback;
}

}  // namespace

std::shared_ptr<GuildChatService> GuildChatService::Install(LoopbackServer& server, Rules rules) {
  std::shared_ptr<GuildChatService> chat(new GuildChatService(server, std::move(rules)));
  // The request handlers hold only a weak pointer, so they do not keep the service alive by
  // themselves; once it is gone they answer with an error and do not touch freed memory.
  std::weak_ptr<GuildChatService> weak = chat;
  auto bind = [weak](ApiAnswer (GuildChatService::*fn)(const ApiCall&)) {
    return [weak, fn](const ApiCall& call) {
      auto self = weak.lock();
      return self ? ((*self).*fn)(call) : ApiAnswer::Error(kGuildChatStatusError, kNotInGuild);
    };
  };
  server.Handle("/legion/chat/join", bind(&GuildChatService::Join));
  server.Handle("/legion/chat/post", bind(&GuildChatService::Post));
  server.Handle("/legion/chat/getmessage", bind(&GuildChatService::GetMessage));
  server.HandleWebSocket(kSocketPath, chat);
  return chat;
}

void GuildChatService::AddMember(int32_t guildId, const std::string& playerCode, const std::string& name, int32_t leaderUnitId) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Adding a known player again updates the entry in place and keeps its last text, so the repeat
  // check in Post still applies.
  Member& m = members_[playerCode];
  m.guild = guildId;
  m.name = name;
  m.leaderUnitId = leaderUnitId;
  Guild& g = guilds_[guildId];
  if (g.stampIds.empty()) g.stampIds = rules_.newGuildStampIds;
}

void GuildChatService::RemoveMember(const std::string& playerCode) {
  std::vector<uint64_t> close;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    members_.erase(playerCode);
    for (auto& [id, player] : connectionPlayer_)
      if (player == playerCode) close.push_back(id);
  }
  // Closed after the lock is released: OnClose takes the same non-recursive mutex and would
  // deadlock if it were reached from here. Unused tokens may stay behind, as OnOpen checks the
  // membership again.
  for (uint64_t id : close) server_.CloseWebSocket(id);
}

std::optional<int32_t> GuildChatService::GuildOf(const std::string& playerCode) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = members_.find(playerCode);
  if (it == members_.end()) return std::nullopt;
  return it->second.guild;
}

std::optional<std::string> GuildChatService::IssueToken(const std::string& playerCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  return IssueTokenLocked(playerCode);
}

std::optional<std::string> GuildChatService::IssueTokenLocked(const std::string& playerCode) {
  auto it = members_.find(playerCode);
  if (it == members_.end()) return std::nullopt;
  std::string token = detail::RandomText(32, detail::kAlnum);
  // The token records the guild at the time of issue, so one issued before a change of guild does
  // not open the new guild's chat.
  tokens_[token] = Token{playerCode, it->second.guild, server_.ServerTime() + rules_.tokenLifetime};
  return token;
}

ApiAnswer GuildChatService::Join(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<std::string> token = IssueTokenLocked(player);
  if (!token) return ApiAnswer::Error(kGuildChatStatusError, kNotInGuild);
  json::array stamps;
  // The operator[] lookups add no entries here, because a token is issued only to a known member.
  for (int32_t id : guilds_[members_[player].guild].stampIds) stamps.push_back(id);
  return ApiAnswer::Ok(json::object{
      {"Uri", server_.WebSocketBaseUrl() + kSocketPath + "?token="}, {"Token", *token}, {"StampIdList", std::move(stamps)}});
}

void GuildChatService::OnOpen(const WebSocketOpening& opening) {
  const std::string marker = "token=";
  const size_t at = opening.target.find(marker);
  const std::string token = at == std::string::npos ? std::string() : opening.target.substr(at + marker.size());
  bool accepted = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = tokens_.find(token);
    if (it != tokens_.end()) {
      const Token t = it->second;
      // Removed before the checks, so a failed attempt uses the token up as well. With a lifetime
      // of 60, one issued at 1000 still opens the socket at 1060 but not at 1061.
      tokens_.erase(it);  // one use
      auto member = members_.find(t.playerCode);
      if (t.expires >= server_.ServerTime() && member != members_.end() && member->second.guild == t.guild) {
        guilds_[t.guild].connections.insert(opening.connection);
        connectionPlayer_[opening.connection] = t.playerCode;
        accepted = true;
      }
    }
  }
  if (!accepted) server_.CloseWebSocket(opening.connection);
}

void GuildChatService::OnClose(uint64_t connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  connectionPlayer_.erase(connection);
  // The connection is not mapped to a guild, so it is erased from each set. For one that OnOpen
  // refused, this finds nothing and changes nothing.
  for (auto& [id, g] : guilds_) g.connections.erase(connection);
}

json::object GuildChatService::MessageLocked(const std::string& playerCode, int32_t type, const std::string& comment,
                                             int32_t stamp) {
  // The caller must have checked the membership, since operator[] would otherwise create a blank
  // member. The name and leader unit are copied into the message, so old lines keep them after a
  // later change.
  const Member& m = members_[playerCode];
  return json::object{{"id", 0},
                      {"type", type},
                      {"player_code", playerCode},
                      {"player_name", m.name},
                      {"leader_unit_id", m.leaderUnitId},
                      {"role_type", 0},
                      {"comment", comment},
                      {"legion_stamp_id", stamp},
                      {"multi_room_info", nullptr},
                      {"sent_at", server_.ServerTime()}};
}

int32_t GuildChatService::AddLocked(int32_t guild, json::object message, std::vector<uint64_t>& to, std::string& frame) {
  // One counter serves all guilds: ids rise within a guild but may have gaps.
  const int32_t id = nextId_++;
  message["id"] = id;
  Guild& g = guilds_[guild];
  // The frame has to be built before the message is moved into the history.
  frame = json::serialize(json::object{{"messages", json::array{message}}});
  g.messages.push_back(std::move(message));
  to.assign(g.connections.begin(), g.connections.end());
  return id;
}

void GuildChatService::Push(const std::vector<uint64_t>& to, const std::string& frame) {
  for (uint64_t c : to) server_.SendWebSocketText(c, frame);
}

ApiAnswer GuildChatService::Post(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  const int64_t stamp = GuildChatInt(call.body, "LegionStampId", -1);
  const json::value* comment = call.body.if_contains("Comment");
  // Text wins over a stamp: stamp 5 with the comment \"hi\" is a text post, and stamp 5 with an
  // empty or missing comment is a stamp post.
  const bool isStamp = stamp > 0 && (!comment || !comment->is_string() || comment->as_string().empty());
  std::vector<uint64_t> to;
  std::string frame;
  int32_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto member = members_.find(player);
    if (member == members_.end()) return ApiAnswer::Error(kGuildChatStatusError, kNotInGuild);
    Member& m = member->second;
    Guild& g = guilds_[m.guild];
    if (isStamp) {
      if (std::find(g.stampIds.begin(), g.stampIds.end(), stamp) == g.stampIds.end())
        return ApiAnswer::Error(kGuildChatStatusError, kStampNotHeld);
      id = AddLocked(m.guild, MessageLocked(player, 10, "", static_cast<int32_t>(stamp)), to, frame);
    } else {
      const std::string text = comment && comment->is_string() ? std::string(comment->as_string()) : std::string();
      if (text.empty()) return ApiAnswer::Error(kGuildChatStatusError, kEmptyText);
      if (GuildChatCodePoints(text) > rules_.maxPostLength) return ApiAnswer::Error(kGuildChatStatusError, kTextTooLong);
      // Empty words are skipped because find(\"\") succeeds on any text and would block each post.
      for (const std::string& word : rules_.ngWords)
        if (!word.empty() && text.find(word) != std::string::npos) return ApiAnswer::Error(kGuildChatStatusError, kNgWord);
      const int64_t now = server_.ServerTime();
      // Only the player's last accepted text counts. With a window of 10, a text sent at 100 is
      // refused at 109 and accepted at 110; the refusal does not restart the window.
      if (text == m.lastText && m.lastTextAt >= 0 && now - m.lastTextAt < rules_.repeatWindow)
        return ApiAnswer::Error(kGuildChatStatusError, kRepeatedText);
      m.lastText = text;
      m.lastTextAt = now;
      id = AddLocked(m.guild, MessageLocked(player, 1, text, 0), to, frame);
    }
  }
  Push(to, frame);
  server_.PrintState("chat", {{"post", std::to_string(id)}, {"player", player}});
  return ApiAnswer::Ok(json::object{{"MessageId", id}});
}

ApiAnswer GuildChatService::GetMessage(const ApiCall& call) {
  const std::string player = call.session ? call.session->playerCode : std::string();
  const int64_t top = GuildChatInt(call.body, "TopMessageId", 0);
  // A negative count becomes 0, as the cast to size_t below would turn it into a huge number.
  const int64_t count = std::max<int64_t>(0, GuildChatInt(call.body, "MessageFetchCount", 30));
  std::lock_guard<std::mutex> lock(mutex_);
  auto member = members_.find(player);
  if (member == members_.end()) return ApiAnswer::Error(kGuildChatStatusError, kNotInGuild);
  const Guild& g = guilds_[member->second.guild];
  // The page: the `count` newest messages below `top` (0: from the newest).
  std::vector<const json::object*> below;
  for (const auto& m : g.messages)
    if (top <= 0 || m.at("id").as_int64() < top) below.push_back(&m);
  // With messages 1 to 40, top 0 and count 30, `first` is 10: the page holds 11 to 40 and older
  // ones remain. Asking again with top 11 gives 1 to 10 and no more.
  const size_t first = below.size() > static_cast<size_t>(count) ? below.size() - static_cast<size_t>(count) : 0;
  json::array page;
  for (size_t i = first; i < below.size(); ++i) page.push_back(*below[i]);
  return ApiAnswer::Ok(json::object{
      {"LegionChatMessageInfoList", std::move(page)}, {"LastInsertId", nextId_ - 1}, {"IsMoreOldMessage", first > 0 ? 1 : 0}});
}

int32_t GuildChatService::SystemMessage(const std::string& playerCode, int32_t type, const std::string& comment,
                                        int32_t stampId) {
  std::vector<uint64_t> to;
  std::string frame;
  int32_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto member = members_.find(playerCode);
    // Someone who is no longer a member gets no line, so a line in a leaving player's name has to
    // be added before RemoveMember.
    if (member == members_.end()) return 0;
    const int32_t guild = member->second.guild;
    // Type 9 also unlocks the stamp for the whole guild, once even if it is reported again; Post
    // then accepts it.
    if (type == 9) {
      auto& stamps = guilds_[guild].stampIds;
      if (std::find(stamps.begin(), stamps.end(), stampId) == stamps.end()) stamps.push_back(stampId);
    }
    id = AddLocked(guild, MessageLocked(playerCode, type, comment, stampId), to, frame);
  }
  Push(to, frame);
  return id;
}

int32_t GuildChatService::QuestHelp(const std::string& playerCode, const json::object& roomInfo) {
  std::vector<uint64_t> to;
  std::string frame;
  int32_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto member = members_.find(playerCode);
    if (member == members_.end()) return 0;
    json::object message = MessageLocked(playerCode, 3, rules_.questHelpComment, 0);
    // Replaces the null that other messages carry here, so the frame and the history both include
    // the room.
    message["multi_room_info"] = roomInfo;
    id = AddLocked(member->second.guild, std::move(message), to, frame);
  }
  Push(to, frame);
  return id;
}

void GuildChatService::DeleteChatMessage(int32_t messageId) {
  std::vector<uint64_t> to;
  std::string frame;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [guildId, g] : guilds_) {
      auto it = std::find_if(g.messages.begin(), g.messages.end(),
                             [&](const json::object& m) { return m.at("id").as_int64() == messageId; });
      if (it == g.messages.end()) continue;
      // The deletion is a copy of the message with type 11, a new id and the old id as its
      // comment: deleting 7 when the next id is 12 sends id 12 with comment \"7\". It is pushed
      // but not stored, so the history shows neither. An unknown id leaves `to` empty and nothing
      // is sent.
      json::object deletion = *it;
      g.messages.erase(it);
      deletion["type"] = 11;
      deletion["comment"] = std::to_string(messageId);
      const int32_t id = nextId_++;
      deletion["id"] = id;
      frame = json::serialize(json::object{{"messages", json::array{deletion}}});
      to.assign(g.connections.begin(), g.connections.end());
      break;
    }
  }
  Push(to, frame);
}

void GuildChatService::CloseConnections(int32_t guildId) {
  std::vector<uint64_t> close;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = guilds_.find(guildId);
    // The ids are only copied; the sets are emptied by OnClose as the sockets close.
    if (it != guilds_.end()) close.assign(it->second.connections.begin(), it->second.connections.end());
  }
  for (uint64_t id : close) server_.CloseWebSocket(id);
}

size_t GuildChatService::OpenConnections(int32_t guildId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = guilds_.find(guildId);
  return it == guilds_.end() ? 0 : it->second.connections.size();
}

std::vector<uint64_t> GuildChatService::Connections(int32_t guildId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // find is used because operator[] would add the guild and is not available in a const method.
  auto it = guilds_.find(guildId);
  if (it == guilds_.end()) return {};
  return std::vector<uint64_t>(it->second.connections.begin(), it->second.connections.end());
}

}  // namespace Ludra::testserver
