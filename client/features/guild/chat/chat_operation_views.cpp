/*
 * Handles the chat text input, the stamp picker and the guild top's message preview. Typed text
 * and picked stamps go out through delegates, while the preview reads from the shared
 * GuildChatManager and listens for new lines. Posting a stamp takes two taps and rests on the
 * event system's selection, which ClearChatUiSelection drops around a post and after a finished
 * edit. The preview reuses a small number of cells and counts on its template staying the first
 * child of the layout.
 */
#include "client/features/guild/chat/chat_operation_views.h"

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/features/guild/chat/guild_chat_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/input.h"

namespace Ludra {
namespace {

void ChatViewsPlaySe(SeDefine::System se) {
  if (LudraSoundManager* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(se);
}

}  // namespace

void ClearChatUiSelection() {
  // A tap elsewhere ends the field's edit from within the event system's own selection change
  // (the field is being deselected already); selecting again from there is refused as an error.
  engine::EventSystem* events = engine::EventSystem::current();
  if (events && !events->alreadySelecting()) events->SetSelectedGameObject(nullptr);
}

// ---- input ----

void ChatOperationView::Awake() {
  if (postButton) postButton->onClick.AddListener([this] { OnPost(); });
  if (messageInputField) {
    messageInputField->OnInputTextErrorListener = [this](const std::string& text) { InputError(text); };
    messageInputField->onValueChanged.AddListener([](const std::string&) {});
    messageInputField->onEndEdit.AddListener([this](const std::string& text) { OnInputMessageEnded(text); });
  }
}

// Reacts only to the change from shown to hidden: showedKeyboard remembers the last state, so the
// selection is cleared once per closing and not on every frame without a keyboard.
void ChatOperationView::Update() {
  if (!engine::TouchScreenKeyboard::isSupported()) return;
  const bool open = engine::TouchScreenKeyboard::visible();
  if (open && !showedKeyboard) {
    showedKeyboard = true;
  } else if (!open && showedKeyboard) {
    showedKeyboard = false;
    ClearChatUiSelection();
  }
}

void ChatOperationView::OnPost() {
  // Dropping the selection can end the field's edit, which comes back through OnInputMessageEnded;
  // the alreadySelecting check keeps that nested call from selecting again.
  ClearChatUiSelection();
  if (!messageInputField || messageInputField->text().empty()) return;
  if (Delegate) Delegate->PostComment(*this, messageInputField->text());
  ChatViewsPlaySe(SeDefine::System::Tap);
  messageInputField->SetText("");
}

void ChatOperationView::OnInputMessageEnded(const std::string&) { ClearChatUiSelection(); }

void ChatOperationView::InputError(const std::string& text) { Zel::Common::DebugLog::LogError(kInputErrorPrefix + text); }

void ChatOperationView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(postButton);
  map.Remap(messageInputField);
}

// ---- stamps ----

void ChatStampButton::OnPointerClick(engine::PointerEventData&) { OnClick(); }

void ChatStampButton::OnSelect(engine::BaseEventData&) {
  IsSelectedOne = true;
  // A new selection starts at the first step. Should OnSelect run again before the second tap,
  // that tap would only arm the stamp and not post it.
  IsSelectedTwo = false;
  if (canvas) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSelectedSortingOrder);
  }
  if (gameObject()->rectTransform()) transform()->SetLocalScale({kSelectedScale, kSelectedScale, 1});
}

void ChatStampButton::OnDeselect(engine::BaseEventData&) {
  IsSelectedOne = false;
  IsSelectedTwo = false;
  if (canvas) {
    canvas->SetSortingOrder(kNormalSortingOrder);
    canvas->SetOverrideSorting(false);
  }
  if (gameObject()->rectTransform()) transform()->SetLocalScale({1, 1, 1});
}

// First tap: the press has set IsSelectedOne, so the click sets IsSelectedTwo and plays the slide
// sound. Second tap: the selection is cleared, OnDeselect resets both flags, and the listener
// runs. The clearing matters for the second check, which then finds IsSelectedOne false; otherwise
// the same tap would arm the stamp again.
void ChatStampButton::OnClick() {
  if (IsSelectedTwo) {
    ClearChatUiSelection();
    Zel::Common::SafeCall(OnClickListener);
    ChatViewsPlaySe(SeDefine::System::Tap);
  }
  if (IsSelectedOne) {
    IsSelectedTwo = true;
    ChatViewsPlaySe(SeDefine::System::Slide);
  }
}

void ChatStampButton::RemapReferences(const engine::CloneMap& map) { map.Remap(canvas); }

void ChatStampCell::Setup(int32_t stampId, std::function<void(int32_t)> callback) {
  StampId = stampId;
  onClickStampButton = std::move(callback);
  if (stampButton) stampButton->OnClickListener = [this] { Zel::Common::SafeCall(onClickStampButton, StampId); };
  StampImagePath = ResourcePathUtility::GetGuildChatStampPath(stampId);
  if (LudraImageCustom* image = stampImage.get()) image->LoadAsset(StampImagePath);
}

void ChatStampCell::RemapReferences(const engine::CloneMap& map) {
  map.Remap(stampButton);
  map.Remap(stampImage);
}

void ChatStampListView::Awake() {
  if (baseCell) baseCell->gameObject()->SetActive(false);
}

