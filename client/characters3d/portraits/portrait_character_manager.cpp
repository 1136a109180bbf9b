/*
 * Loads character portraits on demand, keeps a bounded cache of them and hands each one to the
 * callback that asked for it. A request is filed under a key made of character and variation; a
 * cached portrait answers it at once, otherwise a new manage presenter loads as a coroutine and
 * answers on arrival. That presenter wraps the loaded character and forwards motions, position and
 * opacity to it. The utility at the end builds the character object for the presenter, and also
 * offers the route that requests, places, poses and reveals a portrait.
 */
#include "client/characters3d/portraits/portrait_character_manager.h"

#include <algorithm>

#include "client/core/util/action_extensions.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Sets the layer on the object and then, depth first, on its whole subtree. A null object is
// ignored, so callers need not check.
void SetLayerRecursively(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

// Removes the references that test false. The loops that dereference entries without a check rely
// on this having run first.
template <class List>
void DropDead(List& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
}

// The built-in manage presenter: it places the portrait under its own rectangle.
engine::GameObject* BuildManagePresenterObject() {
  engine::GameObject* go = engine::GameObject::CreateUI("PortraitCharacterManagePresenter");
  auto* view = go->AddComponent<PortraitCharacterManageView>();
  // The object's own rectangle serves as the character root, so the loaded portrait becomes its
  // direct child and moves when SetPosition moves that rectangle.
  view->_characterRoot = go->rectTransform();
  auto* presenter = go->AddComponent<PortraitCharacterManagePresenter>();
  presenter->_view = view;
  return go;
}

}  // namespace

// ---- manage view and presenter -----------------------------------------------------------------

void PortraitCharacterManageView::SetPosition(float x, float y) {
  if (_characterRoot) _characterRoot->SetAnchoredPosition({x, y});
}

void PortraitCharacterManagePresenter::StartLoadPortraitCharacter(int32_t characterId, int32_t variationId,
                                                                  std::function<void()> callback) {
  StartCoroutine(LoadPortraitCharacterEnumerator(characterId, variationId, std::move(callback)));
}

engine::Steps PortraitCharacterManagePresenter::LoadPortraitCharacterEnumerator(int32_t characterId, int32_t variationId,
                                                                                std::function<void()> callback) {
  // The ids are stored on the presenter because TrimCache later rebuilds the portrait's key from
  // them.
  Model.CharacterId = characterId;
  Model.VariationId = variationId;
  // The load spans frames and the presenter may be destroyed meanwhile, so the lambda tests a
  // reference instead of using a bare this.
  engine::Ref<PortraitCharacterManagePresenter> self(this);
  engine::Transform* root =
      _view && _view->CharacterRoot() ? static_cast<engine::Transform*>(_view->CharacterRoot()) : transform();
  engine::Steps load = PortraitCharacterUtility::LoadPortraitCharacter(root, characterId, variationId, true,
                                                                       [self](PortraitCharacterPresenter* p) {
                                                                         if (self) self->_character = p;
                                                                       });
  // Waits for the nested load to finish, so a portrait it delivered is already in _character when
  // the callback below runs.
  co_yield load;
  Zel::Common::ActionExtensions::SafeCall(callback);
}

bool PortraitCharacterManagePresenter::IsActive() const { return gameObject()->activeSelf(); }
void PortraitCharacterManagePresenter::SetCharacterActive(bool active) { gameObject()->SetActive(active); }

void PortraitCharacterManagePresenter::SetPosition(float x, float y) {
  if (_view) _view->SetPosition(x, y);
}

// Without a loaded character nothing happens, and the current ids stay untouched. Otherwise each
// part is decided separately: with isOverrideEqualAnimation false, body 3 already current and a
// set asking for body 3 and a different eye motion, the body carries on and the eyes change.
void PortraitCharacterManagePresenter::PlayAnimation(const PortraitMotionSet& motion, bool isOverrideEqualAnimation) {
  if (!_character) return;
  const bool isSafe = !isOverrideEqualAnimation;
  PlayBodyAnimation(motion.BodyMotionId, isSafe);
  PlayEyeAnimation(motion.EyeMotionId, isSafe);
  PlayMouthAnimation(motion.MouthMotionId, isSafe);
  // The whole set is noted, including parts skipped above because their id was already current.
  _character->NoteMotionSet(motion);
}

