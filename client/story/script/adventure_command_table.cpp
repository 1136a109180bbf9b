#include "client/story/script/adventure_command_table.h"

#include "client/story/framework/zel_adventure_jump_commands.h"
#include "client/story/player/ludra_adventure_command_outside_jump.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/text/ludra_adventure_text_commands.h"

namespace Zel::Adventure {
namespace {
using Type = Zel_AdventureCommandType;
namespace T = StoryScriptText;
}  // namespace

// "VoiceStop" follows "VoicePlay": its class exists in the game, and a script that stops a voice
// must not have the row dropped silently.
const std::vector<AdventureCommandRow>& LudraAdventureCommandRows() {
  static const std::vector<AdventureCommandRow> rows = {
      {"CubismCHLoad", "LudraAdventureCommandCubismCharacterLoad", Type::SystemWait, false, {}},
      {"CubismCHDelete", "LudraAdventureCommandCubismCharacterDelete", Type::Keep, false, {}},
      {"CubismCHVisible", "LudraAdventureCommandCubismCharacterVisible", Type::Keep, false, {}},
      {"CubismCHSilhouetteVisible", "LudraAdventureCommandCubismCharacterSilhouetteVisible", Type::Keep, false, {}},
      {"CubismCHSilhouetteColor", "LudraAdventureCommandCubismCharacterSilhouetteColor", Type::Keep, false, {}},
      {"CubismCHSilhouetteMiddleRate", "LudraAdventureCommandCubismCharacterSilhouetteColorMiddleRate", Type::Keep, false, {}},
      {"CubismCHScale", "LudraAdventureCommandCubismCharacterScale", Type::Keep, false, {}},
      {"CubismCHGrayout", "LudraAdventureCommandCubismCharacterGrayout", Type::Keep, false, {}},
      {"CubismCHAnim", "LudraAdventureCommandCubismBodyAnimation", Type::Keep, false, {}},
      {"CubismCHPauseAnim", "LudraAdventureCommandCubismBodyPauseAnimation", Type::Keep, false, {}},
      {"CubismCHAnimPause", "LudraAdventureCommandCubismBodyAnimationPause", Type::Keep, false, {}},
      {"CubismCHEyeAnim", "LudraAdventureCommandCubismEyeAnimation", Type::Keep, false, {}},
      {"CubismCHMouthAnim", "LudraAdventureCommandCubismMouthAnimation", Type::Keep, false, {}},
      {"CubismCHShowPriority", "LudraAdventureCommandCubismCharacterShowPriority", Type::Keep, false, {}},
      {"CubismCHEmotionPlay", "LudraAdventureCommandCubismCharacterEmotionPlay", Type::Keep, false, {}},
      {"CubismCHEmotionDelete", "LudraAdventureCommandCubismCharacterEmotionDelete", Type::Keep, false, {}},
      {"BackgroundLoad", "LudraAdventureCommandBackgroundLoad", Type::SystemWait, false, {}},
      {"BackgroundDelete", "LudraAdventureCommandBackgroundDelete", Type::Keep, false, {}},
      {"BackGroundVisible", "LudraAdventureCommandBackgroundVisible", Type::Keep, false, {}},
      {"StillLoad", "LudraAdventureCommandStillLoad", Type::SystemWait, false, {}},
      {"StillDelete", "LudraAdventureCommandStillDelete", Type::Keep, false, {}},
      {"StillVisible", "LudraAdventureCommandStillVisible", Type::Keep, false, {}},
      {"MessageName", "LudraAdventureCommandMessageName", Type::Keep, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandMessageName>(); }},
      {"Message", "LudraAdventureCommandMessage", Type::InputWait, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandMessage>(); }},
      {"MessageVisible", "LudraAdventureCommandMessageVisible", Type::Keep, false, {}},
      {"OverlayMessage", "LudraAdventureCommandOverlayMessage", Type::InputWait, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandOverlayMessage>(); }},
      {"OverlayMessageVisible", "LudraAdventureCommandOverlayMessageVisible", Type::Keep, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandOverlayMessageVisible>(); }},
      {"Narration", "LudraAdventureCommandNarration", Type::Keep, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandNarration>(); }},
      {"NarrationVisible", "LudraAdventureCommandNarrationVisible", Type::Keep, false, {}},
      {"NarrationDelete", "LudraAdventureCommandNarrationDelete", Type::Keep, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandNarrationDelete>(); }},
      {"MoviePlay", "LudraAdventureCommandMoviePlay", Type::SystemWait, false, {}},
      {"BGMPlay", "LudraAdventureCommandBgmPlay", Type::Keep, false, {}},
      {"BgmStop", "LudraAdventureCommandBgmStop", Type::Keep, false, {}},
      {"SEPlay", "LudraAdventureCommandSePlay", Type::Keep, false, {}},
      {"SEStop", "LudraAdventureCommandSeStop", Type::Keep, false, {}},
      {"VoicePlay", "LudraAdventureCommandVoicePlay", Type::Keep, false, {}},
      {"VoiceStop", "LudraAdventureCommandVoiceStop", Type::Keep, false, {}},
      {"ActionJump", "LudraAdventureCommandActionJump", Type::AddWait, false, {}},
      {"ActionDownUp", "LudraAdventureCommandActionDownUp", Type::AddWait, false, {}},
      {"EffectPlay", "LudraAdventureCommandEffectPlay", Type::Keep, false, {}},
      {"EffectDelete", "LudraAdventureCommandEffectDelete", Type::Keep, false, {}},
      {"EffectVisible", "LudraAdventureCommandEffectVisible", Type::Keep, false, {}},
      {"CameraImgEffectVisible", "LudraAdventureCommandCameraImageEffectVisible", Type::Keep, false, {}},
      {"CMaskDirection", "LudraAdventureCommandColorMaskDirection", Type::SystemWait, false, {}},
      {"Input", "LudraAdventureCommandInputWait", Type::InputWait, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandInputWait>(); }},
      {"OutsideJump", "LudraAdventureCommandOutsideJump", Type::EngineCommand, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandOutsideJump>(); }},
      {"Select", "LudraAdventureCommandSelect", Type::InputWait, true, {}},
      {"SceneStartEffectAnim", "LudraAdventureCommandSceneStartEffectAnimation", Type::SystemWait, false, {}},
      {"SkipButtonVisible", "LudraAdventureCommandSkipButtonVisible", Type::Keep, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandSkipButtonVisible>(); }},
      {"OpenPlayerNameEntryPopup", "LudraAdventureCommandOpenPlayerNameEntryPopup", Type::SystemWait, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandOpenPlayerNameEntryPopup>(); }},
      {"Shake", "LudraAdventureCommandActionShake", Type::AddWait, false, {}},
      {"PictureMove", "LudraAdventureCommandPictureMove", Type::SystemWait, false, {}},
      {"PictureDelete", "LudraAdventureCommandPictureDelete", Type::SystemWait, false, {}},
      {"PictureVisible", "LudraAdventureCommandPictureVisible", Type::SystemWait, false, {}},
  };
  return rows;
}

