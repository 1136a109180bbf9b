/*
 * Registers a builder that makes the fader in code: the view and its fade group on the outer
 * object, a black image below it, and the presenter added last because it is handed the view.
 */
#include "client/battle/hud/periphery/in_game_fader_template.h"

#include "client/battle/director/cinema_director_companions.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Ludra {

void InGameFaderTemplates::Register() {
  engine::Templates::Register(Path, [] {
    auto* go = engine::GameObject::CreateUI("InGameFader");
    // Anchors on opposite corners with a zero size delta give the rect its parent's exact size.
    auto stretch = [](engine::RectTransform* rt) {
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({1, 1});
      rt->SetSizeDelta({0, 0});
    };
    stretch(go->rectTransform());
    auto* view = go->AddComponent<InGameFaderView>();
    view->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    auto* image = engine::GameObject::CreateUI("image", go->transform());
    stretch(image->rectTransform());
    view->image = image->AddComponent<engine::Image>();
    view->image->SetColor({0, 0, 0, 1});
    go->AddComponent<InGameFaderPresenter>()->view = view;
    return go;
  });
}

}  // namespace Ludra
