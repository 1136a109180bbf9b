/*
 * Lists, as constant data, which command class answers a story script keyword and how to create
 * it. There are two tables, one for the game's commands and one for the framework's. Neither
 * function searches: they hand out the rows, and a command object comes into being when a caller
 * runs a row's factory. One script can need both tables, since labels, Jump, End and Wait are rows
 * of the framework's table alone. The rows hold no script state, so nothing here has to be reset
 * between scripts or engine runs.
 */
#include "client/story/script/adventure_command_table.h"

#include "client/story/commands/ludra_adventure_sound_commands.h"
#include "client/story/commands/zel_adventure_framework_commands.h"
#include "client/story/framework/zel_adventure_jump_commands.h"
#include "client/story/player/ludra_adventure_command_outside_jump.h"
#include "client/story/screen/ludra_adventure_prefab_animation.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/text/ludra_adventure_text_commands.h"
#include "client/story/stage/ludra_adventure_stage_commands.h"
#include "client/story/commands/ludra_adventure_action_commands.h"
#include "client/story/commands/ludra_adventure_portrait_character_commands.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
namespace {
using Type = Zel_AdventureCommandType;
namespace T = StoryScriptText;

// Stands in a row as a plain function pointer, which the row's std::function wraps; the rows with
// a lambda do the same job. The return type is the base pointer, so C must derive from
// Zel_AdventureCommand and have a default constructor, and a class that breaks this fails to
// compile. The class name beside it in the row is plain text that the compiler does not compare
// with C, so the two have to be changed together.
template <class C>
std::shared_ptr<Zel_AdventureCommand> Make() {
  // A call makes a new object and keeps no reference to it, so two calls on one row give two
  // separate commands.
  return std::make_shared<C>();
}
}  // namespace

