#pragma once
// The guild chat window the UI root shows above every screen, and the hooks through which the
// footer and the UI root reach the guild chat client (unread messages, closing the connection
// when the application quits). The chat itself (messages, stamps, the web socket, the window's
// content) belongs to the guild feature.
#include <functional>
#include <vector>

#include "client/net/messages/multi.records.h"
#include "engine/camera/camera.h"
#include "engine/component.h"
#include "engine/ui/canvas.h"
#include "engine/hook.h"

namespace Ludra {

class ChatViewController : public engine::MonoBehaviour {
 public:
  // The window's canvas order on the screens' layer (screens draw at 0, the download display at 500).
  static constexpr int kSortingOrder = 100;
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

// What the UI root and the footer ask of the guild chat client, which belongs to the guild
// feature (its installer sets these). Empty: no unread messages, nothing to close.
struct GuildChatHooks {
  static engine::Hook<bool()>& IsUnreadMessage();
  // Closes the chat connection; the UI root calls it when the application quits.
  static engine::Hook<void()>& Close();
  // Builds the window's content into the template's root (the guild feature sets it).
  static engine::Hook<void(engine::GameObject* root)>& BuildContent();
  // Leads to the co-op room a quest-help message invites to (the co-op feature sets it);
  // `done` runs when the move has ended or failed.
  static engine::Hook<void(const MultiRoominfo& room, std::function<void(bool moved)> done)>& JoinQuestHelpRoom();
};

}  // namespace Ludra
