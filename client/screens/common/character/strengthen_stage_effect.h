#pragma once
// The stage effect after a strengthening: the chosen materials fly as light balls along curves
// into the target, the target glows, a full-screen skip screen waits for a tap, and the result
// effect shows the success grade with the level before and after.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/held.records.h"
#include "client/net/messages/unit.records.h"
#include "client/resources/manager/bezier_path_asset.h"
#include "client/screens/common/character/gather_effect_sequence.h"
#include "client/screens/common/effects/gather_effect.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/anim/animation_curve.h"
#include "engine/steps.h"
#include "engine/transform.h"

namespace Ludra {

// A set of curves a flight may take, with the flight time, its easing and optional fixed start
// and target points (a bundle's `bezier_path` asset).
struct BezierPathScriptableObject {
  float Time = 1.0f;
  std::optional<engine::AnimationCurve> AnimCurve;
  std::vector<GatherEffect::BezierKey> BezierKeyList;
  bool IsTargetPosition = false;
  engine::Vector3 TargetPosition{0, 0, 0};
  bool IsStartPosition = false;
  engine::Vector3 StartPosition{0, 0, 0};
  static BezierPathScriptableObject From(const Zel::ResourceControl::BezierPathAsset& asset);
};

// The kinds of flying material of the skill stage effect.
struct SkillGatherMaterialTypes {
  enum class MaterialType : int32_t { MaterialS = 0, MaterialM = 1, MaterialL = 2 };
};

// What both stage effects share: the flights' template and root, the skip screen, the loaded
// light, glow and absorption effects, the result effects' loader and the flashes made.
class StageEffectViewBase : public engine::MonoBehaviour {
 public:
  // How long the glow and the absorption flashes stay after the last landing.
  static constexpr float EffectRemainSeconds = 2.0f;
  // The absorption sound follows the light ball's by this much.
  static constexpr float AbsorptionSeDelay = 0.2f;

  StageEffectViewBase() = default;
  StageEffectViewBase(const StageEffectViewBase& o)
      : engine::MonoBehaviour(o), _gatherEffectPrefab(o._gatherEffectPrefab), _gatherEffectRoot(o._gatherEffectRoot),
        _skipScreen(o._skipScreen), _effectLoader(o._effectLoader), _effectLight(o._effectLight), _glowEffect(o._glowEffect),
        _absorptionEffect(o._absorptionEffect) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override;
  void OnDestroy() override;

  engine::Ref<GatherEffect> _gatherEffectPrefab;
  engine::Ref<engine::Transform> _gatherEffectRoot;
  engine::Ref<LudraButton> _skipScreen;
  OutGameEffectLoader _effectLoader;
  GatherEffectSequence _gatherEffectList;
  // Loaded once and kept for the life of the view; empty when the asset is missing.
  engine::Ref<engine::GameObject> _effectLight, _glowEffect, _absorptionEffect;
  std::function<void()> OnSkipListener;

  // The light, glow and absorption effects as templates under their asset paths (kept when a
  // template is there already), so the stage loads them where no bundle ships them.
  static void RegisterEffectTemplates();
  // Loads the light, glow and absorption effects under the `Common` modal, then calls `done`.
  void LoadEffectPrefab(std::function<void()> done);
  bool IsSkipScreenEnable() const;
  void SkipScreenHide();
  // The screen may move away: no flights are playing.
  bool IsScreenMove() const { return !_gatherEffectList.IsPlay(); }
  // The glow and absorption objects still shown.
  size_t FlashCount() const;
  // The result effect of the grade with the levels; `onClose` when it is tapped away (at once
  // when none can show).
  void ShowStrengthenResult(int32_t successStatus, int32_t beforeLevel, int32_t afterLevel, std::function<void()> onClose);

