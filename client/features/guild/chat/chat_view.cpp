/*
 * Builds the chat window's UI and keeps it in step with the shared GuildChatManager. While
 * enabled, the view listens for messages and connection changes; these, and an answered request
 * for older messages, lead to Reload, which rebuilds the rows from the manager's store and has the
 * list load again. The list then calls back into CellForRow, which fills a recycled or new cell
 * according to the row's kind. Input goes the other way, from the operation and stamp views
 * through the delegate methods to the manager. Build wires the panel while it is inactive, because
 * Awake and OnEnable use the wired parts.
 */
#include "client/features/guild/chat/chat_view.h"

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/see_line.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {
namespace {

// The saved last-seen time's form (the local save's date texts).
constexpr const char* kChatViewSavedTimePattern = "yyyy-MM-dd HH:mm:ss";

engine::GameObject* ChatViewRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                 engine::Vector2 at = {0, 0}) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetSizeDelta(size);
  g->rectTransform()->SetAnchoredPosition(at);
  return g;
}

template <class T>
T* ChatViewButton(const std::string& name, engine::Transform* parent, engine::Vector2 at = {0, 0}) {
  engine::GameObject* g = ChatViewRect(name, parent, {120, 60}, at);
  g->AddComponent<engine::Image>();
  return g->AddComponent<T>();
}

// What the run's see-log says of one message: the sender's newest name and the text as typed (a
// stamp by its id, a system line with the member's name in place of the placeholder).
std::string ChatViewSeeText(const ChatMessage& message) {
  const std::string name = message.Member().player_name.value_or(message.player_name.value_or(""));
  std::string text = message.comment.value_or("");
  switch (message.Type()) {
    case ChatMessage::MessageType::Player:
    case ChatMessage::MessageType::QuestHelp: break;
    case ChatMessage::MessageType::PlayerPostStamp: text = "stamp " + std::to_string(message.legion_stamp_id); break;
    default:
      // The search goes on behind the inserted name, so a name that itself contains the
      // placeholder is not expanded again and cannot keep the loop running. With the name NB,
      // "{name} joined" becomes "NB joined" and the next search starts at 2.
      for (size_t at = text.find(ChatMessage::kNamePlaceholder); at != std::string::npos;
           at = text.find(ChatMessage::kNamePlaceholder, at + name.size()))
        text.replace(at, std::char_traits<char>::length(ChatMessage::kNamePlaceholder), name);
  }
  // Message 6 of type 4 from NB gives "see: chat 6 4 NB: NB joined".
  return "see: chat " + std::to_string(message.id) + " " + std::to_string(message.type) + " " + name + ": " + text;
}

// Registers the template once; later windows find it and leave it alone.
void ChatViewRegisterCellTemplate() {
  if (engine::Templates::Has(ChatView::kCellTemplate)) return;
  engine::Templates::Register(ChatView::kCellTemplate, [] {
    engine::GameObject* g = engine::GameObject::CreateUI(ChatView::kCellTemplate);
    engine::RectTransform* rt = g->rectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({1000, ChatCell::kRowHeight});
    auto* cell = g->AddComponent<ChatCell>();
    // Side by side: the portrait on the left; the name over the text; the time, and a quest
    // call's join button, on the right. Texts take no taps, so the join button gets its own.
    auto text = [g](const char* name, engine::Vector2 size, engine::Vector2 at) {
      auto* t = ChatViewRect(name, g->transform(), size, at)->AddComponent<engine::RichText>();
      t->SetRaycastTarget(false);
      t->SetFontSize(28);
      return t;
    };
    cell->characterIconRoot =
        ChatViewRect("CharacterIconRoot", g->transform(), {ChatCell::kRowHeight, ChatCell::kRowHeight}, {-460, 0})->transform();
    cell->nameLabel = text("Name", {560, 30}, {-170, 22});
    // The text spans -420 to 320 across the row: it starts where the 80 wide portrait ends and
    // stops short of the join button, whose left edge is at 370.
    cell->label = text("Text", {740, 46}, {-50, -15});
    cell->timeLabel = text("Time", {120, 30}, {430, 22});
    cell->stampImage = ChatViewRect("Stamp", g->transform(), {ChatCell::kRowHeight, ChatCell::kRowHeight}, {-380, 0})
                           ->AddComponent<LudraImageCustom>();
    cell->joinButton = ChatViewButton<engine::Button>("Join", g->transform(), {430, -15});
    return g;
  });
}

}  // namespace

