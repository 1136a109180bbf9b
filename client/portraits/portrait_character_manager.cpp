/*
 * Hands out 2D portraits by character and variation, loading each once and keeping a bounded
 * number of loaded ones for reuse. A request stores its callback under a key made of the two ids.
 * It then goes to a cached portrait at once, joins a load already running, or creates a manage
 * presenter that starts a load. A finished load moves its presenter from the loading list to the
 * cached list, trims the older ones and runs the callback stored under the key. The utility
 * functions at the end build the portrait object beneath a presenter, and place, pose and reveal
 * it for a screen. Handles held across a wait are tested again afterwards, because the object may
 * be destroyed meanwhile.
 */
#include "client/portraits/portrait_character_manager.h"

#include <algorithm>

#include "client/core/util/action_extensions.h"
#include "client/resources/paths/asset_path_table.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Sets the layer on the object and, depth first, on everything below it. A null object ends the
// walk, so callers need no check of their own.
void SetLayerRecursively(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

// Removes handles whose object has been destroyed. The survivors keep their order, which TrimCache
// relies on to find the portrait that arrived first.
template <class List>
void DropDead(List& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
}

// The built-in manage presenter: it places the portrait under its own rectangle.
engine::GameObject* BuildManagePresenterObject() {
  engine::GameObject* go = engine::GameObject::CreateUI("CharacterCubismManagePresenter");
  auto* view = go->AddComponent<CharacterCubismManageView>();
  // The root the portrait hangs under is this object's own rectangle, so SetPosition on the view
  // moves the whole presenter and the portrait with it.
  view->_characterRoot = go->rectTransform();
  auto* presenter = go->AddComponent<CharacterCubismManagePresenter>();
  presenter->_view = view;
  return go;
}

}  // namespace

// ---- manage view and presenter -----------------------------------------------------------------

void CharacterCubismManageView::SetPosition(float x, float y) {
  if (_characterRoot) _characterRoot->SetAnchoredPosition({x, y});
}

void CharacterCubismManagePresenter::StartLoadCubismCharacter(int32_t characterId, int32_t variationId,
                                                              std::function<void()> callback) {
  StartCoroutine(LoadCubismCharacterEnumerator(characterId, variationId, std::move(callback)));
}

// Loads the portrait below the view's character root, or below this object when there is no such
// root. The inner callback stores the portrait before the outer one runs, so whoever is told of
// the end can already reach it through Character().
engine::Steps CharacterCubismManagePresenter::LoadCubismCharacterEnumerator(int32_t characterId, int32_t variationId,
                                                                            std::function<void()> callback) {
  // The ids are stored before the load is waited on. TrimCache later builds this presenter's key
  // from them.
  Model.CharacterId = characterId;
  Model.VariationId = variationId;
  engine::Ref<CharacterCubismManagePresenter> self(this);
  engine::Transform* root =
      _view && _view->CharacterRoot() ? static_cast<engine::Transform*>(_view->CharacterRoot()) : transform();
  engine::Steps load =
      CubismCharacterUtility::LoadCubismCharacter(root, characterId, variationId, true, [self](CharacterCubismPresenter* p) {
        if (self) self->_character = p;
      });
  co_yield load;
  Zel::Common::ActionExtensions::SafeCall(callback);
}

bool CharacterCubismManagePresenter::IsActive() const { return gameObject()->activeSelf(); }
void CharacterCubismManagePresenter::SetCharacterActive(bool active) { gameObject()->SetActive(active); }

void CharacterCubismManagePresenter::SetPosition(float x, float y) {
  if (_view) _view->SetPosition(x, y);
}

// Plays a motion set on the three layers, each judged separately. Without the override flag, a
// layer whose id equals the last one requested here is left running. If 3/5/1 was last asked for
// and 3/6/1 comes now, only the eye layer gets a new motion. With the flag, all three start again.
void CharacterCubismManagePresenter::PlayAnimation(const CubismMotionSet& motion, bool isOverrideEqualAnimation) {
  // Leaving here keeps the remembered ids untouched, so a set asked for before the portrait exists
  // does not make the same set be skipped later.
  if (!_character) return;
  const bool isSafe = !isOverrideEqualAnimation;
  PlayBodyAnimation(motion.BodyMotionId, isSafe);
  PlayEyeAnimation(motion.EyeMotionId, isSafe);
  PlayMouthAnimation(motion.MouthMotionId, isSafe);
  // The set is recorded as requested, even when every layer was skipped as already playing.
  _character->NoteMotionSet(motion);
}

// With isSafe set, a repeat of the remembered id returns early, so the motion is not restarted.
// The eye and mouth versions work the same way with ids of their own.
void CharacterCubismManagePresenter::PlayBodyAnimation(int32_t id, bool isSafe) {
  if (isSafe && id == _currentPlayBodyAnimId) return;
  _currentPlayBodyAnimId = id;
  if (_character) _character->PlayBodyAnimation(id, false);
}

