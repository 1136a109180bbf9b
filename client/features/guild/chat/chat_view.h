#pragma once
// The chat screen's content inside the UI root's chat window: the message list (oldest at the
// bottom is the newest; a day line wherever the day changes, "no older messages" on top once
// the server has none), the input and the stamp picker, a reconnect button while the client is
// closed. Reaching the top pages older messages; showing messages saves the newest one's time
// as the last seen.
#include <cstdint>
#include <set>
#include <vector>

#include "client/features/guild/chat/chat_operation_views.h"
#include "client/features/guild/chat/guild_chat_manager.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/scroll/reusable_scroll_rect.h"
#include "engine/steps.h"

namespace Ludra {

// The rows of the list, oldest first, from the stored messages (newest first): the no-more line
// on top when `noOlder`, a day line before the first message of each day; a deletion is no row.
std::vector<ChatMessage> BuildChatRows(const std::vector<ChatMessage>& newestFirst, bool noOlder);

// One row: a day line, the no-more line, a system line, a stamp, a quest call with its join
// button, an own or another's post. A player's row shows the sender's name, the post's text
// alone in `label` (so that the text as typed is what the row reads) and the send time; the
// other rows show their line in `label`. The labels are the engine's rich text, which shows what
// it is given at once: the chat's rows are made in code, with no font container to wait for.
class ChatCell : public engine::MonoBehaviour, public IReusableCell {
 public:
  static constexpr float kRowHeight = 80;
  engine::Ref<engine::RichText> label;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> timeLabel;
  engine::Ref<engine::Button> joinButton;
  // A stamp post's picture (hidden for other rows) and the path it loads.
  engine::Ref<LudraImageCustom> stampImage;
  std::string StampImagePath;
  // A player's row shows the portrait of the message's leader unit: a character icon made once
  // from its template under this root (hidden for day, system and no-more lines).
  engine::Ref<engine::Transform> characterIconRoot;
  engine::Ref<CharacterIcon> characterIcon;
  // The leader unit the row's portrait was asked for (0 for none).
  int32_t ShownLeaderUnitId() const { return shownLeaderUnit_; }
  ChatMessage message;

  static std::string IdentifierOf(const ChatMessage& message);
  void SetupData(const ChatMessage& row);
  // What the row shows: its line, or "name: text time" for a player's row (the labels' texts).
  const std::string& ShownText() const { return shown_; }
  // The quest call's join: leads to the co-op room through the co-op feature's hook.
  engine::Steps MoveMultiRoomScreenEnumerator();

  int32_t index() const override { return index_; }
  void SetIndex(int32_t i) override { index_ = i; }
  const std::string& ReuseIdentifier() const override { return identifier_; }
  void SetReuseIdentifier(std::string id) override { identifier_ = std::move(id); }
  float height() const override;
  engine::RectTransform* rectTransform() const override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowPortrait(bool playerRow);
  int32_t index_ = -1;
  int32_t shownLeaderUnit_ = 0;
  std::string identifier_, shown_;
};

class ChatView : public engine::MonoBehaviour,
                 public IReusableScrollRectDelegate,
                 public IChatOperationViewDelegate,
                 public IChatStampListViewDelegate {
 public:
  static constexpr const char* kCellTemplate = "GuildChatCell";
  engine::Ref<ReusableScrollRect> list;
  engine::Ref<ChatOperationView> operationView;
  engine::Ref<ChatStampListView> stampListView;
  engine::Ref<engine::Button> reconnectButton;
  engine::Ref<engine::Button> closeButton;

  // The window's content (the hook of the UI root's chat window template).
  static void Build(engine::GameObject* root);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Reload();
  const std::vector<ChatMessage>& Rows() const { return rows_; }
  std::vector<ChatCell*> ShownCells() const;
  bool IsMoreOldMessage() const { return isMoreOld_; }
  void OnReachedTop();

  int32_t CountOfRows(ReusableScrollRect*) override { return static_cast<int32_t>(rows_.size()); }
  float HeightForRow(ReusableScrollRect*, int32_t) override { return ChatCell::kRowHeight; }
  IReusableCell* CellForRow(ReusableScrollRect* s, int32_t index) override;
  void WillAppear(ReusableScrollRect*, int32_t, int32_t) override {}
  void WillDisappear(ReusableScrollRect*, int32_t, int32_t) override {}

  void PostComment(ChatOperationView& view, const std::string& text) override;
  void CloseChatView(ChatOperationView& view) override;
  void PostStamp(ChatStampListView& view, int32_t stampId) override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void OnMessage(const ChatMessage& message);
  void OnState(ConnectState state);
  void SaveShownTime();
  std::vector<ChatMessage> rows_;
  std::set<int32_t> toldIds_;  // messages already written to the see-log
  bool isMoreOld_ = true, loadingOlder_ = false;
  int64_t messageToken_ = 0, stateToken_ = 0;
};

}  // namespace Ludra
