#pragma once
// The concrete progress presenter the battle screen makes, and the parts of the battle it makes
// under the battle canvas before the battle's behaviours are registered. Each part belongs to one
// area (the HUD's presenters, the field's gradation, status panel, units, unit detail and banner);
// an area installs one maker, and the presenter asks every maker for every part in the order
// below, so the parts come into being in that order whichever areas are installed.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

class InGameCanvas;
class InGameQuestStageData;

// What the progress presenter is initialised with.
struct InGameProgressInitializeParam {
  // The battle canvas the screen made (none when its template is not registered).
  ::Ludra::InGameCanvas* InGameCanvas = nullptr;
  std::shared_ptr<InGameQuestStageData> StageData;
  engine::GameObject* InGame3dRoot = nullptr;
  std::shared_ptr<::Ludra::ICinemaDirector> CinemaDirector;
  // The overdrive cut-in presenter's object; none until the cut-in is built.
  engine::GameObject* SecretCutIn = nullptr;
};

// The parts in the order the progress presenter makes them.
enum class InGameProgressPart {
  WaveCountCutIn,       // HUD, under WaveCountCutInUiRoot
  WaveChangeGradation,  // field, under WaveCountCutInUiRoot
  StageTitle,           // HUD, under StageTitleUiRoot
  CommandInput,         // HUD, under CommandInputUiRoot
  UnitStatusDetail,     // field, under UnitStatusDetailRoot, its list empty
  BattleMenu,           // HUD, under SideMenuUiRoot
  WaveTurnCount,        // HUD, under WaveCountRoot
  Fader,                // HUD, under FaderRoot (and handed to the director)
  DropItemCount,        // HUD, under DropItemCountRoot
  TurnCountCutIn,       // HUD, under TurnCountCutInUiRoot
  BattleLog,            // HUD, under BattleLogRoot, its list empty
  SkillName,            // directions, under SkillNameRoot
  Units,                // field: the 3D unit presenter, a child of the progress presenter
  Stamp,                // HUD, co-op only, under StampButtonRoot
  UnitDetail,           // field, co-op only, under UnitDetailRoot
  SecretCutIn,          // HUD: the cut-in initialised with the party's variations
  Notification,         // field, under LeavePlayerNotificationRoot
};
inline constexpr InGameProgressPart kInGameProgressParts[] = {InGameProgressPart::WaveCountCutIn,
                                                              InGameProgressPart::WaveChangeGradation,
                                                              InGameProgressPart::StageTitle,
                                                              InGameProgressPart::CommandInput,
                                                              InGameProgressPart::UnitStatusDetail,
                                                              InGameProgressPart::BattleMenu,
                                                              InGameProgressPart::WaveTurnCount,
                                                              InGameProgressPart::Fader,
                                                              InGameProgressPart::DropItemCount,
                                                              InGameProgressPart::TurnCountCutIn,
                                                              InGameProgressPart::BattleLog,
                                                              InGameProgressPart::SkillName,
                                                              InGameProgressPart::Units,
                                                              InGameProgressPart::Stamp,
                                                              InGameProgressPart::UnitDetail,
                                                              InGameProgressPart::SecretCutIn,
                                                              InGameProgressPart::Notification};
// Whether the part exists only in a co-op battle.
constexpr bool IsMultiOnlyPart(InGameProgressPart p) {
  return p == InGameProgressPart::Stamp || p == InGameProgressPart::UnitDetail;
}

class InGameProgressView : public engine::MonoBehaviour {};

class InGameProgressPresenter : public InGameProgressBasePresenter {
 public:
  static constexpr const char* TemplatePath = "InGameProgressPresenter";
  // One area's maker: makes the parts of `part` that are the area's (nothing for the others).
  using PartMaker = std::function<void(InGameProgressPresenter& presenter, const InGameProgressInitializeParam& param,
                                       const InGameSeams& seams, InGameProgressPart part)>;

  // Makes the parts in their order (the co-op ones only when `isMulti`), then the presenter
  // model. The battle's behaviours are registered afterwards (the base's `Initialize`).
  void InitializeParts(const InGameProgressInitializeParam& param, const InGameSeams& seams, bool isMulti);
  InGameCanvas* Canvas() const { return _inGameCanvas; }
  engine::GameObject* InGame3dRoot() const { return _inGame3dRoot; }
  InGameProgressPresenterModel* Model() const { return _model.get(); }

  // The makers by owning area (a second install under one name replaces the first).
  static std::map<std::string, PartMaker>& PartMakers();
  // Registers the presenter's template: its object with the presenter and its empty view.
  static void RegisterTemplate();

  engine::Ref<InGameProgressView> _view;

 private:
  InGameCanvas* _inGameCanvas = nullptr;
  engine::GameObject* _inGame3dRoot = nullptr;
  std::unique_ptr<InGameProgressPresenterModel> _model;
};

}  // namespace Ludra
