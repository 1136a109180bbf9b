#include "client/screens/chat_view_controller.h"

#include "client/core/device/canvas_screen_fit.h"
#include "client/screens/canvas_list.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"

namespace Ludra {

void ChatViewController::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(PrefabPath);
    auto* view = root->AddComponent<ChatViewController>();
    view->_canvasList.emplace_back(root->AddComponent<engine::Canvas>());
    Ludra::CanvasScreenFit::Add(root);
    // Drawn by the UI camera as the screens are: above them in order, or a screen's buttons
    // behind the window would take its taps.
    CanvasList::SetOrderInLayer(view->_canvasList, kSortingOrder);
    if (auto& build = GuildChatHooks::BuildContent()) build(root);
    return root;
  });
}

void ChatViewController::SetUICamera(engine::Camera* camera) {
  camera_ = camera;
  CanvasList::SetRenderCamera(_canvasList, camera);
}

void ChatViewController::RemapReferences(const engine::CloneMap& map) {
  for (auto& c : _canvasList) map.Remap(c);
}

std::function<bool()>& GuildChatHooks::IsUnreadMessage() {
  static engine::RunResetValue<std::function<bool()>> fn;
  return *fn;
}

std::function<void()>& GuildChatHooks::Close() {
  static engine::RunResetValue<std::function<void()>> fn;
  return *fn;
}

std::function<void(engine::GameObject*)>& GuildChatHooks::BuildContent() {
  static engine::RunResetValue<std::function<void(engine::GameObject*)>> fn;
  return *fn;
}

std::function<void(const MultiRoominfo&, std::function<void(bool)>)>& GuildChatHooks::JoinQuestHelpRoom() {
  static engine::RunResetValue<std::function<void(const MultiRoominfo&, std::function<void(bool)>)>> fn;
  return *fn;
}

}  // namespace Ludra
