#pragma once
// Scene-start title cards: the chapter title, story title, story start and sample cards. Each is
// a template (registered by RegisterSceneStartCardTemplates under its own name; a story bundle's
// template entry names it) whose view runs three phases; the card manager loads one, runs its
// phases and destroys it. The "SceneStartEffectAnim" command drives it: its before phase loads
// the card of id Arg1, its main phase plays it. Texts come from the story objects the story
// screen fills ("chapter_value", ...).
//
// Durations (linear curves; a card's asset gives none of its own yet):
//   chapter title  clear 1 s, then the chapter fades in (1 s) while the title's spacing opens
//                  from -20 to 0 (3 s), then black 1 s                           = 5 s
//   story title    fade and slide in together (1 s), 1 s held, fade out 0.5 s    = 2.5 s
//   story start    5 s held, black 3 s (then a 0.1 s clear not waited for)      = 8 s
//   sample         the character grows to 1.5 in 10 s, then black 3 s          = 13 s
//
// Mended: a card that loads as none is logged and skipped (the load ends, the play ends at once,
// the block goes on).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/story/framework/zel_adventure_command.h"
#include "engine/camera/camera.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraAdventureManager;

class LudraAdventurePrefabAnimationViewBase : public engine::MonoBehaviour {
 public:
  // What `see: card <kind> start|end` names.
  virtual std::string Kind() const = 0;
  virtual engine::Steps InitializeEnumerator() { return engine::Steps::Empty(); }
  virtual engine::Steps OnExecutePrev() { return engine::Steps::Empty(); }
  virtual engine::Steps OnExecute() = 0;
  virtual engine::Steps OnExecuteAfter() { return engine::Steps::Empty(); }
  virtual std::optional<std::vector<std::string>> GetPredownloadAssetKeyList() const { return std::nullopt; }

  void SetCamera(engine::Camera* camera, int32_t sortingOrder);
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_canvas); }
  // Completes after `time` seconds, or at once when the card is gone.
  engine::Steps Wait(float time);
  // A story colour-mask fade, waited for until its end action runs (at once without a mask).
  engine::Steps MaskFade(engine::Color to, float time);

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<LudraAdventureManager> adventureManager;

 protected:
  // The story object `key` as text; a missing key (logged by the story player) gives "".
  std::string StoryText(const std::string& key) const;
};

class LudraAdventurePrefabAnimationChapterTitleView : public LudraAdventurePrefabAnimationViewBase {
 public:
  static constexpr const char* KeyChapterValue = "chapter_value";
  static constexpr const char* KeyChapterTitle = "chapter_title";
  std::string Kind() const override { return "chapter"; }
  engine::Steps InitializeEnumerator() override;
  engine::Steps OnExecute() override;
  engine::Steps OnExecuteAfter() override;
  // The background sprite's key.
  std::optional<std::vector<std::string>> GetPredownloadAssetKeyList() const override {
    return std::vector<std::string>{_backgroundSpriteKey};
  }
  void RemapReferences(const engine::CloneMap& map) override {
    LudraAdventurePrefabAnimationViewBase::RemapReferences(map);
    map.Remap(_chapter), map.Remap(_title), map.Remap(_chapterCanvasGroup), map.Remap(_backgroundImage);
  }

  engine::Ref<engine::Text> _chapter;
  engine::Ref<engine::RichText> _title;
  engine::Ref<engine::CanvasGroup> _chapterCanvasGroup;
  engine::Ref<engine::Image> _backgroundImage;
  std::string _backgroundSpriteKey;
  float _initTitleCharacterSpacing = -20;
  float _showChapterCanvasGroupTime = 1;
  float _titleShowSpaceingTime = 3;
  float _fadeTime = 1;
};

class LudraAdventurePrefabAnimationStoryTitleView : public LudraAdventurePrefabAnimationViewBase {
 public:
  static constexpr const char* KeyStoryValue = "story_value";
  static constexpr const char* KeyStoryTitle = "story_title";
  static constexpr const char* KeyStoryEnglishTitle = "story_english_title";
  std::string Kind() const override { return "story-title"; }
  void RemapReferences(const engine::CloneMap& map) override {
    LudraAdventurePrefabAnimationViewBase::RemapReferences(map);
    map.Remap(_story), map.Remap(_title), map.Remap(_englishTitle), map.Remap(_storyRectTransform);
    map.Remap(_canvasGroup), map.Remap(_storyCanvasGroup);
  }
  engine::Steps InitializeEnumerator() override;
  engine::Steps OnExecute() override;
  engine::Steps OnExecuteAfter() override;

