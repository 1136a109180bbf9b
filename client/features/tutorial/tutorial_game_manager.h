#pragma once
// The guide laid over the ordinary menus once the story part of the tutorial is over: at the
// retry-gacha step the player is led from home to the gacha and through the draw, at the party
// step to the party formation and its automatic formation. A guide character with a speech
// balloon and a highlight mask over the control to press; the screens tell the guide (through
// the tutorial state's guide hooks) when the player has done what it asked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

// The guide character and its speech balloon.
class TutorialCharaBalloon : public engine::MonoBehaviour {
 public:
  static constexpr float DefaultUiAnimDuration = 0.2f;
  // Whether the balloon counts as shown: a tap while it is still fading in does not advance.
  static constexpr float kActiveAlpha = 0.9f;

  engine::Ref<engine::Text> textBalloonFitSize;
  engine::Ref<engine::CanvasGroup> tutorialBalloonCanvasGroup;
  engine::Ref<engine::Image> tutorialBackground;
  engine::Ref<LudraImageCustom> tutorialCharacterImage;
  std::shared_ptr<engine::Material> tutorialfadeMaterial;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void RemapReferences(const engine::CloneMap& map) override;

  bool IsActive() const;
  // Fetches the character's image (with the loading indicator and bar), shows its medium image
  // through a copy of the fade material, then fades the balloon in.
  void SetTutorialCharacterImage(int32_t variationId);
  void SetSerifText(const std::string& text);
  void FadeIn(float duration);
  void FadeOut(float duration);
  // The material the character image was given (a copy per image).
  const std::shared_ptr<engine::Material>& CharacterImageMaterial() const { return characterImageMaterial_; }

 private:
  std::shared_ptr<engine::Material> characterImageMaterial_;
};

// One entry of a guide: the highlight mask, the balloon (may be absent) and its text.
class TutorialGameStepView : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kDefaultVariationId = 10101;

  engine::Ref<engine::Transform> maskImgObjTranform;
  engine::Ref<TutorialCharaBalloon> tutorialCharaBalloon;
  int32_t variationId = kDefaultVariationId;
  std::string localizationKey;
  bool isOneReadSkip = false;
  bool isAlreadyRead = false;

  void RemapReferences(const engine::CloneMap& map) override;
  void Update() override;

  // What every entry's mask follows (the highlighted button's pulse); shared by all entries.
  static engine::Ref<engine::Transform>& AnimationTarget();

  void Show();
  void Hide();
  // A read-once entry marks itself read; the balloon gets its character and text.
  void StartCharacterAndText();
};

// The entries of one guide, in order, and the one shown.
class TutorialGameStepPresenter : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<TutorialGameStepView>> stepObjList;
  engine::Ref<TutorialGameStepView> currentStepView;
  int32_t step = 0;

  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override;

  void OnInitialize();
  void OnEvent();
  void OnNext();
  // Bound to an entry's tap area: goes on only once the balloon is shown.
  void OnCharaScreenTapNext();
  // The same, then home (whose handling of the current step decides what follows).
  void OnCharaScreenTapNextGoMyPage();

 private:
  void ShowCurrent();
};

class TutorialGameManagerView : public engine::MonoBehaviour {
 public:
  engine::Ref<TutorialGameStepPresenter> retryGachaStep, partyFormationStep;
  engine::Ref<engine::GameObject> retryGachaRoot, partyFormationRoot;
  engine::Ref<engine::Canvas> canvas;

  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override;
};

class TutorialGameManager : public Zel::Common::Zel_SingletonBehaviour<TutorialGameManager> {
 public:
  static constexpr const char* kPrefabPath = "TutorialGameManager";
  static constexpr int32_t kRetryGachaStep = 900, kPartyUpdateStep = 910;

  engine::Ref<TutorialGameManagerView> view;
  int32_t currentTutorialStep = 0;

  void RemapReferences(const engine::CloneMap& map) override;

  // Each acts on the guide of the step it was started for (910 the party guide, 900 the gacha
  // guide); for any other step nothing happens.
  void InitGameTutorial(int32_t step, engine::Camera* camera);
  void StartTutorial();
  void OnEnvet();
  void OnNext();
  void OnNext(int32_t stepIndex);
  void SetAnimationTarget(engine::Transform* target);

  // The guide of the current step; null for other steps.
  TutorialGameStepPresenter* SelectedPresenter() const;

 protected:
  std::string PrefabPath() const override { return kPrefabPath; }
};

// One entry of a guide's layout.
struct TutorialGuideEntry {
  const char* localizationKey;
  int32_t variationId;
  bool isOneReadSkip;
  // The balloon's tap area: none (the entry waits for the screen), next, or next and then home.
  enum class Tap { None, Next, NextGoHome } tap;
};
// The two guides' entries, in order (the screens' `OnNext(2)` and `OnNext(4)` land on the third
// and fifth entries after them).
const std::vector<TutorialGuideEntry>& RetryGachaGuideEntries();
const std::vector<TutorialGuideEntry>& PartyFormationGuideEntries();

// Registers the "TutorialGameManager" template and fills the tutorial state's guide hooks.
void InstallTutorialGuide();

}  // namespace Ludra