void ChatStampListView::Setup(const std::vector<int32_t>& stampIds) {
  for (auto& cell : cells)
    if (cell) engine::Object::Destroy(cell->gameObject());
  // AddStamp places by the number of cells, so the list must be empty for the new row to begin at
  // the left end again.
  cells.clear();
  for (int32_t id : stampIds) AddStamp(id);
}

void ChatStampListView::AddStamp(int32_t stampId) {
  if (!baseCell) return;
  // The x position is -445 + 110 * the number of cells already there: 0 gives -445, 2 gives -225.
  // The new cell joins the list only after it is placed.
  engine::GameObject* copy = engine::Instantiate(baseCell->gameObject(), baseCell->transform()->parent());
  // Side by side from the row's left end, each cell in its own place.
  copy->rectTransform()->SetAnchoredPosition({kStampRowStart + kStampPitch * static_cast<float>(cells.size()), 0});
  copy->SetActive(true);
  ChatStampCell* cell = copy->GetComponent<ChatStampCell>();
  cell->Setup(stampId, [this](int32_t id) { PostStampTest(id); });
  cells.emplace_back(cell);
}

// A stamp already in the row isn't added twice. Setup has no such check and shows its list as
// given.
void ChatStampListView::AddStampFromChat(int32_t stampId) {
  for (auto& cell : cells)
    if (cell && cell->StampId == stampId) return;
  AddStamp(stampId);
}

void ChatStampListView::PostStampTest(int32_t stampId) {
  if (Delegate) Delegate->PostStamp(*this, stampId);
}

void ChatStampListView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(baseCell);
  for (auto& cell : cells) map.Remap(cell);
}

// ---- the guild top's preview ----

void GuildTopChatCell::SetChatMessage(ChatMessage message) {
  // Cells are reused, so both labels are switched each time; a cell that last held a system line
  // must show the player label again.
  const bool system = ChatMessageTypeUtility::IsSystemType(message.type);
  if (playerMessageLabel) playerMessageLabel->gameObject()->SetActive(!system);
  if (systemMessageLabel) systemMessageLabel->gameObject()->SetActive(system);
  if (system) {
    if (systemMessageLabel) systemMessageLabel->SetText(message.Comment());
    return;
  }
  if (!playerMessageLabel) return;
  const std::string name = message.Member().player_name.value_or("");
  // Names and posts are the players' own texts: a typed tag is shown as typed.
  playerMessageLabel->SetText(RichTextEscape::Escape(name) + kPlayerLineSeparator + RichTextEscape::Escape(message.Comment()));
  playerMessageLabel->SetColor(message.isMyPost() ? myPostMessageTextColor : otherPostMessageTextColor);
}

void GuildTopChatCell::RemapReferences(const engine::CloneMap& map) {
  map.Remap(playerMessageLabel);
  map.Remap(systemMessageLabel);
}

void GuildTopChatView::Start() {
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  std::vector<ChatMessage> newest = chat->GetNewestMessages(maxCellCount);
  // The list is walked from its back, so its first message is placed last and ends as the last
  // child of the layout.
  for (auto it = newest.rbegin(); it != newest.rend(); ++it) OnReceiveNewMessage(*it);
  // Subscribed before Connect, so that messages arriving once the connection starts find the
  // listener in place.
  subscription_ = chat->OnReceiveNewMessage.Add([this](const ChatMessage& m) { OnReceiveNewMessage(m); });
  if (chatCellBase) chatCellBase->gameObject()->SetActive(false);
  chat->Connect();
}

void GuildTopChatView::OnDestroy() {
  // The callback holds this view's address, so it must be removed before the view is gone; 0 means
  // there is nothing to remove.
  if (subscription_) GuildChatManager::SharedInstance()->OnReceiveNewMessage.Remove(subscription_);
  subscription_ = 0;
}

void GuildTopChatView::OnReceiveNewMessage(const ChatMessage& message) {
  // A deletion names another line; it takes no line of its own.
  if (message.Type() == ChatMessage::MessageType::DeleteMsg) return;
  GuildTopChatCell* cell = GetReusableCell();
  if (!cell || !layoutGroup) return;
  cell->transform()->SetParent(layoutGroup.get(), false);
  // A reused cell moves from the oldest place to the newest, which makes the next oldest one child
  // 1.
  cell->transform()->SetAsLastSibling();
  if (cell->gameObject()->rectTransform()) cell->transform()->SetLocalScale({1, 1, 1});
  cell->SetChatMessage(message);
}

GuildTopChatCell* GuildTopChatView::GetReusableCell() {
  if (!layoutGroup || !chatCellBase) return nullptr;
  const int n = layoutGroup->childCount();
  // Child 0 is the template, so with maxCellCount 3 a full layout has 4 children: at 1, 2 or 3 a
  // copy is made, at 4 child 1 is taken over. The test for 1 covers a maxCellCount of 0, where
  // child 1 doesn't exist yet.
  if (n != 1 && n >= maxCellCount + 1) {
    engine::Transform* oldest = layoutGroup->GetChild(1);
    oldest->gameObject()->SetActive(true);
    return oldest->gameObject()->GetComponent<GuildTopChatCell>();
  }
  engine::GameObject* copy = engine::Instantiate(chatCellBase->gameObject(), layoutGroup.get());
  copy->SetActive(true);
  return copy->GetComponent<GuildTopChatCell>();
}

void GuildTopChatView::OpenChatView() {
  if (UIRootManager* root = UIRootManager::Instance()) root->OpenChatView();
}

void GuildTopChatView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(layoutGroup);
  map.Remap(chatCellBase);
}

}  // namespace Ludra