// "VoiceStop" follows "VoicePlay": its class exists in the game, and a script that stops a voice
// must not have the row dropped silently.
const std::vector<AdventureCommandRow>& FixedAdventureCustomCommandList() {
  // The block type says where the command list is cut: SystemWait, InputWait and EngineCommand
  // rows close a block, while Keep and AddWait rows leave it open for the next row. BGMPlay,
  // Message, BackgroundLoad, EffectPlay as rows 1 to 4 therefore give the blocks {1, 2}, {3} and
  // {4, end label}. Commands of one block run side by side, so a row that needs the result of an
  // earlier one must not share its block. A SystemWait load such as StillLoad ensures this: the
  // row after it falls in a later block.
  static const std::vector<AdventureCommandRow> rows = {
      {"CubismCHLoad", "LudraAdventureCommandCubismCharacterLoad", Type::SystemWait, false,
       Make<LudraAdventureCommandCubismCharacterLoad>},
      {"CubismCHDelete", "LudraAdventureCommandCubismCharacterDelete", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterDelete>},
      {"CubismCHVisible", "LudraAdventureCommandCubismCharacterVisible", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterVisible>},
      {"CubismCHSilhouetteVisible", "LudraAdventureCommandCubismCharacterSilhouetteVisible", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterSilhouetteVisible>},
      {"CubismCHSilhouetteColor", "LudraAdventureCommandCubismCharacterSilhouetteColor", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterSilhouetteColor>},
      {"CubismCHSilhouetteMiddleRate", "LudraAdventureCommandCubismCharacterSilhouetteColorMiddleRate", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterSilhouetteColorMiddleRate>},
      {"CubismCHScale", "LudraAdventureCommandCubismCharacterScale", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterScale>},
      {"CubismCHGrayout", "LudraAdventureCommandCubismCharacterGrayout", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterGrayout>},
      {"CubismCHAnim", "LudraAdventureCommandCubismBodyAnimation", Type::Keep, false,
       Make<LudraAdventureCommandCubismBodyAnimation>},
      {"CubismCHPauseAnim", "LudraAdventureCommandCubismBodyPauseAnimation", Type::Keep, false,
       Make<LudraAdventureCommandCubismBodyPauseAnimation>},
      {"CubismCHAnimPause", "LudraAdventureCommandCubismBodyAnimationPause", Type::Keep, false,
       Make<LudraAdventureCommandCubismBodyAnimationPause>},
      {"CubismCHEyeAnim", "LudraAdventureCommandCubismEyeAnimation", Type::Keep, false,
       Make<LudraAdventureCommandCubismEyeAnimation>},
      {"CubismCHMouthAnim", "LudraAdventureCommandCubismMouthAnimation", Type::Keep, false,
       Make<LudraAdventureCommandCubismMouthAnimation>},
      {"CubismCHShowPriority", "LudraAdventureCommandCubismCharacterShowPriority", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterShowPriority>},
      {"CubismCHEmotionPlay", "LudraAdventureCommandCubismCharacterEmotionPlay", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterEmotionPlay>},
      {"CubismCHEmotionDelete", "LudraAdventureCommandCubismCharacterEmotionDelete", Type::Keep, false,
       Make<LudraAdventureCommandCubismCharacterEmotionDelete>},
      {"BackgroundLoad", "LudraAdventureCommandBackgroundLoad", Type::SystemWait, false,
       [] { return std::make_shared<LudraAdventureCommandBackgroundLoad>(); }},
      {"BackgroundDelete", "LudraAdventureCommandBackgroundDelete", Type::Keep, false,
       [] { return std::make_shared<LudraAdventureCommandBackgroundDelete>(); }},
      {"BackGroundVisible", "LudraAdventureCommandBackgroundVisible", Type::Keep, false,
       [] { return std::make_shared<LudraAdventureCommandBackgroundVisible>(); }},
      {"StillLoad", "LudraAdventureCommandStillLoad", Type::SystemWait, false,
       [] { return std::make_shared<LudraAdventureCommandStillLoad>(); }},
      {"StillDelete", "LudraAdventureCommandStillDelete", Type::Keep, false,
       [] { return std::make_shared<LudraAdventureCommandStillDelete>(); }},
      {"StillVisible", "LudraAdventureCommandStillVisible", Type::Keep, false,
       [] { return std::make_shared<LudraAdventureCommandStillVisible>(); }},
      {"MessageName", "LudraAdventureCommandMessageName", Type::Keep, false, Make<Ludra::LudraAdventureCommandMessageName>},
      {"Message", "LudraAdventureCommandMessage", Type::InputWait, false, Make<Ludra::LudraAdventureCommandMessage>},
      {"MessageVisible", "LudraAdventureCommandMessageVisible", Type::Keep, false, Make<LudraAdventureCommandMessageVisible>},
      {"OverlayMessage", "LudraAdventureCommandOverlayMessage", Type::InputWait, false,
       Make<Ludra::LudraAdventureCommandOverlayMessage>},
      {"OverlayMessageVisible", "LudraAdventureCommandOverlayMessageVisible", Type::Keep, false,
       Make<Ludra::LudraAdventureCommandOverlayMessageVisible>},
      {"Narration", "LudraAdventureCommandNarration", Type::Keep, false, Make<Ludra::LudraAdventureCommandNarration>},
      {"NarrationVisible", "LudraAdventureCommandNarrationVisible", Type::Keep, false,
       Make<Ludra::LudraAdventureCommandNarrationVisible>},
      {"NarrationDelete", "LudraAdventureCommandNarrationDelete", Type::Keep, false,
       Make<Ludra::LudraAdventureCommandNarrationDelete>},
      {"MoviePlay", "LudraAdventureCommandMoviePlay", Type::SystemWait, false, Make<Ludra::LudraAdventureCommandMoviePlay>},
      {"BGMPlay", "LudraAdventureCommandBgmPlay", Type::Keep, false, Make<Ludra::LudraAdventureCommandBgmPlay>},
      {"BgmStop", "LudraAdventureCommandBgmStop", Type::Keep, false, Make<Ludra::LudraAdventureCommandBgmStop>},
      {"SEPlay", "LudraAdventureCommandSePlay", Type::Keep, false, Make<Ludra::LudraAdventureCommandSePlay>},
      {"SEStop", "LudraAdventureCommandSeStop", Type::Keep, false, Make<Ludra::LudraAdventureCommandSeStop>},
      {"VoicePlay", "LudraAdventureCommandVoicePlay", Type::Keep, false, Make<Ludra::LudraAdventureCommandVoicePlay>},
      {"VoiceStop", "LudraAdventureCommandVoiceStop", Type::Keep, false, Make<Ludra::LudraAdventureCommandVoiceStop>},
      {"ActionJump", "LudraAdventureCommandActionJump", Type::AddWait, false, Make<LudraAdventureCommandActionJump>},
      {"ActionDownUp", "LudraAdventureCommandActionDownUp", Type::AddWait, false, Make<LudraAdventureCommandActionDownUp>},
      {"EffectPlay", "LudraAdventureCommandEffectPlay", Type::Keep, false, Make<LudraAdventureCommandEffectPlay>},
      {"EffectDelete", "LudraAdventureCommandEffectDelete", Type::Keep, false, Make<LudraAdventureCommandEffectDelete>},
      {"EffectVisible", "LudraAdventureCommandEffectVisible", Type::Keep, false, Make<LudraAdventureCommandEffectVisible>},
      {"CameraImgEffectVisible", "LudraAdventureCommandCameraImageEffectVisible", Type::Keep, false,
       Make<LudraAdventureCommandCameraImageEffectVisible>},
      {"CMaskDirection", "LudraAdventureCommandColorMaskDirection", Type::SystemWait, false,
       Make<LudraAdventureCommandColorMaskDirection>},
      {"Input", "LudraAdventureCommandInputWait", Type::InputWait, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandInputWait>(); }},
      {"OutsideJump", "LudraAdventureCommandOutsideJump", Type::EngineCommand, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandOutsideJump>(); }},
      {"Select", "LudraAdventureCommandSelect", Type::InputWait, true, Make<Ludra::LudraAdventureCommandSelect>},
      {"SceneStartEffectAnim", "LudraAdventureCommandSceneStartEffectAnimation", Type::SystemWait, false,
       [] { return std::make_shared<LudraAdventureCommandSceneStartEffectAnimation>(); }},
      {"SkipButtonVisible", "LudraAdventureCommandSkipButtonVisible", Type::Keep, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandSkipButtonVisible>(); }},
      {"OpenPlayerNameEntryPopup", "LudraAdventureCommandOpenPlayerNameEntryPopup", Type::SystemWait, false,
       [] { return std::make_shared<Ludra::LudraAdventureCommandOpenPlayerNameEntryPopup>(); }},
      {"Shake", "LudraAdventureCommandActionShake", Type::AddWait, false, Make<LudraAdventureCommandActionShake>},
      {"PictureMove", "LudraAdventureCommandPictureMove", Type::SystemWait, false,
       [] { return std::make_shared<LudraAdventureCommandPictureMove>(); }},
      {"PictureDelete", "LudraAdventureCommandPictureDelete", Type::SystemWait, false,
       [] { return std::make_shared<LudraAdventureCommandPictureDelete>(); }},
      {"PictureVisible", "LudraAdventureCommandPictureVisible", Type::SystemWait, false,
       [] { return std::make_shared<LudraAdventureCommandPictureVisible>(); }},
  };
  // The vector is const and never grows once built, so a pointer or reference to a row stays good
  // until static objects are destroyed at exit. Keyword and ClassName are views that copy nothing,
  // so the text of a new row must live as long: a literal does, a temporary std::string does not.
  return rows;
}

