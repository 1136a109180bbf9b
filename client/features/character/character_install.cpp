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
#include "client/ui/common/popups/reward_popup_services.h"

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
  // The gacha's result tells of the characters whose closeness a draw released.
  FriendshipReleaseServices::Command() = [](const std::vector<int32_t>& characterIds) -> std::shared_ptr<PopupCommandBase> {
    return std::make_shared<FriendshipReleasePopupCommand>(characterIds);
  };
}

}  // namespace Ludra
