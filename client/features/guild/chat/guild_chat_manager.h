#pragma once
// The guild chat client: one for the process (fresh each engine run). It joins the guild's chat
// room through the game server, keeps a web-socket connection open for the pushed messages,
// stores the messages and members it has seen (ordered by id), posts texts and stamps, pages
// older messages, applies deletions, reacts when the own player is removed from the guild and
// tells the badges whether there is something unread. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/util/event.h"
#include "client/net/messages/guild.records.h"
#include "client/net/messages/guild_chat.records.h"
#include "engine/hook.h"

namespace Ludra {

// The chat's connection. Its events arrive on the main thread.
class IChatConnector {
 public:
  virtual ~IChatConnector() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
  // A neutral name for the log: the address holds the one-use token, so it is never logged.
  virtual std::string LogName() const = 0;

  std::function<void(IChatConnector&)> onOpen;
  std::function<void(IChatConnector&, const std::string& text)> onMessage;
  std::function<void(IChatConnector&, uint16_t code, const std::string& reason)> onClosed;
  std::function<void(IChatConnector&, const std::string& message)> onError;
};

// The connector over the transport's `WebSocketConnection` (pinging wss).
std::shared_ptr<IChatConnector> CreateWebSocketChatConnector(const std::string& address);

enum class ConnectState : int32_t { Closed = 0, Connecting = 1, Connected = 2, Closeing = 3 };

// A push's text as the chat payload; none for a text that is not one (logged with its length
// and the parse error, never the text itself).
std::optional<ChatPayload> ParseChatPayload(const std::string& text);

struct ChatMessageTypeUtility {
  static bool IsSystemType(int32_t type) { return type == 0 || (type >= 4 && type <= 9); }
  static bool IsNoMore(int32_t type) { return type == 899; }
  static bool IsPlayerPostStampType(int32_t type) { return type == 10; }
  static bool IsPlayerPostMessageType(int32_t type) { return type == 1; }
  static bool IsPlayerPostQuestHelpType(int32_t type) { return type == 3; }
  static bool IsTimeType(int32_t type) { return type == 898; }
  static bool IsGetGachaRareType(int32_t type) { return type == 2; }
};

class GuildChatManager {
 public:
  static constexpr int32_t MESSAGE_FETCH_COUNT = 30;
  // The self-kick popup's texts.
  static constexpr const char* kSelfKickTitleKey = "GuildChatKickedPopupTitle";
  static constexpr const char* kSelfKickTextKey = "GuildChatKickedPopupDescription";

  using PostTextCallback = std::function<void(bool success, const std::string& text)>;
  using PostStampCallback = std::function<void(bool success, int32_t stampId)>;
  using PreviousCallback = std::function<void(bool success, const std::vector<ChatMessage>& messages, bool more)>;

  // What the client reads of the screens; the guild area's installer fills them.
  struct Services {
    engine::Hook<bool()> isChatViewOpen;
    engine::Hook<void()> closeChatView;
    // Opens the removed-from-the-guild popup; `closed` runs once it has gone.
    engine::Hook<void(std::function<void()> closed)> openSelfKickPopup;
    // Opens one post-error popup; `closed` runs once it has gone.
    engine::Hook<void(const std::string& titleKey, const std::string& textKey, std::function<void()> closed)> openErrorPopup;
    engine::Hook<void()> moveToHome;
    // Makes the connector of one address (default: the web socket).
    engine::Hook<std::shared_ptr<IChatConnector>(const std::string& address)> createConnector;
  };
  static Services& Hooks();

  static GuildChatManager* SharedInstance();

  ConnectState State() const { return state_; }
  Zel::Common::Event<const ChatMessage&> OnReceiveNewMessage;
  Zel::Common::Event<ConnectState> OnConnectionStateChange;
  Zel::Common::Event<const ChatMessage&> OnReceiveOldMessage;  // never raised

  void Connect(std::function<void()> completion = nullptr);
  void Open();
  void Close();
  void Post(const std::string& text, PostTextCallback callback = nullptr);
  void Post(int32_t stampId, PostStampCallback callback = nullptr);
  void GetPreviousMessage(int32_t messageId, PreviousCallback callback);

  std::vector<ChatMessage> GetNewestMessages(int32_t count) const;
  std::vector<ChatMessage> GetAllMessages() const;
  ChatMember GetChatMember(const ChatMessage& message);
  ChatMember UpdateChatMemberIfNeeded(const ChatMessage& message);
  const std::vector<int32_t>& StampIds() const { return stampIds_; }
  const std::map<int32_t, ChatMessage>& RemoveMessageDic() const { return removeMessages_; }
  bool IsDeleteMssage() const { return isDeleteMessage_; }
  void DeleteMessageData();
  void ReplaceLeaderUnitId(const std::vector<LeaderUnitInfo>& leaderUnits);
  bool IsUnreadMessage() const;
  std::optional<ChatMessage> GetLastSelfKickMessage() const;

  // A push as the connector delivers it.
  void ReceivePush(const std::string& text);
  // The stored messages by id (oldest first).
  const std::map<int32_t, ChatMessage>& Messages() const { return messages_; }
  const std::map<std::string, ChatMember>& Members() const { return members_; }
  IChatConnector* Connector() const { return connector_.get(); }

 private:
  void SetState(ConnectState state);
  void ClearTables();
  void AddMessage(const ChatMessage& message);
  void CheckSelfKick();
  void OnJoined(const ResponseLegionChatJoin& response, uint64_t join, const std::function<void()>& completion);
  void OpenPostErrorPopup(int32_t code);

  ConnectState state_ = ConnectState::Closed;
  std::shared_ptr<IChatConnector> connector_;
  std::map<int32_t, ChatMessage> messages_;
  std::map<std::string, ChatMember> members_;
  std::vector<int32_t> stampIds_;
  std::map<int32_t, ChatMessage> removeMessages_;
  std::map<int32_t, ChatMessage> selfKickMessages_;
  bool isDeleteMessage_ = false;
  bool errorPopupOpen_ = false, selfKickPopupOpen_ = false;
  // Each join and each Close moves this on; a join reply for an earlier value is stale.
  uint64_t joinSerial_ = 0;
  bool joinAnswered_ = false;  // the current join's reply made its connector
};

}  // namespace Ludra
