#pragma once
// Every 3D unit of one battle: at most four player units and the enemy units of the current wave
// (at most four). The stage initialisation makes both sides, each later wave replaces the
// enemies; the battle reaches the units by unique unit id, as lists in the order their creation
// finished, or as maps by position index, and uses the group operations (count-skill countdown,
// fades of gauges, counters and status icons, status directions, command texts).
//
// The units of a side load side by side: a side is ready when its slowest model has loaded, and
// a unit joins its list only at the very end of its creation.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/unit_furniture.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"

namespace Ludra {

struct MotionEffectSetting;

// The motion-effect setting of the stage on show, as the units read it: asked of `source` (the
// director's stage background record, none without a stage or an overriding setting) at each
// read, since the stage loads after the units' presenter is made and changes with the map.
class StageMotionEffectSetting : public IUnitMotionEffectSetting {
 public:
  explicit StageMotionEffectSetting(std::function<const MotionEffectSetting*()> source) : source_(std::move(source)) {}
  bool Enabled() const override;
  bool IsDisabled(MotionEnum moveMotion) const override;
  std::optional<Character3dEffectKey> OverrideEffect(MotionEnum moveMotion) const override;

 private:
  const MotionEffectSetting* Setting() const { return source_ ? source_() : nullptr; }
  std::function<const MotionEffectSetting*()> source_;
};

// What the units take of the battle canvas: the root of the units' UI, its camera and rectangle,
// the root canvas (a world-raid boss's gauge goes there) and its sorting order.
struct InGameUnitCanvas {
  engine::RectTransform* Character3dUiRoot = nullptr;
  engine::Camera* WorldCamera = nullptr;
  engine::RectTransform* CanvasRectTransform = nullptr;
  engine::Transform* Canvas = nullptr;
  int32_t SortingOrder = 0;
};

class InGame3dUnitPresenter : public IInGame3dUnitPresenter, public Zel::Common::MonoBase {
 public:
  static constexpr int32_t kMaxUnitsPerSide = 4;
  // The template the progress presenter makes the unit presenter from.
  static constexpr const char* TemplatePath = "InGame3dUnitPresenter";

  template <class T>
  struct OrderCharacter {
    int32_t OrderIndex = 0;
    std::string UniqueUnitId;
    engine::Ref<T> Character;
  };
  using Character3dOrderDic = ICinemaDirector::Character3dOrderDic;

  // ---- set-up ----
  void Initialize(ICinemaDirector* cinemaDirector);
  // Where the units stand and draw: their parent, the battle canvas and the 3D camera (the later
  // screen wiring sets them; the seam's create calls use them).
  void SetField(engine::Transform* unitParent, const InGameUnitCanvas& canvas, engine::Camera* camera3d);
  void SetFurnitureFactory(std::shared_ptr<IUnitFurnitureFactory> factory) { _furniture = std::move(factory); }
  void SetMotionEffectSetting(const IUnitMotionEffectSetting* setting) {
    _ownedMotionEffectSetting = nullptr;
    _motionEffectSetting = setting;
  }
  // The same, held by the presenter (the battle's reading of its director's stage).
  void SetMotionEffectSetting(std::shared_ptr<const IUnitMotionEffectSetting> setting) {
    _ownedMotionEffectSetting = std::move(setting);
    _motionEffectSetting = _ownedMotionEffectSetting.get();
  }
  const IUnitMotionEffectSetting* UnitMotionEffectSetting() const { return _motionEffectSetting; }
  ICinemaDirector* CinemaDirector() const { return _cinemaDirector; }
  // The presenter as the sequence's seam holds it (owning nothing: the scene owns the presenter,
  // and the handle goes with it).
  std::shared_ptr<IInGame3dUnitPresenter> SeamHandle();

  // ---- creation ----
  engine::Steps CreatePlayerUnitListEnumerator(UnitList models, InGameUnitCanvas canvas, engine::Transform* parent,
                                               engine::Camera* camera);
  engine::Steps CreatePlayerEnumerator(int32_t index, UnitPtr model, InGameUnitCanvas canvas, engine::Transform* parent,
                                       engine::Camera* camera);
  engine::Steps CreateEnemyUnitListEnumerator(UnitList models, InGameUnitCanvas canvas, engine::Transform* parent,
                                              engine::Camera* camera, ICinemaDirector* director);
  engine::Steps CreateEnemyEnumerator(int32_t index, UnitPtr model, InGameUnitCanvas canvas, engine::Transform* parent,
                                      engine::Camera* camera, engine::Transform* initialTransform);
  // Both maps registered with the director (after the stage's or a wave's creation).
  void RegistCharacterToDirector();

  // ---- the sequence's seam ----
  engine::Steps CreatePlayerUnitsEnumerator(const UnitList& players) override;
  engine::Steps CreateEnemyUnitsEnumerator(const UnitList& enemies, int32_t wave) override;
  void HideDeadUnitObjects(const UnitList& players) override;
  void HideAllBarrierEffect() override;
  // Each living unit's barrier brought to its unit's statuses (players in party order, then the
  // wave's enemies): simultaneous, all change together and the step ends with the last; otherwise
  // each change runs to its end before the next unit's starts.
  engine::Steps UpdateBarrierDirectionEnumerator(bool isSimultaneity);
  // The party's units held by an immobilising state shown or hidden (the boss start hides them).
  void SetNotMoveAbnormalPlayerEnabled(bool enabled);
  void HideElementChargeEffect() override;
  void PlayIngameStartVoice(const UnitPtr& unit) override;
  void SetCommandText(const UnitPtr& unit, const std::string& text, bool enableColor) override;
  void SetCommandSource(CommandSource source) override { _commandSource = std::move(source); }
  // Every party unit's command target arrow hidden.
  void HideAllTargetArrow();
  // Each side in order: a dead unit dead at once; another plays its last uncontrollable state.
  void ApplyReturnDataAfter3dCreate(const UnitList& players, const UnitList& enemies) override;

