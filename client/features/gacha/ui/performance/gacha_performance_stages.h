#pragma once
// The stages the gacha performance screen drives: the summon movie (a common start and an ending
// chosen by the best rarity, played as one movie), the magic circle of one drawn item, the line of
// a rarity-5 character and the reveal of the item; the timing values; and the two timeline clip
// types whose only job is to report the end of the stage timeline that holds them.
//
// Rarities fall into three classes: 1-3 common, 4 SR, 5 SSR; any other rarity has no class.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/gacha_shop.records.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/ui/text.h"
#include "sdk/movie/movie.h"

namespace Zel::ResourceControl {
class Zel_SpriteContainerBase;
}

namespace Ludra {

// The class index of a rarity (0 common, 1 SR, 2 SSR); none for a rarity outside 1-5.
std::optional<int32_t> GachaPerformanceRarityClass(int32_t rarity);
// The master rarity of a character or an equipment, 1 for anything else (the stages' rule).
int32_t GachaPerformanceStageRarity(const GachaItemInfo& item);

// The waits of the performance, in seconds.
struct GachaPerformanceParameter {
  float GachaResultDelayTime = 1.2f;
  float GachaResultRoopDelayTime = 2.0f;
  float SceneChangeDelayTime = 2.0f;
  float GachaResultSerifFadeInDelayTime = 0.8f;
};

// The summon movie: the start file and the ending file play as one movie at the sound-effect
// volume; its end is reported once per watch.
class GachaPerformanceMovieView : public engine::MonoBehaviour {
 public:
  enum class MovieEnum : int32_t { Start = 0, Rarity_01 = 1, Rarity_02 = 2, Rarity_03 = 3 };
  static const char* MovieEnumName(MovieEnum m);
  // The folder of the gacha movies and the file suffix (docs/equipment-gacha.md).
  static constexpr const char* MoviePath = "gacha";
  static constexpr const char* MovieSuffix = ".usm";
  // The asset key of one part ("gacha/gacha_movie_rarity_02.usm") and its movie path (through
  // `MoviePathUtility::GetMovePath`; a key not among the downloaded assets is read from the movie
  // folder as it stands).
  static std::string MovieKeyOf(MovieEnum m);
  static std::string MovieFileOf(MovieEnum m);

  GachaPerformanceMovieView() = default;
  GachaPerformanceMovieView(const GachaPerformanceMovieView& o) : MonoBehaviour(o), _movie(o._movie) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void SetMovie(MovieEnum rarity);
  void ReadyStartMovie();
  void StartMovie();
  void StopMovie();
  sdk::movie::Status MovieStatus() const;
  // Playing and not paused (what the screen shows as a running movie).
  bool IsMovieRunning() const;

  engine::Ref<sdk::movie::MovieController> _movie;
  bool IsPlayMovie = false;
  std::function<void()> OnFinishMovie;
  // The files given to the player, in order.
  std::vector<std::string> MovieFiles;

 protected:
  void Update() override;

 private:
  bool started_ = false;  // un-paused since the last `SetMovie`
};

class GachaPerformanceMagicCircleView;

// One circle image: its colours by rarity class and, for the SSR class, a gradient that turns.
class GachaPerformanceMagicCircle : public engine::MonoBehaviour {
 public:
  enum class ShaderType : int32_t { RadialGradation = 1, RadialRainbowGradation = 2 };
  static constexpr float Speed = 100;  // degrees per second at factor 1

  GachaPerformanceMagicCircle() = default;
  GachaPerformanceMagicCircle(const GachaPerformanceMagicCircle& o)
      : MonoBehaviour(o), _circleImage(o._circleImage), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void Initialize();
  void SetMaterial(int32_t rarity);
  void SetMaterialParameter(int32_t rarity);
  // The gradient centre, on the circle's own material.
  void SetPoint(float x, float y);
  // Gives the circle's own material to the image.
  void OverWriteMaterial();
  // Loads both source materials from the built-in resources, side by side; ends when both are in.
  engine::Steps LoadMaterialAllEnumerator();
  bool IsMaterialLoaded() const { return _radialGradationMat && _radialRainbowGradationMat; }
  // The built-in source material of a shader type: a material of the type's shader, named after
  // its resource path (`AssetPathTable::GetGachaMagicCircleMaterial`).
  static std::shared_ptr<engine::Material> LoadSourceMaterial(ShaderType type);
  static const char* ShaderName(ShaderType type);
  // The circle shaders' property names (ours).
  static constexpr const char* MainTexProperty = "_MainTex";
  static constexpr const char* StartColorProperty = "_StartColor";
  static constexpr const char* EndColorProperty = "_EndColor";
  static constexpr const char* MiddleColorProperty = "_MiddleColor";
  static constexpr const char* PowerProperty = "_Power";
  static constexpr const char* PointXProperty = "_PointX";
  static constexpr const char* PointYProperty = "_PointY";
  static constexpr const char* AngleProperty = "_Angle";

