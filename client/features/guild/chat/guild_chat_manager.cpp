/*
 * Runs the guild chat from join to close. Connect asks the game server for an address, OnJoined
 * wires a connector to it, and the connector's events then drive the connection state and hand
 * pushes to ReceivePush. Pushed messages and fetched older pages both go through AddMessage, which
 * files them by kind into id-ordered maps that the getters read. Those maps are emptied whenever a
 * connection opens, closes or fails, so they describe one connection at a time. Screens are
 * reached through the hooks, and a hook that is not set is skipped or replaced by a default.
 */
#include "client/features/guild/chat/guild_chat_manager.h"

#include <algorithm>
#include <charconv>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/net/api/api_manager.h"
#include "client/net/websocket/web_socket.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

using Zel::Common::DebugLog;

// The saved last-seen time is a local-save date text; chat times are server wall-clock times.
constexpr const char* kGuildChatSavedTimePattern = "yyyy-MM-dd HH:mm:ss";

// Null while there is no player data. The pointer reaches into the DataManager's own data, so look
// it up again for each use instead of keeping it.
const PlayerInfo* GuildChatPlayerInfo() {
  const auto& data = DataManager::PlayerData();
  return data ? &data->PlayerInfo : nullptr;
}

bool GuildChatBelongsToGuild() {
  const PlayerInfo* info = GuildChatPlayerInfo();
  return info && info->BelongToGuild();
}

// Empty when there is no player. AddMessage tests for that, so a message without a player code is
// not taken for the own player's.
std::string GuildChatOwnPlayerCode() {
  const auto& data = DataManager::PlayerData();
  return data ? data->PlayerCode.Get() : std::string();
}

// The whole comment has to be a number: "2" gives 2, while "2x", an empty text or a number too big
// for 32 bits gives 0.
int32_t GuildChatDeletedId(const ChatMessage& message) {
  const std::string text = message.comment.value_or("");
  int32_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return id;
}

// The message's time is kept with the member, so UpdateChatMemberIfNeeded can tell whether a later
// message is newer than what is stored.
ChatMember GuildChatMemberOf(const ChatMessage& message) {
  ChatMember m;
  m.player_code = message.player_code;
  m.player_name = message.player_name;
  m.leader_unit_id = message.leader_unit_id;
  m.sent_at = message.sent_at;
  return m;
}

// Connectors are named by a counter of the process, so the log can tell them apart.
class WebSocketChatConnector : public IChatConnector {
 public:
  // The handlers look up the public callbacks when an event arrives, not now. That lets OnJoined
  // assign them after construction and clear them again when it replaces the connector.
  explicit WebSocketChatConnector(const std::string& address) : connection_(std::make_shared<WebSocketConnection>(address)) {
    static int64_t counter = 0;
    name_ = "chat-connection#" + std::to_string(++counter);
    connection_->AddOnOpen([this](WebSocketConnection&) { Zel::Common::SafeCall(onOpen, *this); });
    connection_->AddOnMessage([this](WebSocketConnection&, const std::string& t) { Zel::Common::SafeCall(onMessage, *this, t); });
    connection_->AddOnClosed([this](WebSocketConnection&, uint16_t code, const std::string& reason) {
      Zel::Common::SafeCall(onClosed, *this, code, reason);
    });
    connection_->AddOnError([this](WebSocketConnection&, const std::string& e) { Zel::Common::SafeCall(onError, *this, e); });
  }
  void Open() override { connection_->Open(); }
  void Close() override { connection_->Close(); }
  std::string LogName() const override { return name_; }

 private:
  std::shared_ptr<WebSocketConnection> connection_;
  std::string name_;
};

}  // namespace

std::shared_ptr<IChatConnector> CreateWebSocketChatConnector(const std::string& address) {
  return std::make_shared<WebSocketChatConnector>(address);
}

std::optional<ChatPayload> ParseChatPayload(const std::string& text) {
  ChatPayload payload;
  std::string error;
  if (!engine::json::TryFromJson(text, payload, &error)) {
    DebugLog::LogError("chat push dropped: " + std::to_string(text.size()) + " bytes, " + error);
    return std::nullopt;
  }
  return payload;
}

GuildChatManager::Services& GuildChatManager::Hooks() {
  static engine::RunResetValue<Services> services;
  return *services;
}

GuildChatManager* GuildChatManager::SharedInstance() {
  static engine::RunResetValue<std::unique_ptr<GuildChatManager>> manager;
  if (!*manager) *manager = std::make_unique<GuildChatManager>();
  return (*manager).get();
}

