#pragma once
// The guild chat window the UI root shows above every screen, and the guild chat client's face
// that the footer and the UI root use (unread messages, closing the connection when the
// application quits). The chat itself (messages, stamps, the web-socket) belongs to the guild
// feature; until it lands the client only remembers what it was told.
#include <vector>

#include "engine/game_object.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"

namespace Ludra {

class ChatViewController : public engine::MonoBehaviour {
 public:
  // The window's template, instantiated under the UI root on the first `OpenChatView`.
  static constexpr const char* PrefabPath = "ChatViewController";
  // Registers a template with one canvas for the window (the guild feature replaces it).
  static void RegisterTemplate();

  // Every canvas of the window draws with this camera.
  void SetUICamera(engine::Camera* camera);
  engine::Camera* UICamera() const { return camera_.get(); }
  std::vector<engine::Ref<engine::Canvas>> _canvasList;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Ref<engine::Camera> camera_;
};

class GuildChatManager {
 public:
  // The one guild chat client of the run (reset each engine run).
  static GuildChatManager* SharedInstance();
  bool IsUnreadMessage() const { return unread_; }
  void SetUnreadMessage(bool v) { unread_ = v; }
  // Closes the chat connection; the UI root calls it when the application quits.
  void Close() { ++closeCount_; }
  int CloseCount() const { return closeCount_; }

 private:
  bool unread_ = false;
  int closeCount_ = 0;
};

}  // namespace Ludra
