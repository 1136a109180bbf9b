/*
 * Connects the 2D character script commands to the stage's character manager, which does the work.
 * A command acts in either its prev or its main phase and returns empty steps for the other.
 * Operations that take time hand their steps to LUDRA_STAGE_RUN, while immediate ones call the
 * manager and return Nothing(). The commands keep no state here: the row and the manager are
 * fetched again at each use.
 */
#include "client/story/commands/ludra_adventure_portrait_character_commands.h"

#include "client/story/script/story_script_error.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/story/stage/stage_fades.h"

namespace Zel::Adventure {

// A stage without a graphic manager and a graphic manager without a character manager raise the
// same script error, so callers can use the reference without a null check.
LudraAdventureCubismCharacterManager& LudraAdventureCommandCubismCharacterBase::CubismCharacterManager() const {
  auto* graphic = LudraAdventureGraphicManager::Of(adventureManager());
  LudraAdventureCubismCharacterManager* manager = graphic ? graphic->CubismCharacterManager() : nullptr;
  if (!manager) throw StoryScriptError("", "the stage has no character manager");
  return *manager;
}

namespace {
// A body that ends in return Nothing() is a plain function, not a coroutine: its manager call has
// already happened when the caller receives the steps.
engine::Steps Nothing() { return engine::Steps::Empty(); }
}  // namespace

// Both macros expand to a call at each use, so UniversalData() must point to a row whenever a
// phase uses ROW. The parentheses make ROW.Arg4() apply to the row and not to the pointer. They
// are undefined again at the end of the file.
#define ROW (*UniversalData())
#define M CubismCharacterManager()

// Loading belongs to the prev phase so that main-phase commands of the same block, such as a fade
// in, come after it.
engine::Steps LudraAdventureCommandCubismCharacterLoad::OnExecutePrev() { LUDRA_STAGE_RUN(M.Load(ROW)); }
engine::Steps LudraAdventureCommandCubismCharacterLoad::OnExecute() { return Nothing(); }

engine::Steps LudraAdventureCommandCubismCharacterDelete::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismCharacterDelete::OnExecute() {
  M.RemoveCharacter(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandCubismCharacterVisible::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismCharacterVisible::OnExecute() {
  // The comparison is exact: "on" fades in, while "On", "off" or an empty cell fades out.
  LUDRA_STAGE_RUN(M.SetVisibleAsyncEnumerator(ROW, ROW.Arg4() == "on"));
}

engine::Steps LudraAdventureCommandCubismCharacterSilhouetteVisible::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismCharacterSilhouetteVisible::OnExecute() {
  LUDRA_STAGE_RUN(M.SetSilhouetteVisibleAsyncEnumerator(ROW, ROW.Arg4() == "on"));
}

engine::Steps LudraAdventureCommandCubismCharacterSilhouetteColor::OnExecutePrev() {
  // Set in the prev phase, so a silhouette fade in the same block starts with the new colours.
  M.SetSilhouetteColor(ROW);
  return Nothing();
}
engine::Steps LudraAdventureCommandCubismCharacterSilhouetteColor::OnExecute() { return Nothing(); }

engine::Steps LudraAdventureCommandCubismCharacterSilhouetteColorMiddleRate::OnExecutePrev() {
  // Also prev phase, for the same reason as the colour: the rates are in place before the block's
  // main phases.
  M.SetSilhouetteColorAddMiddleRate(ROW);
  return Nothing();
}
engine::Steps LudraAdventureCommandCubismCharacterSilhouetteColorMiddleRate::OnExecute() { return Nothing(); }

engine::Steps LudraAdventureCommandCubismCharacterScale::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismCharacterScale::OnExecute() { LUDRA_STAGE_RUN(M.SetScaleEnumerator(ROW)); }

engine::Steps LudraAdventureCommandCubismCharacterGrayout::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismCharacterGrayout::OnExecute() { LUDRA_STAGE_RUN(M.SetGrayoutEnumerator(ROW)); }

engine::Steps LudraAdventureCommandCubismBodyAnimation::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismBodyAnimation::OnExecute() {
  LUDRA_STAGE_RUN(M.PlayBodyAnimationEnumerator(ROW, false));
}

engine::Steps LudraAdventureCommandCubismBodyPauseAnimation::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismBodyPauseAnimation::OnExecute() {
  LUDRA_STAGE_RUN(M.PlayBodyPauseAnimationEnumerator(ROW));
}

engine::Steps LudraAdventureCommandCubismBodyAnimationPause::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismBodyAnimationPause::OnExecute() {
  // Serves resuming too: the row goes on unread, and the manager picks pause or resume from Arg4.
  M.PauseBodyAnimation(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandCubismEyeAnimation::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismEyeAnimation::OnExecute() { LUDRA_STAGE_RUN(M.PlayEyeAnimationEnumerator(ROW)); }

engine::Steps LudraAdventureCommandCubismMouthAnimation::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismMouthAnimation::OnExecute() {
  // The row is stored before the clip is requested, so the lip sync data already belongs to this
  // row when the mouth starts to move.
  M.CachingMouthData(ROW);
  LUDRA_STAGE_RUN(M.PlayMouthAnimationEnumerator(ROW));
}

engine::Steps LudraAdventureCommandCubismCharacterShowPriority::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismCharacterShowPriority::OnExecute() {
  M.SetPriority(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandCubismCharacterEmotionPlay::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismCharacterEmotionPlay::OnExecute() {
  M.AddEmotion(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandCubismCharacterEmotionDelete::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCubismCharacterEmotionDelete::OnExecute() {
  M.RemoveEmotion(ROW);
  return Nothing();
}

#undef ROW
#undef M

}  // namespace Zel::Adventure
