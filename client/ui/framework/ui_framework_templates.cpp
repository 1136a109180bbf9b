#include "client/ui/framework/ui_framework_templates.h"

#include <sstream>

#include "client/ui/framework/popup/zel_modal.h"
#include "client/ui/framework/popup/zel_popup_base.h"
#include "client/ui/framework/popup/zel_popup_storing_object.h"
#include "engine/resources.h"
#include "engine/ui/ui_query.h"

namespace Zel::UI {
namespace {

engine::GameObject* BuildFrameworkStoringObject() {
  engine::GameObject* root = engine::GameObject::Create("Zel_PopupStoringObject");
  auto* s = root->AddComponent<Popup::Zel_PopupStoringObject>();
  engine::GameObject* cam = engine::GameObject::Create("PopupCamera", root->transform());
  s->popupCamera = cam->AddComponent<engine::Camera>();
  return root;
}

void RegisterDescribers() {
  using namespace Popup;
  engine::RegisterComponentDescriber<Zel_PopupBase>([](const Zel_PopupBase& p) {
    std::ostringstream o;
    o << "Popup(state=" << PopupStateName(p.CurrentState()) << " order=" << p.SortingOrder()
      << (p.InstanceMode() == PopupInstanceExistanceMode::Temporary ? " temporary" : "") << ")";
    return o.str();
  });
  engine::RegisterComponentDescriber<Zel_ModalLayerBase>([](const Zel_ModalLayerBase& l) {
    return std::string("ModalLayer(") + (l.IsActiveModal() ? "blocking" : "open") + ")";
  });
}

}  // namespace

void RegisterUiFrameworkTemplates() {
  engine::Templates::Register("Zel_Modal", [] { return Popup::BuildModalManagerTree<Popup::Zel_ModalManager>("Zel_Modal"); });
  engine::Templates::Register("Zel_PopupStoringObject", BuildFrameworkStoringObject);
  RegisterDescribers();
}

}  // namespace Zel::UI