// Walks the newest-first store backwards and puts in a day line whenever the day text changes.
// Messages 3, 2, 1, with 3 sent a day after the others, become day, 1, 2, day, 3, with the no-more
// line in front when noOlder is set.
std::vector<ChatMessage> BuildChatRows(const std::vector<ChatMessage>& newestFirst, bool noOlder) {
  std::vector<ChatMessage> rows;
  if (noOlder) rows.push_back(ChatMessage::CreateNoMoreMessage());
  std::string day;
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
    ChatMessage m = *it;
    // Skipped before the day check, so a day that holds nothing but deletions gets no day line.
    if (m.Type() == ChatMessage::MessageType::DeleteMsg) continue;
    const std::string key = m.DayTextForChack();
    if (key != day) {
      rows.push_back(ChatMessage::CreateTimeMessage(m.sent_at));
      day = key;
    }
    rows.push_back(std::move(m));
  }
  return rows;
}

// ---- rows ----

std::string ChatCell::IdentifierOf(const ChatMessage& m) {
  // The kind serves twice: as the reuse identifier under which the list recycles cells, and as the
  // value SetupData branches on. A renamed or added kind has to be changed in both places. The
  // first match wins, and own or other is left for plain posts.
  if (ChatMessageTypeUtility::IsTimeType(m.type)) return "time";
  if (ChatMessageTypeUtility::IsNoMore(m.type)) return "nomore";
  if (ChatMessageTypeUtility::IsSystemType(m.type)) return "system";
  if (ChatMessageTypeUtility::IsPlayerPostStampType(m.type)) return "stamp";
  if (ChatMessageTypeUtility::IsPlayerPostQuestHelpType(m.type)) return "quest";
  return m.isMyPost() ? "own" : "other";
}

// A recycled cell still holds its previous row, so the texts, join button, portrait and stamp are
// set again for any kind, including the ones to hide.
void ChatCell::SetupData(const ChatMessage& row) {
  // Kept as a copy, because Reload replaces the view's rows while the cell lives on, and a tap on
  // the join button reads the message much later.
  message = row;
  const std::string kind = IdentifierOf(message);
  std::string name, body, time;
  if (kind == "time") {
    body = message.DayText();
  } else if (kind == "nomore" || kind == "system") {
    body = message.Comment();
  } else {
    // The sender's newest name and the post: players' own texts, shown as typed.
    name = RichTextEscape::Escape(message.Member().player_name.value_or(""));
    body = kind == "stamp" ? "[stamp " + std::to_string(message.stampId()) + "]" : RichTextEscape::Escape(message.Comment());
    time = message.SendAtText();
  }
  // A row with neither name nor time shows its body alone. Otherwise name NA, body m3 and time
  // 10:00 give "NA: m3 10:00", with name and text in their escaped form.
  shown_ = name.empty() && time.empty() ? body : name + ": " + body + " " + time;
  if (label) label->SetText(body);
  if (nameLabel) nameLabel->SetText(name);
  if (timeLabel) timeLabel->SetText(time);
  if (joinButton) joinButton->gameObject()->SetActive(kind == "quest");
  ShowPortrait(kind != "time" && kind != "nomore" && kind != "system");
  StampImagePath = kind == "stamp" ? ResourcePathUtility::GetGuildChatStampPath(message.stampId()) : std::string();
  if (LudraImageCustom* image = stampImage.get()) {
    image->gameObject()->SetActive(!StampImagePath.empty());
    if (!StampImagePath.empty()) image->LoadAsset(StampImagePath);
  }
}

void ChatCell::ShowPortrait(bool playerRow) {
  shownLeaderUnit_ = 0;
  if (engine::Transform* root = characterIconRoot.get()) root->gameObject()->SetActive(playerRow);
  if (!playerRow || !characterIconRoot) return;
  // Made on the cell's first player row and kept when the cell is recycled. If the template yields
  // nothing the Ref stays null, and the next player row tries again.
  if (!characterIcon) {
    engine::GameObject* made = engine::InstantiateTemplate(AssetPathTable::GetCharacterIconPrefab(), characterIconRoot.get());
    characterIcon = made ? made->GetComponent<CharacterIcon>() : nullptr;
    if (CharacterIcon* icon = characterIcon.get()) {
      icon->Initialize();
      icon->SetLevelTextActive(false);
      icon->SetEnableButton(false);
    }
  }
  CharacterIcon* icon = characterIcon.get();
  if (!icon) return;
  // Set before the picture is requested, so it tells which unit was asked for, not whether its
  // picture could be shown.
  shownLeaderUnit_ = message.leader_unit_id;
  // A unit without its master row is logged by the icon, which keeps what it showed.
  if (shownLeaderUnit_ > 0) icon->SetupCharacterIconImageByUnitId(shownLeaderUnit_);
}

