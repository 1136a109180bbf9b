#include "client/features/friend/friend_install.h"

#include "client/features/friend/achievement_select_popup.h"
#include "client/features/friend/comment_edit_popup.h"
#include "client/features/friend/friend_popups.h"
#include "client/features/friend/friend_screen.h"
#include "client/features/friend/player_information_popup.h"
#include "client/screens/header_presenter.h"

namespace Ludra {

void InstallFriend() {
  RegisterCommentEditPopupTemplate();
  RegisterPlayerAchievementSelectPopupTemplate();
  RegisterFriendPopupTemplates();
  RegisterFriendScreenTemplate();
  RegisterPlayerInformationPopupTemplate();
  // The header's title button opens the own profile.
  HeaderPresenter::Services().playerInformation = [] { OpenOwnPlayerInformation(); };
}

}  // namespace Ludra