// Input, Select and Shake have the same block type and choice flag here as in the game's table, so
// which class is made does not change where blocks are cut; an edit to one of a pair should keep
// that true. Select carries the choice flag on top of InputWait: neighbouring choices share one
// block, and the first row of another kind begins the next. Select, Select, Message gives {1, 2},
// {3} and the end label alone, whereas Select, Message gives {1}, {2} and the end label alone.
const std::vector<AdventureCommandRow>& AdventureDefaultCommandList() {
  // The jump point's empty keyword is not a text to compare with: a label such as "*here" is known
  // by its form. Labels, Jump and End are EngineCommand rows and so close their block. A jump is
  // carried out after its block's phases, so a Keep row just before it, such as BGMPlay, shares
  // the block and still runs, while the row after it starts a new block that the jump can pass
  // over. The row that shows the overlay text takes its keyword from the shared script constants,
  // so a change there renames it here too.
  static const std::vector<AdventureCommandRow> rows = {
      {"", "Zel_AdventureCommand_JumpPoint", Type::EngineCommand, false,
       [] { return std::make_shared<Zel_AdventureCommand_JumpPoint>(); }},
      {"Jump", "Zel_AdventureCommand_Jump", Type::EngineCommand, false,
       [] { return std::make_shared<Zel_AdventureCommand_Jump>(); }},
      {"End", "Zel_AdventureCommand_End", Type::EngineCommand, false, Make<Zel_AdventureCommand_End>},
      {"Select", "Zel_AdventureCommand_Select", Type::InputWait, true, Make<Zel_AdventureCommand_Select>},
      {"Text", "Zel_AdventureCommand_Text", Type::InputWait, false, Make<Zel_AdventureCommand_Text>},
      {"Wait", "Zel_AdventureCommand_Wait", Type::SystemWait, false, Make<Zel_AdventureCommand_Wait>},
      {"CH", "Zel_AdventureCommand_Character", Type::InputWait, false, Make<Zel_AdventureCommand_Character>},
      {"BG", "Zel_AdventureCommand_BackGround", Type::Keep, false, Make<Zel_AdventureCommand_BackGround>},
      {"Move", "Zel_AdventureCommand_Move", Type::AddWait, false, Make<Zel_AdventureCommand_Move>},
      {"Shake", "Zel_AdventureCommand_Shake", Type::AddWait, false, Make<Zel_AdventureCommand_Shake>},
      {"Rotate", "Zel_AdventureCommand_Rotate", Type::AddWait, false, Make<Zel_AdventureCommand_Rotate>},
      {"Scale", "Zel_AdventureCommand_Scale", Type::AddWait, false, Make<Zel_AdventureCommand_Scale>},
      {"Block", "Zel_AdventureCommand_SystemWait", Type::SystemWait, false, Make<Zel_AdventureCommand_SystemWait>},
      {"Input", "Zel_AdventureCommand_InputWait", Type::InputWait, false, Make<Zel_AdventureCommand_InputWait>},
      {"CMask", "Zel_AdventureCommand_ColorMask", Type::SystemWait, false, Make<Zel_AdventureCommand_ColorMask>},
      {"OText", "Zel_AdventureCommand_OverlayText", Type::InputWait, false, Make<Zel_AdventureCommand_OverlayText>},
      {"TextShow", "Zel_AdventureCommand_TextShow", Type::SystemWait, false, Make<Zel_AdventureCommand_TextShow>},
      {"TextHide", "Zel_AdventureCommand_TextHide", Type::SystemWait, false, Make<Zel_AdventureCommand_TextHide>},
      {T::OverlayTextShowKeyword, "Zel_AdventureCommand_OverlayTextShow", Type::SystemWait, false,
       Make<Zel_AdventureCommand_OverlayTextShow>},
      {"OTextHide", "Zel_AdventureCommand_OverlayTextHide", Type::SystemWait, false, Make<Zel_AdventureCommand_OverlayTextHide>},
      {"GText", "Zel_AdventureCommand_GraphicText", Type::Keep, false, Make<Zel_AdventureCommand_GraphicText>},
  };
  // A separate static from the game's rows: it is built at the first call of this function,
  // whether or not the other table exists yet.
  return rows;
}

}  // namespace Zel::Adventure