  engine::Ref<engine::Text> _story, _title, _englishTitle;
  engine::Ref<engine::RectTransform> _storyRectTransform;
  engine::Ref<engine::CanvasGroup> _canvasGroup, _storyCanvasGroup;
  float _initRectPosition = -200;
  float _storyTitleAlphaAnimationStartTime = 1;
  float _storyTitleMoveAnimationStartTime = 1;
  float _storyTitleAnimationEndTime = 0.5f;
};

class LudraAdventurePrefabAnimationStoryStartView : public LudraAdventurePrefabAnimationViewBase {
 public:
  std::string Kind() const override { return "story-start"; }
  void RemapReferences(const engine::CloneMap& map) override {
    LudraAdventurePrefabAnimationViewBase::RemapReferences(map);
    map.Remap(_title);
  }
  engine::Steps InitializeEnumerator() override;
  engine::Steps OnExecute() override;
  engine::Steps OnExecuteAfter() override;

  engine::Ref<engine::Text> _title;
};

class LudraAdventurePrefabAnimationSampleView : public LudraAdventurePrefabAnimationViewBase {
 public:
  std::string Kind() const override { return "sample"; }
  void RemapReferences(const engine::CloneMap& map) override {
    LudraAdventurePrefabAnimationViewBase::RemapReferences(map);
    map.Remap(_title), map.Remap(_characterTransform);
  }
  engine::Steps OnExecute() override;
  engine::Steps OnExecuteAfter() override;

  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Transform> _characterTransform;
};

class LudraAdventurePrefabAnimationManager : public engine::MonoBehaviour {
 public:
  static constexpr int32_t SortingOrder = 58;

  // The card manager that the story player's graphic manager holds, or null.
  static LudraAdventurePrefabAnimationManager* Of(Zel::Adventure::Zel_IAdventureManager* manager);

  void SetUp(Zel::Adventure::Zel_IAdventureManager* manager);
  void Initialize() { DestroyPrefab(); }
  void DestroyPrefab();
  // Loads the card template `assetKey` owned by this object, instantiates it under the root with
  // this object's layer, its camera and sorting order 58, then runs its initialisation.
  engine::Steps LoadEnumerator(int32_t id, std::string assetKey);
  // The card's three phases one after the other, then the card destroyed; nothing without one.
  engine::Steps ExecuteEnumerator();
  LudraAdventurePrefabAnimationViewBase* Current() const { return _prefabAnimationBase.get(); }
  // A scene that ends mid-card leaves none behind.
  void OnDisable() override { DestroyPrefab(); }

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Transform> _rootTransform;
  engine::Ref<LudraAdventurePrefabAnimationViewBase> _prefabAnimationBase;
  Zel::Adventure::Zel_IAdventureManager* AdventureManager = nullptr;
};

// The card templates' names.
namespace SceneStartCardTemplate {
inline constexpr const char* ChapterTitle = "Adventure/SceneStart/ChapterTitle";
inline constexpr const char* StoryTitle = "Adventure/SceneStart/StoryTitle";
inline constexpr const char* StoryStart = "Adventure/SceneStart/StoryStart";
inline constexpr const char* Sample = "Adventure/SceneStart/Sample";
// The chapter card's background sprite (its pre-download key).
inline constexpr const char* ChapterBackgroundKey = "adv/scene_start/chapter_bg";
}  // namespace SceneStartCardTemplate

// Registers the four card templates, puts a card manager into the game story template's tree and
// lets the story start read a card's pre-download keys. Called by RegisterStoryTemplates.
void InstallSceneStartCardParts();

}  // namespace Ludra

namespace Zel::Adventure {

// "SceneStartEffectAnim" (SystemWait): before phase, the card of id Arg1 loaded; main phase, played.
class LudraAdventureCommandSceneStartEffectAnimation : public Zel_AdventureCommand {
 public:
  std::string CommandName() const override { return "SceneStartEffectAnim"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::SystemWait; }
  std::string ClassName() const override { return "LudraAdventureCommandSceneStartEffectAnimation"; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override {
    return std::make_shared<LudraAdventureCommandSceneStartEffectAnimation>();
  }
  void OnInitialize(const Zel_AdventureUniversalData& data) override;
  engine::Steps OnExecutePrev() override;
  engine::Steps OnExecute() override;

 private:
  int32_t id_ = 0;
};

}  // namespace Zel::Adventure