  // ---- lists and lookups (each a new collection) ----
  std::vector<PlayerCharacter3dInGamePresenter*> PlayerOrderList() const;
  std::vector<EnemyCharacter3dInGamePresenter*> EnemyOrderList() const;
  Character3dOrderDic PlayerOrderDic() const override;
  Character3dOrderDic EnemyOrderDic() const override;
  PlayerCharacter3dInGamePresenter* GetPlayerCharacter3dPresenter(const std::string& uniqueUnitId) const;
  EnemyCharacter3dInGamePresenter* GetEnemyCharacter3dPresenter(const std::string& uniqueUnitId) const;
  std::vector<PlayerCharacter3dInGamePresenter*> GetIgnorePlayerList(const PlayerCharacter3dInGamePresenter* ignore) const;
  std::vector<EnemyCharacter3dInGamePresenter*> GetIgnoreEnemyList(const EnemyCharacter3dInGamePresenter* ignore) const;
  const std::vector<OrderCharacter<PlayerCharacter3dInGamePresenter>>& PlayerRecords() const { return _playerOrderList; }
  const std::vector<OrderCharacter<EnemyCharacter3dInGamePresenter>>& EnemyRecords() const { return _enemyOrderList; }

  // ---- group operations ----
  void ShowAllPlayer(const PlayerCharacter3dInGamePresenter* except);
  void HideAllPlayer(const PlayerCharacter3dInGamePresenter* except);
  void PlayCharacterMotion(const std::string& uniqueUnitId, MotionEnum motion, UnitSide side);
  void DoEnemySkillCountDown();
  void EnemySkillCountReposition();
  engine::Steps FadeEnemySkillCountEnumerator(bool isFadeIn, float duration);
  engine::Steps FadeHpSpGaugeEnumerator(bool isFadeIn, float duration);
  engine::Steps FadeViewUnitUiEnumerator(bool isFadeIn, float duration);
  engine::Steps FadeBuffDebuffStatusEnumerator(bool isFadeIn, float duration);
  void StopAllTargetCursorLoopAnimation();
  void StopDirectionNotDeadCharacter();
  void UpdateStatusDirectionNotDeadCharacter();
  void UpdateUnitBuffDebuffIcon();
  void DeleteAllSideUnit(UnitSide side);
  void OnCharacterAlphaChange(bool) {}
  // Shows a command over its player unit's gauge (nothing for an enemy's).
  void SetCommandText(const UnitPtr& actor, UnitSide side, const std::string& text, bool enableColor);

  // The HUD seam's unit names the router hands here ("Units.FadeInGauges", "Units.FadeOutGauges"
  // (counters, gauges and icons over 0.2 s; "Units.FadeOutGauges(<seconds>)": gauges and icons over
  // the seconds given), "Units.FadeOutEnemySkillCount", "Units.FadeIn/OutBuffDebuffIcons" (at once),
  // "Units.SetNotMoveAbnormalPlayerEnabled(true|false)", "Units.ReviveAnimation(<unique unit id>)",
  // "Units.PlayVoice(Ingame_Boss_Attack,<unique unit id>)", "Units.UpdateBarrierDirection(all)",
  // "Units.StopAllTargetCursorLoop", "EnemySkillCountReposition", "DoEnemySkillCountDown",
  // "TargetCursorLoop(<unique unit id>)"); none for any other name.
  std::optional<engine::Steps> PlayHudEnumerator(const std::string& name);

  void OnDestroy() override;

 private:
  engine::Steps FadeUnitGaugesEnumerator(bool isFadeIn);
  // Runs the steps all together and ends when every one has ended.
  engine::Steps RunTogether(std::vector<engine::Steps> steps);
  engine::Steps WaitInOrder(std::vector<engine::Coroutine> handles);
  template <class T>
  void DestroyUnits(std::vector<OrderCharacter<T>>& list, bool deleteModel);

  std::vector<OrderCharacter<PlayerCharacter3dInGamePresenter>> _playerOrderList;
  std::vector<OrderCharacter<EnemyCharacter3dInGamePresenter>> _enemyOrderList;
  bool _initialized = false;
  ICinemaDirector* _cinemaDirector = nullptr;
  std::shared_ptr<IUnitFurnitureFactory> _furniture;
  CommandSource _commandSource;
  const IUnitMotionEffectSetting* _motionEffectSetting = nullptr;
  std::shared_ptr<const IUnitMotionEffectSetting> _ownedMotionEffectSetting;
  engine::Ref<engine::Transform> _unitParent;
  InGameUnitCanvas _canvas;
  engine::Ref<engine::Camera> _camera3d;
  std::shared_ptr<IInGame3dUnitPresenter> _seamHandle;
};

// The units' templates (unit presenter, player and enemy units, their tracking object, the
// battle scene's marker table), for the battle presentation's installer. Idempotent.
void RegisterBattleUnitsTemplates();

}  // namespace Ludra
