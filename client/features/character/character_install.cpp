#include "client/features/character/character_install.h"

#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_next_screen.h"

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
#include "client/screens/common/character/limit_break_effect.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/services/friendship_entry.h"
#include "client/portraits/portrait_character.h"
#include "engine/game_object.h"

namespace Ludra {

void InstallCharacter() {
  // The limit break's effect on the strengthening screens.
  LimitBreakEffectPresenter::RegisterTemplate();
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
  InstallFriendshipPopupCommands();
  // Home's friendship advice: the panel with the talking 2D character, hidden with it when the
  // player taps; `finished` once it has gone.
  FriendshipEntry::AdviceHook() = [](engine::Transform* parent, engine::GameObject* character, engine::Vector3,
                                     std::function<void()> finished) {
    FriendshipAdvicePresenter* advice = FriendshipAdvicePresenter::Make(parent);
    if (character) advice->Character = character->GetComponent<CharacterCubismPresenter>();
    advice->OnFinishListener = std::move(finished);
    advice->Initialize();
  };
  InstallReadStoryPopups();
  // A character quest battle's way back sets the character screens up on arrival; other moves go
  // to whoever took them before.
  InGameScreenBattle::NextScreenMoveHook() = [previous =
                                                  InGameScreenBattle::NextScreenMoveHook()](const InGameNextScreenMove& move) {
    if (MoveToCharacterStoryScreensAfterBattle(move)) return true;
    return previous && previous(move);
  };
  // The story player names a character episode's before-battle story from the story the
  // character episode screen holds.
  Zel::Adventure::AdventureScenarioSources::Current().CharacterStoryId = [] {
    return LudraScreenManager::CharacterEpisodeStorageModel().StoryId;
  };
  // A closeness story read from the closeness screen returns to it: the same character and tab,
  // and a first-read unit story's reward to announce once the screen has moved in.
  AdventureScreenDestinations::Installed().ClosenessCharacter = [](ScreenPresenterBase* screen, int32_t characterId,
                                                                   int32_t viewType, const std::optional<RewardInfo>& reward) {
    auto* closeness = dynamic_cast<ClosenessCharacterInformationScreenPresenter*>(screen);
    if (!closeness) return;
    closeness->SetSelectCharacterId(characterId);
    closeness->SetSelectViewType(viewType);
    if (auto* model = closeness->ClosenessModel()) model->RewardInfo = reward;
  };
}

}  // namespace Ludra