const std::vector<AdventureCommandRow>& ZelAdventureCommandRows() {
  static const std::vector<AdventureCommandRow> rows = {
      {"", "Zel_AdventureCommand_JumpPoint", Type::EngineCommand, false,
       [] { return std::make_shared<Zel_AdventureCommand_JumpPoint>(); }},
      {"Jump", "Zel_AdventureCommand_Jump", Type::EngineCommand, false,
       [] { return std::make_shared<Zel_AdventureCommand_Jump>(); }},
      {"End", "Zel_AdventureCommand_End", Type::EngineCommand, false, {}},
      {"Select", "Zel_AdventureCommand_Select", Type::InputWait, true, {}},
      {"Text", "Zel_AdventureCommand_Text", Type::InputWait, false, {}},
      {"Wait", "Zel_AdventureCommand_Wait", Type::SystemWait, false, {}},
      {"CH", "Zel_AdventureCommand_Character", Type::InputWait, false, {}},
      {"BG", "Zel_AdventureCommand_BackGround", Type::Keep, false, {}},
      {"Move", "Zel_AdventureCommand_Move", Type::AddWait, false, {}},
      {"Shake", "Zel_AdventureCommand_Shake", Type::AddWait, false, {}},
      {"Rotate", "Zel_AdventureCommand_Rotate", Type::AddWait, false, {}},
      {"Scale", "Zel_AdventureCommand_Scale", Type::AddWait, false, {}},
      {"Block", "Zel_AdventureCommand_SystemWait", Type::SystemWait, false, {}},
      {"Input", "Zel_AdventureCommand_InputWait", Type::InputWait, false, {}},
      {"CMask", "Zel_AdventureCommand_ColorMask", Type::SystemWait, false, {}},
      {"OText", "Zel_AdventureCommand_OverlayText", Type::InputWait, false, {}},
      {"TextShow", "Zel_AdventureCommand_TextShow", Type::SystemWait, false, {}},
      {"TextHide", "Zel_AdventureCommand_TextHide", Type::SystemWait, false, {}},
      {T::OverlayTextShowKeyword, "Zel_AdventureCommand_OverlayTextShow", Type::SystemWait, false, {}},
      {"OTextHide", "Zel_AdventureCommand_OverlayTextHide", Type::SystemWait, false, {}},
      {"GText", "Zel_AdventureCommand_GraphicText", Type::Keep, false, {}},
  };
  return rows;
}

std::shared_ptr<Zel_AdventureCommand> MakePrototype(const AdventureCommandRow& row) {
  if (row.Prototype) return row.Prototype();
  return std::make_shared<AdventureKeywordCommand>(row);
}

}  // namespace Zel::Adventure