void CharacterCubismManagePresenter::PlayEyeAnimation(int32_t id, bool isSafe) {
  if (isSafe && id == _currentPlayEyeAnimId) return;
  _currentPlayEyeAnimId = id;
  if (_character) _character->PlayEyeAnimation(id);
}

void CharacterCubismManagePresenter::PlayMouthAnimation(int32_t id, bool isSafe) {
  if (isSafe && id == _currentPlayMouthAnimId) return;
  _currentPlayMouthAnimId = id;
  if (_character) _character->PlayMouthAnimation(id);
}

void CharacterCubismManagePresenter::SetEndAnimationMotion(const CubismMotionSet& motion) {
  if (_character) _character->SetEndAnimationMotion(motion);
}
void CharacterCubismManagePresenter::SetOpacity(float value) {
  if (_character) _character->SetOpacity(value);
}
void CharacterCubismManagePresenter::PlayEndAnimation() {
  if (_character) _character->PlayEndAnimation();
}

// ---- manager -----------------------------------------------------------------------------------

std::string CharacterCubismManager::GetCharacterKey(int32_t characterId, int32_t variationId) {
  // With a separator: character 2 variation 51 and character 25 variation 1 are two portraits.
  return std::to_string(characterId) + "_" + std::to_string(variationId);
}

std::string CharacterCubismManager::PrefabPath() const {
  // The manager's asset when there is one; without it the manager makes its canvas itself.
  return engine::Templates::Has(kPrefabPath) ? kPrefabPath : "";
}

void CharacterCubismManager::OnInitialize() {
  // Creates the canvas only if none is set yet, so one supplied by a template is kept.
  if (!_canvas) {
    engine::GameObject* c = engine::GameObject::CreateUI("Canvas", transform());
    _canvas = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::CanvasScaler>();
  }
  SetLayerRecursively(gameObject(), _layer);
}

// Tries three sources in turn: the source object set on the manager, the registered template, and
// a presenter built in code. An instance without the presenter component is destroyed and replaced
// by the built one, so the returned pointer comes from an object that has the component.
CharacterCubismManagePresenter* CharacterCubismManager::CreateManagePresenter() {
  engine::Transform* parent = _canvas ? _canvas->transform() : transform();
  engine::GameObject* go = nullptr;
  if (_characterCubismManagePresenterSrc)
    go = engine::Instantiate(_characterCubismManagePresenterSrc.get(), parent, false);
  else if (engine::Templates::Has(kManagePresenterTemplate))
    go = engine::InstantiateTemplate(kManagePresenterTemplate, parent);
  if (!go || !go->GetComponent<CharacterCubismManagePresenter>()) {
    if (go) engine::Object::Destroy(go);
    go = BuildManagePresenterObject();
    go->transform()->SetParent(parent, false);
  }
  // Done after parenting because a new object does not take its layer from the parent here; it
  // gets the one last given to SetLayer.
  SetLayerRecursively(go, _layer);
  return go->GetComponent<CharacterCubismManagePresenter>();
}

// Delivers the portrait through the callback, within this call if it is cached and otherwise when
// its load ends. One callback is kept per key, so a second request for a character still loading
// replaces the first one's callback, and only the later caller is answered.
void CharacterCubismManager::GetCubismCharacter(int32_t characterId, int32_t variationId,
                                                std::function<void(CharacterCubismManagePresenter*)> callback) {
  const std::string key = GetCharacterKey(characterId, variationId);
  // Stored before the lists are searched, since both the cached path and OnLoaded fetch the
  // callback from here by key.
  _taskCueDic[key] = std::move(callback);
  DropDead(_loadingCharacterList);
  DropDead(_cachedCharacterList);
  // A load for the same character is already running; its OnLoaded will find the callback just
  // stored, so no second presenter is made.
  for (const auto& m : _loadingCharacterList)
    if (m->IsEqualCharacter(characterId, variationId)) return;
  for (const auto& m : _cachedCharacterList)
    if (m->IsEqualCharacter(characterId, variationId)) {
      RunTask(key, m.get());
      return;
    }
  CharacterCubismManagePresenter* m = CreateManagePresenter();
  m->Initialize();
  engine::Ref<CharacterCubismManagePresenter> ref(m);
  // Listed before the load starts, so OnLoaded finds the entry to move even if the load finishes
  // inside the next call.
  _loadingCharacterList.push_back(ref);
  // The load can outlive the manager or the presenter, so the callback holds handles that can be
  // tested instead of raw pointers.
  engine::Ref<CharacterCubismManager> self(this);
  m->StartLoadCubismCharacter(characterId, variationId, [self, ref, key] {
    if (self) self->OnLoaded(ref, key);
  });
}

