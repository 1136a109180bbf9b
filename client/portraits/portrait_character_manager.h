#pragma once
// The scene-wide portrait cache: portraits handed out by character and variation, the last
// loaded one kept ready, one pending request per character while its portrait loads, and one
// character a screen may reserve. Each cached portrait sits in a manage presenter that places it
// on the portrait canvas and does not restart a motion already asked for. The loading utility
// turns a screen's placement into a manager request and the show steps, and loads portraits
// the story player drives itself.
//
// Cache rules: at most `MaxCacheCount` loaded portraits stay besides the reserved one; when a
// portrait arrives, the oldest cached one that is neither the reserved one nor the new one goes.
// An empty portrait (its container missing) holds nothing and does not count.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/portraits/portrait_character.h"
#include "client/core/app/zel_singleton.h"

namespace Ludra {

struct NavigatorCharacterConst {
  static constexpr float CubismCharacterAnimationTime = 1.0f;
  struct Top {
    static constexpr engine::Vector2 BalloonSize{0, 0};
  };
};

struct CubismCharacterKeyModel {
  int32_t CharacterId = 0;
  int32_t VariationId = 0;
};

class CharacterCubismManageView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::RectTransform> _characterRoot;
  engine::RectTransform* CharacterRoot() const { return _characterRoot.get(); }
  void SetPosition(float x, float y);
};

class CharacterCubismManagePresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<CharacterCubismManageView> _view;
  CubismCharacterKeyModel Model;
  CharacterCubismPresenter* Character() const { return _character.get(); }

  void Initialize() { Model = CubismCharacterKeyModel{}; }
  void Bind() {}
  void SetEvent() {}
  void StartLoadCubismCharacter(int32_t characterId, int32_t variationId, std::function<void()> callback);
  engine::Steps LoadCubismCharacterEnumerator(int32_t characterId, int32_t variationId, std::function<void()> callback);
  bool IsEqualCharacter(int32_t characterId, int32_t variationId) const {
    return Model.CharacterId == characterId && Model.VariationId == variationId;
  }
  bool IsActive() const;
  void SetCharacterActive(bool active);
  void SetPosition(float x, float y);
  // Plays the set's motions; equal to those last asked for, a layer is left alone unless
  // `isOverrideEqualAnimation`.
  void PlayAnimation(const CubismMotionSet& motion, bool isOverrideEqualAnimation);
  // With `isSafe`, an id equal to the last one asked for on that layer does nothing.
  void PlayBodyAnimation(int32_t id, bool isSafe);
  void PlayEyeAnimation(int32_t id, bool isSafe);
  void PlayMouthAnimation(int32_t id, bool isSafe);
  void SetEndAnimationMotion(const CubismMotionSet& motion);
  void SetOpacity(float value);
  void PlayEndAnimation();

 private:
  int32_t _currentPlayBodyAnimId = -1;
  int32_t _currentPlayEyeAnimId = -1;
  int32_t _currentPlayMouthAnimId = -1;
  engine::Ref<CharacterCubismPresenter> _character;
};

class CharacterCubismManager : public Zel::Common::Zel_SingletonBehaviour<CharacterCubismManager> {
 public:
  static constexpr int32_t MaxCacheCount = 1;
  static constexpr const char* kPrefabPath = "CharacterCubismManager";
  // The manage presenter template a manager without one of its own builds from.
  static constexpr const char* kManagePresenterTemplate = "CharacterCubismManagePresenter";

  // Set on the asset: the manage presenter template and the canvas they are made under.
  engine::Ref<engine::GameObject> _characterCubismManagePresenterSrc;
  engine::Ref<engine::Canvas> _canvas;

  // The character key, also that of a reservation: "<character>_<variation>".
  static std::string GetCharacterKey(int32_t characterId, int32_t variationId);
  std::string ForceCubismCharacterIdKey;

  void GetCubismCharacter(int32_t characterId, int32_t variationId,
                          std::function<void(CharacterCubismManagePresenter*)> callback);
  bool IsCachedCharacter(int32_t characterId, int32_t variationId) const;
  void AllHideCubismCharacter();
  void DestroyAllCubismCharacter();
  void SetRenderCamera(engine::Camera* camera);
  engine::Camera* RenderCamera() const { return _camera.get(); }
  void SetLayer(int layer);
  int Layer() const { return _layer; }

  // Cached portraits in order of arrival, then those still loading.
  std::vector<CharacterCubismManagePresenter*> Characters() const;
  std::vector<CharacterCubismManagePresenter*> CachedCharacters() const;
  bool HasPendingRequest(const std::string& key) const { return _taskCueDic.count(key) != 0; }

 protected:
  std::string PrefabPath() const override;
  void OnInitialize() override;

 private:
  CharacterCubismManagePresenter* CreateManagePresenter();
  void OnLoaded(engine::Ref<CharacterCubismManagePresenter> m, const std::string& key);
  void TrimCache(const CharacterCubismManagePresenter* arrived);
  void RunTask(const std::string& key, CharacterCubismManagePresenter* m);

  std::vector<engine::Ref<CharacterCubismManagePresenter>> _cachedCharacterList;
  std::vector<engine::Ref<CharacterCubismManagePresenter>> _loadingCharacterList;
  std::map<std::string, std::function<void(CharacterCubismManagePresenter*)>> _taskCueDic;
  engine::Ref<engine::Camera> _camera;
  int _layer = 22;
};

struct CubismCharacterUtility {
  // Loads a portrait under `parent` (its layer, a reset local transform), initialises it and calls
  // back with its presenter. The portrait is the template `AssetPathTable::GetCharacterCubismPrefab`
  // when one is registered, else the built-in one.
  static engine::Steps LoadCubismCharacter(engine::Transform* parent, int32_t characterId, int32_t variationId,
                                           bool isAspectRatio, std::function<void(CharacterCubismPresenter*)> ended);
  // Asks the manager for the placement's portrait; when it is there: activates it (transparent
  // when it was not cached), places it, plays the motions (equal ones skipped unless the request
  // says otherwise), keeps the end set and, a frame later for a new one, makes it opaque; then
  // calls back with its manage presenter.
  static void ShowCubismCharacterAndPlayAnim(const CubismCharacterPlacement& placement, const NavigatorMotionIdSet& animData,
                                             std::optional<CubismMotionSet> endAnimationMotion,
                                             std::function<void(CharacterCubismManagePresenter*)> callback);
  // The show itself, on a portrait the manager handed out: active, transparent when it was not
  // cached, placed, posed, its end set kept and, a frame later for a new one, opaque; then the
  // callback. Runs on the portrait's own object, so it ends with it.
  static engine::Steps ShowCubismCharacter(engine::Ref<CharacterCubismManagePresenter> character, bool isExistCachedEqualChara,
                                           CubismCharacterPlacement characterData, NavigatorMotionIdSet animData,
                                           std::optional<CubismMotionSet> endAnimationMotionData,
                                           std::function<void(CharacterCubismManagePresenter*)> callback);
};

}  // namespace Ludra
