#pragma once
// The story player as the stage and its commands see it: a graphic manager, an engine and the
// framework's positions, without the rest of a story manager. Stage tests and the story fuzz
// target run commands against it.
#include "client/story/framework/zel_adventure_command.h"
#include "client/story/script/zel_adventure_engine.h"
#include "client/story/script/zel_adventure_position_manager.h"

namespace Zel::Adventure {

class StagePlayer : public Zel_IAdventureManager {
 public:
  explicit StagePlayer(Zel_AdventureGraphicManagerBase* graphic) : graphic_(graphic) {}
  Zel_AdventureGraphicManagerBase* GraphicManager() override { return graphic_; }
  Zel_AdventurePositionManager* PositionManager() override { return &positions_; }
  Zel_AdventureEngine* Engine() override { return &engine_; }

 private:
  Zel_AdventureGraphicManagerBase* graphic_;
  Zel_AdventurePositionManager positions_{this};
  Zel_AdventureEngine engine_;
};

}  // namespace Zel::Adventure