void CharacterCubismManager::OnLoaded(engine::Ref<CharacterCubismManagePresenter> m, const std::string& key) {
  auto it = std::find(_loadingCharacterList.begin(), _loadingCharacterList.end(), m);
  if (it != _loadingCharacterList.end()) _loadingCharacterList.erase(it);
  if (!m) return;
  _cachedCharacterList.push_back(m);
  // The new arrival is passed along so that trimming cannot destroy the portrait about to be
  // handed to the callback.
  TrimCache(m.get());
  RunTask(key, m.get());
}

// Destroys loaded portraits, earliest arrival first, until no more than MaxCacheCount remain.
// Order counts from arrival, not from last use. Suppose the limit were 2 and the list A, B, C with
// C just arrived: the count is 3, A goes, the count is 2 and the loop ends. If A's key were
// ForceCubismCharacterIdKey, B would go instead.
void CharacterCubismManager::TrimCache(const CharacterCubismManagePresenter* arrived) {
  DropDead(_cachedCharacterList);
  // A portrait whose container was missing has no model, so it neither counts towards the limit
  // nor gets picked for removal.
  auto loaded = [](const engine::Ref<CharacterCubismManagePresenter>& m) {
    return m->Character() && m->Character()->View() && m->Character()->View()->IsLoaded();
  };
  for (;;) {
    const auto count = std::count_if(_cachedCharacterList.begin(), _cachedCharacterList.end(), loaded);
    if (count <= MaxCacheCount) return;
    auto victim = std::find_if(_cachedCharacterList.begin(), _cachedCharacterList.end(), [&](const auto& m) {
      return loaded(m) && m.get() != arrived &&
             GetCharacterKey(m->Model.CharacterId, m->Model.VariationId) != ForceCubismCharacterIdKey;
    });
    // Only the new arrival and the forced character are left to choose from, so the cache stays
    // above its limit rather than losing either.
    if (victim == _cachedCharacterList.end()) return;
    // Copied before the erase, which invalidates the iterator; the ids and the object are still
    // needed below.
    engine::Ref<CharacterCubismManagePresenter> gone = *victim;
    _cachedCharacterList.erase(victim);
    _taskCueDic.erase(GetCharacterKey(gone->Model.CharacterId, gone->Model.VariationId));
    engine::Object::DestroyImmediate(gone->gameObject());
  }
}

// Runs the callback waiting under the key, once. A key with nothing waiting is logged and
// otherwise ignored.
void CharacterCubismManager::RunTask(const std::string& key, CharacterCubismManagePresenter* m) {
  auto it = _taskCueDic.find(key);
  if (it == _taskCueDic.end()) {
    engine::Debug::LogWarning("CharacterCubismManager: the 2D character " + key + " has no pending task", this);
    return;
  }
  // Taken out of the map before it is called, so a callback that requests the same character again
  // can store a new entry without having it erased on return.
  auto task = std::move(it->second);
  _taskCueDic.erase(it);
  Zel::Common::ActionExtensions::SafeCall(task, m);
}

bool CharacterCubismManager::IsCachedCharacter(int32_t characterId, int32_t variationId) const {
  // Destroyed portraits stay in the list until the next request or trim, so each handle is tested
  // before use.
  for (const auto& m : _cachedCharacterList)
    if (m && m->IsEqualCharacter(characterId, variationId)) return true;
  return false;
}

// Returns a copy of the list as plain pointers, without destroyed entries. The pointers do not
// keep anything alive: a later load may trim a portrait, so they should not be held across frames.
std::vector<CharacterCubismManagePresenter*> CharacterCubismManager::CachedCharacters() const {
  std::vector<CharacterCubismManagePresenter*> out;
  for (const auto& m : _cachedCharacterList)
    if (m) out.push_back(m.get());
  return out;
}

std::vector<CharacterCubismManagePresenter*> CharacterCubismManager::Characters() const {
  std::vector<CharacterCubismManagePresenter*> out = CachedCharacters();
  for (const auto& m : _loadingCharacterList)
    if (m) out.push_back(m.get());
  return out;
}

// Hides the cached portraits but keeps them loaded and cached, so the next request for one is
// answered without a load. Those still loading are not touched.
void CharacterCubismManager::AllHideCubismCharacter() {
  for (CharacterCubismManagePresenter* m : CachedCharacters()) m->SetCharacterActive(false);
}

// Waiting callbacks are dropped together with the cached portraits. A portrait still loading is
// not destroyed; it joins the cache when it arrives, and unless it was requested again meanwhile,
// RunTask only logs a warning for it.
void CharacterCubismManager::DestroyAllCubismCharacter() {
  for (CharacterCubismManagePresenter* m : CachedCharacters()) engine::Object::Destroy(m->gameObject());
  _cachedCharacterList.clear();
  _taskCueDic.clear();
}

