#pragma once
// The stage title banner: slides in from the left at a stage's start with the stage's battle, story
// and English titles, and, restyled, introduces a boss stage's boss with its name and title. The
// caller activates the banner before a show; the banner deactivates itself when the show ends.
#include <memory>
#include <string>

#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class Material;
class RectTransform;
}  // namespace engine

namespace Ludra {

class LudraImageCustom;
class LudraTextMeshProText;

class InGameStageTitleView : public Zel::Common::MonoBase {
 public:
  static constexpr float MediumTextPosYForStageTitle = -165;
  static constexpr float MediumTextPosYForBossTitle = -200;
  static constexpr engine::Color StoryTitleColor{250 / 255.0f, 248 / 255.0f, 224 / 255.0f, 1};
  static constexpr engine::Color BossTitleColor{190 / 255.0f, 8 / 255.0f, 21 / 255.0f, 1};
  // Where the banner starts and its stops: -1000, -90 after 0.2 s, 0 after another 1 s, then the
  // fade in 0.4 s (1.6 s in all).
  static constexpr float StartX = -1000, FirstStopX = -90;
  static constexpr float FirstMoveSeconds = 0.2f, SecondMoveSeconds = 1.0f, FadeSeconds = 0.4f;

  engine::Ref<engine::RectTransform> animationRoot;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<LudraTextMeshProText> largeText, mediumText, smallText;
  engine::Ref<LudraImageCustom> vertBar, vertBarLight, horiBarLight;
  std::shared_ptr<engine::Material> storyMaterial, bossMaterial;

  void Initialize();
  void SwitchToStageTitle();
  void SwitchToBossName();
  engine::Steps ShowStageTitleEnumerator(const std::string& battleTitle, const std::string& storyTitle,
                                         const std::string& englishTitle);
  engine::Steps ShowBossNameEnumerator(const std::string& bossName, const std::string& bossTitle);

 private:
  engine::Steps SlideEnumerator();
};

class InGameStageTitlePresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameStageTitleView> view;
  void Initialize();
  engine::Steps ShowStageTitleEnumerator(std::string battleTitle, std::string storyTitle, std::string englishTitle);
  engine::Steps ShowBossNameEnumerator(std::string bossName, std::string bossTitle);
};

// The banner's template, made by code (objects named after the view's fields).
struct InGameStageTitleTemplates {
  static constexpr const char* Path = "Battle/Hud/InGameStageTitle";
  static void Register();
};

}  // namespace Ludra
