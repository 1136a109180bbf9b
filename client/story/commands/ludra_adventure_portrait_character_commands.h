#pragma once
// The sixteen 2D character commands: each names its character by Arg1, Arg2 and Arg3 (the grey-out
// also takes Arg1 "all") and calls one operation of the stage's character manager; timing and
// state live there and in the character views.
//
//   CubismCHLoad (SystemWait)          prev: Load                        (ends: loaded and placed)
//   CubismCHDelete                     main: RemoveCharacter
//   CubismCHVisible                    main: fade in (Arg4 "on") or out in Time
//   CubismCHSilhouetteVisible          main: silhouette fade in (Arg4 "on") or out in Time
//   CubismCHSilhouetteColor            prev: top Arg4, bottom Arg5
//   CubismCHSilhouetteMiddleRate       prev: upper Arg4, lower Arg5 added to the size class's rates
//   CubismCHScale                      main: Arg4 percent in Time
//   CubismCHGrayout                    main: Arg4 "on" greys (0.5), else full colour, in Time
//   CubismCHAnim / CubismCHPauseAnim   main: body clip Arg4, the second starting it paused
//   CubismCHAnimPause                  main: Arg4 1 pauses the body, another number resumes it
//   CubismCHEyeAnim                    main: eye clip Arg4
//   CubismCHMouthAnim                  main: kept for the lip sync, then mouth clip Arg4
//   CubismCHShowPriority               main: Arg4 "front" brings it to the front
//   CubismCHEmotionPlay / ...Delete    main: emotion Arg4 shown / removed (an unknown slot: nothing)
//
// All but the load are Keep. The prev-phase commands act before any main phase of their block.
#include "client/story/stage/ludra_adventure_stage_commands.h"

namespace Zel::Adventure {

class LudraAdventureCubismCharacterManager;

class LudraAdventureCommandCubismCharacterBase : public Zel_AdventureCommand {
 protected:
  // The stage's character manager (a script error when the stage has none).
  LudraAdventureCubismCharacterManager& CubismCharacterManager() const;
};

#define LUDRA_PORTRAIT_COMMAND(Name, KeywordText, TypeValue)                              \
  class Name : public LudraStageCommand<Name, LudraAdventureCommandCubismCharacterBase> { \
   public:                                                                                \
    static constexpr std::string_view Keyword = KeywordText;                              \
    static constexpr std::string_view Class = #Name;                                      \
    static constexpr Zel_AdventureCommandType Type = Zel_AdventureCommandType::TypeValue; \
                                                                                          \
   protected:                                                                             \
    engine::Steps OnExecute() override;                                                   \
    engine::Steps OnExecutePrev() override;                                               \
  }

LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterLoad, "CubismCHLoad", SystemWait);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterDelete, "CubismCHDelete", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterVisible, "CubismCHVisible", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterSilhouetteVisible, "CubismCHSilhouetteVisible", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterSilhouetteColor, "CubismCHSilhouetteColor", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterSilhouetteColorMiddleRate, "CubismCHSilhouetteMiddleRate", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterScale, "CubismCHScale", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterGrayout, "CubismCHGrayout", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismBodyAnimation, "CubismCHAnim", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismBodyPauseAnimation, "CubismCHPauseAnim", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismBodyAnimationPause, "CubismCHAnimPause", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismEyeAnimation, "CubismCHEyeAnim", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismMouthAnimation, "CubismCHMouthAnim", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterShowPriority, "CubismCHShowPriority", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterEmotionPlay, "CubismCHEmotionPlay", Keep);
LUDRA_PORTRAIT_COMMAND(LudraAdventureCommandCubismCharacterEmotionDelete, "CubismCHEmotionDelete", Keep);

#undef LUDRA_PORTRAIT_COMMAND

}  // namespace Zel::Adventure