void CharacterCubismManager::SetRenderCamera(engine::Camera* camera) {
  _camera = camera;
  if (_canvas) _canvas->SetWorldCamera(camera);
}

// The layer is remembered as well as applied, so presenters created later are put on it too.
void CharacterCubismManager::SetLayer(int layer) {
  _layer = layer;
  SetLayerRecursively(gameObject(), layer);
}

// ---- loading utility ---------------------------------------------------------------------------

engine::Steps CubismCharacterUtility::LoadCubismCharacter(engine::Transform* parent, int32_t characterId, int32_t variationId,
                                                          bool isAspectRatio,
                                                          std::function<void(CharacterCubismPresenter*)> ended) {
  const std::string prefab = AssetPathTable::GetCharacterCubismPrefab();
  engine::GameObject* go = engine::Templates::Has(prefab) ? engine::InstantiateTemplate(prefab) : nullptr;
  // Falls back to the portrait built in code when there is no template or its instance lacks the
  // presenter component.
  if (!go || !go->GetComponent<CharacterCubismPresenter>()) {
    if (go) engine::Object::Destroy(go);
    go = BuildPortraitCharacterObject();
  }
  // The parent is set without keeping the world placement, and the local position, rotation and
  // scale are then reset, so whatever placement the template carried is lost and the parent alone
  // decides it.
  go->transform()->SetParent(parent, false);
  if (parent) SetLayerRecursively(go, parent->gameObject()->layer());
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalRotation(engine::Quaternion::identity());
  go->transform()->SetLocalScale({1, 1, 1});
  // The portrait may be destroyed while it loads, so a handle is kept and tested after the wait;
  // if it is gone, `ended` is not called.
  engine::Ref<CharacterCubismPresenter> presenter(go->GetComponent<CharacterCubismPresenter>());
  engine::Steps init = presenter->InitializeEnumerator(characterId, variationId, isAspectRatio, nullptr);
  co_yield init;
  if (presenter) Zel::Common::ActionExtensions::SafeCall(ended, presenter.get());
}

void CubismCharacterUtility::ShowCubismCharacterAndPlayAnim(const CubismCharacterPlacement& placement,
                                                            const NavigatorMotionIdSet& animData,
                                                            std::optional<CubismMotionSet> endAnimationMotion,
                                                            std::function<void(CharacterCubismManagePresenter*)> callback) {
  CharacterCubismManager* manager = CharacterCubismManager::Instance();
  if (!manager) return;
  // Asked before the request, because by the time the callback runs the portrait is in the cached
  // list either way. One that is still loading counts as new and is revealed like a new one.
  const bool cached = manager->IsCachedCharacter(placement.CharacterId, placement.VariationId);
  manager->GetCubismCharacter(placement.CharacterId, placement.VariationId,
                              [cached, placement, animData, endAnimationMotion, callback](CharacterCubismManagePresenter* m) {
                                if (!m) return;
                                // A hidden portrait starts nothing on its object: it is shown first.
                                m->SetCharacterActive(true);
                                m->StartCoroutine(ShowCubismCharacter(engine::Ref<CharacterCubismManagePresenter>(m), cached,
                                                                      placement, animData, endAnimationMotion, callback));
                              });
}

// Places and poses the portrait, then calls back. A cached one is handled without waiting a frame
// and keeps its opacity, so it does not blink; a new one is held at opacity 0 for one frame.
engine::Steps CubismCharacterUtility::ShowCubismCharacter(engine::Ref<CharacterCubismManagePresenter> character,
                                                          bool isExistCachedEqualChara, CubismCharacterPlacement characterData,
                                                          NavigatorMotionIdSet animData,
                                                          std::optional<CubismMotionSet> endAnimationMotionData,
                                                          std::function<void(CharacterCubismManagePresenter*)> callback) {
  if (!character) co_return;
  character->SetCharacterActive(true);
  if (!isExistCachedEqualChara) character->SetOpacity(0);
  character->SetPosition(characterData.CubismCharacterPosition.x, characterData.CubismCharacterPosition.y);
  if (CharacterCubismPresenter* c = character->Character()) c->Data = characterData;
  character->PlayAnimation(animData.MotionSet(), animData.IsOverrideEqualAnimation);
  // Without a new end set, a cached portrait keeps the one it was given earlier.
  if (endAnimationMotionData) character->SetEndAnimationMotion(*endAnimationMotionData);
  if (!isExistCachedEqualChara) {
    // A new portrait becomes opaque a frame later, once it has been placed and posed.
    co_yield engine::NextFrame{};
    // The portrait can be destroyed during the frame waited; the callback is then not called.
    if (!character) co_return;
    character->SetOpacity(1);
  }
  Zel::Common::ActionExtensions::SafeCall(callback, character.get());
}

}  // namespace Ludra