// With isSafe, asking for the current id is a no-op, which keeps a running motion from restarting;
// without it the same id is sent again. The eye and mouth versions follow the same rule.
void PortraitCharacterManagePresenter::PlayBodyAnimation(int32_t id, bool isSafe) {
  if (isSafe && id == _currentPlayBodyAnimId) return;
  _currentPlayBodyAnimId = id;
  if (_character) _character->PlayBodyAnimation(id, false);
}

void PortraitCharacterManagePresenter::PlayEyeAnimation(int32_t id, bool isSafe) {
  if (isSafe && id == _currentPlayEyeAnimId) return;
  _currentPlayEyeAnimId = id;
  if (_character) _character->PlayEyeAnimation(id);
}

void PortraitCharacterManagePresenter::PlayMouthAnimation(int32_t id, bool isSafe) {
  if (isSafe && id == _currentPlayMouthAnimId) return;
  _currentPlayMouthAnimId = id;
  if (_character) _character->PlayMouthAnimation(id);
}

void PortraitCharacterManagePresenter::SetEndAnimationMotion(const PortraitMotionSet& motion) {
  if (_character) _character->SetEndAnimationMotion(motion);
}
void PortraitCharacterManagePresenter::SetOpacity(float value) {
  if (_character) _character->SetOpacity(value);
}
void PortraitCharacterManagePresenter::PlayEndAnimation() {
  if (_character) _character->PlayEndAnimation();
}

// ---- manager -----------------------------------------------------------------------------------

std::string PortraitCharacterManager::GetCharacterKey(int32_t characterId, int32_t variationId) {
  // With a separator: character 2 variation 51 and character 25 variation 1 are two portraits.
  return std::to_string(characterId) + "_" + std::to_string(variationId);
}

std::string PortraitCharacterManager::PrefabPath() const {
  // The manager's asset when there is one; without it the manager makes its canvas itself.
  return engine::Templates::Has(kPrefabPath) ? kPrefabPath : "";
}

void PortraitCharacterManager::OnInitialize() {
  // A canvas that is already set is kept. One made here is a child of the manager, so the
  // recursive layer call below reaches it too.
  if (!_canvas) {
    engine::GameObject* c = engine::GameObject::CreateUI("Canvas", transform());
    _canvas = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::CanvasScaler>();
  }
  SetLayerRecursively(gameObject(), _layer);
}

// Tries the assigned source object first, then the registered template if no source is assigned,
// and finally builds the object in code.
PortraitCharacterManagePresenter* PortraitCharacterManager::CreateManagePresenter() {
  engine::Transform* parent = _canvas ? _canvas->transform() : transform();
  engine::GameObject* go = nullptr;
  if (_characterPortraitManagePresenterSrc)
    go = engine::Instantiate(_characterPortraitManagePresenterSrc.get(), parent, false);
  else if (engine::Templates::Has(kManagePresenterTemplate))
    go = engine::InstantiateTemplate(kManagePresenterTemplate, parent);
  // An instance lacking the presenter component is discarded and replaced by the built-in one,
  // which has it; the component fetched at the end therefore exists.
  if (!go || !go->GetComponent<PortraitCharacterManagePresenter>()) {
    if (go) engine::Object::Destroy(go);
    go = BuildManagePresenterObject();
    go->transform()->SetParent(parent, false);
  }
  SetLayerRecursively(go, _layer);
  return go->GetComponent<PortraitCharacterManagePresenter>();
}

void PortraitCharacterManager::GetPortraitCharacter(int32_t characterId, int32_t variationId,
                                                    std::function<void(PortraitCharacterManagePresenter*)> callback) {
  const std::string key = GetCharacterKey(characterId, variationId);
  // One callback is kept per key. If 2_51 is requested twice while it loads, the second callback
  // replaces the first and is the one that runs.
  _taskCueDic[key] = std::move(callback);
  DropDead(_loadingCharacterList);
  DropDead(_cachedCharacterList);
  // A load for this character is already under way. Its completion uses the same key and so picks
  // up the callback just filed.
  for (const auto& m : _loadingCharacterList)
    if (m->IsEqualCharacter(characterId, variationId)) return;
  for (const auto& m : _cachedCharacterList)
    if (m->IsEqualCharacter(characterId, variationId)) {
      // The callback runs inside this call and may itself change the cache list, so the loop must
      // be left straight afterwards.
      RunTask(key, m.get());
      return;
    }
  PortraitCharacterManagePresenter* m = CreateManagePresenter();
  m->Initialize();
  engine::Ref<PortraitCharacterManagePresenter> ref(m);
  // Listed before the load starts, so that OnLoaded finds the entry to remove however soon the
  // load completes.
  _loadingCharacterList.push_back(ref);
  engine::Ref<PortraitCharacterManager> self(this);
  m->StartLoadPortraitCharacter(characterId, variationId, [self, ref, key] {
    if (self) self->OnLoaded(ref, key);
  });
}