 protected:
  engine::Steps LoadEffectsEnumerator(bool withLight, bool withModal, std::function<void()> done);
  // A flight under the flights' root, set up by the caller and added to the sequence.
  GatherEffect* MakeFlight();
  // The start and end sounds of each flight's start.
  void PlayStartSounds();
  engine::GameObject* MakeFlash(engine::GameObject* prefab, engine::Vector3 at);
  void ClearFlashes();
  void ShowSkipScreen();
  // The skip of the moment: while the skip screen is up it hides it and calls `then`; either way
  // the listener goes.
  void SetSkip(std::function<void()> then);
  // Shows the result made by the loader; `onClose` at once when none could be made.
  void ShowResult(const OutGameEffectData& data, const std::function<void()>& onClose);
  static const GatherEffect::BezierKey* PickKey(const BezierPathScriptableObject* path);

 private:
  engine::Steps PlaySeEnumerator();
  void WireSkipScreen();
  std::vector<engine::Ref<engine::GameObject>> flashes_;
};

class StrengthenStageEffectView : public StageEffectViewBase {
 public:
  // The spread of a start moved into the material area, on x and on y.
  static constexpr float StartSpread = 2.0f;

  StrengthenStageEffectView() = default;
  StrengthenStageEffectView(const StrengthenStageEffectView& o)
      : StageEffectViewBase(o), _gatherTarget(o._gatherTarget), _gatherRange(o._gatherRange) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Transform> _gatherTarget;
  engine::Ref<engine::RectTransform> _gatherRange;
  std::optional<ResponseUnitUpgrade> _upgradeResponseUnitData;
  std::optional<UpgradeInfo> _upgradeResponseEquipData;

  // A flight from `start` along a curve of the set picked uniformly (`RandomUtility`). Refused
  // while the flights play; a missing set is logged and adds nothing.
  void AddGatherEffect(const BezierPathScriptableObject* path, engine::Vector3 start, float waitTime, float addTime);
  // The same along the set's curve `key`.
  void AddGatherEffect(const BezierPathScriptableObject* path, engine::Vector3 start, float waitTime, float addTime,
                       const GatherEffect::BezierKey& key);
  // Plays the flights with the response kept for `done`, which follows the last landing by two
  // seconds; the skip screen comes up as they start.
  void PlayGatherEffect(const ResponseUnitUpgrade& response, std::function<void(const ResponseUnitUpgrade&)> done);
  // The same for an equipment reinforcement's answer.
  void PlayGatherEffect(const UpgradeInfo& response, std::function<void(const UpgradeInfo&)> done);
  // While the skip screen is up, a tap (or the back key) hides it and calls `onSkip` once.
  void SetSkipEvent(std::function<void(const ResponseUnitUpgrade&)> onSkip);
  void SetSkipEvent(std::function<void(const UpgradeInfo&)> onSkip);
  // An equipment limit break's result (the skill limit-break effect) with the levels.
  void ShowEquipLimitBreakResult(int32_t beforeLevel, int32_t afterLevel, std::function<void()> done);

 private:
  engine::Steps PlayGatherEffectEnumerator(std::function<void()> then);
};

// The skill strengthening's stage effect: curve sets by material size, the caller's completion
// as the last flight lands (the flashes go two seconds later).
class CharacterSkillStrengthenStageEffectView : public StageEffectViewBase {
 public:
  using MaterialType = SkillGatherMaterialTypes::MaterialType;
  BezierPathScriptableObject _effectBezierPathS, _effectBezierPathM, _effectBezierPathL;

  // A flight from `start` to `target` along a curve of the size's set (S, M, else L), picked
  // uniformly; refused while the flights play.
  void AddGatherEffect(MaterialType type, engine::Vector3 start, engine::Vector3 target, float waitTime);
  void PlayGatherEffect(std::function<void()> done);
  void ShowSkillLimitBreakResult(int32_t beforeLevel, int32_t afterLevel, std::function<void()> done);
  // While the skip screen is up, a tap hides it and calls `onSkip` once.
  void SetSkipEvent(std::function<void()> onSkip);
  void SkipScreenShow() { ShowSkipScreen(); }
  bool IsActiveSkipScreen() const { return IsSkipScreenEnable(); }

