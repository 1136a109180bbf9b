#pragma once
// The screen parts around the guild chat client: the chat screen's text input and send button,
// its stamp picker (a first tap enlarges a stamp, a second posts it), and the guild top
// screen's preview of the newest messages (a tap opens the chat screen).
#include <cstdint>
#include <functional>
#include <vector>

#include "client/net/messages/guild_chat.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraInputField;
class ChatOperationView;
class ChatStampListView;

class IChatOperationViewDelegate {
 public:
  virtual ~IChatOperationViewDelegate() = default;
  virtual void PostComment(ChatOperationView& view, const std::string& text) = 0;
  virtual void CloseChatView(ChatOperationView& view) = 0;
};

class IChatStampListViewDelegate {
 public:
  virtual ~IChatStampListViewDelegate() = default;
  virtual void PostStamp(ChatStampListView& view, int32_t stampId) = 0;
};

// Clears the UI selection, so that an input field loses its focus.
void ClearChatUiSelection();

class ChatOperationView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kInputErrorPrefix = "chat input refused: ";
  engine::Ref<engine::Button> postButton;
  engine::Ref<LudraInputField> messageInputField;
  IChatOperationViewDelegate* Delegate = nullptr;
  bool showedKeyboard = false;

  void Awake() override;
  void Update() override;
  void OnPost();
  void OnInputMessageEnded(const std::string& text);
  void InputError(const std::string& text);
  void RemapReferences(const engine::CloneMap& map) override;
};

class ChatStampButton : public engine::MonoBehaviour,
                        public engine::ISelectHandler,
                        public engine::IDeselectHandler,
                        public engine::IPointerClickHandler {
 public:
  static constexpr float kSelectedScale = 1.7f;
  static constexpr int32_t kSelectedSortingOrder = 110;
  static constexpr int32_t kNormalSortingOrder = 101;
  bool IsSelectedOne = false;
  bool IsSelectedTwo = false;
  engine::Ref<engine::Canvas> canvas;
  std::function<void()> OnClickListener;

  // A click runs OnClick; a button on the same object selects the stamp on its press first.
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnSelect(engine::BaseEventData& e) override;
  void OnDeselect(engine::BaseEventData& e) override;
  void OnClick();
  void RemapReferences(const engine::CloneMap& map) override;
};

class ChatStampCell : public engine::MonoBehaviour {
 public:
  int32_t StampId = 0;
  engine::Ref<ChatStampButton> stampButton;
  // The stamp's picture and the path it loads.
  engine::Ref<LudraImageCustom> stampImage;
  std::string StampImagePath;
  std::function<void(int32_t)> onClickStampButton;

  void Setup(int32_t stampId, std::function<void(int32_t)> callback);
  void RemapReferences(const engine::CloneMap& map) override;
};

class ChatStampListView : public engine::MonoBehaviour {
 public:
  // The row of stamps: the first cell's centre from the row's centre, and the step between cells.
  static constexpr float kStampRowStart = -445, kStampPitch = 110;
  engine::Ref<ChatStampCell> baseCell;
  std::vector<engine::Ref<ChatStampCell>> cells;
  IChatStampListViewDelegate* Delegate = nullptr;

  void Awake() override;
  void Setup(const std::vector<int32_t>& stampIds);
  void AddStamp(int32_t stampId);
  void AddStampFromChat(int32_t stampId);
  void PostStampTest(int32_t stampId);
  void RemapReferences(const engine::CloneMap& map) override;
};

class GuildTopChatCell : public engine::MonoBehaviour {
 public:
  // The player line: the sender's newest name, this, then the text.
  static constexpr const char* kPlayerLineSeparator = ": ";
  // The engine's rich text: a line made in code has no font container to wait for.
  engine::Ref<engine::RichText> playerMessageLabel;
  engine::Ref<engine::RichText> systemMessageLabel;
  engine::Color myPostMessageTextColor = engine::Color{0.2f, 0.6f, 1.0f, 1.0f};
  engine::Color otherPostMessageTextColor = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};

  void SetChatMessage(ChatMessage message);
  void RemapReferences(const engine::CloneMap& map) override;
};

class GuildTopChatView : public engine::MonoBehaviour {
 public:
  int32_t maxCellCount = 3;
  engine::Ref<engine::Transform> layoutGroup;
  engine::Ref<GuildTopChatCell> chatCellBase;

  void Start() override;
  void OnDestroy() override;
  void OnReceiveNewMessage(const ChatMessage& message);
  GuildTopChatCell* GetReusableCell();
  void OpenChatView();
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int64_t subscription_ = 0;
};

}  // namespace Ludra
