#include "client/story/commands/ludra_adventure_portrait_character_commands.h"

#include "client/story/script/story_script_error.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/story/stage/stage_fades.h"

namespace Zel::Adventure {

LudraAdventurePortraitCharacterManager& LudraAdventureCommandPortraitCharacterBase::PortraitCharacterManager() const {
  auto* graphic = LudraAdventureGraphicManager::Of(adventureManager());
  LudraAdventurePortraitCharacterManager* manager = graphic ? graphic->PortraitCharacterManager() : nullptr;
  if (!manager) throw StoryScriptError("", "the stage has no character manager");
  return *manager;
}

namespace {
engine::Steps Nothing() { return engine::Steps::Empty(); }
}  // namespace

#define ROW (*UniversalData())
#define M PortraitCharacterManager()

engine::Steps LudraAdventureCommandPortraitCharacterLoad::OnExecutePrev() { LUDRA_STAGE_RUN(M.Load(ROW)); }
engine::Steps LudraAdventureCommandPortraitCharacterLoad::OnExecute() { return Nothing(); }

engine::Steps LudraAdventureCommandPortraitCharacterDelete::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitCharacterDelete::OnExecute() {
  M.RemoveCharacter(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandPortraitCharacterVisible::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitCharacterVisible::OnExecute() {
  LUDRA_STAGE_RUN(M.SetVisibleAsyncEnumerator(ROW, ROW.Arg4() == "on"));
}

engine::Steps LudraAdventureCommandPortraitCharacterSilhouetteVisible::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitCharacterSilhouetteVisible::OnExecute() {
  LUDRA_STAGE_RUN(M.SetSilhouetteVisibleAsyncEnumerator(ROW, ROW.Arg4() == "on"));
}

engine::Steps LudraAdventureCommandPortraitCharacterSilhouetteColor::OnExecutePrev() {
  M.SetSilhouetteColor(ROW);
  return Nothing();
}
engine::Steps LudraAdventureCommandPortraitCharacterSilhouetteColor::OnExecute() { return Nothing(); }

engine::Steps LudraAdventureCommandPortraitCharacterSilhouetteColorMiddleRate::OnExecutePrev() {
  M.SetSilhouetteColorAddMiddleRate(ROW);
  return Nothing();
}
engine::Steps LudraAdventureCommandPortraitCharacterSilhouetteColorMiddleRate::OnExecute() { return Nothing(); }

engine::Steps LudraAdventureCommandPortraitCharacterScale::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitCharacterScale::OnExecute() { LUDRA_STAGE_RUN(M.SetScaleEnumerator(ROW)); }

engine::Steps LudraAdventureCommandPortraitCharacterGrayout::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitCharacterGrayout::OnExecute() { LUDRA_STAGE_RUN(M.SetGrayoutEnumerator(ROW)); }

engine::Steps LudraAdventureCommandPortraitBodyAnimation::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitBodyAnimation::OnExecute() {
  LUDRA_STAGE_RUN(M.PlayBodyAnimationEnumerator(ROW, false));
}

engine::Steps LudraAdventureCommandPortraitBodyPauseAnimation::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitBodyPauseAnimation::OnExecute() {
  LUDRA_STAGE_RUN(M.PlayBodyPauseAnimationEnumerator(ROW));
}

engine::Steps LudraAdventureCommandPortraitBodyAnimationPause::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitBodyAnimationPause::OnExecute() {
  M.PauseBodyAnimation(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandPortraitEyeAnimation::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitEyeAnimation::OnExecute() { LUDRA_STAGE_RUN(M.PlayEyeAnimationEnumerator(ROW)); }

engine::Steps LudraAdventureCommandPortraitMouthAnimation::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitMouthAnimation::OnExecute() {
  M.CachingMouthData(ROW);
  LUDRA_STAGE_RUN(M.PlayMouthAnimationEnumerator(ROW));
}

engine::Steps LudraAdventureCommandPortraitCharacterShowPriority::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitCharacterShowPriority::OnExecute() {
  M.SetPriority(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandPortraitCharacterEmotionPlay::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitCharacterEmotionPlay::OnExecute() {
  M.AddEmotion(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandPortraitCharacterEmotionDelete::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandPortraitCharacterEmotionDelete::OnExecute() {
  M.RemoveEmotion(ROW);
  return Nothing();
}

#undef ROW
#undef M

}  // namespace Zel::Adventure