  engine::Ref<engine::Image> _circleImage;
  engine::Ref<GachaPerformanceMagicCircleView> _view;
  float _angle = 45;
  bool _isUpdate = false;
  // The two source materials (null before they are loaded).
  std::shared_ptr<engine::Material> _radialGradationMat, _radialRainbowGradationMat;
  // This circle's own copy of its source material (rainbow for rarity 5), what it is a copy of,
  // and what it holds.
  std::shared_ptr<engine::Material> _overwriteMaterial;
  ShaderType Material = ShaderType::RadialGradation;
  std::optional<ShaderType> MaterialGiven;
  std::vector<engine::Color> Colors;  // start, end (and middle for the SSR class)
  std::optional<float> Power;
  float PointX = 0, PointY = 0;

 protected:
  void Update() override;
};

// The magic circle stage: two turning circles, the centre circle of a character or an equipment,
// the part circles, the rarity effects, and the timeline whose end it reports.
class GachaPerformanceMagicCircleView : public engine::MonoBehaviour {
 public:
  GachaPerformanceMagicCircleView() = default;
  GachaPerformanceMagicCircleView(const GachaPerformanceMagicCircleView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  void StartTimeline();
  void StopTimeline();
  // Loads the source materials of both centre circles and of every part circle, side by side;
  // ends when all are loaded.
  engine::Steps LoadMaterialEnumerator();
  void SetMagicCirlceIcon(const GachaItemInfo& item);
  void SetMagicCircle(const GachaItemInfo& item);
  void SetRarityEffect(int32_t rarity);

  float _magicCircleOutRotateSpeed = 1, _magicCircleInRotateSpeed = 1;
  engine::Color MagicCircleCommonStartColor{1, 1, 1, 1}, MagicCircleCommonEndColor{0, 0, 0, 1};
  float MagicCircleCommonPower = 0.15f;
  engine::Color MagicCircleSRStartColor{1, 0.92f, 0.016f, 1}, MagicCircleSREndColor{0, 0, 0, 1};
  float MagicCircleSRPower = 0.15f;
  engine::Color MagicCircleSSRStartColor{1, 0, 0, 1}, MagicCircleSSREndColor{0, 1, 0, 1}, MagicCircleSSRMidColor{0, 0, 1, 1};
  float MagicCircleSSRPower = 1;
  engine::Ref<engine::PlayableDirector> _magicCirclePlayableDirector;
  engine::Ref<engine::Transform> _magicCircleOut, _magicCircleIn;
  engine::Ref<GachaPerformanceMagicCircle> _magicCircleCharacterIcon, _magicCircleEquipIcon;
  std::vector<engine::Ref<GachaPerformanceMagicCircle>> _magicCircleParts;
  engine::Ref<engine::Transform> RarityEffectRoot;
  std::vector<engine::Ref<engine::GameObject>> _rarityEffects;
  engine::Ref<engine::CanvasGroup> MagicCircleRootCanvas;
  std::function<void()> OnCompleteTimeline;
  bool IsMagicCirclePlayableDirectorStop = false;

 protected:
  void Update() override;
};

// The line of a rarity-5 character: fades in, then the character's draw voice plays to its end.
class GachaPerformanceSerifView : public engine::MonoBehaviour {
 public:
  GachaPerformanceSerifView() = default;
  GachaPerformanceSerifView(const GachaPerformanceSerifView& o)
      : MonoBehaviour(o), _serifText(o._serifText), SerifCanvas(o.SerifCanvas) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void SetSerif(const GachaItemInfo& item);
  void StartSerif(float fadeIn, std::function<void()> finish);

  engine::Ref<engine::Text> _serifText;
  engine::Ref<engine::CanvasGroup> SerifCanvas;
  int32_t _unitId = 0;
  std::string _serif;