// A repeated state raises no event. The field is set first, so a listener that reads State() sees
// the new value.
void GuildChatManager::SetState(ConnectState state) {
  if (state == state_) return;
  state_ = state;
  OnConnectionStateChange.Invoke(state);
}

// The stamp list is left alone: it comes with the join reply, and the clearing done when the
// connection opens would otherwise wipe it straight away.
void GuildChatManager::ClearTables() {
  messages_.clear();
  members_.clear();
  removeMessages_.clear();
  selfKickMessages_.clear();
}

// Starts a join from Closed or Closeing, for a player in a guild. Otherwise it returns without
// running the completion. On success the completion runs once the connector has been told to open,
// which can be before the state is Connected.
void GuildChatManager::Connect(std::function<void()> completion) {
  if (!GuildChatBelongsToGuild() || state_ == ConnectState::Connecting || state_ == ConnectState::Connected) return;
  SetState(ConnectState::Connecting);
  // The request keeps its own copy of the serial. If this join takes 1 and Close then moves the
  // serial to 2, the reply carrying 1 is recognised as stale.
  const uint64_t join = ++joinSerial_;
  joinAnswered_ = false;
  auto request = RequestDataFactory::Create<RequestLegionChatJoin, ResponseLegionChatJoin>(
      RequestLegionChatJoin{},
      [this, join, completion](const ResponseLegionChatJoin& response) { OnJoined(response, join, completion); }, nullptr, true,
      nullptr);
  // The request manager finishes a request before its success runs; a join that made no
  // connector by the next frame failed (its popups are the request manager's), and a later
  // player refresh may join again.
  request->SetOnFinishCallback([this, join] {
    if (!engine::Engine::Exists()) return;
    engine::Engine::Current().Post([this, join] {
      // The serial is compared first because a newer join resets joinAnswered_ to false, and this
      // older check must not close that newer join.
      if (join == joinSerial_ && !joinAnswered_ && state_ == ConnectState::Connecting) SetState(ConnectState::Closed);
    });
  });
  ApiManager::Instance()->Send(request);
}

void GuildChatManager::OnJoined(const ResponseLegionChatJoin& response, uint64_t join, const std::function<void()>& completion) {
  // A reply to a join that was closed (or superseded) since, or that came after the player left
  // the guild, opens nothing.
  if (join != joinSerial_ || !GuildChatBelongsToGuild()) {
    DebugLog::Log("chat join answered after it was given up");
    if (state_ == ConnectState::Closeing || state_ == ConnectState::Connecting) SetState(ConnectState::Closed);
    return;
  }
  // Set before the check posted by Connect runs, which would otherwise take this join for a failed
  // one and report Closed.
  joinAnswered_ = true;
  stampIds_ = response.StampIdList.value_or(std::vector<int32_t>{});
  // The address is the two parts joined with nothing between them; a part missing from the reply
  // counts as empty.
  const std::string address = response.Uri.value_or("") + response.Token.value_or("");
  auto& create = Hooks().createConnector;
  // The old connector is silenced before it is closed. Its close event would otherwise clear the
  // tables and set Closed while the new connection is starting.
  if (connector_) {
    connector_->onOpen = nullptr;
    connector_->onMessage = nullptr;
    connector_->onClosed = nullptr;
    connector_->onError = nullptr;
    connector_->Close();
  }
  // The hook lets a caller supply its own connector; without it the web socket is used.
  connector_ = create ? create(address) : CreateWebSocketChatConnector(address);
  // The tables are cleared before the state changes, so listeners told of Connected find them
  // empty and not filled with the last connection's messages.
  connector_->onOpen = [this](IChatConnector& c) {
    ClearTables();
    SetState(ConnectState::Connected);
    DebugLog::Log("WebSocket Open! " + c.LogName());
  };
  connector_->onMessage = [this](IChatConnector&, const std::string& text) { ReceivePush(text); };
  connector_->onClosed = [this](IChatConnector& c, uint16_t code, const std::string& reason) {
    ClearTables();
    SetState(ConnectState::Closed);
    DebugLog::Log("WebSocket Closed! " + c.LogName() + " " + std::to_string(code) + " " + reason);
  };
  // An error ends the session just as a close does. If a close event follows, SetState sees Closed
  // already and raises nothing more.
  connector_->onError = [this](IChatConnector&, const std::string& message) {
    ClearTables();
    SetState(ConnectState::Closed);
    DebugLog::Log("ChatError: " + message);
  };
  // Opened last, once the four callbacks are in place, so an event that arrives at once is not
  // lost.
  connector_->Open();
  Zel::Common::SafeCall(completion);
}

