#include "client/ui/framework/popup/ludra_simple_popup.h"

#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace Ludra {
namespace {

const std::string kEmpty;

const std::string& TextOf(const engine::Ref<engine::Text>& t) { return t ? t.get()->text() : kEmpty; }

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetAnchoredPosition(pos);
  g->rectTransform()->SetSizeDelta(size);
  return g;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  auto* t = MakeRect(name, parent, pos, size)->AddComponent<engine::Text>();
  t->SetRaycastTarget(false);
  return t;
}

// The popup on a camera canvas: "Contents" (800 x 600, canvas group) with the framed background,
// four frame parts, the "Inner" group holding title, text and the OK button.
engine::GameObject* BuildSimplePopup() {
  engine::GameObject* root = engine::GameObject::CreateUI(LudraSimplePopup::kPrefabPath);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetSortingLayerName("Popup");
  root->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* contents = MakeRect("Contents", root->transform(), {}, {800, 600});
  contents->AddComponent<engine::CanvasGroup>();
  auto* popup = root->AddComponent<LudraSimplePopup>();
  popup->contents = contents->rectTransform();
  engine::GameObject* background = MakeRect("Background", contents->transform(), {}, {600, 400});
  background->AddComponent<engine::Image>();
  popup->_backgroundRectTransform = background->rectTransform();
  for (int i = 0; i < 4; ++i)
    MakeRect("FrameParts" + std::to_string(i), contents->transform(), {0, -200.0f + 130 * i}, {500, 20});
  engine::GameObject* inner = MakeRect("Inner", contents->transform(), {}, {500, 300});
  popup->_innerCanvasGroup = inner->AddComponent<engine::CanvasGroup>();
  popup->_titleText = MakeText("TitleText", inner->transform(), {0, 120}, {500, 40});
  popup->_text = MakeText("Text", inner->transform(), {0, 20}, {500, 120});
  engine::GameObject* ok = MakeRect("OkButton", inner->transform(), {0, -110}, {200, 60});
  ok->AddComponent<engine::Image>();
  popup->_okButton = ok->AddComponent<LudraButton>();
  popup->_okButtonText = MakeText("Text", ok->transform(), {}, {200, 60});
  return root;
}

}  // namespace

const std::string& LudraSimplePopupBase::TitleText() const { return TextOf(_titleText); }
const std::string& LudraSimplePopupBase::Text() const { return TextOf(_text); }
const std::string& LudraSimplePopupBase::OkButtonText() const { return TextOf(_okButtonText); }

void LudraSimplePopupBase::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  if (LudraButton* ok = _okButton.get()) {
    engine::Ref<LudraSimplePopupBase> self = this;
    ok->AddClickListener([self] {
      if (LudraSimplePopupBase* p = self.get()) p->Close();
    });
  }
}

LudraSimplePopup* SimplePopupFactory::Create(std::function<void(LudraSimplePopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<LudraSimplePopup>(LudraSimplePopup::kPrefabPath, std::move(prepared));
}

void RegisterSimplePopupTemplate() { engine::Templates::Register(LudraSimplePopup::kPrefabPath, BuildSimplePopup); }

}  // namespace Ludra