 private:
  engine::Steps SerifEnumerator(float fadeIn, std::function<void()> finish);
};

// The reveal of one item: picture, title, name, stars, rarity effects and the NEW mark.
class GachaPerformanceResultView : public engine::MonoBehaviour {
 public:
  enum class FontType : int32_t { Common = 1, Gold = 2, Rainbow = 3 };
  static constexpr const char* RarityErrorText = "想定されていないレアリティが呼ばれています。 : ";

  GachaPerformanceResultView() = default;
  GachaPerformanceResultView(const GachaPerformanceResultView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  std::string Name() const { return _name ? _name->text() : ""; }
  void Initialize();
  void StartTimeline();
  void StopTimeline();
  void SetCurrentSprite(Zel::ResourceControl::Zel_SpriteContainerBase* container) { _currentSpriteContainer = container; }
  void SetGachaResultImage(const GachaItemInfo& item);
  void SetNameTitle(const GachaItemInfo& item);
  void SetName(const GachaItemInfo& item);
  void SetRarity(const GachaItemInfo& item);
  void SetRarityEffect(const GachaItemInfo& item);
  void SetNewActive(const GachaItemInfo& item);

  engine::Ref<engine::PlayableDirector> _resultPlayableDirector;
  engine::Ref<engine::CanvasGroup> ResultUiRootCanvas;
  std::function<void()> OnCompleteTimeline;
  bool IsResultPlayableDirectorStop = false;
  engine::Ref<engine::Text> _name, _nameRuby;
  engine::Ref<engine::Image> _characterImage, _characterAdditiveImage, _equipImage, _equipAdditiveImage;
  engine::Ref<engine::GameObject> _equipObj;
  engine::Ref<engine::Transform> RarityEffectBackRoot, RarityEffectFrontRoot, RarityEffectStarRoot, RarityEffectNameRoot,
      RarityEffectNEWRoot;
  std::vector<engine::Ref<engine::GameObject>> _rarityEffectsBack, _rarityEffectsFront, _rarityEffectsStar, _rarityEffectsName;
  engine::Ref<engine::GameObject> _newEffect;
  // The font materials loaded (once; materials of the name font shader named after their
  // `AssetPathTable::GetGachaFontMaterial` paths), in load order, and the one the name wears.
  static constexpr const char* NameFontShader = "Ludra/Gacha/NameFont";
  std::vector<FontType> LoadedFonts;
  std::vector<std::shared_ptr<engine::Material>> _fontMaterials;
  std::optional<FontType> NameFont;
  // The loaded material of a font (null before `Initialize`).
  std::shared_ptr<engine::Material> FontMaterial(FontType type) const;
  // The item image shown and the rarity frame of an equipment.
  Zel::ResourceControl::Zel_SpriteContainerBase* ShownImage = nullptr;
  int32_t EquipRarityFrame = 0;

 private:
  engine::Steps NameFontEnumerator(int32_t rarity);
  Zel::ResourceControl::Zel_SpriteContainerBase* _currentSpriteContainer = nullptr;
};

// The clip behaviour of a stage timeline: nothing at the start; when the timeline stops (at its
// end or by a stop) it reports the view's `OnCompleteTimeline`, if set.
template <class TView>
class GachaPerformanceStagePlayableBehaviour : public engine::PlayableBehaviour {
 public:
  engine::Ref<TView> View;
  void OnGraphStop(engine::Playable) override {
    if (View && View->OnCompleteTimeline) View->OnCompleteTimeline();
  }
};
class GachaPerformanceMagicCirclePlayableBehaviour
    : public GachaPerformanceStagePlayableBehaviour<GachaPerformanceMagicCircleView> {};
class GachaPerformanceResultPlayableBehaviour : public GachaPerformanceStagePlayableBehaviour<GachaPerformanceResultView> {};

// Timeline clips of the two stages: each resolves its view by exposed reference into its clip
// behaviour's `View` when the timeline is built.
struct GachaPerformanceMagicCirclePlayableAsset : engine::PlayableAsset {
  engine::ExposedReference<GachaPerformanceMagicCircleView> View;
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
  ENGINE_RECORD(GachaPerformanceMagicCirclePlayableAsset, View)
};
struct GachaPerformanceResultPlayableAsset : engine::PlayableAsset {
  engine::ExposedReference<GachaPerformanceResultView> View;
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
  ENGINE_RECORD(GachaPerformanceResultPlayableAsset, View)
};

// Registers the clip types and the two stage templates
// (`ResourcePathUtility::GetGachaPerformanceMagicCirclePrefabPath()` / `…ResultPrefabPath()`).
void RegisterGachaPerformanceStages();

}  // namespace Ludra