// Moves a portrait from the loading list to the cache, trims the cache, then runs the waiting
// callback. The loading entry is removed before the null test, so a presenter that died does not
// linger there.
void PortraitCharacterManager::OnLoaded(engine::Ref<PortraitCharacterManagePresenter> m, const std::string& key) {
  auto it = std::find(_loadingCharacterList.begin(), _loadingCharacterList.end(), m);
  if (it != _loadingCharacterList.end()) _loadingCharacterList.erase(it);
  if (!m) return;
  _cachedCharacterList.push_back(m);
  TrimCache(m.get());
  RunTask(key, m.get());
}

// Evicts from the front, which is the oldest arrival because new ones are appended. If the limit
// were 3 and four portraits were loaded, one pass removes one, the next count is 3 and the loop
// ends. The newcomer is exempt, since its callback is still to run.
void PortraitCharacterManager::TrimCache(const PortraitCharacterManagePresenter* arrived) {
  DropDead(_cachedCharacterList);
  // Entries whose character or view is missing, or not yet loaded, neither count towards the limit
  // nor get evicted.
  auto loaded = [](const engine::Ref<PortraitCharacterManagePresenter>& m) {
    return m->Character() && m->Character()->View() && m->Character()->View()->IsLoaded();
  };
  for (;;) {
    const auto count = std::count_if(_cachedCharacterList.begin(), _cachedCharacterList.end(), loaded);
    if (count <= MaxCacheCount) return;
    auto victim = std::find_if(_cachedCharacterList.begin(), _cachedCharacterList.end(), [&](const auto& m) {
      return loaded(m) && m.get() != arrived &&
             GetCharacterKey(m->Model.CharacterId, m->Model.VariationId) != ForcePortraitCharacterIdKey;
    });
    // When only exempt portraits are left, the cache stays above its limit; without this exit the
    // loop would never end.
    if (victim == _cachedCharacterList.end()) return;
    // Copied before the erase, which invalidates the iterator; the key and the object are still
    // needed below.
    engine::Ref<PortraitCharacterManagePresenter> gone = *victim;
    _cachedCharacterList.erase(victim);
    _taskCueDic.erase(GetCharacterKey(gone->Model.CharacterId, gone->Model.VariationId));
    engine::Object::DestroyImmediate(gone->gameObject());
  }
}

void PortraitCharacterManager::RunTask(const std::string& key, PortraitCharacterManagePresenter* m) {
  auto it = _taskCueDic.find(key);
  if (it == _taskCueDic.end()) {
    engine::Debug::LogWarning("PortraitCharacterManager: the 2D character " + key + " has no pending task", this);
    return;
  }
  // The task is taken out of the map before it is called. A callback that requests the same
  // portrait again can then file a new task without it being erased here.
  auto task = std::move(it->second);
  _taskCueDic.erase(it);
  Zel::Common::ActionExtensions::SafeCall(task, m);
}

// A portrait still loading counts as not cached. Dead entries are skipped, not removed, because
// the method is const.
bool PortraitCharacterManager::IsCachedCharacter(int32_t characterId, int32_t variationId) const {
  for (const auto& m : _cachedCharacterList)
    if (m && m->IsEqualCharacter(characterId, variationId)) return true;
  return false;
}

// Returns a snapshot of bare pointers, valid only while the portraits live; it lets callers loop
// without touching the list itself.
std::vector<PortraitCharacterManagePresenter*> PortraitCharacterManager::CachedCharacters() const {
  std::vector<PortraitCharacterManagePresenter*> out;
  for (const auto& m : _cachedCharacterList)
    if (m) out.push_back(m.get());
  return out;
}

std::vector<PortraitCharacterManagePresenter*> PortraitCharacterManager::Characters() const {
  std::vector<PortraitCharacterManagePresenter*> out = CachedCharacters();
  for (const auto& m : _loadingCharacterList)
    if (m) out.push_back(m.get());
  return out;
}

void PortraitCharacterManager::AllHidePortraitCharacter() {
  for (PortraitCharacterManagePresenter* m : CachedCharacters()) m->SetCharacterActive(false);
}

// Affects cached portraits and all pending callbacks. Loads under way continue and join the cache
// on arrival; unless requested again in between, they find no task and RunTask logs a warning.
void PortraitCharacterManager::DestroyAllPortraitCharacter() {
  for (PortraitCharacterManagePresenter* m : CachedCharacters()) engine::Object::Destroy(m->gameObject());
  _cachedCharacterList.clear();
  _taskCueDic.clear();
}

