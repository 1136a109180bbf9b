/*
 * Shows a skill's name and reading as a banner for a fixed time and builds the banner's template.
 * The presenter switches the object on, runs the view's steps as a coroutine and switches the
 * object off afterwards, while the view handles sound, texts and alpha. A generation counter
 * decides which of several overlapping calls may switch the object off.
 */
#include "client/battle/presentation/directions/in_game_skill_name.h"

#include <utility>

#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

void InGameSkillNameView::Initialize() {
  if (auto* g = _canvasGroup.get()) g->SetAlpha(0);
  if (auto* t = _nameText.get()) t->SetText("");
  if (auto* t = _rubyText.get()) t->SetText("");
}

void InGameSkillNameView::RepositionText(const std::string& ruby) {
  const bool hasRuby = !ruby.empty();
  if (auto* r = _rubyText.get()) r->gameObject()->SetActive(hasRuby);
  if (auto* n = _nameText.get()) {
    engine::Vector3 p = n->transform()->localPosition();
    // Set on every banner, so the offset of an earlier one with a reading does not linger. Only y
    // changes; x and z keep their values.
    p.y = hasRuby ? NamePosYWithRuby : 0;
    n->transform()->SetLocalPosition(p);
  }
}

engine::Steps InGameSkillNameView::ShowEnumerator(std::string name, std::string ruby) {
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeInGame(SeDefine::InGame::defaultSkill);
  RepositionText(ruby);
  if (auto* t = _nameText.get()) t->SetText(name);
  if (auto* t = _rubyText.get()) t->SetText(ruby);
  engine::CanvasGroup* group = _canvasGroup.get();
  if (group) {
    group->SetAlpha(0);
    // A duration of 0 makes the banner appear at once, yet it is still waited for like any other
    // tween.
    engine::tween::Tween in = engine::tween::Fade(group, 1, 0);
    auto shown = in.WaitForCompletion();
    co_yield shown;
  }
  co_yield engine::WaitForSeconds{ShowSeconds};
  // Fetched again because the group may have gone during the wait.
  if ((group = _canvasGroup.get())) {
    engine::tween::Tween out = engine::tween::Fade(group, 0, 0);
    auto hidden = out.WaitForCompletion();
    co_yield hidden;
  }
}

// A Ref added to the view needs its own line here, or cloning leaves it unmapped.
void InGameSkillNameView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_canvasGroup);
  map.Remap(_background);
  map.Remap(_frameTopRight);
  map.Remap(_frameTopLeft);
  map.Remap(_frameBottomRight);
  map.Remap(_frameBottomLeft);
  map.Remap(_nameText);
  map.Remap(_rubyText);
}

void InGameSkillNamePresenter::Initialize() {
  if (auto* v = _view.get()) v->Initialize();
  gameObject()->SetActive(false);
}

engine::Steps InGameSkillNamePresenter::ShowEnumerator(std::string name, std::string ruby) {
  // The earlier view coroutine is stopped first, since two of them would write the same texts and
  // alpha, and the older one would hide the newer banner too early.
  if (_cachedEnumerator.IsRunning()) StopCoroutine(_cachedEnumerator);
  _cachedEnumerator = {};
  gameObject()->SetActive(true);
  InGameSkillNameView* view = _view.get();
  if (!view) co_return;
  // If banner 1 is showing when a second call comes, the counter moves to 2. The first call then
  // finds 1 != 2 and leaves without touching the object.
  const int64_t mine = ++_generation;
  engine::Coroutine own = StartCoroutine(view->ShowEnumerator(std::move(name), std::move(ruby)));
  // The member may soon belong to a newer banner, so the wait below watches the local copy; the
  // member serves IsShowing and the stop above.
  _cachedEnumerator = own;
  while (own.IsRunning() && mine == _generation) co_yield nullptr;
  // Cut off by a newer banner: that one switches the object off when it ends.
  if (mine != _generation) co_return;
  _cachedEnumerator = {};
  gameObject()->SetActive(false);
}

void RegisterInGameSkillNameTemplate() {
  engine::Templates::Register(InGameSkillNameTemplate::TemplatePath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(InGameSkillNameTemplate::TemplatePath);
    root->SetLayer(5);
    root->rectTransform()->SetSizeDelta({640, 96});
    auto* view = root->AddComponent<InGameSkillNameView>();
    auto* presenter = root->AddComponent<InGameSkillNamePresenter>();
    presenter->_view = view;
    // The group sits on the root, above the frame, background and texts, so one alpha covers them
    // all.
    view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    auto image = [root](const char* name) {
      engine::GameObject* go = engine::GameObject::CreateUI(name, root->transform());
      go->SetLayer(5);
      return go->AddComponent<engine::Image>();
    };
    view->_background = image("Background");
    view->_frameTopRight = image("FrameTopRight");
    view->_frameTopLeft = image("FrameTopLeft");
    view->_frameBottomRight = image("FrameBottomRight");
    view->_frameBottomLeft = image("FrameBottomLeft");
    auto text = [root](const char* name) {
      engine::GameObject* go = engine::GameObject::CreateUI(name, root->transform());
      go->SetLayer(5);
      return go->AddComponent<LudraText>();
    };
    view->_nameText = text("NameText");
    view->_rubyText = text("RubyText");
    // Only the reading gets a fixed height here; RepositionText sets the name's y on each showing.
    view->_rubyText->transform()->SetLocalPosition({0, 24, 0});
    return root;
  });
}

}  // namespace Ludra
