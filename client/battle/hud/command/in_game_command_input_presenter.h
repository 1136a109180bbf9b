#pragma once
// The command screen on which the player chooses, unit by unit, what each unit does in the coming
// turn: the large gauge and status icons of the unit being commanded, the ally list and, in a co-op
// battle, the time limit. It shows and hides in phases, switches from one unit to the next with a
// short animation, aims and registers the chosen commands in the command input model and tells the
// battle sequence through its listeners.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/input/in_game_command_input_model.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"

namespace Ludra {

class InGameCommandButtonGroupPresenter;
class InGameCommandInputView;
class InGameSkillDetailPresenter;
class InGameCommandTimeLimitPresenter;
class InGameHpSpGaugePresenter;
class InGameTargetSelectPresenter;
class UnitStatusIconGroupPresenter;

class InGameCommandInputPresenter : public Zel::Common::MonoBase {
 public:
  using PlayerPtr = std::shared_ptr<PlayerBattleDataModel>;
  using PlayerUnitList = InGameCommandInputModel::PlayerUnitList;
  enum class MoveDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3 };

  static constexpr float SwitchDuration = 0.12f;
  static constexpr int32_t OverdriveMinSp = 100;
  // The large gauge's values before the first unit is shown.
  static constexpr int64_t InitialHp = 1000;
  static constexpr int32_t InitialSpLimit = 200;
  static constexpr int32_t InitialMp = 10;
  static constexpr int32_t StatusIconRows = 5;
  static constexpr int32_t StatusIconColumns = 1;
  static constexpr float StatusIconInterval = 2.0f;
  static constexpr float StatusIconSize = 40.0f;
  static constexpr float StatusIconCellWidth = 56.0f;
  // Logged before the skill's name when its primary target is of no kind the screen aims.
  static constexpr const char* UnexpectedTargetLog = "想定外:";

  // Builds the screen over a model of its own made from the parameters.
  void Initialize(const InGameCommandInputInitializeParam& param);
  // Builds the screen over the battle's own model (the battle sequence holds it, for as long as
  // the battle's screen lives).
  void Initialize(InGameCommandInputModel& model);

  // ---- display phases ----
  engine::Steps ShowEnumerator(float duration);
  engine::Steps HideEnumerator(float duration);
  engine::Steps ShowUnitUiEnumerator(float duration);
  engine::Steps HideUnitUiEnumerator(float duration, bool isCharacterMoveRight = true);
  engine::Steps CommandSelectStartEnumerator(float duration);
  // Nothing calls it (see docs/battle-hud.md); it ends the selecting phase.
  engine::Steps CommandSelectEndEnumerator(float duration, bool flag = false);
  engine::Steps CommandSelectWaitEnumerator(float duration, bool flag = false);
  void StartAttackButtonLightThin();
  void StartAttackButtonLight();
  void StopAttackButtonLight();
  void SetBlockRaycast(bool block);
  void SetBlocking(bool active, std::function<void()> onTap);
  void StartCountDown(int32_t targetTime);
  void StopCountDown();

  // ---- unit switching ----
  void SwitchFirstUnitImmediate();
  void ChangeUiWithUnit(const PlayerPtr& unit);
  engine::Steps SwitchNextUnitEnumerator();
  engine::Steps SwitchPrevUnitEnumerator();
  // After a command of an own unit: on to the next unit without one, or, all commanded, the
  // arrows hide and the cursor stops. `moved`: the model's index has already been moved (the
  // battle sequence moves it before it plays the switch).
  engine::Steps SwitchUnitEnumerator(bool moved = false);
  // The player tapped an own unit. `moved` as above.
  engine::Steps SwitchUnitEnumerator(const PlayerPtr& unit, bool moved = false);
  engine::Steps SwitchEnumerator(PlayerPtr unit, bool isCharacterMoveRight);
  void OnAttackButtonClicked();
  void OnCharacterImageFlicked(MoveDirection) {}

