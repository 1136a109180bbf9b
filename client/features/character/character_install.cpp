#include "client/features/character/character_install.h"

#include "client/features/character/character_story_models.h"
#include "client/features/character/ui/character_icon_list_screen.h"
#include "client/features/character/ui/character_information_screen.h"
#include "client/features/character/ui/character_skill_strengthen_screen.h"
#include "client/features/character/ui/character_quest_screen.h"
#include "client/features/character/ui/character_story_screen.h"
#include "client/features/character/ui/character_strengthen_screen.h"
#include "client/features/character/ui/character_top_screen.h"
#include "client/features/character/ui/closeness_information_screen.h"
#include "client/features/character/ui/closeness_list_screen.h"
#include "client/features/character/ui/friendship_popups.h"
#include "client/features/character/ui/read_story_popups.h"
#include "client/story/commands/adventure_command_parameter_parser.h"

namespace Ludra {

void InstallCharacter() {
  RegisterCharacterTopScreenTemplate();
  RegisterCharacterIconListScreenTemplates();
  RegisterCharacterInformationScreenTemplate();
  RegisterCharacterStrengthenScreenTemplate();
  RegisterCharacterSkillStrengthenScreenTemplates();
  RegisterCharacterStoryScreenTemplates();
  RegisterCharacterQuestScreenTemplate();
  RegisterClosenessCharacterInformationScreenTemplate();
  RegisterClosenessCharacterListScreenTemplate();
  RegisterFriendshipPopupTemplates();
  InstallReadStoryPopups();
  // The story player names a character episode's before-battle story from the story the
  // character episode screen holds.
  Zel::Adventure::AdventureScenarioSources::Current().CharacterStoryId = [] {
    return CharacterEpisodeScreenParam::Instance().StoryId;
  };
}

}  // namespace Ludra