// Reopens the connector of an earlier join without asking the server again. The state does not
// move here; it becomes Connected when the connector reports that it is open.
void GuildChatManager::Open() {
  if (state_ == ConnectState::Connecting || state_ == ConnectState::Connected || !connector_) return;
  connector_->Open();
}

// Gives up a pending join or closes the live connection. The serial moves on even when already
// closed, so a join reply still on its way is dropped.
void GuildChatManager::Close() {
  ++joinSerial_;
  if (state_ == ConnectState::Closed || state_ == ConnectState::Closeing) {
    ClearTables();
    return;
  }
  // A join still on its way has no connection of its own yet to report the close.
  const bool joining = state_ == ConnectState::Connecting && !joinAnswered_;
  SetState(ConnectState::Closeing);
  // With a connection of this join, the state stays Closeing until its close event clears the
  // tables and sets Closed. During a pending join, connector_ may still be one from an earlier
  // join, so its event is not waited for and the close is finished here.
  if (connector_ && !joining) {
    connector_->Close();
  } else {
    SetState(ConnectState::Closed);
    ClearTables();
  }
}

// A text that does not parse, or has no message list, changes nothing. Each message is stored
// before its event is raised, so listeners find it in the tables; deletions raise the event too.
void GuildChatManager::ReceivePush(const std::string& text) {
  std::optional<ChatPayload> payload = ParseChatPayload(text);
  if (!payload || !payload->messages) return;
  std::vector<ChatMessage> messages = *payload->messages;
  // Oldest first, so ids 5 and 3 are handled as 3, 5. Messages with equal ids keep their order,
  // and the later one ends up stored.
  std::stable_sort(messages.begin(), messages.end(), [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
  for (const ChatMessage& m : messages) {
    AddMessage(m);
    OnReceiveNewMessage.Invoke(m);
  }
}

// Files one message by kind. Fetched pages come through here as well, so an old deletion, kick or
// stamp message has the same effect as a pushed one.
void GuildChatManager::AddMessage(const ChatMessage& message) {
  switch (message.Type()) {
    // A deletion is only noted: it becomes neither a message nor a member entry, and its target
    // stays stored until DeleteMessageData runs. A second deletion of the same id does not raise
    // the flag again.
    case ChatMessage::MessageType::DeleteMsg: {
      const int32_t id = GuildChatDeletedId(message);
      if (!removeMessages_.count(id)) {
        removeMessages_.emplace(id, message);
        isDeleteMessage_ = true;
      }
      return;
    }
    case ChatMessage::MessageType::KickMember:
      // Only a kick of the own player is put aside for the popup. Each kick message, own or not,
      // is still stored below as an ordinary line.
      if (const std::string own = GuildChatOwnPlayerCode(); !own.empty() && message.player_code == own) {
        selfKickMessages_.emplace(message.id, message);
        CheckSelfKick();
      }
      break;
    // Adds the stamp to the list from the join reply unless it is already there, so a message seen
    // twice gives no duplicate.
    case ChatMessage::MessageType::GetNewStamp:
      if (std::find(stampIds_.begin(), stampIds_.end(), message.legion_stamp_id) == stampIds_.end())
        stampIds_.push_back(message.legion_stamp_id);
      break;
    default: break;
  }
  UpdateChatMemberIfNeeded(message);
  // A message that arrives again, for example in a fetched page, replaces the stored copy.
  messages_.insert_or_assign(message.id, message);
}

// Keeps the newest known name and leader unit for each player code. With a member stored at 54000,
// a fetched message from 50400 changes nothing, nor does one of the same time. Messages without a
// code share the empty key.
ChatMember GuildChatManager::UpdateChatMemberIfNeeded(const ChatMessage& message) {
  const std::string code = message.player_code.value_or("");
  auto it = members_.find(code);
  if (it == members_.end()) return members_.emplace(code, GuildChatMemberOf(message)).first->second;
  if (message.sent_at > it->second.sent_at) {
    it->second.player_name = message.player_name;
    it->second.leader_unit_id = message.leader_unit_id;
    it->second.sent_at = message.sent_at;
  }
  return it->second;
}

// Prefers the stored member to the message's own fields, so an old message can be shown with the
// player's newer name. An unknown sender is added from this message.
ChatMember GuildChatManager::GetChatMember(const ChatMessage& message) {
  auto it = members_.find(message.player_code.value_or(""));
  if (it != members_.end()) return it->second;
  return UpdateChatMemberIfNeeded(message);
}

// Shows the removal popup while the chat view is open and the player data still names a guild. It
// runs when an own kick message is stored.
void GuildChatManager::CheckSelfKick() {
  auto& open = Hooks().isChatViewOpen;
  if (!GuildChatBelongsToGuild() || !open || !open()) return;
  std::optional<ChatMessage> kick = GetLastSelfKickMessage();
  if (!kick) return;
  const PlayerInfo* info = GuildChatPlayerInfo();
  const int32_t joinTime = info && info->LegionInfo ? info->LegionInfo->JoinTime : 0;
  const DateTime kickedAt = ServerTimeUtility::ConvertToDateTime(kick->sent_at);
  // A kick sent before the current join time belongs to an earlier stay: joined at 2000, a kick
  // from 1000 is ignored and one from 2000 counts. Without guild info the join time is 0.
  if (kickedAt < ServerTimeUtility::ConvertToDateTime(joinTime)) return;
  if (selfKickPopupOpen_) return;
  Zel::Common::SafeCall(Hooks().closeChatView);
  // Moves the last-seen time to the kick, so messages up to it no longer count as unread.
  LudraLocalSaveManager::LocalData().GuildSaveData.SetNewChatMessageDateTime(kickedAt.ToString(kGuildChatSavedTimePattern));
  LudraLocalSaveManager::SaveLocalData();
  if (!Hooks().openSelfKickPopup) return;
  // Set before the hook is called, so a popup that closes at once still leaves the flag cleared.
  // The return above comes first because without a popup nothing would clear it.
  selfKickPopupOpen_ = true;
  Hooks().openSelfKickPopup([this] {
    selfKickPopupOpen_ = false;
    Zel::Common::SafeCall(Hooks().moveToHome);
  });
}

// The last kick is the one with the highest message id; the sending time is not compared.
std::optional<ChatMessage> GuildChatManager::GetLastSelfKickMessage() const {
  if (selfKickMessages_.empty()) return std::nullopt;
  return selfKickMessages_.rbegin()->second;
}

// Sends a text without storing it, so it appears in the tables when the server pushes it back. The
// callback gets the text with the result, and on an error code it runs before the popup opens.
void GuildChatManager::Post(const std::string& text, PostTextCallback callback) {
  RequestLegionChatPost body;
  body.Comment = text;
  auto request = RequestDataFactory::Create<RequestLegionChatPost, ResponseLegionChatPost>(
      std::move(body), [callback, text](const ResponseLegionChatPost&) { Zel::Common::SafeCall(callback, true, text); },
      [this, callback, text](int32_t code) {
        Zel::Common::SafeCall(callback, false, text);
        DebugLog::Log("post error: " + std::to_string(code));
        OpenPostErrorPopup(code);
      },
      // A server dialog the player closed ended the post: it failed, and the dialog has told them.
      false, [callback, text] { Zel::Common::SafeCall(callback, false, text); });
  request->SetIsHideLoading(true);
  ApiManager::Instance()->Send(request);
}

void GuildChatManager::OpenPostErrorPopup(int32_t code) {
  struct PostError {
    int32_t code;
    const char* title;
    const char* text;
  };
  static constexpr PostError kErrors[] = {
      {6924, "GuildChatFixedErrorPopupTitle", "GuildChatFixedErrorPopupDescription"},
      {6927, "GuildChatFixedErrorPopupTitle", "GuildChatPostMissPopupTitle"},
      {6936, "GuildChatFixedErrorPopupTitle", "InputIncludeNgWord"},
      {6939, "ChatEmptyErrorPopupTitle", "ChatEmptyErrorPopupDescription"},
      {6944, "GuildChatCommentExceededMaxCharacterErrorPopupTitle", "GuildChatCommentExceededMaxCharacterErrorPopupDescription"},
  };
  auto it = std::find_if(std::begin(kErrors), std::end(kErrors), [code](const PostError& e) { return e.code == code; });
  // Codes outside the table, such as 6000, open nothing and are just logged by the caller. While
  // one error popup is open, further errors do not stack another.
  if (it == std::end(kErrors) || errorPopupOpen_ || !Hooks().openErrorPopup) return;
  errorPopupOpen_ = true;
  Hooks().openErrorPopup(it->title, it->text, [this] { errorPopupOpen_ = false; });
}

// Works like the text post, but an error code is only logged and opens no popup.
void GuildChatManager::Post(int32_t stampId, PostStampCallback callback) {
  RequestLegionChatPost body;
  body.LegionStampId = stampId;
  auto request = RequestDataFactory::Create<RequestLegionChatPost, ResponseLegionChatPost>(
      std::move(body), [callback, stampId](const ResponseLegionChatPost&) { Zel::Common::SafeCall(callback, true, stampId); },
      [callback, stampId](int32_t code) {
        Zel::Common::SafeCall(callback, false, stampId);
        DebugLog::Log("スタンプエラー:" + std::to_string(code));
      },
      false, [callback, stampId] { Zel::Common::SafeCall(callback, false, stampId); });
  request->SetIsHideLoading(true);
  ApiManager::Instance()->Send(request);
}

// Fetches up to MESSAGE_FETCH_COUNT messages, taking messageId as the top of the page. They are
// stored before the callback runs, and OnReceiveNewMessage is not raised for them. A failure
// answers with an empty list and no more pages.
void GuildChatManager::GetPreviousMessage(int32_t messageId, PreviousCallback callback) {
  RequestLegionChatGetMessage body;
  body.TopMessageId = messageId;
  body.MessageFetchCount = MESSAGE_FETCH_COUNT;
  auto request = RequestDataFactory::Create<RequestLegionChatGetMessage, ResponseLegionChatGetmessage>(
      std::move(body),
      [this, callback](const ResponseLegionChatGetmessage& response) {
        std::vector<ChatMessage> older;
        for (const auto& info : response.LegionChatMessageInfoList.value_or(std::vector<LegionChatMessageInfo>{}))
          older.push_back(ChatMessage::Convert(info));
        // The callback gets the page newest first: ids 8, 10, 9 arrive as 10, 9, 8.
        std::stable_sort(older.begin(), older.end(), [](const ChatMessage& a, const ChatMessage& b) { return a.id > b.id; });
        for (const ChatMessage& m : older) AddMessage(m);
        Zel::Common::SafeCall(callback, true, older, response.IsMoreOldMessage == 1);
      },
      [callback](int32_t) { Zel::Common::SafeCall(callback, false, std::vector<ChatMessage>{}, false); }, false,
      // A server dialog the player closed fails the page too: the view waits on the answer to
      // page again.
      [callback] { Zel::Common::SafeCall(callback, false, std::vector<ChatMessage>{}, false); });
  request->SetIsHideLoading(true);
  ApiManager::Instance()->Send(request);
}

// Walks the map from its highest id, so ids 1, 2, 3 with a count of 2 give 3, 2. A count of zero
// or less gives an empty list, and one above the stored number gives them all.
std::vector<ChatMessage> GuildChatManager::GetNewestMessages(int32_t count) const {
  std::vector<ChatMessage> out;
  for (auto it = messages_.rbegin(); it != messages_.rend() && static_cast<int32_t>(out.size()) < count; ++it)
    out.push_back(it->second);
  return out;
}

// Newest first, the reverse of the order in Messages().
std::vector<ChatMessage> GuildChatManager::GetAllMessages() const {
  return GetNewestMessages(static_cast<int32_t>(messages_.size()));
}

// Erasing an id that is not stored does nothing. The noted ids are kept, so a deleted message
// brought back by a fetched page goes again at the next call.
void GuildChatManager::DeleteMessageData() {
  for (const auto& entry : removeMessages_) messages_.erase(entry.first);
  isDeleteMessage_ = false;
}

void GuildChatManager::ReplaceLeaderUnitId(const std::vector<LeaderUnitInfo>& leaderUnits) {
  for (auto& entry : messages_) {
    // A named variable, not a structured binding: clang 14 (the fuzz build) lets no lambda capture one.
    auto& message = entry.second;
    auto unit = std::find_if(leaderUnits.begin(), leaderUnits.end(),
                             [&](const LeaderUnitInfo& u) { return u.PlayerCode && u.PlayerCode == message.player_code; });
    if (unit != leaderUnits.end()) message.leader_unit_id = unit->UnitId;
  }
}

// Compares the message with the highest id to the saved time; an equal time counts as read. If the
// saved text does not match the pattern, stored messages count as unread.
bool GuildChatManager::IsUnreadMessage() const {
  if (messages_.empty()) return false;
  ChatMessage newest = messages_.rbegin()->second;
  const std::string saved = LudraLocalSaveManager::LocalData().GuildSaveData.NewChatMessageDateTime;
  std::optional<DateTime> seen = DateTime::ParseExact(saved, kGuildChatSavedTimePattern);
  return !seen || newest.SentTime() > *seen;
}

}  // namespace Ludra
