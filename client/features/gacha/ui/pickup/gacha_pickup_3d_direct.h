#pragma once
// The gacha screen's pick-up characters in 3D: one character object per variation featured by
// any gacha of the list, its model loaded when first needed (under a loading effect), shown one
// at a time over a magic circle while the next one loads ahead. The order and the pauses are the
// gacha table's; this only shows the unit it is given.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "client/characters3d/character/character3d_out_game.h"
#include "client/screens/common/gacha/gacha_models.h"
#include "engine/camera/camera.h"
#include "engine/render/renderers.h"
#include "engine/rx/rx.h"

namespace Ludra {

class GachaPickUp3dDirectModel {
 public:
  using GachaPtr = std::shared_ptr<const Ludra::GachaInfoModel>;
  const engine::rx::ReactiveProperty<GachaPtr>& GachaInfoModel() const { return gacha_; }
  void SetGachaInfoModel(GachaPtr gacha) { gacha_.SetValue(std::move(gacha)); }

 private:
  engine::rx::ReactiveProperty<GachaPtr> gacha_{nullptr};
};

class GachaPickUp3dDirectView : public engine::MonoBehaviour {
 public:
  // The built-in magic circle under the characters.
  static constexpr const char* MagicCircleTemplate = "GachaPickUpMagicCircle";
  static constexpr int32_t MagicCircleLayer = 16;
  static inline const engine::Vector3 CharacterPosition{0, 0, 10};
  static inline const engine::Vector3 ParkedPosition{100, 100, 100};
  static inline const engine::Vector3 CharacterAngles{0, 180, 0};
  static inline const engine::Vector3 CharacterScale{1, 1, 1};
  static inline const engine::Vector3 MagicCircleScale{0.19f, 0.38f, 0.19f};
  static inline const engine::Vector3 MagicCircleAnglea{350, 0, 0};
  static inline const engine::Vector3 LoadingEffectOffset{0, 1.1f, 0};

  GachaPickUp3dDirectView() = default;
  GachaPickUp3dDirectView(const GachaPickUp3dDirectView& o)
      : MonoBehaviour(o), character3dGachaWorldPresenterPrefab(o.character3dGachaWorldPresenterPrefab),
        characterRoot(o.characterRoot), magicCirclePositionOffset(o.magicCirclePositionOffset),
        magicCirclePrefab(o.magicCirclePrefab), camera(o.camera), loadingEffectRoot(o.loadingEffectRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Once: the hidden magic circle under the character root.
  void CreateMagicCircle();
  void SetMagicCircleActive(bool active);
  // Replaces the cache: one parked, unloaded character per featured variation.
  void CreateCharactersUsedInEachGachaTable(const std::vector<std::shared_ptr<const GachaInfoModel>>& gachas);
  // Starts loading the unit's model under its loading effect, unless it is loaded.
  void LoadStartFirstShowPickUp3dCharacter(const GachaAppealUnitInfoModel& unit);
  // Shows `current` once it is loaded, then starts loading `next` ahead.
  engine::Steps UpdatePickUp3dCharacterEnumerator(GachaAppealUnitInfoModel current, GachaAppealUnitInfoModel next);
  void HideAllCharacter();
  // Stops a running model load; its character is left unloaded and parked.
  void CancelLoading();

  Character3dGachaWorldPresenter* CharacterOf(int32_t variationId) const;
  Character3dGachaWorldPresenter* CurrentShowCharacter() const { return currentShowCharacter.get(); }
  Character3dGachaWorldPresenter* LoadingCharacter() const { return loading3dCharacter.get(); }
  // Model loads started, for each variation.
  int32_t LoadCount(int32_t variationId) const;

  engine::TemplateRef character3dGachaWorldPresenterPrefab;
  engine::Ref<engine::Transform> characterRoot;
  engine::Vector3 magicCirclePositionOffset{-0.01f, -0.04f, 0};
  std::optional<engine::Vector3> magicCirclePosition;
  std::map<int32_t, engine::Ref<Character3dGachaWorldPresenter>> Character3dModelCacheDictionary;
  engine::TemplateRef magicCirclePrefab{MagicCircleTemplate};
  engine::Ref<engine::GameObject> magicCircleObj;
  engine::Ref<engine::MeshRenderer> MagicCircleMeshRenderer;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::RectTransform> loadingEffectRoot;

 private:
  static float AdjustmentRatio();
  void StartLoad(Character3dGachaWorldPresenter* character, int32_t variationId);
  engine::Steps Load3dModelEnumerator(engine::Ref<Character3dGachaWorldPresenter> character, int32_t variationId);
  void SetStartPose(Character3dGachaWorldPresenter* character);
  void ShowLoadingEffect(Character3dGachaWorldPresenter* character);

  bool cacheBuilt_ = false;
  engine::Ref<Character3dGachaWorldPresenter> loading3dCharacter;
  engine::Coroutine loading3dModelCoroutine;
  engine::Ref<Character3dGachaWorldPresenter> currentShowCharacter;
  std::map<int32_t, int32_t> loadCounts_;
};

class GachaPickUp3dDirectPresenter : public engine::MonoBehaviour {
 public:
  GachaPickUp3dDirectPresenter() = default;
  GachaPickUp3dDirectPresenter(const GachaPickUp3dDirectPresenter& o) : MonoBehaviour(o), view(o.view) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void Initialize();
  GachaPickUp3dDirectModel* Model() const { return model_.get(); }
  void StopUpdate();
  void CreateCharactersUsedInEachGachaTable(const std::vector<std::shared_ptr<const GachaInfoModel>>& gachas);
  void LoadStartFirstShowPickUp3dCharacter(const GachaAppealUnitInfoModel& unit);
  engine::Steps UpdatePickUp3dCharacterEnumerator(GachaAppealUnitInfoModel current, GachaAppealUnitInfoModel next);
  engine::MeshRenderer* MagicCircleMeshRenderer() const { return view ? view->MagicCircleMeshRenderer.get() : nullptr; }

  engine::Ref<GachaPickUp3dDirectView> view;

 private:
  void OnGachaInfoModelChanged(const GachaInfoModel& gacha);

  std::unique_ptr<GachaPickUp3dDirectModel> model_;
  engine::rx::Disposable gachaSubscription_;
};

// The direction as the gacha screen's template holds it, under `parent`: a character root, the
// camera that sees it, the built-in character and magic-circle templates.
GachaPickUp3dDirectPresenter* MakeGachaPickUp3dDirect(engine::Transform* parent);
void RegisterGachaPickUp3dTemplates();

}  // namespace Ludra
