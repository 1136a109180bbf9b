/*
 * Supplies a template for the guild chat window and the hooks other features fill in. The
 * template's root gets a canvas and a sorting order, then whatever the BuildContent hook adds.
 * Each hook accessor returns a reference to one static slot, so the feature that sets it and the
 * code that calls it share the same function.
 */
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
    // Read each time the builder runs; while the hook is empty, the window is just its root and
    // canvas.
    if (auto& build = GuildChatHooks::BuildContent()) build(root);
    return root;
  });
}

void ChatViewController::SetUICamera(engine::Camera* camera) {
  camera_ = camera;
  // A null camera is cleared from the canvases, but their render mode stays as it was.
  CanvasList::SetRenderCamera(_canvasList, camera);
}

// Makes a clone's list name its own canvases, so that SetUICamera does not change the source's.
void ChatViewController::RemapReferences(const engine::CloneMap& map) {
  for (auto& c : _canvasList) map.Remap(c);
}

auto GuildChatHooks::IsUnreadMessage() -> engine::Hook<bool()>& {
  static engine::RunResetValue<engine::Hook<bool()>> fn;
  return *fn;
}

auto GuildChatHooks::Close() -> engine::Hook<void()>& {
  static engine::RunResetValue<engine::Hook<void()>> fn;
  return *fn;
}

auto GuildChatHooks::BuildContent() -> engine::Hook<void(engine::GameObject*)>& {
  static engine::RunResetValue<engine::Hook<void(engine::GameObject*)>> fn;
  return *fn;
}

auto GuildChatHooks::JoinQuestHelpRoom() -> engine::Hook<void(const MultiRoominfo&, std::function<void(bool)>)>& {
  static engine::RunResetValue<engine::Hook<void(const MultiRoominfo&, std::function<void(bool)>)>> fn;
  return *fn;
}

}  // namespace Ludra
