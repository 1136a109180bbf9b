/*
 * Splits the panel into a view, which holds the scene references and the tutorial loops, and a
 * presenter, which holds the buttons, the model and the long-press state. The view pointer and the
 * prefab names must be set before Initialize, which uses them to build the buttons. The listeners
 * may be assigned later, because each is tested when it is called.
 */
#pragma once
// The command panel: the buttons of the unit whose command is being chosen (attack, charge,
// guard, its active skills, its overdrive), greyed where the unit cannot use them. It passes every
// tap and every long-press request for a skill's detail to its owner, which decides what they do;
// in the tutorial it locks the panel and points at one button with a pulsing light and a finger.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/battle/hud/command/in_game_command_button.h"
#include "client/battle/presentation/models/in_game_command_button_models.h"
#include "client/core/app/mono_base.h"
#include "engine/rx/disposable.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace Ludra {

// Only pointers are stored here; the .cpp needs the full type to pass the images on as
// engine::Graphic pointers.
class LudraImageCustom;

class InGameCommandButtonGroupView : public Zel::Common::MonoBase {
 public:
  enum class TutorialLightType : int32_t { SmallSquare = 0, MidSquare = 1, BigSquare = 2, Circle = 3 };
  enum class FingerType : int32_t { Left = 0, Up = 1 };
  static constexpr float FingerMove = 16.0f;
  static constexpr float FingerUpOffset = 48.0f;
  // The time of one leg; there and back takes 0.8 seconds.
  static constexpr float FingerDuration = 0.4f;
  static constexpr float LightDuration = 1.0f;
  // A factor on the base scale's x and y and not a final scale, so narrow lights keep their
  // proportions as they grow.
  static constexpr float LightGrowth = 1.2f;

  static const char* LightSpriteName(TutorialLightType type);
  static engine::Vector3 LightBaseScale(TutorialLightType type);
  void StartTutorialHighLight(engine::Vector3 position, engine::Vector2 size, TutorialLightType lightType, FingerType fingerType);
  void StopTutorialHighLight();
  void DestroyTutorialObject();
  // Follows the light's loop alone: with no light image it stays false even while the finger
  // moves.
  bool IsHighLighting() const { return static_cast<bool>(tutorialLightSequence); }

  engine::CanvasGroup* canvasGroup = nullptr;
  engine::GridLayoutGroup* CommandButtonGrid = nullptr;
  engine::RectTransform* CommandButtonGridUiRoot = nullptr;
  engine::RectTransform* SpCommandButtonRoot = nullptr;
  LudraImageCustom* tutorialLight = nullptr;
  LudraImageCustom* tutorialFinger = nullptr;
  // Both handles are empty whenever no loop runs; KillLoops keeps them so.
  engine::tween::Sequence tutorialLightSequence;
  engine::tween::Sequence tutorialFingerSequence;

 protected:
  void OnDestroy() override;

 private:
  void KillLoops();
};

class InGameCommandButtonGroupPresenter : public Zel::Common::MonoBase {
 public:
  using TutorialLightType = InGameCommandButtonGroupView::TutorialLightType;
  using FingerType = InGameCommandButtonGroupView::FingerType;
  // Three fixed commands plus SkillSlotCount skills. The refill writes up to index 3 +
  // SkillSlotCount - 1, which is 5, so the two constants must change together.
  static constexpr int32_t ButtonCount = 6;
  static constexpr int32_t SkillSlotCount = 3;
  static constexpr int32_t OverdriveMinSp = 100;

  void Initialize();
  void SetTutorialMode(bool tutorial);
  void SetUnitList(const PlayerUnitList& units);
  void SetCurrentUnit(const PlayerUnitPtr& unit);
  engine::Steps FadeInEnumerator(float duration);
  engine::Steps FadeOutEnumerator(float duration);
  void SetBlockRaycast(bool block);
  void LongTapCancel();
  void EnableAttackCommandButton();
  void EnableGuardCommandButton();
  void EnableSkill1CommandButton();
  void EnableOverdriveButton();
  void StartTutorialLight(engine::Vector3 position, engine::Vector2 size, TutorialLightType lightType, FingerType fingerType) {
    view->StartTutorialHighLight(position, size, lightType, fingerType);
  }
  // Like its neighbours, it forwards without a null check and therefore needs view to be set.
  void StopTutorialLight() { view->StopTutorialHighLight(); }
  void DestroyTutorialObject() { view->DestroyTutorialObject(); }
  void SetEvent() {}
  void OnAnyCommandButtonExit(ICommandButton* button);
  const std::shared_ptr<InGameCommandButtonGroupModel>& Model() const { return model; }
  bool IsLongTapping() const { return isLongTapping; }
  bool IsLongTapCancel() const { return isLongTapCancel; }

  InGameCommandButtonGroupView* view = nullptr;
  std::string commandButtonPrefab;
  std::string spCommandButtonPrefab;
  // Slots 0, 1 and 2 are attack, charge and guard, and 3 to 5 are skills. An entry is null if its
  // button could not be created.
  std::array<InGameCommandButtonPresenter*, ButtonCount> commandButtonArray{};
  InGameSpCommandButtonPresenter* spCommandButtonPresenter = nullptr;
  // The argument may be null, because a button without a command still forwards its tap.
  std::function<void(const CommandPtr&)> OnAnyCommandSelectedListener;
  std::function<void(const CommandPtr&)> OnAnyCommandLongTapStartListener;
  std::function<void(const CommandPtr&)> OnAnyCommandLongTapEndListener;

 protected:
  // The subscription's callback captures this, so it has to end with the presenter.
  void OnDestroy() override { subscription.Dispose(); }

 private:
  void OnCurrentUnitChanged(const PlayerUnitPtr& unit);
  void OnSelected(const CommandPtr& command);
  void OnLongTapStart(ICommandButton* button);
  void OnLongTapEnd(const CommandPtr& command);
  void OnEnter(const CommandPtr& command);
  void TintNormal(InGameCommandButtonPresenter* button, bool usable);
  static engine::Vector3 PositionOf(const engine::Component* c);

  // Null until Initialize; the setters dereference it without a test.
  std::shared_ptr<InGameCommandButtonGroupModel> model;
  std::shared_ptr<PlayerUnitList> unitList;
  engine::rx::Disposable subscription;
  // True from a long press on a skill or overdrive until its end or its cancel. OnEnter needs it
  // to tell a slide from a plain touch.
  bool isLongTapping = false;
  // Stays true after a cancel until the next long press starts.
  bool isLongTapCancel = false;
};

}  // namespace Ludra
