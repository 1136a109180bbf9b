/*
 * Carries out the story's sound and movie commands. The music, effect and voice commands take a
 * cue name from the row, pass it to the sound manager and finish without yielding; the music stop
 * needs only a fade time. Two commands learn of an end through a shared flag set by a callback:
 * the voice exposes it to auto mode, and the movie polls it once a frame.
 */
#include "client/story/commands/ludra_adventure_sound_commands.h"

#include "client/sound/ludra_sound_manager.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/commands/ludra_adventure_movie_manager.h"
#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/framework/zel_adventure_views.h"
#include "client/story/script/story_script_error.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Adventure::AdventureCommandParameterParser;
using Zel::Adventure::StoryScriptError;

engine::Steps LudraAdventureCommandBgmPlay::OnExecute() {
  BgmPlayOption option;
  option.IsCrossFade = UniversalData()->Arg3() == "crossfade";
  LudraSoundManager::Instance()->PlayBgmAdv(AdventureCommandParameterParser::GetSoundName(*UniversalData()), option);
  co_return;
}

engine::Steps LudraAdventureCommandBgmStop::OnExecute() {
  LudraSoundManager::Instance()->StopBgm(FadeOutTime);
  co_return;
}

engine::Steps LudraAdventureCommandSePlay::OnExecute() {
  SoundPlaySetting setting;
  setting.IsLoop = UniversalData()->Arg3() == "loop";
  LudraSoundManager::Instance()->PlaySeAdv(AdventureCommandParameterParser::GetSoundName(*UniversalData()), setting);
  co_return;
}

engine::Steps LudraAdventureCommandSeStop::OnExecute() {
  LudraSoundManager::Instance()->StopSeAdv(AdventureCommandParameterParser::GetSoundName(*UniversalData()));
  co_return;
}

engine::Steps LudraAdventureCommandVoicePlay::OnExecute() {
  // A block reached again by a jump plays the voice afresh; the old voice's callback keeps its
  // own flag.
  isPlayVoiceFinished = std::make_shared<bool>(false);
  // Registered after the flag is renewed, so auto mode cannot read a finished state left from an
  // earlier run. With another manager type the voice still plays but is not counted.
  if (auto* player = dynamic_cast<LudraAdventureManager*>(adventureManager())) player->AddAutoModeInputCommand(this);
  SoundPlayOption option;
  option.Finish = [finished = isPlayVoiceFinished] { *finished = true; };
  LudraSoundManager::Instance()->PlayVoiceAdv(AdventureCommandParameterParser::GetSoundName(*UniversalData()), option);
  co_return;
}

engine::Steps LudraAdventureCommandVoiceStop::OnExecute() {
  LudraSoundManager::Instance()->StopVoiceAdv(AdventureCommandParameterParser::GetSoundName(*UniversalData()));
  co_return;
}

// The graphic manager's movie manager, else the one the story template put on its Movie layer.
LudraAdventureMovieManager* LudraAdventureCommandMoviePlay::MovieManager() const {
  // A null graphic manager, one that is no holder, and a holder that answers null all fall through
  // to the search under the story's screen object. The result is null when that finds nothing
  // either.
  Zel::Adventure::Zel_IAdventureManager* manager = adventureManager();
  if (!manager) return nullptr;
  if (auto* holder = dynamic_cast<ILudraAdventureMovieManagerHolder*>(manager->GraphicManager()))
    if (auto* movies = holder->MovieManager()) return movies;
  auto* story = dynamic_cast<Zel::Adventure::Zel_AdventureManager*>(manager);
  engine::GameObject* screen = story ? story->AdventureObject() : nullptr;
  return screen ? screen->GetComponentInChildren<LudraAdventureMovieManager>(true) : nullptr;
}

engine::Steps LudraAdventureCommandMoviePlay::OnExecute() {
  LudraAdventureMovieManager* movies = MovieManager();
  if (!movies) throw StoryScriptError("", "no movie manager");
  // The flag is shared because the movie manager keeps the action and may outlive this coroutine's
  // frame. Without a movie view PlayMovie calls the action before it returns, so the loop below
  // yields no frame. Initialize discards the action, so a movie stopped that way leaves the flag
  // false.
  auto ended = std::make_shared<bool>(false);
  movies->PlayMovie(*UniversalData(), [ended] { *ended = true; });
  while (!*ended) co_yield engine::NextFrame{};
}

}  // namespace Ludra
