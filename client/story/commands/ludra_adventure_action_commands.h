#pragma once
// The commands that move stage objects, switch the story camera's image effect, run colour-mask
// wipes and play particle effects.
//
//   ActionJump (AddWait)              one local jump of the view Arg1, height Arg2, in Time
//   ActionDownUp (AddWait)            the view Arg1 down by Arg2 in Time and back in Time
//   Shake (AddWait)                   the framework shake, strength Arg2 (1 when unreadable) x the
//                                     view's size / 25, scaled per axis by Arg3 "[x,y]"; Time (1 s
//                                     when unreadable)
//   CameraImgEffectVisible (Keep)     Arg2 "on": material Arg1, colour Arg3 when it reads, alpha 0
//                                     to 1 in Time (0: at once); else 1 to 0, then released, off
//   CMaskDirection (SystemWait)       wipe colour Arg1, direction id Arg2, type Arg3, action Arg4,
//                                     in Time, the story input locked meanwhile
//   EffectPlay (Keep)                 prev: the slot of the same name removed, a fresh one loaded;
//                                     main: placed at Position and started
//   EffectVisible (Keep)              particles faded in (Arg3 "on") or out (then removed) in Time
//   EffectDelete (Keep)               the slot removed
//
// The jump and dip targets are any stage view (background, character, still, narration, effect),
// looked up once through the graphic manager; no such view is a script error. Their Arg2 and
// Time, and every id and Time above except the shake's, are script errors when they do not read.
#include <string>

#include "client/story/commands/zel_adventure_framework_commands.h"
#include "client/story/stage/ludra_adventure_stage_commands.h"
#include "engine/math.h"

namespace Zel::Adventure {

class LudraAdventureEffectManager;

// The stage view named Arg1, found once and kept.
class LudraAdventureCommandActionBase : public Zel_AdventureCommand {
 protected:
  Zel_AdventureView& TargetView();

 private:
  engine::Ref<Zel_AdventureView> targetView;
  bool looked_ = false;
};

class LudraAdventureCommandEffectBase : public Zel_AdventureCommand {
 protected:
  LudraAdventureEffectManager& LudraEffectViewManager() const;
};

#define LUDRA_ACTION_COMMAND(Name, Base, KeywordText, TypeValue)                          \
  class Name : public LudraStageCommand<Name, Base> {                                     \
   public:                                                                                \
    static constexpr std::string_view Keyword = KeywordText;                              \
    static constexpr std::string_view Class = #Name;                                      \
    static constexpr Zel_AdventureCommandType Type = Zel_AdventureCommandType::TypeValue; \
                                                                                          \
   protected:                                                                             \
    engine::Steps OnExecute() override;                                                   \
    engine::Steps OnExecutePrev() override;                                               \
  }

LUDRA_ACTION_COMMAND(LudraAdventureCommandActionJump, LudraAdventureCommandActionBase, "ActionJump", AddWait);
LUDRA_ACTION_COMMAND(LudraAdventureCommandActionDownUp, LudraAdventureCommandActionBase, "ActionDownUp", AddWait);
LUDRA_ACTION_COMMAND(LudraAdventureCommandCameraImageEffectVisible, Zel_AdventureCommand, "CameraImgEffectVisible", Keep);
LUDRA_ACTION_COMMAND(LudraAdventureCommandColorMaskDirection, Zel_AdventureCommand, "CMaskDirection", SystemWait);
LUDRA_ACTION_COMMAND(LudraAdventureCommandEffectPlay, LudraAdventureCommandEffectBase, "EffectPlay", Keep);
LUDRA_ACTION_COMMAND(LudraAdventureCommandEffectVisible, LudraAdventureCommandEffectBase, "EffectVisible", Keep);
LUDRA_ACTION_COMMAND(LudraAdventureCommandEffectDelete, LudraAdventureCommandEffectBase, "EffectDelete", Keep);

#undef LUDRA_ACTION_COMMAND

// The game's "Shake": the framework shake with a scale text for the amplitude.
class LudraAdventureCommandActionShake : public Zel_AdventureCommand_Shake {
 public:
  static constexpr const char* ScaleModeAnchorBegin = "[";
  static constexpr const char* ScaleModeAnchorEnd = "]";

  std::string ClassName() const override { return "LudraAdventureCommandActionShake"; }
  AdventureTweenHash GetTweenHash() override;
  // "[x,y]" (trimmed, at least two characters): the X and Y scales, a part that does not read
  // counting 1 and later parts ignored; any other text (1, 1).
  static engine::Vector2 ParseScaleStr(const std::string& text);

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override {
    return std::make_shared<LudraAdventureCommandActionShake>();
  }
};

}  // namespace Zel::Adventure
