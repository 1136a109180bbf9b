#pragma once
// The end panels of a lost battle in front of the battle's HUD: once the screen's canvas is there,
// "StageFailPanel" (a lost battle, after its retire was reported) makes the defeat panel under
// `StageFailUiRoot`, shows it and ends at the player's tap (the battle then moves on);
// "RaidLosePanel" and "RaidEscapePanel" (a world raid lost or out of turns, before its results)
// make the defeat or escape panel, show it, then start its close without waiting. A cleared
// battle's finish banner goes under `FinishUiRoot`: "FinishTitle" loads it ("ingamefinishtitle"),
// makes it and shows it, ending once it stands; "FinishTitle.End" fades it and removes it. The
// skill name banner is made once under `SkillNameRoot` (hidden) when placed there, and
// "SkillName.Show(<name>)" shows it with that name ("SkillName.ShowRuby(...)" with the skill's
// reading above it) until it hides again. Without a canvas root,
// and for any other name, the HUD behind answers.
#include <memory>
#include <string>

#include "client/battle/sequence/in_game_seams.h"
#include "engine/transform.h"

namespace Ludra {

class InGameFinishTitlePresenter;
class InGameSkillNamePresenter;
class InGameStageFailPresenter;

class StageFailPanelHud : public InGameHudPresenters {
 public:
  static constexpr const char* kStageFailPanel = "StageFailPanel";
  static constexpr const char* kRaidLosePanel = "RaidLosePanel";
  static constexpr const char* kRaidEscapePanel = "RaidEscapePanel";
  static constexpr const char* kFinishTitle = "FinishTitle";
  static constexpr const char* kFinishTitleEnd = "FinishTitle.End";

  explicit StageFailPanelHud(std::shared_ptr<InGameHudPresenters> next) : next_(std::move(next)) {}
  // The canvas root the panels go under (none: every name goes to the HUD behind).
  void PlaceOn(engine::Transform* stageFailUiRoot) { root_ = stageFailUiRoot; }
  // The canvas root the finish banner goes under (none: its names go to the HUD behind).
  void PlaceFinishOn(engine::Transform* finishUiRoot) { finishRoot_ = finishUiRoot; }
  // Makes the skill name banner under the canvas's skill name root (none: the names go behind).
  void PlaceSkillNameOn(engine::Transform* skillNameRoot);
  InGameSkillNamePresenter* SkillName() const { return skillName_.get(); }
  engine::Steps PlayEnumerator(const std::string& name) override;
  // The panel shown last (none before one is made, or once it is gone with the screen).
  InGameStageFailPresenter* Panel() const { return panel_.get(); }
  const std::shared_ptr<InGameHudPresenters>& Next() const { return next_; }
  // The finish banner while it stands (none before "FinishTitle" made it and after its end).
  InGameFinishTitlePresenter* FinishTitle() const { return finishTitle_.get(); }

 private:
  engine::Steps FailEnumerator();
  engine::Steps RaidFinishEnumerator(bool escape);
  engine::Steps FinishTitleEnumerator();
  engine::Steps FinishTitleEndEnumerator();

  std::shared_ptr<InGameHudPresenters> next_;
  engine::Ref<engine::Transform> root_;
  engine::Ref<InGameStageFailPresenter> panel_;
  engine::Ref<engine::Transform> finishRoot_;
  engine::Ref<InGameFinishTitlePresenter> finishTitle_;
  engine::Ref<InGameSkillNamePresenter> skillName_;
};

}  // namespace Ludra
