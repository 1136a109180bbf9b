#pragma once
// The guild chat of the loopback server: "/legion/chat/join" hands out a one-use token bound to
// player and guild (60 s to connect, on the server clock), the wss end point "/legion/chat"
// takes connections with such a token and pushes every new message of the guild to each of its
// open connections as one text frame {"messages":[…]} (the poster's own included),
// "/legion/chat/post" checks and stores posts (ids grow from 1 per server), and
// "/legion/chat/getmessage" pages the history below a message id. Kept in memory per run.
// Thread-safe: handlers run on the I/O threads.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "testserver/loopback_server.h"

namespace Ludra::testserver {

class GuildChatService : public WebSocketEndPoint, public std::enable_shared_from_this<GuildChatService> {
 public:
  // The result codes of the chat's requests.
  static constexpr int32_t kNotInGuild = 6907;
  static constexpr int32_t kRepeatedText = 6924;
  static constexpr int32_t kStampNotHeld = 6927;
  static constexpr int32_t kNgWord = 6936;
  static constexpr int32_t kEmptyText = 6939;
  static constexpr int32_t kTextTooLong = 6944;
  static constexpr const char* kSocketPath = "/legion/chat";
  static constexpr const char* kNamePlaceholder = "{name}";

  struct Rules {
    size_t maxPostLength = 140;  // characters (code points)
    std::vector<std::string> ngWords;
    std::vector<int32_t> newGuildStampIds{1, 2, 3};
    int64_t tokenLifetime = 60;  // seconds
    int64_t repeatWindow = 10;   // seconds in which the same text again is refused
    // The text of a member's call for help in a co-op room (the room record goes with it).
    std::string questHelpComment = "Join my co-op quest!";
  };

  // Registers the three end points and the socket on `server`.
  static std::shared_ptr<GuildChatService> Install(LoopbackServer& server, Rules rules);

  // Membership as the guild part of the server keeps it; `JoinNewMember` and the like are
  // posted by the callers that change it (SystemMessage).
  void AddMember(int32_t guildId, const std::string& playerCode, const std::string& name, int32_t leaderUnitId = 0);
  // Removes a member and closes its open connections.
  void RemoveMember(const std::string& playerCode);
  std::optional<int32_t> GuildOf(const std::string& playerCode) const;
  // A fresh one-use token for a member (the join request's); none outside a guild.
  std::optional<std::string> IssueToken(const std::string& playerCode);
  // Posts a message of the server about a member (type 4 to 9, 2 or 3) with a comment holding
  // the name placeholder; returns its id.
  int32_t SystemMessage(const std::string& playerCode, int32_t type, const std::string& comment, int32_t stampId = 0);
  // A member's call for help (`QuestHelp`, type 3) carrying the room's record (`MultiRoominfo`);
  // returns its id, 0 outside a guild.
  int32_t QuestHelp(const std::string& playerCode, const boost::json::object& roomInfo);
  // A moderator's removal: a DeleteMsg naming the message is pushed; the message leaves the history.
  void DeleteChatMessage(int32_t messageId);
  // Closes every open connection of a guild (the server going away, as a client sees it).
  void CloseConnections(int32_t guildId);
  size_t OpenConnections(int32_t guildId) const;
  std::vector<uint64_t> Connections(int32_t guildId) const;

  void OnOpen(const WebSocketOpening& opening) override;
  void OnFrame(uint64_t, const std::string&) override {}
  void OnClose(uint64_t connection) override;

 private:
  struct Member {
    int32_t guild = 0;
    std::string name;
    int32_t leaderUnitId = 0;
    std::string lastText;
    int64_t lastTextAt = -1;
  };
  struct Guild {
    std::vector<boost::json::object> messages;  // ascending ids
    std::vector<int32_t> stampIds;
    std::set<uint64_t> connections;
  };
  struct Token {
    std::string playerCode;
    int32_t guild = 0;
    int64_t expires = 0;
  };

  GuildChatService(LoopbackServer& server, Rules rules) : server_(server), rules_(std::move(rules)) {}
  ApiAnswer Join(const ApiCall& call);
  ApiAnswer Post(const ApiCall& call);
  ApiAnswer GetMessage(const ApiCall& call);
  // Stores a message and pushes it to the guild's connections (lock held; sends after).
  int32_t AddLocked(int32_t guild, boost::json::object message, std::vector<uint64_t>& to, std::string& frame);
  boost::json::object MessageLocked(const std::string& playerCode, int32_t type, const std::string& comment, int32_t stamp);
  void Push(const std::vector<uint64_t>& to, const std::string& frame);
  std::optional<std::string> IssueTokenLocked(const std::string& playerCode);

  LoopbackServer& server_;
  Rules rules_;
  mutable std::mutex mutex_;
  std::map<std::string, Member> members_;
  std::map<int32_t, Guild> guilds_;
  std::map<std::string, Token> tokens_;
  std::map<uint64_t, std::string> connectionPlayer_;
  int32_t nextId_ = 1;
};

}  // namespace Ludra::testserver