  // ---- command selection ----
  void OnAnyCommandSelected(const CommandPtr& command);
  engine::Steps OnAnyCommandSelectEnumerator(CommandPtr command);
  // `candidates` none: every unit of the model's `ArriveUnitList`.
  engine::Steps TargetSelectEnumerator(CommandPtr command, std::optional<PlayerUnitList> candidates);
  engine::Steps HideTargetSelectEnumerator();
  void OnAnyCommandButtonLongTapStart(const CommandPtr& command);
  void OnAnyCommandButtonLongTapEnd(const CommandPtr& command);
  engine::Steps OnAnyCommandLongTapEnumerator(bool started, CommandPtr command);
  void LongTapCancel();
  engine::Steps LongTapCancelEnumerator();
  void SetEnemyTargetCursor(const UnitPtr& enemy, const std::vector<UnitPtr>& others);
  void PlayCommandSelectVoice(const CommandPtr& command);
  // The cue `PlayVoiceUnit` plays for the overdrive tap of a variation, which a switch stops.
  static std::string OverdriveTapCue(int32_t variationId);

  // ---- tutorial guidance ----
  static constexpr float TutorialFadeDuration = 0.2f;
  static constexpr float TutorialLessonDelay = 1.0f;
  static constexpr float TutorialAttackLightDelay = 0.3f;
  engine::Steps TutorialCommonEumerator();
  engine::Steps TutorialWave1Eumerator();
  engine::Steps TutorialWave2Eumerator();
  engine::Steps TutorialWave3Eumerator();
  void AttackButtonTutorialEnable();
  void AttackButtonTutorialDisable();

  bool CanSwitchAnimation() const;
  bool IsShowingTargetSelectUi() const;
  bool IsSwitchAnimationPlaying = false;
  bool IsShowingUi = false;

  InGameCommandInputModel* Model() const { return model; }
  InGameCommandInputView* View() const { return view; }

  // ---- listeners (an unset one does nothing) ----
  std::function<void()> OnAttackButtonClickedListener;
  std::function<void(const CommandPtr&)> OnAnyCommandSelectedListener;
  std::function<void(MoveDirection)> OnCharacterImageFlickedListener;
  std::function<void(const UnitPtr&)> SetPlayerCommandTargetArrowDelegate;
  std::function<void()> OnUnitStatusInfoButtonClickedListener;
  std::function<void()> OnChangeUiWithUnitListener;
  // What the field does for the screen: the small gauge over the unit's figure takes its HP and
  // SP at once; an enemy's target cursor loops or stops.
  std::function<void(const PlayerPtr&)> RefreshUnitGauge;
  std::function<void(const UnitPtr&)> StartTargetCursorLoop;
  std::function<void(const UnitPtr&)> StopTargetCursorLoop;

  InGameCommandInputView* view = nullptr;
  std::string hpSpGaugePrefab;
  std::string targetSelectPrefab;
  std::string unitStatusIconGroupPrefab;
  std::string timeLimitPrefab;
  std::string commandButtonGroupPrefab;
  std::string skillDetailPrefab;
  InGameCommandButtonGroupPresenter* commandButtonGroupPresenter = nullptr;
  InGameSkillDetailPresenter* skillDetailPresenter = nullptr;
  InGameHpSpGaugePresenter* hpSpGaugePresenter = nullptr;
  InGameTargetSelectPresenter* targetSelectPresenter = nullptr;
  UnitStatusIconGroupPresenter* unitStatusIconGroupPresenter = nullptr;
  InGameCommandTimeLimitPresenter* timeLimitPresenter = nullptr;

 private:
  void Build();
  engine::Steps Parallel(std::vector<engine::Steps> steps);
  engine::Steps DestroyNextFrame(bool multiObject, bool tutorialObjects);
  engine::Steps Register(CommandPtr command);
  engine::Steps TutorialLessonEnumerator(std::string balloonKey, int32_t voice, int32_t lesson);

  struct Selection {
    PlayerPtr chosen;
    bool cancelled = false;
  };
  std::shared_ptr<InGameCommandInputModel> ownModel;
  InGameCommandInputModel* model = nullptr;
  std::shared_ptr<Selection> selection;
  // Lets a voice's finish, which may come after the screen is gone, know whether it still is.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Ludra
