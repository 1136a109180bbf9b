#include "client/features/friend/friend_install.h"

#include "client/features/friend/achievement_select_popup.h"
#include "client/features/friend/comment_edit_popup.h"
#include "client/features/friend/friend_popups.h"
#include "client/features/friend/friend_screen.h"
#include "client/features/friend/player_information_popup.h"
#include "client/screens/header_presenter.h"
#include "client/screens/services/player_information_services.h"

namespace Ludra {

void InstallFriend() {
  RegisterCommentEditPopupTemplate();
  RegisterPlayerAchievementSelectPopupTemplate();
  RegisterFriendPopupTemplates();
  RegisterFriendScreenTemplate();
  RegisterPlayerInformationPopupTemplate();
  // The header's title button opens the own profile.
  HeaderPresenter::Services().playerInformation = [] { OpenOwnPlayerInformation(); };
  // Other areas (the guild's member list) open another player's profile; `changed` runs when the
  // popup goes after an action changed the relation.
  PlayerInformationServices::Get().open = [](const SupporterInfo& player, std::function<void()> changed) {
    OpenOtherPlayerInformation(player, false, [changed](std::shared_ptr<FriendInformationModel> model, const std::string&) {
      if (changed && model && model->IsUpdate) changed();
    });
  };
}

}  // namespace Ludra
