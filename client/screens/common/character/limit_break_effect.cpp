/*
 * Plays a short flash over a mark and reports two points in time to the caller: the limit-break
 * moment and the end of the flash. PlayOver makes the object from a template and hands its
 * callbacks to the presenter, which runs the view's coroutine. The view loads the end effect if it
 * has none yet, then times the moment in a second coroutine beside its own wait. Since the two
 * timers are independent, PlayOver destroys the object after both have reported.
 */
#include "client/screens/common/character/limit_break_effect.h"

#include <memory>

#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// The copy constructor leaves effect_ out, so a cloned view starts without a running flash.
void LimitBreakEffectView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_endEffectPrefab);
  map.Remap(effect_);
}

engine::Steps LimitBreakEffectView::StartEffectEnumerator(std::function<void()> onLimitBreakAction,
                                                          std::function<void()> onCompletion) {
  if (!_endEffectPrefab) {
    auto loaded = std::make_shared<bool>(false);
    // The load may finish after the view is gone, so the callback checks a weak self, and the flag
    // is shared so that it outlives this coroutine.
    engine::Ref<LimitBreakEffectView> self(this);
    Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(ResourcePathUtility::GetOutGameEffectLimitBreakEndPath(),
                                                               gameObject(), [self, loaded](engine::GameObject* g) {
                                                                 // The flag is raised on a failed load too, or the
                                                                 // loop below would never end. The template then
                                                                 // stays empty and the next flash tries to load
                                                                 // again.
                                                                 if (self && g) self->_endEffectPrefab = g;
                                                                 *loaded = true;
                                                               });
    while (!*loaded) co_yield engine::NextFrame{};
  }
  if (_endEffectPrefab) {
    engine::GameObject* made = engine::Instantiate(_endEffectPrefab.get(), transform());
    made->transform()->SetLocalPosition({0, 0, -1});
    made->SetActive(true);
    effect_ = made;
  }
  // The limit-break moment keeps its own time, whatever the flash does meanwhile.
  StartCoroutine([](float wait, std::function<void()> action) -> engine::Steps {
    // Wait and action are parameters because a coroutine keeps its own copies of those; captures
    // would sit in the temporary lambda object, which is gone before the wait ends.
    co_yield engine::WaitForSeconds{wait};
    if (action) action();
  }(limitBreakEffectActionTime, std::move(onLimitBreakAction)));
  // With the default times the moment comes at 0.5 s and the completion at 2.0 s. Without an
  // effect this block is skipped and the completion comes first.
  if (effect_) {
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::LimitBreakSet);
    co_yield engine::WaitForSeconds{limitBreakEndTime};
    if (effect_) engine::Object::Destroy(effect_.get());
    effect_ = nullptr;
  }
  if (onCompletion) onCompletion();
}

void LimitBreakEffectPresenter::StartEffect(std::function<void()> onLimitBreakAction, std::function<void()> onCompletion) {
  // Without a view both callbacks run before this call returns, the moment first.
  if (!_view) {
    if (onLimitBreakAction) onLimitBreakAction();
    if (onCompletion) onCompletion();
    return;
  }
  _view->StartCoroutine(_view->StartEffectEnumerator(std::move(onLimitBreakAction), std::move(onCompletion)));
}

bool LimitBreakEffectPresenter::PlayOver(engine::Transform* mark, const std::string& prefab, std::function<void()> onMoment,
                                         std::function<void()> done) {
  engine::GameObject* made = mark ? engine::InstantiateTemplate(prefab, mark) : nullptr;
  auto* effect = made ? made->GetComponent<LimitBreakEffectPresenter>() : nullptr;
  // On false neither callback has been or will be called, so the caller has to carry on by itself.
  if (!effect) {
    if (made) engine::Object::Destroy(made);
    return false;
  }
  mark->SetAsLastSibling();
  engine::Ref<engine::GameObject> instance(made);
  // A flash without its end effect ends before its moment: the object waits for both.
  struct Stages {
    bool moment = false, ended = false;
  };
  auto stages = std::make_shared<Stages>();
  auto finish = [stages, instance] {
    if (stages->moment && stages->ended && instance) engine::Object::Destroy(instance.get());
  };
  effect->StartEffect(
      [onMoment, stages, finish] {
        // The caller's callback runs before its stage is marked, so the flash's object is not
        // destroyed by finish while that callback is still running.
        if (onMoment) onMoment();
        stages->moment = true;
        finish();
      },
      [done, stages, finish] {
        if (done) done();
        stages->ended = true;
        finish();
      });
  return true;
}

void LimitBreakEffectPresenter::RegisterTemplate() {
  // A template already registered under this path is kept.
  if (engine::Templates::Has(PrefabPath)) return;
  engine::Templates::Register(PrefabPath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(PrefabPath);
    auto* presenter = root->AddComponent<LimitBreakEffectPresenter>();
    presenter->_view = root->AddComponent<LimitBreakEffectView>();
    return root;
  });
}

}  // namespace Ludra
