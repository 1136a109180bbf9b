#pragma once
// Builders shared by the UI framework's tests.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/framework/popup/zel_popup_base.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"
#include "testserver/tick_until.h"

namespace Zel::UI::testing {

// The last active popup of type T, ticked for in real time (answers come on the transport's own
// thread); null once `seconds` have passed without one.
template <class T>
T* WaitActivePopup(engine::TestWorld& world, double seconds = 15) {
  T* found = nullptr;
  Ludra::testserver::TickUntil(
      world,
      [&] {
        for (auto* p : engine::FindObjectsOfType<T>())
          if (p->CurrentState() == Popup::PopupState::Active) found = p;
        return found != nullptr;
      },
      seconds);
  return found;
}

// An engine run with the framework's templates registered.
class FrameworkWorld : public engine::TestWorld {
 public:
  explicit FrameworkWorld(engine::EngineOptions options = {}) : engine::TestWorld(std::move(options)) {
    RegisterUiFrameworkTemplates();
  }
};

// A popup tree: the popup on a camera canvas, a 400 x 300 "Contents" panel with a canvas group
// and an image, and a 100 x 100 "Button" inside the contents. The factory wires `contents`.
template <class T>
engine::GameObject* BuildPopupTree(const std::string& name,
                                   std::function<void(T*, engine::GameObject* contents)> wire = nullptr) {
  engine::GameObject* root = engine::GameObject::CreateUI(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetSortingLayerName("Popup");
  root->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* contents = engine::testing::MakeRect("Contents", root->transform(), {}, {400, 300});
  contents->AddComponent<engine::CanvasGroup>();
  contents->AddComponent<engine::Image>();
  engine::testing::MakeButton<engine::Button>("Button", contents->transform());
  T* popup = root->AddComponent<T>();
  popup->contents = contents->rectTransform();
  if (wire) wire(popup, contents);
  return root;
}

template <class T>
void RegisterPopupTemplate(const std::string& path, std::function<void(T*, engine::GameObject*)> wire = nullptr) {
  engine::Templates::Register(path, [path, wire] { return BuildPopupTree<T>(path, wire); });
}

}  // namespace Zel::UI::testing

#include "client/core/log/logger_manager.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/game_text_fonts.h"

namespace Zel::UI::testing {

// A run set up as the game's start-up sets it: the game's storing object, the texts' font, and
// the logger writing to the console so that tests can read the popups' log lines.
class GameWorld : public FrameworkWorld {
 public:
  explicit GameWorld(engine::EngineOptions options = {}) : FrameworkWorld(std::move(options)) {
    Popup::Zel_PopupStoringObjectBase::TemplatePath() = Ludra::LudraPopupStoringObject::PREFAB_PATH_NAME;
    Ludra::InstallGameTextFonts();
    Zel::Common::LoggerConfig config;
    config.LogFileName = "ui";
    config.FlushRate = -1;
    Ludra::LudraLoggerManager::RegisterTemplate(config);
    Ludra::LudraLoggerManager::Instance()->InitLogger();
    Ludra::LudraLoggerManager::Instance()->SetIsConsoleOutputEnabled(true);
  }
  ~GameWorld() { Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject"; }
};

// A game popup: "Contents" (canvas group) holding a 600 x 400 "Background", four 500 x 20
// frame parts "FrameParts0".."FrameParts3", an "Inner" canvas group and a 60 x 60
// "CloseButton" in the top-right corner.
template <class T>
void RegisterGamePopupTemplate(const std::string& path, std::function<void(T*)> tune = nullptr) {
  engine::Templates::Register(path, [path, tune] {
    return BuildPopupTree<T>(path, [tune](T* p, engine::GameObject* contents) {
      using engine::testing::MakeRect;
      contents->rectTransform()->SetSizeDelta({800, 600});
      p->_backgroundRectTransform = MakeRect("Background", contents->transform(), {}, {600, 400})->rectTransform();
      for (int i = 0; i < 4; ++i)
        MakeRect("FrameParts" + std::to_string(i), contents->transform(), {0, -200.0f + 130 * i}, {500, 20});
      engine::GameObject* inner = MakeRect("Inner", contents->transform(), {}, {500, 300});
      p->_innerCanvasGroup = inner->AddComponent<engine::CanvasGroup>();
      p->_closeButton =
          engine::testing::MakeButton<Ludra::LudraButton>("CloseButton", contents->transform(), {250, 150}, {60, 60});
      if (tune) tune(p);
    });
  });
}

}  // namespace Zel::UI::testing

#include "client/resources/manager/assets.h"

namespace Zel::UI::testing {

// A container held by the asset store with one 8 x 8 sprite per name (a 64 x 8 texture).
inline ResourceControl::Zel_SpriteContainer* MakeContainer(const std::vector<std::string>& names) {
  using namespace ResourceControl;
  auto* c = AssetStore::Create<Zel_SpriteContainer>("container");
  auto tex = engine::Texture2D::Create(64, 8);
  AssetStore::Adopt(tex);
  c->mainTexture = tex.get();
  float x = 0;
  for (const auto& n : names) {
    auto s = engine::Sprite::Create(tex, {x, 0, 8, 8});
    s->SetName(n);
    c->sprites.emplace_back(AssetStore::Adopt(s));
    x += 8;
  }
  return c;
}

}  // namespace Zel::UI::testing