engine::Steps ChatCell::MoveMultiRoomScreenEnumerator() {
  auto& join = GuildChatHooks::JoinQuestHelpRoom();
  if (!join || !message.multi_room_info) {
    Zel::Common::DebugLog::LogWarning("the quest help room cannot be joined here");
    co_return;
  }
  // The flag is shared with the callback because the hook may answer after this coroutine has been
  // dropped. The answer's value is ignored: success and failure both end the wait.
  auto done = std::make_shared<bool>(false);
  join(*message.multi_room_info, [done](bool) { *done = true; });
  engine::WaitUntil moved{[done] { return *done; }};
  co_yield moved;
}

float ChatCell::height() const { return gameObject()->rectTransform()->rect().height; }
engine::RectTransform* ChatCell::rectTransform() const { return gameObject()->rectTransform(); }

// Points a cloned cell's references at its own children instead of the template's. A new Ref field
// on the cell needs a line here, or its clones would go on writing to the template's part.
void ChatCell::RemapReferences(const engine::CloneMap& map) {
  map.Remap(label);
  map.Remap(nameLabel);
  map.Remap(timeLabel);
  map.Remap(joinButton);
  map.Remap(stampImage);
  map.Remap(characterIconRoot);
  map.Remap(characterIcon);
}

// ---- the screen ----

void ChatView::Build(engine::GameObject* root) {
  // Must come before the panel is activated, since OnEnable reloads the list, which may ask for
  // cells from this template right away.
  ChatViewRegisterCellTemplate();
  root->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* panel = ChatViewRect("ChatPanel", root->transform(), {1000, 1000});
  // Inactive until the last line of Build. Awake skips parts that are null, so running it now
  // would leave the delegates and button listeners unset without any error.
  panel->SetActive(false);
  auto* view = panel->AddComponent<ChatView>();
  // No piece lies over another: the messages at the top, the stamp row, the input row at the
  // bottom (the field, then its send button), the close button in the top right corner.
  engine::GameObject* listObject = ChatViewRect("Messages", panel->transform(), {1000, 640}, {0, 100});
  engine::GameObject* content = engine::GameObject::CreateUI("Content", listObject->transform());
  content->rectTransform()->SetAnchorMin({0, 1});
  content->rectTransform()->SetAnchorMax({0, 1});
  content->rectTransform()->SetPivot({0, 1});
  content->rectTransform()->SetSizeDelta({1000, 0});
  view->list = listObject->AddComponent<ReusableScrollRect>();
  view->list->SetContent(content->rectTransform());
  view->list->SetHorizontal(false);

  // In the 1000 high panel the input row covers -490 to -390, the stamp row -370 to -250 and the
  // messages -220 to 420, so a change to one height or position has to respect its neighbours.
  engine::GameObject* input = ChatViewRect("Input", panel->transform(), {1000, 100}, {0, -440});
  auto* operation = input->AddComponent<ChatOperationView>();
  operation->postButton = ChatViewButton<engine::Button>("Send", input->transform(), {430, 0});
  engine::GameObject* field = ChatViewRect("Field", input->transform(), {800, 80}, {-90, 0});
  field->AddComponent<engine::Image>();
  operation->messageInputField = field->AddComponent<LudraInputField>();
  view->operationView = operation;

  engine::GameObject* stamps = ChatViewRect("Stamps", panel->transform(), {1000, 120}, {0, -310});
  auto* stampList = stamps->AddComponent<ChatStampListView>();
  engine::GameObject* cell = ChatViewRect("StampCell", stamps->transform(), {100, 100});
  auto* stampCell = cell->AddComponent<ChatStampCell>();
  engine::GameObject* stampButton = ChatViewRect("StampButton", cell->transform(), {100, 100});
  stampButton->AddComponent<engine::Image>();
  // The press selects the stamp (enlarged), a second one posts it.
  stampButton->AddComponent<engine::Button>();
  stampCell->stampButton = stampButton->AddComponent<ChatStampButton>();
  stampCell->stampButton->canvas = stampButton->AddComponent<engine::Canvas>();
  // The stamp draws on a canvas of its own (raised when picked), so it takes its touches through
  // a raycaster of its own.
  stampButton->AddComponent<engine::GraphicRaycaster>();
  stampCell->stampImage = ChatViewRect("StampImage", stampButton->transform(), {100, 100})->AddComponent<LudraImageCustom>();
  // Serves as the template for the row's stamps; the list hides it and fills itself from ids in
  // Setup.
  stampList->baseCell = stampCell;
  view->stampListView = stampList;

  view->reconnectButton = ChatViewButton<engine::Button>("Reconnect", panel->transform());
  view->closeButton = ChatViewButton<engine::Button>("Close", panel->transform(), {430, 470});
  panel->SetActive(true);
}

