/*
 * Holds the parts of the manager that need no template arguments: walking the popups of its
 * containers, choosing the foreground one, naming the states in transition and searching the
 * active scene for a storing object.
 */
#include "client/ui/framework/popup/zel_popup_manager.h"

#include <functional>

#include "engine/game_object.h"

namespace Zel::UI::Popup {

std::vector<Zel_PopupBase*> CollectPopups(const std::vector<PopUpContainer>& list) {
  std::vector<Zel_PopupBase*> out;
  for (const auto& c : list) {
    if (!c.popupStoringObject) continue;
    for (const auto& p : c.popupStoringObject->CurrentPopupList())
      if (p) out.push_back(p.get());
  }
  return out;
}

Zel_PopupBase* FindForegroundPopupIn(const std::vector<PopUpContainer>& list, bool isDeactivePopup, const Zel_PopupBase* ignore) {
  Zel_PopupBase* best = nullptr;
  for (Zel_PopupBase* p : CollectPopups(list)) {
    if (p == ignore) continue;
    // Closed popups count only when isDeactivePopup is true; initialising ones count either way.
    if (!isDeactivePopup && p->CurrentState() == PopupState::Deactive) continue;
    if (!best || p->SortingOrder() > best->SortingOrder()) best = p;  // equal orders: the earlier wins
  }
  return best;
}

bool IsOperationProhibitedState(PopupState state) {
  switch (state) {
    case PopupState::BeforeInitialize:
    case PopupState::Initializing:
    case PopupState::Opening:
    case PopupState::Closing: return true;
    default: return false;
  }
}

Zel_PopupStoringObjectBase* FindStoringObjectInActiveScene() {
  // A depth-first search that tests an object before its children. An inactive object ends its
  // branch, so a storing object below it is not found. The std::function lets the lambda call
  // itself.
  std::function<Zel_PopupStoringObjectBase*(engine::GameObject*)> find =
      [&](engine::GameObject* g) -> Zel_PopupStoringObjectBase* {
    if (!g->activeInHierarchy()) return nullptr;
    if (auto* s = g->GetComponent<Zel_PopupStoringObjectBase>()) return s;
    for (engine::Transform* c : g->transform()->children())
      if (auto* s = find(c->gameObject())) return s;
    return nullptr;
  };
  for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (auto* s = find(root)) return s;
  return nullptr;
}

}  // namespace Zel::UI::Popup
