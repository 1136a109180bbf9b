#pragma once
// The overdrive cut-in: when a player unit releases its overdrive, a full-screen cut-in sweeps the
// unit's art in over two scrolling bands coloured by its rarity, with the overdrive's name and
// reading, the charge level reached and two particle layers, while the unit's overdrive voice
// plays. The overdrive direction activates it, waits for its display, then asks for its closing.
// Presenter and view live on one object: activating the presenter's object shows the view, which
// deactivates the object at its first start and again once a closing has ended.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/anim/animation_curve.h"
#include "engine/math.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class Image;
class RawImage;
class Texture;
}  // namespace engine

namespace Ludra {

class LudraImageCustom;
class LudraTextMeshProText;
class PlayerBattleDataModel;

class SecretCutInView : public Zel::Common::MonoBase {
 public:
  // How long the cut-in is shown before its complete callback, and the fixed times of its entry.
  static constexpr float DisplaySeconds = 2.5f;
  static constexpr float CoverFadeSeconds = 0.5f;
  static constexpr float FrontEntrySeconds = 0.25f;
  static constexpr float BackDelaySeconds = 0.25f;
  static constexpr int32_t BackFirstMoveFrames = 10, BackSecondMoveFrames = 154;
  static constexpr float TextDelaySeconds = 0.15f, TextFadeSeconds = 0.1f;
  static constexpr float BandFadeSeconds = 0.25f;
  static constexpr float CloseSeconds = 0.5f;
  static constexpr const char* kChargeLabelKey = "InGameSecretCutInChargePercentage";
  static constexpr const char* kErrorPrefix = "CutInError ";
  static constexpr const char* kResetErrorPrefix = "CutIn Reset Error ";
  static float FrameToSecond(int32_t frames) { return frames / 60.0f; }

  engine::Ref<LudraTextMeshProText> rubyText, secretName;
  engine::Ref<LudraTextMeshProText> chargedPercentageText, chargedPercentageNum;
  engine::Ref<engine::CanvasGroup> uiBaseCanvasGroup;
  engine::Ref<LudraImageCustom> characterImageFront, characterImageBack;
  std::array<engine::Ref<engine::RawImage>, 2> backgroundImagesTop, backgroundImagesBottom;
  // Band textures: 0 the default, 1 for 4-star units, 2 for 5-star units.
  std::array<std::shared_ptr<engine::Texture>, 3> backgroundTextures;
  float scrollSpeed = 0.5f;
  engine::Vector3 backCharaDefaultPos{};
  std::array<engine::Vector3, 2> backCharaMoveToPos{};
  engine::Vector3 frontCharaStartScale{1, 1, 1}, frontCharaEndScale{1, 1, 1};
  engine::Vector3 frontCharaDefaultPos{}, frontCharaMoveToPos{};
  engine::Rect uvScrollOffsetTop{0, 0, 0, 0}, uvScrollOffsetBottom{0, 0, 0, 0};
  engine::AnimationCurve frontCharaScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve frontCharaPosXCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve frontCharaPosYCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve scrollBackGroundAlphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Ref<engine::Image> fadeImage;
  engine::Ref<engine::GameObject> frontParticlePrefab, middleParticlePrefab;
  engine::Ref<engine::GameObject> frontParticleInstance, middleParticleInstance;
  int32_t SortingOrder = 0;

  void LoadCharacterImagesForCache(const std::vector<int32_t>& variationIds);
  void LoadCutInParticlePrefabsForCache();
  void Reset();
  void SetBackGroundTexture(int32_t rarity);
  // The band texture a rarity takes.
  static int32_t BackgroundTextureIndex(int32_t rarity);
  engine::Steps StartCutInEnumerator(int32_t overdriveId, std::shared_ptr<PlayerBattleDataModel> unit, int32_t chargedPercentage,
                                     std::function<void()> completeCallback);
  engine::Steps EndCutInEnumerator(std::function<void()> endCallback);
  void DestroyParticleInstances();

  void Update() override;
  void OnDestroy() override;

 protected:
  void OnStart() override;

 private:
  // Steps 3 to 11 of the entry; false (with `error`) when the overdrive or the unit is missing.
  bool PlayEntry(int32_t overdriveId, const PlayerBattleDataModel* unit, int32_t chargedPercentage, std::string& error);
};

class SecretCutInPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<SecretCutInView> view;
  // True from the start of a cut-in to the end of its closing (still true in the end callback).
  bool IsPlayingCutIn = false;

  void Initialize(const std::vector<int32_t>& variationIds, int32_t baseSortingOrder);
  engine::Steps StartCutInEnumerator(int32_t overdriveId, std::shared_ptr<PlayerBattleDataModel> unit, int32_t chargedPercentage,
                                     std::function<void()> endCallback);
  engine::Steps EndCutInEnumerator(std::function<void()> endCallback);
};

// The cut-in's template, made by code (objects named after the view's fields).
struct SecretCutInTemplates {
  static constexpr const char* Path = "Battle/Hud/SecretCutIn";
  static void Register();
};

}  // namespace Ludra
