/*
 * Fades a stage-failed panel in and out and passes taps on it to a listener. The presenter
 * instantiates one of two templates, initializes it and forwards to the view, which fades the tap
 * text, image and background together. The button accepts taps only between the end of the show
 * and the start of the close. Closing stops the presenter's other coroutines, and a close already
 * running makes further calls end at once.
 */
#include "client/battle/presentation/directions/in_game_stage_fail.h"

#include "client/core/app/coroutine_sequence.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {
// The list is taken by value because the coroutine goes on after the caller's temporary list is
// gone. Null graphics are skipped, and the joined fades run side by side, so the wait lasts one
// fade and not three.
engine::Steps FadeGraphics(std::vector<engine::Graphic*> graphics, float alpha, float seconds) {
  auto sequence = engine::tween::Tweens::NewSequence();
  for (engine::Graphic* g : graphics)
    if (g) sequence = sequence.Join(engine::tween::Fade(g, alpha, seconds));
  auto done = sequence.WaitForCompletion();
  co_yield done;
}
// Changes the alpha alone and keeps the graphic's colour.
void SetAlpha(engine::Graphic* g, float alpha) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = alpha;
  g->SetColor(c);
}
}  // namespace

void InGameStageFailView::Initialize() {
  for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{_tapText.get(), _gameoverImage.get(), _background.get()})
    SetAlpha(g, 0);
}

engine::Steps InGameStageFailView::ShowEnumerator() {
  // CloseEnumerator switches the text off, so a panel shown again needs it back on before the
  // fade.
  if (auto* t = _tapText.get()) t->gameObject()->SetActive(true);
  // Off during the fade, so a tap cannot reach the listener before the panel is fully visible.
  if (auto* b = Button.get()) b->SetInteractable(false);
  engine::Steps fade = FadeGraphics({_tapText.get(), _gameoverImage.get(), _background.get()}, 1, ShowSeconds);
  co_yield fade;
  // The blink works on the same text as the fade, so it starts only once the fade has finished.
  if (auto* blink = _overBlink.get()) blink->StartBlink();
  if (auto* b = Button.get()) b->SetInteractable(true);
}

engine::Steps InGameStageFailView::CloseEnumerator() {
  // Turned off first, so a second tap during the fade does not fire the listener again.
  if (auto* b = Button.get()) b->SetInteractable(false);
  engine::Steps fade = FadeGraphics({_tapText.get(), _gameoverImage.get(), _background.get()}, 0, CloseSeconds);
  co_yield fade;
  if (auto* t = _tapText.get()) t->gameObject()->SetActive(false);
}

void InGameStageFailView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_tapText);
  map.Remap(_gameoverImage);
  map.Remap(_background);
  map.Remap(Button);
  map.Remap(_overBlink);
}

InGameStageFailPresenter* InGameStageFailPresenter::CreateFrom(const char* templatePath, engine::Transform* parent) {
  engine::GameObject* go = engine::InstantiateTemplate(templatePath);
  if (!go) return nullptr;
  if (parent) go->transform()->SetParent(parent, false);
  auto* presenter = go->GetComponent<InGameStageFailPresenter>();
  // Run before the presenter is handed out, so the caller gets a panel at alpha 0 with its button
  // connected.
  if (presenter) presenter->Initialize();
  return presenter;
}
InGameStageFailPresenter* InGameStageFailPresenter::Create(engine::Transform* parent) { return CreateFrom(TemplatePath, parent); }
InGameStageFailPresenter* InGameStageFailPresenter::CreateRaidEscape(engine::Transform* parent) {
  return CreateFrom(RaidEscapeTemplatePath, parent);
}

void InGameStageFailPresenter::Initialize() {
  if (auto* v = _view.get()) {
    v->Initialize();
    if (auto* b = v->Button.get()) {
      // The listener holds a Ref because the button may outlast the presenter. OnTappedListener is
      // read at the moment of the tap, so it can be set or replaced later. Each Initialize adds
      // another listener, and CreateFrom has already called it once.
      engine::Ref<InGameStageFailPresenter> self(this);
      b->onClick.AddListener([self] {
        if (auto* p = self.get(); p && p->OnTappedListener) p->OnTappedListener();
      });
    }
  }
  Model = std::make_shared<InGameStageFailModel>();
}

engine::Steps InGameStageFailPresenter::ShowEnumerator() {
  InGameStageFailView* v = _view.get();
  if (!v) co_return;
  engine::Steps show = v->ShowEnumerator();
  co_yield show;
}

engine::Steps InGameStageFailPresenter::CloseEnumerator() {
  // A second caller returns immediately and does not wait for the running fade to end.
  if (_closeTask.IsRunning()) co_return;
  InGameStageFailView* v = _view.get();
  if (!v) co_return;
  // Has to come before StartCoroutine, or it would stop the close as well. A show started on this
  // presenter would otherwise go on changing the alphas and enable the button again.
  StopAllCoroutines();
  engine::Coroutine own = StartCoroutine(v->CloseEnumerator());
  _closeTask = own;
  while (own.IsRunning()) co_yield nullptr;
  // Cleared so that a later close can run.
  _closeTask = {};
}

void RegisterInGameStageFailTemplates() {
  for (const char* path : {InGameStageFailPresenter::TemplatePath, InGameStageFailPresenter::RaidEscapeTemplatePath}) {
    // The path is captured by value, since the builder runs after the loop variable is gone. Both
    // templates get the same structure and differ in the root's name.
    engine::Templates::Register(path, [path] {
      auto ui = [](const char* name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
        go->SetLayer(5);
        engine::RectTransform* rt = go->rectTransform();
        // Anchors from 0 to 1 with a size delta of 0 make the element fill its parent. The image
        // below overrides this with a centred 800 by 200 box.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        return go;
      };
      engine::GameObject* root = ui(path, nullptr);
      auto* view = root->AddComponent<InGameStageFailView>();
      auto* presenter = root->AddComponent<InGameStageFailPresenter>();
      presenter->_view = view;
      engine::GameObject* background = ui("Background", root->transform());
      view->_background = background->AddComponent<engine::Image>();
      // Opaque black in the template; Initialize takes the alpha to 0 before the first show.
      view->_background->SetColor(engine::Color{0, 0, 0, 1});
      view->Button = background->AddComponent<engine::Button>();
      engine::GameObject* image = ui("GameoverImage", root->transform());
      image->rectTransform()->SetAnchorMin({0.5f, 0.5f});
      image->rectTransform()->SetAnchorMax({0.5f, 0.5f});
      image->rectTransform()->SetSizeDelta({800, 200});
      view->_gameoverImage = image->AddComponent<engine::Image>();
      engine::GameObject* tap = ui("TapText", root->transform());
      view->_tapText = tap->AddComponent<engine::Text>();
      // The label lies over the whole panel: a tap anywhere must pass it to the background's button.
      view->_tapText->SetRaycastTarget(false);
      view->_gameoverImage->SetRaycastTarget(false);
      auto* blink = tap->AddComponent<LudraBlink>();
      blink->_graphic = view->_tapText.get();
      // The blink must wait for the StartBlink call in the view's ShowEnumerator.
      blink->_playOnStart = false;
      view->_overBlink = blink;
      return root;
    });
  }
}

}  // namespace Ludra