void ChatView::Awake() {
  if (operationView) operationView->Delegate = this;
  if (stampListView) stampListView->Delegate = this;
  if (list) list->Delegate = this;
  if (reconnectButton) reconnectButton->onClick.AddListener([] { GuildChatManager::SharedInstance()->Connect(); });
  if (closeButton)
    closeButton->onClick.AddListener([this] {
      if (operationView) CloseChatView(*operationView);
    });
}

void ChatView::OnEnable() {
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  messageToken_ = chat->OnReceiveNewMessage.Add([this](const ChatMessage& m) { OnMessage(m); });
  stateToken_ = chat->OnConnectionStateChange.Add([this](ConnectState s) { OnState(s); });
  // The event reports changes only, so the current state is applied by hand. The stamps and rows
  // are still loaded below, because OnState does that only when connected.
  OnState(chat->State());
  if (stampListView) stampListView->Setup(chat->StampIds());
  // Comes before Reload so that the rows are built from the store after the deletion.
  if (chat->IsDeleteMssage()) chat->DeleteMessageData();
  Reload();
}

// The listeners capture this, so they must be gone before the view is; OnEnable registers new
// ones.
void ChatView::OnDisable() {
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  chat->OnReceiveNewMessage.Remove(messageToken_);
  chat->OnConnectionStateChange.Remove(stateToken_);
  messageToken_ = stateToken_ = 0;
}

// The height test is against two rows, 160 units: a day line with one message does not page, three
// rows at 240 do. A position of 1 is the top, and 0.999 leaves room for rounding. This runs on
// each frame spent at the top, so OnReachedTop has to turn repeats away itself.
void ChatView::Update() {
  // Reaching the top of a list taller than its window pages older messages.
  if (!list || rows_.empty() || !list->content() || list->content()->rect().height <= ChatCell::kRowHeight * 2) return;
  if (list->verticalNormalizedPosition() >= 0.999f) OnReachedTop();
}

void ChatView::OnReachedTop() {
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  if (!isMoreOld_ || loadingOlder_) return;
  std::vector<ChatMessage> all = chat->GetAllMessages();
  // The store is newest first, so the last entry is the oldest; an empty store asks from id 0.
  const int32_t oldest = all.empty() ? 0 : all.back().id;
  // Set before the request, so that an answer given within the call is not overwritten by it.
  loadingOlder_ = true;
  // The window may be destroyed before the server answers, so the callback holds a Ref and checks
  // it first.
  engine::Ref<ChatView> self(this);
  chat->GetPreviousMessage(oldest, [self](bool ok, const std::vector<ChatMessage>&, bool more) {
    if (!self) return;
    self->loadingOlder_ = false;
    // After a failure isMoreOld_ stays true and the rows stay as they are, so the next Update at
    // the top may ask again.
    if (!ok) return;
    self->isMoreOld_ = more;
    self->Reload();
  });
}

void ChatView::Reload() {
  // The rows must be replaced before the list loads, because CountOfRows and CellForRow read them.
  rows_ = BuildChatRows(GuildChatManager::SharedInstance()->GetAllMessages(), !isMoreOld_);
  // Each message the list shows is told once, oldest first, however often the list reloads.
  for (const ChatMessage& row : rows_) {
    const int32_t id = row.id;
    // Day and no-more lines are made up by BuildChatRows and are not messages, so they are never
    // told.
    if (id <= 0 || row.Type() == ChatMessage::MessageType::Time || row.Type() == ChatMessage::MessageType::NoMore) continue;
    if (toldIds_.insert(id).second) SeeLine::Print(ChatViewSeeText(row));
  }
  if (list) {
    list->Clear();
    list->NewLoad();
  }
  SaveShownTime();
}