void PortraitCharacterManager::SetRenderCamera(engine::Camera* camera) {
  _camera = camera;
  if (_canvas) _canvas->SetWorldCamera(camera);
}

void PortraitCharacterManager::SetLayer(int layer) {
  // Remembered as well as applied, because presenters created later take their layer from this
  // field.
  _layer = layer;
  SetLayerRecursively(gameObject(), layer);
}

// ---- loading utility ---------------------------------------------------------------------------

engine::Steps PortraitCharacterUtility::LoadPortraitCharacter(engine::Transform* parent, int32_t characterId, int32_t variationId,
                                                              bool isAspectRatio,
                                                              std::function<void(PortraitCharacterPresenter*)> ended) {
  engine::GameObject* go =
      engine::Templates::Has(kPortraitCharacterTemplate) ? engine::InstantiateTemplate(kPortraitCharacterTemplate) : nullptr;
  if (!go || !go->GetComponent<PortraitCharacterPresenter>()) {
    if (go) engine::Object::Destroy(go);
    go = BuildPortraitCharacterObject();
  }
  // Parent first: the layer is copied from the parent, and the resets below are local, so they put
  // the portrait at the parent's origin, unrotated and at scale 1, whatever the template held.
  go->transform()->SetParent(parent, false);
  if (parent) SetLayerRecursively(go, parent->gameObject()->layer());
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalRotation(engine::Quaternion::identity());
  go->transform()->SetLocalScale({1, 1, 1});
  engine::Ref<PortraitCharacterPresenter> presenter(go->GetComponent<PortraitCharacterPresenter>());
  engine::Steps init = presenter->InitializeEnumerator(characterId, variationId, isAspectRatio, nullptr);
  co_yield init;
  // If the object was destroyed during initialisation, ended is not called.
  if (presenter) Zel::Common::ActionExtensions::SafeCall(ended, presenter.get());
}

void PortraitCharacterUtility::ShowPortraitCharacterAndPlayAnim(const PortraitCharacterPlacement& placement,
                                                                const NavigatorMotionIdSet& animData,
                                                                std::optional<PortraitMotionSet> endAnimationMotion,
                                                                std::function<void(PortraitCharacterManagePresenter*)> callback) {
  PortraitCharacterManager* manager = PortraitCharacterManager::Instance();
  if (!manager) return;
  // Read before the request, which can itself fill the cache and run the callback. The captured
  // value tells a portrait that was ready beforehand from one that had to load.
  const bool cached = manager->IsCachedCharacter(placement.CharacterId, placement.VariationId);
  manager->GetPortraitCharacter(
      placement.CharacterId, placement.VariationId,
      [cached, placement, animData, endAnimationMotion, callback](PortraitCharacterManagePresenter* m) {
        if (!m) return;
        // A cached portrait may have been switched off by AllHidePortraitCharacter.
        m->SetCharacterActive(true);
        // A newly loaded portrait stays transparent while it is placed and posed; the coroutine
        // below sets the opacity to 1.
        if (!cached) m->SetOpacity(0);
        m->SetPosition(placement.PortraitCharacterPosition.x, placement.PortraitCharacterPosition.y);
        if (PortraitCharacterPresenter* c = m->Character()) c->Data = placement;
        m->PlayAnimation(animData.MotionSet(), animData.IsOverrideEqualAnimation);
        if (endAnimationMotion) m->SetEndAnimationMotion(*endAnimationMotion);
        if (cached) {
          Zel::Common::ActionExtensions::SafeCall(callback, m);
          return;
        }
        // A new portrait becomes opaque a frame later, once it has been placed and posed.
        engine::Ref<PortraitCharacterManagePresenter> ref(m);
        // The reference and callback are passed as parameters, not captured: parameters are copied
        // into the coroutine's frame, while the lambda object is gone by the time it resumes.
        m->StartCoroutine([](engine::Ref<PortraitCharacterManagePresenter> r,
                             std::function<void(PortraitCharacterManagePresenter*)> cb) -> engine::Steps {
          co_yield engine::NextFrame{};
          // The portrait may have been destroyed during the frame waited; the callback is then not
          // called.
          if (!r) co_return;
          r->SetOpacity(1);
          Zel::Common::ActionExtensions::SafeCall(cb, r.get());
        }(ref, callback));
      });
}

}  // namespace Ludra