 private:
  engine::Steps PlayGatherEffectEnumerator(std::function<void()> done);
};

// The screens' handle on the stage effect: every call goes to the view.
class StrengthenStageEffectPresenter : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
  engine::Ref<StrengthenStageEffectView> _view;

  void LoadEffectPrefab(std::function<void()> done) {
    if (_view) _view->LoadEffectPrefab(std::move(done));
  }
  void AddGatherEffect(const BezierPathScriptableObject* path, engine::Vector3 start, float waitTime, float addTime) {
    if (_view) _view->AddGatherEffect(path, start, waitTime, addTime);
  }
  void AddGatherEffect(const BezierPathScriptableObject* path, engine::Vector3 start, float waitTime, float addTime,
                       const GatherEffect::BezierKey& key) {
    if (_view) _view->AddGatherEffect(path, start, waitTime, addTime, key);
  }
  void PlayGatherEffect(const ResponseUnitUpgrade& response, std::function<void(const ResponseUnitUpgrade&)> done) {
    if (_view) _view->PlayGatherEffect(response, std::move(done));
  }
  void ShowStrengthenResult(int32_t successStatus, int32_t beforeLevel, int32_t afterLevel, std::function<void()> onClose) {
    if (_view) _view->ShowStrengthenResult(successStatus, beforeLevel, afterLevel, std::move(onClose));
  }
  void SetSkipEvent(std::function<void(const ResponseUnitUpgrade&)> onSkip) {
    if (_view) _view->SetSkipEvent(std::move(onSkip));
  }
  bool IsSkipScreenEnable() const { return _view && _view->IsSkipScreenEnable(); }
  void SkipScreenHide() {
    if (_view) _view->SkipScreenHide();
  }

  // The code template: a full-screen skip screen, the flights' root, the target and the
  // material area, and the success effect of the loader.
  static StrengthenStageEffectPresenter* MakeTemplate(engine::Transform* parent, engine::Vector2 target,
                                                      engine::Vector2 materialArea, engine::Vector2 materialAreaSize);
};

// The skill screens' handle on the skill stage effect: every call goes to the view.
class CharacterSkillStrengthenStageEffectPresenter : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
  engine::Ref<CharacterSkillStrengthenStageEffectView> _view;
  using MaterialType = SkillGatherMaterialTypes::MaterialType;

  void LoadEffectPrefab(std::function<void()> done) {
    if (_view) _view->LoadEffectPrefab(std::move(done));
  }
  void AddGatherEffect(MaterialType type, engine::Vector3 start, engine::Vector3 target, float waitTime) {
    if (_view) _view->AddGatherEffect(type, start, target, waitTime);
  }
  void PlayGatherEffect(std::function<void()> done) {
    if (_view) _view->PlayGatherEffect(std::move(done));
  }
  void ShowStrengthenResult(int32_t successStatus, int32_t beforeLevel, int32_t afterLevel, std::function<void()> done) {
    if (_view) _view->ShowStrengthenResult(successStatus, beforeLevel, afterLevel, std::move(done));
  }
  void ShowSkillLimitBreakResult(int32_t beforeLevel, int32_t afterLevel, std::function<void()> done) {
    if (_view) _view->ShowSkillLimitBreakResult(beforeLevel, afterLevel, std::move(done));
  }
  void SetSkipEvent(std::function<void()> onSkip) {
    if (_view) _view->SetSkipEvent(std::move(onSkip));
  }
  void SkipScreenShow() {
    if (_view) _view->SkipScreenShow();
  }
  void SkipScreenHide() {
    if (_view) _view->SkipScreenHide();
  }
  bool IsActiveSkipScreen() const { return _view && _view->IsActiveSkipScreen(); }
};

}  // namespace Ludra