std::vector<ChatCell*> ChatView::ShownCells() const {
  std::vector<ChatCell*> out;
  if (!list) return out;
  for (IReusableCell* c : list->UsingCellList())
    if (auto* cell = dynamic_cast<ChatCell*>(c)) out.push_back(cell);
  return out;
}

// The index is not checked here; it has to lie within the count that CountOfRows gave for the same
// rows.
IReusableCell* ChatView::CellForRow(ReusableScrollRect* s, int32_t index) {
  const ChatMessage& row = rows_[static_cast<size_t>(index)];
  const std::string identifier = ChatCell::IdentifierOf(row);
  ChatCell* cell = s->DequeueReusableCell<ChatCell>(identifier);
  if (!cell) {
    engine::GameObject* g = engine::InstantiateTemplate(kCellTemplate);
    cell = g->GetComponent<ChatCell>();
    cell->SetReuseIdentifier(identifier);
    // Added only when the cell is made, so a recycled cell does not collect a second listener and
    // join twice. The listener reads the cell's message at the time of the tap, and so joins the
    // room of the row then shown.
    if (cell->joinButton) {
      engine::Ref<ChatCell> ref(cell);
      cell->joinButton->onClick.AddListener([ref] {
        if (!ref) return;
        engine::Steps move = ref->MoveMultiRoomScreenEnumerator();
        ref->StartCoroutine(std::move(move));
      });
    }
  }
  cell->SetupData(row);
  return cell;
}

// The store and the stamp row are brought up to date first, so that Reload shows the result of a
// deletion at once.
void ChatView::OnMessage(const ChatMessage& message) {
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  if (message.Type() == ChatMessage::MessageType::DeleteMsg) chat->DeleteMessageData();  // its line goes
  if (message.IsGetNewStampType() && stampListView) stampListView->AddStampFromChat(message.stampId());
  Reload();
}

void ChatView::OnState(ConnectState state) {
  if (reconnectButton) reconnectButton->gameObject()->SetActive(state == ConnectState::Closed);
  if (state == ConnectState::Connected && stampListView) stampListView->Setup(GuildChatManager::SharedInstance()->StampIds());
  if (state == ConnectState::Connected) {
    // A new connection starts with an empty store: the history comes from the server again.
    isMoreOld_ = true;
    Reload();
  }
}

// The newest message counts as seen once the rows are loaded, wherever the list is scrolled. Since
// each Reload comes through here, an unchanged time returns early and spares a write of the local
// save.
void ChatView::SaveShownTime() {
  std::vector<ChatMessage> newest = GuildChatManager::SharedInstance()->GetNewestMessages(1);
  if (newest.empty()) return;
  auto& save = LudraLocalSaveManager::LocalData().GuildSaveData;
  const std::string shown = newest[0].SentTime().ToString(kChatViewSavedTimePattern);
  if (save.NewChatMessageDateTime == shown) return;
  save.SetNewChatMessageDateTime(shown);
  LudraLocalSaveManager::SaveLocalData();
}

void ChatView::PostComment(ChatOperationView&, const std::string& text) { GuildChatManager::SharedInstance()->Post(text); }

void ChatView::CloseChatView(ChatOperationView&) {
  if (UIRootManager* root = UIRootManager::Instance()) root->CloseChatView();
}

// Any state but Closed posts directly. A closed client connects first and posts from the callback,
// which captures only the id and not the view, so the stamp can still go out after the window is
// gone.
void ChatView::PostStamp(ChatStampListView&, int32_t stampId) {
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  if (chat->State() != ConnectState::Closed) return chat->Post(stampId);
  if (LudraSoundManager* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Tap);
  chat->Connect([stampId] { GuildChatManager::SharedInstance()->Post(stampId); });
}

void ChatView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(list);
  map.Remap(operationView);
  map.Remap(stampListView);
  map.Remap(reconnectButton);
  map.Remap(closeButton);
}

}  // namespace Ludra
